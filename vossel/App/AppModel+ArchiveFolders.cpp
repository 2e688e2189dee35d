#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Localization/CoreStrings.h"
#include "VosselCore/Store/NoteStore.h"

#include <algorithm>

namespace vossel {

using CoreStrings::localized;

QString AppModelArchiveFolders::baseArchiveFolderName()
{
    return localized(QStringLiteral("모든 보관함 메모"));
}

AppModelArchiveFolders::AppModelArchiveFolders() = default;
AppModelArchiveFolders::~AppModelArchiveFolders() = default;

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a == b || text::canonicallyEqual(a, b);
}

} // namespace

std::optional<QUuid> AppModelArchiveFolders::createNewArchiveFolder()
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return std::nullopt;
    const QString base = ArchiveFolder::defaultName();
    const auto taken = [&](const QString &name) {
        const auto &folders = m.archiveFolders();
        return std::any_of(folders.begin(), folders.end(), [&](const ArchiveFolder &f) { return sameName(f.name, name); });
    };
    QString name = base;
    for (int n = 2; taken(name); ++n)
        name = base + QStringLiteral(" ") + QString::number(n);
    try {
        const ArchiveFolder folder = m.store->createArchiveFolder(name, std::nullopt);
        m.reloadArchiveFolders();
        return folder.id;
    } catch (const std::exception &error) {
        m.reportActionError(localized(QStringLiteral("보관함을 만들지 못했어요: ")), error);
        return std::nullopt;
    }
}

void AppModelArchiveFolders::selectArchiveFolder(const QUuid &id)
{
    assertMainThread();
    AppModel &m = model();
    m.archivedCanvasPresentation = std::nullopt;
    m.archiveFolderTag = std::nullopt;
    if (m.selectedArchiveFolderID() != id)
        m.selectedArchiveFolderID = id;
}

QString AppModelArchiveFolders::archiveFolderName(const QUuid &id) const
{
    for (const ArchiveFolder &folder : model().archiveFolders()) {
        if (folder.id == id)
            return folder.name;
    }
    return baseArchiveFolderName();
}

std::optional<QUuid> AppModelArchiveFolders::archiveFolderIDNamed(const QString &name, const QUuid &excluding) const
{
    if (sameName(name, baseArchiveFolderName()))
        return ArchiveFolder::baseID();
    for (const ArchiveFolder &folder : model().archiveFolders()) {
        if (folder.id != excluding && sameName(folder.name, name))
            return folder.id;
    }
    return std::nullopt;
}

bool AppModelArchiveFolders::renameArchiveFolder(const QUuid &id, const QString &name)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store || id == ArchiveFolder::baseID())
        return false;
    try {
        m.store->renameArchiveFolder(id, name);
    } catch (const std::exception &error) {
        m.reportActionError(localized(QStringLiteral("보관함 이름을 바꾸지 못했어요: ")), error);
        return false;
    }
    m.reloadArchiveFolders();
    return true;
}

bool AppModelArchiveFolders::deleteArchiveFolder(const QUuid &id)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store || id == ArchiveFolder::baseID() || archiveNoteCount(id) > 0)
        return false;
    try {
        m.store->deleteArchiveFolder(id);
    } catch (const std::exception &error) {
        m.reportActionError(localized(QStringLiteral("보관함을 지우지 못했어요: ")), error);
        return false;
    }
    m.reloadArchiveFolders();
    if (m.selectedArchiveFolderID() == id)
        m.selectedArchiveFolderID = ArchiveFolder::baseID();
    return true;
}

std::optional<QUuid> AppModelArchiveFolders::ensureArchiveReviewDiscardFolder()
{
    assertMainThread();
    AppModel &m = model();
    if (const auto existing = m.archiveReviewDiscardFolder())
        return existing;
    if (!m.store)
        return std::nullopt;
    try {
        const ArchiveFolder folder = m.store->createArchiveFolder(localized(QStringLiteral("휴지통")), std::nullopt);
        m.preferences->setString(AppModel::archiveReviewDiscardFolderKey, uuidText(folder.id));
        m.reloadArchiveFolders();
        return folder.id;
    } catch (const std::exception &error) {
        m.reportActionError(localized(QStringLiteral("휴지통을 만들지 못했어요: ")), error);
        return std::nullopt;
    }
}

qint64 AppModelArchiveFolders::archiveNoteCount(const QUuid &folderID) const
{
    const auto &counts = model().archiveNoteCounts();
    const auto found = counts.find(folderID);
    return found == counts.end() ? 0 : found->second;
}

void AppModelArchiveFolders::presentArchivedCanvas(const QUuid &canvasID)
{
    assertMainThread();
    model().archivedCanvasPresentation = AppModelArchivedCanvasPresentation{canvasID};
}

} // namespace vossel
