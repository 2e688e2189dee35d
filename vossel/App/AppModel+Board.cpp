#include "vossel/App/AppModel.h"

#include <algorithm>

namespace vossel {

AppModelBoard::AppModelBoard() = default;
AppModelBoard::~AppModelBoard() = default;

void AppModelBoard::setHighlightedEvent(const std::optional<QString> &eventID)
{
    highlightedCalendarEventID.setIfChanged(eventID);
}

void AppModelBoard::setBoardLink(const BoardLink &link)
{
    assertMainThread();
    if (boardLink() == link)
        return;
    clearBoardLink();
    boardLink = link;
}

void AppModelBoard::clearBoardLink()
{
    assertMainThread();
    const std::optional<BoardLink> removed = boardLink();
    if (!removed)
        return;
    boardLink = std::nullopt;
    if (removed->source.kind == BoardLink::Source::Kind::event && highlightedCalendarEventID()
        && *highlightedCalendarEventID() == removed->source.eventID && !highlightOwnerNoteID) {
        highlightedCalendarEventID = std::nullopt;
    }
}

void AppModelBoard::showBoardPanel(BoardSidebarMode mode)
{
    assertMainThread();
    AppModel &m = model();
    const bool keepsLink = boardLink() && boardLink()->source.kind == BoardLink::Source::Kind::task
        && mode == BoardSidebarMode::todos;
    if (!keepsLink)
        clearBoardLink();
    if (mode == BoardSidebarMode::calendar) {
        m.setCalendarDate(Date::now());
        calendarFocusRequest = CalendarFocusRequest::make(CalendarVerticalTarget::automatic());
        setHighlightedEvent(std::nullopt);
        highlightOwnerNoteID.reset();
    }
    m.boardSidebarMode = mode;
    m.calendarVisible = true;
}

void AppModelBoard::showCalendarAt(Date moment)
{
    AppModel &m = model();
    m.setCalendarDate(moment);
    calendarFocusRequest = CalendarFocusRequest::make(CalendarVerticalTarget::at(moment));
    m.boardSidebarMode = BoardSidebarMode::calendar;
    m.calendarVisible = true;
}

void AppModelBoard::revealCalendarEvent(Date moment, const std::optional<QString> &eventID)
{
    assertMainThread();
    showCalendarAt(moment);
    clearBoardLink();
    setHighlightedEvent(eventID);
    highlightOwnerNoteID = eventID ? noteID(*eventID) : std::nullopt;
    highlightSurvivesNextDeactivation = false;
}

void AppModelBoard::highlightCalendarEvent(const NoteScheduleEvent &event)
{
    assertMainThread();
    setBoardLink(BoardLink{BoardLink::Source::event(event.id), event.noteID});
    setHighlightedEvent(event.id);
    highlightOwnerNoteID.reset();
    highlightSurvivesNextDeactivation = false;
}

std::optional<QUuid> AppModelBoard::noteID(const QString &calendarEventID) const
{
    const auto &events = model().calendarEvents;
    const auto found = std::find_if(events.begin(), events.end(),
                                    [&](const NoteScheduleEvent &e) { return e.id == calendarEventID; });
    if (found == events.end())
        return std::nullopt;
    return found->noteID;
}

std::optional<QString> AppModelBoard::preferredCalendarEventID(const std::vector<NoteScheduleEvent> &events) const
{
    const auto contains = [&](const QString &id) {
        return std::any_of(events.begin(), events.end(), [&](const NoteScheduleEvent &e) { return e.id == id; });
    };
    if (const auto &link = boardLink(); link && link->source.kind == BoardLink::Source::Kind::event
                                        && contains(link->source.eventID)) {
        return link->source.eventID;
    }
    if (const auto &highlighted = highlightedCalendarEventID(); highlighted && contains(*highlighted))
        return highlighted;
    return std::nullopt;
}

bool AppModelBoard::revealSchedule(const QUuid &noteID, Date now)
{
    assertMainThread();
    const AppModel &m = model();
    const std::optional<Note> note = m.note(noteID);
    if (!note || note->archivedAt)
        return false;
    std::vector<NoteScheduleEvent> events;
    for (const NoteScheduleEvent &e : m.calendarEvents) {
        if (e.noteID == noteID && !e.dismissedAt)
            events.push_back(e);
    }
    if (events.empty())
        return false;

    std::optional<NoteScheduleEvent> chosen;
    if (const auto preferred = preferredCalendarEventID(events)) {
        chosen = *std::find_if(events.begin(), events.end(), [&](const NoteScheduleEvent &e) { return e.id == *preferred; });
    } else {
        const NoteScheduleEvent *next = nullptr;
        const NoteScheduleEvent *last = nullptr;
        for (const NoteScheduleEvent &e : events) {
            if (!(e.end < now)) {
                if (!next || e.start < next->start || (e.start == next->start && e.id < next->id))
                    next = &e;
            }
            if (!last || e.start > last->start || (e.start == last->start && e.id > last->id))
                last = &e;
        }
        chosen = next ? *next : *last;
    }

    showCalendarAt(chosen->start);
    highlightCalendarEvent(*chosen);
    return true;
}

void AppModelBoard::endCalendarHighlight(const QUuid &noteID)
{
    assertMainThread();
    if (highlightOwnerNoteID != noteID)
        return;
    if (!highlightedCalendarEventID())
        return;
    if (highlightSurvivesNextDeactivation) {
        highlightSurvivesNextDeactivation = false;
        return;
    }
    highlightedCalendarEventID = std::nullopt;
    highlightOwnerNoteID.reset();
}

} // namespace vossel
