#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/NoteColor.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/LifeUniverseNodeID.h"
#include "vossel/App/Services/LibraryServices.h"

#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace vossel {

// The canvas list with what is derived from it (visible and archived canvases, planet
// colours, the selected and recent canvases) and the memo schedules with the snapshot the
// calendar shows.
class AppModelCanvases : public virtual AppModelFeature
{
public:
    // At most this many recent canvases are kept.
    static constexpr std::size_t recentCanvasLimit = 12;

    // Every canvas of the library in store order; its observer runs canvasesDidChange().
    Published<std::vector<MemoCanvas>> canvases{&objectWillChange};
    // Not hidden, the inbox canvas left out; order kept.
    std::vector<MemoCanvas> visibleCanvases;
    // Hidden (archived) canvases; order kept.
    std::vector<MemoCanvas> archivedCanvases;
    std::set<QUuid> visibleCanvasIDs;
    std::set<QUuid> archivedCanvasIDs;
    // Canvases kept only because archived memos still point at them.
    Published<std::vector<MemoCanvas>> retiredCanvases{&objectWillChange};
    // Colour of each goal and life-history planet that has a coloured canvas.
    Published<std::map<LifeUniverseNodeID, NoteColor>> universePlanetColors{&objectWillChange};

    // The canvas on screen; its observer records the canvas left as recent.
    Published<QUuid> selectedCanvasID{&objectWillChange, MemoCanvas::defaultID()};
    // Canvases visited before the current one, oldest first.
    std::vector<QUuid> recentCanvasIDs;
    // The canvas sort session, always over the application's own preferences.
    std::unique_ptr<CanvasSortSession> canvasSortSession;

    // The calendar's current day; setting it sends the content change notice.
    Date calendarDate() const { return m_calendarDate; }
    void setCalendarDate(Date date);

    // Schedule events of all memos (dismissed ones included) and the calendar-only ones.
    // Whoever stores a new list calls updateCalendarEvents with the previous one.
    std::vector<NoteScheduleEvent> calendarEvents;
    quint64 calendarEventsRevision = 0;
    // The events the calendar shows, sorted.
    std::vector<NoteScheduleEvent> visibleCalendarEventSnapshot;
    // Owner memos of the snapshot's events, calendar-only events left out.
    std::set<QUuid> calendarConnectedNoteIDs;
    // Told after all events were reloaded, with the undismissed ones (set by the shell for
    // the calendar export).
    std::function<void(const std::vector<NoteScheduleEvent> &)> savedCalendarEventsDidReload;

    // Recomputes the canvas-derived values; the setter of `canvases` runs it.
    void canvasesDidChange();
    // After `calendarEvents` took a new list: rebuilds the snapshot and, on a real change,
    // raises the revision and marks the side board.
    void updateCalendarEvents(const std::vector<NoteScheduleEvent> &oldEvents);
    // Rebuilds the snapshot when the archived canvases changed.
    void refreshVisibleCalendarEvents();
    // The events of `events` the calendar may show, in schedule event order.
    std::vector<NoteScheduleEvent> visibleCalendarEvents(const std::vector<NoteScheduleEvent> &events) const;
    // Keeps `previous` as the newest recent canvas unless it is the current one.
    void recordRecentCanvas(const QUuid &previous);
    // Schedule event order: by start, then by id in plain text order.
    static bool scheduleEventPrecedes(const NoteScheduleEvent &a, const NoteScheduleEvent &b);

protected:
    AppModelCanvases();
    ~AppModelCanvases();

private:
    void rebuildCalendarConnections();
    void markCalendarChanged();

    Date m_calendarDate = Date::now();
};

} // namespace vossel
