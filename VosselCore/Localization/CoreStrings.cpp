#include "VosselCore/Localization/CoreStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <mutex>

namespace vossel::CoreStrings {
namespace {

const QString bundleName = QStringLiteral("VosselKit_VosselCore");
const char *const translationContext = "VosselCore";

struct Table
{
    std::mutex mutex;
    bool resolved = false;
    std::optional<QString> bundlePath;
    std::unique_ptr<QTranslator> translator;
    std::optional<QHash<QString, QString>> override;
};

Table &table()
{
    static Table t;
    return t;
}

// The candidates in order: the program's resource folder, its own folder, the folder above.
std::optional<QString> findBundle()
{
    QString programDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (programDir.isEmpty())
        return std::nullopt;
    const QDir dir(programDir);
    QStringList candidates;
    const QString resources = QDir::cleanPath(dir.filePath(QStringLiteral("../share/vossel")));
    if (QFileInfo(resources).isDir())
        candidates << resources;
    candidates << dir.absolutePath();
    candidates << QDir::cleanPath(dir.filePath(QStringLiteral("..")));
    for (const QString &candidate : candidates) {
        const QString path = QDir(candidate).filePath(bundleName + QStringLiteral(".bundle"));
        if (QFileInfo(path).isDir())
            return path;
    }
    return std::nullopt;
}

void resolveLocked(Table &t)
{
    if (t.resolved)
        return;
    t.resolved = true;
    t.bundlePath = findBundle();
    if (!t.bundlePath)
        return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QLocale(), QStringLiteral("VosselCore"), QStringLiteral("_"), *t.bundlePath))
        t.translator = std::move(translator);
}

} // namespace

QString localized(const QString &koreanKey)
{
    Table &t = table();
    std::lock_guard lock(t.mutex);
    if (t.override) {
        const auto it = t.override->constFind(koreanKey);
        return it == t.override->cend() || it->isEmpty() ? koreanKey : *it;
    }
    resolveLocked(t);
    if (!t.translator)
        return koreanKey;
    const QByteArray key = koreanKey.toUtf8();
    const QString translated = t.translator->translate(translationContext, key.constData());
    return translated.isEmpty() ? koreanKey : translated;
}

std::optional<QString> resourceBundlePath()
{
    Table &t = table();
    std::lock_guard lock(t.mutex);
    resolveLocked(t);
    return t.bundlePath;
}

void overrideTable(std::optional<QHash<QString, QString>> replacement)
{
    Table &t = table();
    std::lock_guard lock(t.mutex);
    t.override = std::move(replacement);
}

} // namespace vossel::CoreStrings
