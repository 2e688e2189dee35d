#include "vossel/NoteListSidebar/NoteSidebarSnapshot.h"

#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Localization/CoreStrings.h"
#include "vossel/App/AppModel.h"

#include <algorithm>

namespace vossel {

using CoreStrings::localized;

namespace {

qint64 countIn(const std::map<QUuid, int> &counts, const std::optional<QUuid> &folder)
{
    if (!folder)
        return 0;
    const auto found = counts.find(*folder);
    return found == counts.end() ? 0 : found->second;
}

QString canvasSymbol(const MemoCanvas &canvas, bool hasShelves, const std::set<QUuid> &scheduleCanvases)
{
    if (canvas.goalID)
        return QStringLiteral("scope");
    if (canvas.historyID)
        return QStringLiteral("clock.arrow.circlepath");
    if (scheduleCanvases.contains(canvas.id))
        return QStringLiteral("calendar");
    if (hasShelves)
        return QStringLiteral("books.vertical");
    return QStringLiteral("note.text");
}

} // namespace

NoteSidebarSnapshot::NoteSidebarSnapshot(AppModel &model, const NoteSidebarNeighbours &neighbours)
{
    const LibraryDestination destination = model.libraryDestination();
    const bool archive = destination == LibraryDestination::archive;
    memoRows = archive ? model.sidebarMemoRows(false) : model.recentSidebarRows();
    searchMemoRows = model.sidebarMemoRows(true);
    if (!archive)
        archivedSearchRows = model.archivedSidebarRows();
    libraryDestination = destination;
    showingArchive = archive;

    const std::optional<QUuid> trash = model.archiveReviewDiscardFolder();
    const std::map<QUuid, int> &archiveCounts = model.archiveNoteCounts();
    archivedNoteCount = qint64(model.totalArchivedNoteCount()) - countIn(archiveCounts, trash);
    selectedModel = model.selectedModel();
    if (const auto &link = model.boardLink(); link && link->source.kind == AppModel::BoardLink::Source::Kind::memo)
        linkedMemoID = link->source.id;
    tagScope = model.sidebarTagScopeInEffect();
    std::tie(tagList, tagCounts) = model.sidebarTagListAndCounts();
    pinnedTagKeys = model.pinnedTagKeys();
    selectedTag = model.selectedTag();

    if (!archive) {
        selectedArchiveFolderID = ArchiveFolder::baseID();
        return;
    }
    for (const MemoCanvas &entry : model.archiveFolderCanvases()) {
        if (trash && entry.id == *trash)
            continue;
        SidebarArchiveFolderRow row;
        row.id = entry.id;
        row.isBase = entry.id == ArchiveFolder::baseID();
        if (row.isBase) {
            row.name = AppModel::baseArchiveFolderName();
            row.count = archivedNoteCount;
            row.deletionReason = localized(QStringLiteral("모든 보관함 메모는 지울 수 없어요"));
        } else {
            row.name = entry.name;
            row.count = countIn(archiveCounts, entry.id);
            if (row.count >= 1)
                row.deletionReason = localized(QStringLiteral("메모가 있는 보관함은 지울 수 없어요. 먼저 다른 보관함으로 옮겨 주세요."));
            row.keepsGoal = neighbours.goalKeptByArchiveFolder && neighbours.goalKeptByArchiveFolder(entry.id);
        }
        archiveFolderRows.push_back(std::move(row));
    }
    selectedArchiveFolderID = model.selectedArchiveFolderID();
    if (const auto &presentation = model.archivedCanvasPresentation())
        openArchivedCanvasID = presentation->canvasID;

    const std::set<QUuid> shelves = neighbours.canvasIDsWithShelves ? neighbours.canvasIDsWithShelves() : std::set<QUuid>{};
    const std::set<QUuid> &schedules = model.scheduleCanvasIDs();
    for (const MemoCanvas &canvas : model.sidebarArchivedCanvases()) {
        if (!canvas.hiddenAt || canvas.deletedAt)
            continue;
        const bool hasShelves = shelves.contains(canvas.id);
        archivedCanvasRows.push_back(SidebarArchivedCanvasRow{
            .id = canvas.id,
            .name = canvas.name,
            .symbol = canvasSymbol(canvas, hasShelves, schedules),
            .hasShelves = hasShelves,
        });
    }
}

std::vector<SidebarMemoRow> NoteSidebarSnapshot::rows(const std::optional<std::set<QUuid>> &matching) const
{
    if (!matching)
        return memoRows;
    std::vector<SidebarMemoRow> result;
    for (const SidebarMemoRow &row : searchMemoRows) {
        if (matching->contains(row.id))
            result.push_back(row);
    }
    for (const SidebarMemoRow &row : archivedSearchRows) {
        if (matching->contains(row.id))
            result.push_back(row);
    }
    AppModel::sortSidebarRows(result);
    return result;
}

} // namespace vossel
