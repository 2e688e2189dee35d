#include "vossel/App/BoardPanelChangeState.h"

namespace vossel {

quint64 &BoardPanelChanges::operator[](BoardSidebarMode mode)
{
    switch (mode) {
    case BoardSidebarMode::todos:
        return todos;
    case BoardSidebarMode::calendar:
        return calendar;
    case BoardSidebarMode::today:
        break;
    }
    return today;
}

quint64 BoardPanelChanges::operator[](BoardSidebarMode mode) const
{
    return const_cast<BoardPanelChanges &>(*this)[mode];
}

void BoardPanelChangeState::markChanged(BoardSidebarMode mode)
{
    if (visibleMode == mode)
        return;
    ++values[mode]; // unsigned: wraps
    refreshNewModes();
}

void BoardPanelChangeState::refreshNewModes()
{
    std::set<BoardSidebarMode> modes;
    for (const auto mode : {BoardSidebarMode::todos, BoardSidebarMode::calendar, BoardSidebarMode::today}) {
        if (acknowledged[mode] < values[mode])
            modes.insert(mode);
    }
    newModes.setIfChanged(std::move(modes));
}

void BoardPanelChangeState::acknowledge(BoardSidebarMode mode)
{
    acknowledged[mode] = values[mode];
    refreshNewModes();
}

void BoardPanelChangeState::acknowledgeAll()
{
    acknowledged = values;
    refreshNewModes();
}

} // namespace vossel
