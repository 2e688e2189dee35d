#pragma once

#include "VosselCore/Base/RawEnum.h"
#include "vossel/App/Published.h"

#include <QtGlobal>
#include <optional>
#include <set>

namespace vossel {

// What the side board beside the canvas shows.
enum class BoardSidebarMode { calendar, todos, today };

template<>
inline constexpr auto rawValueTable<BoardSidebarMode> = std::to_array<RawCase<BoardSidebarMode>>({
    {BoardSidebarMode::calendar, u"calendar"},
    {BoardSidebarMode::todos, u"todos"},
    {BoardSidebarMode::today, u"today"},
});

// Change counters of the three side-board modes; they only grow, wrapping at 2^64.
struct BoardPanelChanges
{
    quint64 todos = 0;
    quint64 calendar = 0;
    quint64 today = 0;

    quint64 &operator[](BoardSidebarMode mode);
    quint64 operator[](BoardSidebarMode mode) const;
    friend bool operator==(const BoardPanelChanges &, const BoardPanelChanges &) = default;
};

// The markers on the side board's tabs: a mode is new while its content changed since the
// user last looked at it.
class BoardPanelChangeState
{
public:
    ObjectWillChange objectWillChange;
    BoardPanelChanges values;
    BoardPanelChanges acknowledged;
    Published<std::set<BoardSidebarMode>> newModes{&objectWillChange};
    // The mode on screen; none while the side board is closed.
    std::optional<BoardSidebarMode> visibleMode;

    // A change the user is looking at is never new.
    void markChanged(BoardSidebarMode mode);
    // The modes whose acknowledged counter is behind; published only when it differs.
    void refreshNewModes();
    // The main window looked at the mode.
    void acknowledge(BoardSidebarMode mode);
    // Nothing is new: every counter counts as seen.
    void acknowledgeAll();
};

} // namespace vossel
