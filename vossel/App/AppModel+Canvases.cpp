#include "vossel/App/AppModel.h"

#include <algorithm>

namespace vossel {

AppModelCanvases::AppModelCanvases() = default;
AppModelCanvases::~AppModelCanvases() = default;

void AppModelCanvases::canvasesDidChange()
{
    const auto &inbox = model().inboxCanvasID;
    std::vector<MemoCanvas> visible;
    std::vector<MemoCanvas> archived;
    for (const auto &canvas : canvases()) {
        if (canvas.hiddenAt)
            archived.push_back(canvas);
        else if (!inbox || canvas.id != *inbox)
            visible.push_back(canvas);
    }
    visibleCanvasIDs.clear();
    for (const auto &canvas : visible)
        visibleCanvasIDs.insert(canvas.id);
    std::set<QUuid> archivedIDs;
    for (const auto &canvas : archived)
        archivedIDs.insert(canvas.id);
    visibleCanvases = std::move(visible);
    archivedCanvases = std::move(archived);

    if (archivedIDs != archivedCanvasIDs) {
        archivedCanvasIDs = std::move(archivedIDs);
        refreshVisibleCalendarEvents();
        model().refreshTodoProjection();
    }

    model().goals().syncHiddenGoalCanvases(canvases());

    std::map<LifeUniverseNodeID, NoteColor> colors;
    for (const auto &canvas : canvases()) {
        if (canvas.deletedAt || !canvas.noteColor)
            continue;
        if (canvas.goalID)
            colors[LifeUniverseNodeID::goal(*canvas.goalID)] = *canvas.noteColor;
        if (canvas.historyID)
            colors[LifeUniverseNodeID::history(*canvas.historyID)] = *canvas.noteColor;
    }
    universePlanetColors.setIfChanged(std::move(colors));
}

bool AppModelCanvases::scheduleEventPrecedes(const NoteScheduleEvent &a, const NoteScheduleEvent &b)
{
    if (a.start != b.start)
        return a.start < b.start;
    return a.id < b.id;
}

std::vector<NoteScheduleEvent>
AppModelCanvases::visibleCalendarEvents(const std::vector<NoteScheduleEvent> &events) const
{
    std::vector<NoteScheduleEvent> kept;
    const bool filtersArchived = !archivedCanvasIDs.empty();
    const std::map<QUuid, QUuid> *canvasOfNote =
        filtersArchived ? &const_cast<AppModel &>(model()).canvasState().canvasIDByNoteID : nullptr;
    for (const auto &event : events) {
        if (event.dismissedAt)
            continue;
        if (filtersArchived && !event.isCalendarOnly()) {
            const auto it = canvasOfNote->find(event.noteID);
            if (it != canvasOfNote->end() && archivedCanvasIDs.contains(it->second))
                continue;
        }
        kept.push_back(event);
    }
    std::stable_sort(kept.begin(), kept.end(), scheduleEventPrecedes);
    return kept;
}

void AppModelCanvases::rebuildCalendarConnections()
{
    calendarConnectedNoteIDs.clear();
    for (const auto &event : visibleCalendarEventSnapshot) {
        if (!event.isCalendarOnly())
            calendarConnectedNoteIDs.insert(event.noteID);
    }
}

void AppModelCanvases::markCalendarChanged()
{
    ++calendarEventsRevision;
    auto &board = model().boardPanelChanges;
    board.markChanged(BoardSidebarMode::calendar);
    board.markChanged(BoardSidebarMode::today);
}

void AppModelCanvases::updateCalendarEvents(const std::vector<NoteScheduleEvent> &oldEvents)
{
    visibleCalendarEventSnapshot = visibleCalendarEvents(calendarEvents);
    rebuildCalendarConnections();
    if (calendarEvents != oldEvents)
        markCalendarChanged();
    sendContentChangeNotice();
}

void AppModelCanvases::refreshVisibleCalendarEvents()
{
    auto visible = visibleCalendarEvents(calendarEvents);
    if (visible == visibleCalendarEventSnapshot)
        return;
    visibleCalendarEventSnapshot = std::move(visible);
    rebuildCalendarConnections();
    markCalendarChanged();
    sendContentChangeNotice();
}

void AppModelCanvases::recordRecentCanvas(const QUuid &previous)
{
    const QUuid current = selectedCanvasID();
    if (current == previous)
        return;
    std::erase_if(recentCanvasIDs, [&](const QUuid &id) { return id == previous || id == current; });
    recentCanvasIDs.push_back(previous);
    if (recentCanvasIDs.size() > recentCanvasLimit)
        recentCanvasIDs.erase(recentCanvasIDs.begin(),
                              recentCanvasIDs.begin() + std::ptrdiff_t(recentCanvasIDs.size() - recentCanvasLimit));
}

void AppModelCanvases::setCalendarDate(Date date)
{
    m_calendarDate = date;
    sendContentChangeNotice();
}

} // namespace vossel
