#include "VosselCore/Database/VosselStorageRename.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Database/FilePaths.h"
#include "VosselCore/Database/NoteRepositoryLocation.h"
#include "VosselCore/Database/VosselSupportDirectory.h"

#include <QDir>
#include <QLoggingCategory>
#include <openssl/evp.h>
#include <set>

Q_LOGGING_CATEGORY(lcStorageRename, "vossel.store.rename")

namespace vossel::VosselStorageRename {

namespace {

QString child(const QString &folder, const QString &name)
{
    return QDir::cleanPath(folder + QLatin1Char('/') + name);
}

// Directory entries in listing order; a listing failure counts as none.
QStringList listedDirectories(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
}

QStringList listedNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Unsorted);
}

struct SubfolderRename
{
    QString listedName; // as it was listed before the rename
    QString finalName;  // the name it has now
};

// Renames the repository folders that carry the earlier prefix.
std::vector<SubfolderRename> renameRepositoryFolders(const QString &current)
{
    std::vector<SubfolderRename> renames;
    const QString legacyPrefix = text::nfc(legacyRepositoryPrefix);
    for (const QString &name : listedDirectories(current)) {
        const QString composed = text::nfc(name);
        QString finalName = name;
        if (composed.startsWith(legacyPrefix)) {
            const QString wanted = repositoryPrefix.toString() + composed.mid(legacyPrefix.size());
            const QString target = child(current, wanted);
            if (!FilePaths::entryExists(target) && FilePaths::moveWithoutReplacing(child(current, name), target)) {
                // The file system may store the name in another normalization form.
                finalName = wanted;
                const QString wantedComposed = text::nfc(wanted);
                for (const QString &listed : listedNames(current)) {
                    if (text::nfc(listed) == wantedComposed) {
                        finalName = listed;
                        break;
                    }
                }
            }
        }
        renames.push_back({name, finalName});
    }
    return renames;
}

void repointChosenFolder(UserDefaults &defaults, const std::vector<Move> &moves)
{
    const QString key = NoteRepositoryLocation::preferenceKey.toString();
    const auto chosen = defaults.stringValue(key);
    if (!chosen)
        return;
    const QString normalized = text::nfc(FilePaths::standardizedResolved(*chosen));
    for (const Move &move : moves) {
        if (text::nfc(FilePaths::standardizedResolved(move.oldPath)) == normalized) {
            defaults.setString(key, FilePaths::standardizedResolved(move.newPath));
            return;
        }
    }
}

void repointHashedPreferences(const std::vector<Move> &moves, const QVariantMap &snapshot, UserDefaults &defaults,
                              const QString &suitePrefix, UserDefaultsDomains &domains)
{
    for (const Move &move : moves) {
        const QString newPath = FilePaths::standardizedResolved(move.newPath);
        const QStringList oldForms = pathForms(move.oldPath);
        for (QStringView suffix : hashedPathSuffixes) {
            const QString newHash = pathHash(newPath + suffix.toString());
            std::set<QString> oldHashes;
            for (const QString &form : oldForms)
                oldHashes.insert(pathHash(form + suffix.toString()));
            for (const QString &oldHash : oldHashes) {
                if (oldHash == newHash)
                    continue;
                copyHashedKeys(snapshot, oldHash, newHash, defaults);
                if (!suffix.isEmpty())
                    continue;
                const QString oldSuite = suitePrefix + oldHash;
                const QString newSuite = suitePrefix + newHash;
                if (domains.exists(oldSuite) && !domains.exists(newSuite))
                    domains.setPersistentDomain(newSuite, domains.persistentDomain(oldSuite).value_or(QVariantMap()));
            }
        }
    }
}

} // namespace

std::vector<Move> run(const QString &applicationSupportFolder, UserDefaults &defaults, const QString &domainName,
                      const QString &suitePrefix, UserDefaultsDomains &domains)
{
    if (defaults.boolValue(completedKey.toString()) == true)
        return {};

    const QString current = child(applicationSupportFolder, VosselSupportDirectory::folderName.toString());
    // Every earlier name's folder counts, so that the preferences of the earliest one are
    // re-pointed too; the first that exists is the one that moves.
    QStringList legacies;
    for (QStringView name : VosselSupportDirectory::legacyFolderNames) {
        const QString candidate = child(applicationSupportFolder, name.toString());
        if (FilePaths::isDirectory(candidate)) {
            legacies = {candidate};
            break;
        }
    }
    if (!legacies.isEmpty()) {
        if (FilePaths::entryExists(current))
            return {};
        if (!FilePaths::moveWithoutReplacing(legacies.first(), current)) {
            qCWarning(lcStorageRename) << "The earlier data folder could not be moved; trying again next start";
            return {};
        }
    } else if (FilePaths::isDirectory(current)) {
        // Moved before, but not finished: carry the keys of every earlier name over.
        for (QStringView name : VosselSupportDirectory::legacyFolderNames)
            legacies.append(child(applicationSupportFolder, name.toString()));
    } else {
        defaults.setBool(completedKey.toString(), true);
        return {};
    }

    const std::vector<SubfolderRename> renames = renameRepositoryFolders(current);
    std::vector<Move> moves;
    for (const QString &legacy : legacies) {
        moves.push_back({legacy, current});
        for (const SubfolderRename &rename : renames)
            moves.push_back({child(legacy, rename.listedName), child(current, rename.finalName)});
    }

    repointChosenFolder(defaults, moves);
    const QVariantMap snapshot = domains.persistentDomain(domainName).value_or(QVariantMap());
    repointHashedPreferences(moves, snapshot, defaults, suitePrefix, domains);
    defaults.setBool(completedKey.toString(), true);
    return moves;
}

QStringList pathForms(const QString &path)
{
    const QString resolved = FilePaths::standardizedResolved(path);
    return {path, text::nfc(path), text::nfd(path), resolved, text::nfc(resolved), text::nfd(resolved)};
}

QString pathHash(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        qFatal("SHA-256 is unavailable");
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

void copyHashedKeys(const QVariantMap &snapshot, const QString &oldHash, const QString &newHash,
                    UserDefaults &defaults)
{
    const QString oldShort = oldHash.left(16);
    const QString newShort = newHash.left(16);
    for (auto it = snapshot.begin(); it != snapshot.end(); ++it) {
        const QString &key = it.key();
        if (!key.contains(oldShort))
            continue;
        QString newKey = key;
        if (key.contains(oldHash))
            newKey.replace(oldHash, newHash);
        else
            newKey.replace(oldShort, newShort);
        if (!defaults.value(newKey))
            defaults.setValue(newKey, it.value());
    }
}

} // namespace vossel::VosselStorageRename
