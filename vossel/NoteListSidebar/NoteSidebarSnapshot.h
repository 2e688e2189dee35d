#pragma once

#include "VosselCore/Note/SidebarTagOrdering.h"
#include "vossel/App/AppModelLists.h"
#include "vossel/App/AppModelValues.h"
#include "vossel/App/SidebarMemoRow.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

class AppModel;

// One folder row of the archive body.
struct SidebarArchiveFolderRow
{
    QUuid id;
    QString name;
    qint64 count = 0;
    std::optional<QString> deletionReason;
    std::optional<QString> renameBlock;
    bool isBase = false;
    bool keepsGoal = false;
    friend bool operator==(const SidebarArchiveFolderRow &, const SidebarArchiveFolderRow &) = default;
};

// One archived canvas row of the archive body.
struct SidebarArchivedCanvasRow
{
    QUuid id;
    QString name;
    QString symbol;
    bool hasShelves = false;
    friend bool operator==(const SidebarArchivedCanvasRow &, const SidebarArchivedCanvasRow &) = default;
};

// What the snapshot asks of services the model does not hold yet. Unset members answer
// "nothing": no canvas holds shelves, no folder keeps a goal.
struct NoteSidebarNeighbours
{
    // Ids of the canvases that hold at least one bookshelf.
    std::function<std::set<QUuid>()> canvasIDsWithShelves;
    // Whether the archive folder keeps a goal whose canvas is no longer active.
    std::function<bool(const QUuid &folderID)> goalKeptByArchiveFolder;
};

// The value picture of the model that the sidebar draws: built once per change, compared
// by value, so that an unrelated change costs one build and one comparison.
struct NoteSidebarSnapshot
{
    std::vector<SidebarMemoRow> memoRows;
    std::vector<SidebarMemoRow> searchMemoRows;
    std::vector<SidebarMemoRow> archivedSearchRows;
    LibraryDestination libraryDestination = LibraryDestination::canvas;
    bool showingArchive = false;
    qint64 archivedNoteCount = 0;
    QString selectedModel;
    std::optional<QUuid> linkedMemoID;
    SidebarTagScope tagScope = SidebarTagScope::canvas;
    SidebarTagList tagList;
    std::map<QString, int> tagCounts;
    QStringList pinnedTagKeys;
    std::optional<QString> selectedTag;
    std::vector<SidebarArchiveFolderRow> archiveFolderRows;
    QUuid selectedArchiveFolderID;
    std::vector<SidebarArchivedCanvasRow> archivedCanvasRows;
    std::optional<QUuid> openArchivedCanvasID;

    NoteSidebarSnapshot() = default;
    explicit NoteSidebarSnapshot(AppModel &model, const NoteSidebarNeighbours &neighbours = {});

    // The rows the memo list shows for a search's match set (none: the plain rows).
    std::vector<SidebarMemoRow> rows(const std::optional<std::set<QUuid>> &matching) const;

    friend bool operator==(const NoteSidebarSnapshot &, const NoteSidebarSnapshot &) = default;
};

} // namespace vossel
