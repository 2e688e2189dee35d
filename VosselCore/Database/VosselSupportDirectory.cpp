#include "VosselCore/Database/VosselSupportDirectory.h"

#include <QDir>
#include <QStandardPaths>

namespace vossel::VosselSupportDirectory {

namespace {

QString child(const QString &folder, QStringView name)
{
    return QDir::cleanPath(folder + QLatin1Char('/') + name.toString());
}

} // namespace

std::optional<QString> override(const Environment &environment)
{
    for (QStringView variable : environmentVariables) {
        const auto it = environment.find(variable.toString());
        if (it != environment.end() && !it->second.isEmpty())
            return it->second;
    }
    return std::nullopt;
}

QStringList applicationSupportFolders()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QStringList() : QStringList{data};
}

QString url(const Environment &environment, const QStringList &supportFolders, const QString &homeFolder)
{
    if (auto folder = override(environment))
        return *folder;
    if (!supportFolders.isEmpty())
        return resolve(supportFolders.first());
    return child(child(homeFolder, u".local/share"), folderName);
}

QString url()
{
    return url(FilePaths::processEnvironment(), applicationSupportFolders(), QDir::homePath());
}

QString resolve(const QString &applicationSupportFolder)
{
    const QString current = child(applicationSupportFolder, folderName);
    if (FilePaths::isDirectory(current))
        return current;
    std::optional<QString> legacy;
    for (QStringView name : legacyFolderNames) {
        const QString candidate = child(applicationSupportFolder, name);
        if (FilePaths::isDirectory(candidate)) {
            legacy = candidate;
            break;
        }
    }
    if (!legacy)
        return current;
    if (FilePaths::entryExists(current))
        return *legacy;
    return FilePaths::moveWithoutReplacing(*legacy, current) ? current : *legacy;
}

} // namespace vossel::VosselSupportDirectory
