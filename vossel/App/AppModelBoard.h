#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/BoardPanelChangeState.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <variant>
#include <vector>

namespace vossel {

// Where the calendar is asked to scroll: to a moment, or wherever it chooses itself.
struct CalendarVerticalTarget
{
    std::optional<Date> moment; // none: automatic

    static CalendarVerticalTarget automatic() { return {}; }
    static CalendarVerticalTarget at(Date moment) { return {moment}; }
    bool isAutomatic() const { return !moment.has_value(); }
    friend bool operator==(const CalendarVerticalTarget &, const CalendarVerticalTarget &) = default;
};

// Asks the calendar view to scroll; a fresh id makes every request distinct.
struct CalendarFocusRequest
{
    QUuid id;
    CalendarVerticalTarget target;

    static CalendarFocusRequest make(CalendarVerticalTarget target) { return {newUUID(), target}; }
    friend bool operator==(const CalendarFocusRequest &, const CalendarFocusRequest &) = default;
};

// A link between the side board and one memo card, drawn by the main window as a line.
struct AppModelBoardLink
{
    // What on the board the link starts from.
    struct Source
    {
        enum class Kind { event, task, memo };
        Kind kind = Kind::memo;
        QString eventID; // for `event`
        QUuid id;        // the checklist item (`task`) or the memo (`memo`)

        static Source event(QString eventID) { return {Kind::event, std::move(eventID), {}}; }
        static Source task(const QUuid &itemID) { return {Kind::task, {}, itemID}; }
        static Source memo(const QUuid &noteID) { return {Kind::memo, {}, noteID}; }
        friend bool operator==(const Source &, const Source &) = default;
    };

    Source source;
    QUuid noteID; // the memo card the link ends at
    friend bool operator==(const AppModelBoardLink &, const AppModelBoardLink &) = default;
};

// The side board beside the canvas: its mode and visibility, where the calendar scrolls to,
// which calendar event is highlighted, and the board link, a line the main window draws
// from an item on the board to its memo card.
//
// A highlight has two lives. An owned one (revealing an event for its memo) survives the
// clearing of the board link and ends when its memo's editing ends or the calendar mode is
// chosen again. An unowned one (highlighting an event, revealing a memo's schedule) ends
// with its event link or the next choice of the calendar mode.
class AppModelBoard : public virtual AppModelFeature
{
public:
    using BoardLink = AppModelBoardLink;

    Published<std::optional<CalendarFocusRequest>> calendarFocusRequest{&objectWillChange};
    Published<std::optional<BoardLink>> boardLink{&objectWillChange};
    Published<std::optional<QString>> highlightedCalendarEventID{&objectWillChange};
    // The memo that owns the highlight; none for one that only follows the board link.
    std::optional<QUuid> highlightOwnerNoteID;
    // Spares the highlight once when its owner stops being edited.
    bool highlightSurvivesNextDeactivation = false;

    // Shows the board in the mode.
    void showBoardPanel(BoardSidebarMode mode);
    // Shows the calendar on the moment and highlights the event for its memo.
    void revealCalendarEvent(Date moment, const std::optional<QString> &eventID);
    // Shows the memo's next (or, when all ended, its last) undismissed event; false when
    // the memo is gone, archived or has none.
    bool revealSchedule(const QUuid &noteID, Date now);
    // Links the board to the event's memo and highlights the event.
    void highlightCalendarEvent(const NoteScheduleEvent &event);
    void setBoardLink(const BoardLink &link);
    void clearBoardLink();
    // A memo stopped being edited: ends the highlight it owns.
    void endCalendarHighlight(const QUuid &noteID);
    // The memo of the first event with the id.
    std::optional<QUuid> noteID(const QString &calendarEventID) const;
    // The event of the board link when it is among the events, else the highlighted one.
    std::optional<QString> preferredCalendarEventID(const std::vector<NoteScheduleEvent> &events) const;

protected:
    AppModelBoard();
    ~AppModelBoard();

private:
    void showCalendarAt(Date moment);
    void setHighlightedEvent(const std::optional<QString> &eventID);
};

} // namespace vossel
