#include "vossel/App/AppModel.h"
#include "vossel/CanvasGeometry/CanvasBoardIDs.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Store/NoteStore.h"

#include <QMutex>
#include <QMutexLocker>

namespace vossel {

namespace {

struct ScheduleCanvasRegistry
{
    QMutex mutex;
    std::set<QUuid> ids;
};

ScheduleCanvasRegistry &scheduleRegistry()
{
    static ScheduleCanvasRegistry registry;
    return registry;
}

} // namespace

AppModelSideData::AppModelSideData() = default;
AppModelSideData::~AppModelSideData() = default;

void AppModelSideData::reloadArchiveFolders()
{
    NoteStore *store = model().store.get();
    if (!store)
        return;
    try {
        archiveFolders = store->archiveFolders();
    } catch (const std::exception &) {
        archiveFolders = {};
    }
}

void AppModelSideData::reloadArchiveFiling()
{
    NoteStore *store = model().store.get();
    std::map<QUuid, QUuid> filing;
    if (store) {
        try {
            filing = store->archiveFolderAssignments();
        } catch (const std::exception &) {
            filing.clear();
        }
    }
    std::map<QUuid, int> counts;
    int total = 0;
    for (const auto &note : model().notes()) {
        if (!note.archivedAt)
            continue;
        const auto it = filing.find(note.id);
        ++counts[it == filing.end() ? ArchiveFolder::baseID() : it->second];
        ++total;
    }
    archiveFolderByNote = std::move(filing);
    archiveNoteCounts = std::move(counts);
    totalArchivedNoteCount = total;
}

void AppModelSideData::reloadBookshelves()
{
    NoteStore *store = model().store.get();
    if (!store)
        return;
    try {
        lockedCardIDs = store->lockedCanvasNoteIDs();
    } catch (const std::exception &error) {
        model().reportActionError(QStringLiteral("책장을 불러오지 못했어요. "), error);
    }
}

void AppModelSideData::reloadNoteBooks()
{
    // The book records come with the books feature; the indexes are rebuilt from what is
    // known.
    ++bookshelfRevision;
    rebuildBookIndexes();
}

void AppModelSideData::rebuildBookIndexes()
{
    ++bookshelfRevision;
    sendContentChangeNotice();
}

void AppModelSideData::loadScheduleCanvases()
{
    const UserDefaults &d = *model().preferences;
    std::set<QUuid> ids;
    if (const auto stored = d.arrayValue(scheduleCanvasIDsKey)) {
        for (const auto &v : *stored) {
            if (const auto id = parseUUID(v.toString()); id && v.typeId() == QMetaType::QString)
                ids.insert(*id);
        }
    }
    std::map<QUuid, QUuid> indexes;
    if (const auto stored = d.dictionaryValue(scheduleCardIndexesKey)) {
        for (auto it = stored->begin(); it != stored->end(); ++it) {
            const auto key = parseUUID(it.key());
            const auto value = it.value().typeId() == QMetaType::QString ? parseUUID(it.value().toString())
                                                                         : std::nullopt;
            if (key && value)
                indexes.emplace(*key, *value); // the first entry of a memo wins
        }
    }
    scheduleCardIndexes = std::move(indexes);
    scheduleCanvasIDs = std::move(ids);
}

void AppModelSideData::loadIndexCards()
{
    std::set<QUuid> ids;
    if (const auto stored = model().preferences->arrayValue(indexCardsKey)) {
        for (const auto &v : *stored) {
            if (v.typeId() != QMetaType::QString)
                continue;
            if (const auto id = parseUUID(v.toString()))
                ids.insert(*id);
        }
    }
    indexCardIDs = std::move(ids);
}

void AppModelSideData::restoreInboxCanvasID(const std::vector<MemoCanvas> &canvases)
{
    const auto text = model().preferences->stringValue(inboxCanvasIDKey);
    const auto id = text ? parseUUID(*text) : std::nullopt;
    if (!id)
        return;
    for (const auto &canvas : canvases) {
        if (canvas.id == *id && !canvas.deletedAt) {
            inboxCanvasID = *id;
            CanvasBoardIDs::setInboxCanvasID(*id);
            return;
        }
    }
}

void AppModelSideData::loadOrganizationMarks()
{
    NoteStore *store = model().store.get();
    if (!store)
        return;
    try {
        std::map<QUuid, AIOrganizationMark> marks;
        for (auto &mark : store->organizationMarks())
            marks.insert_or_assign(mark.noteID, mark);
        organizationMarks = std::move(marks);
    } catch (const std::exception &) {
        organizationMarks.clear();
    }
}

void AppModelSideData::scheduleCoverSpineColors()
{
    ++coverSpineColorRequests;
}

void AppModelSideData::scheduleCanvasIDsDidChange()
{
    auto &registry = scheduleRegistry();
    QMutexLocker lock(&registry.mutex);
    registry.ids = scheduleCanvasIDs();
}

std::set<QUuid> AppModelSideData::scheduleCanvasRegistry()
{
    auto &registry = scheduleRegistry();
    QMutexLocker lock(&registry.mutex);
    return registry.ids;
}

} // namespace vossel
