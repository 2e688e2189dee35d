#pragma once

#include "VosselCore/Note/MemoCanvas.h"
#include "vossel/App/AppModelValues.h"
#include "vossel/App/BoardPanelChangeState.h"

#include <QString>
#include <QUuid>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

class AppModel;

// The order of the archive browser.
struct ArchiveSort
{
    enum class Field { created, title, tag };
    Field field = Field::created;
    bool reversed = false;
    friend bool operator==(const ArchiveSort &, const ArchiveSort &) = default;
};

// Everything the canvas header shows, taken from the model; the header is rebuilt only
// when this value changes.
struct CanvasHeaderSnapshot
{
    bool isBrowsing = false;
    bool isArchive = false;
    // Browsing with no tag, no Today browse and no search: the browser is titled by name.
    bool namesGroup = false;
    QString browserTitle;
    int noteCount = 0;
    std::vector<MemoCanvas> tabs;
    std::vector<MemoCanvas> archivedCanvases;
    QUuid selectedTabID;
    bool canWrite = false;
    std::map<QUuid, QString> deletionReasons;
    std::optional<std::map<QUuid, int>> noteCounts;
    bool calendarVisible = false;
    BoardSidebarMode boardSidebarMode = BoardSidebarMode::calendar;
    std::set<QUuid> shelfCanvasIDs;
    std::vector<QString> tagMembers;
    std::optional<QString> selectedTagMember;
    std::optional<QUuid> archivedCanvasID;
    std::optional<QString> archivedCanvasName;
    ArchiveSort archiveSort;
    friend bool operator==(const CanvasHeaderSnapshot &, const CanvasHeaderSnapshot &) = default;

    // What the window's state adds to the model's: the Today browse and the archived
    // canvas being viewed (their owners are not in the model yet).
    struct WindowState
    {
        bool todayBrowse = false;
        std::optional<MemoCanvas> archivedCanvas;
        ArchiveSort archiveSort;
        std::vector<QString> tagMembers;
    };
    static CanvasHeaderSnapshot make(AppModel &model, const WindowState &window);
};

} // namespace vossel
