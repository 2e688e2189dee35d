#pragma once

#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "VosselCore/Store/NoteStoreFeature.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// Schedules stored beside their memos (note_schedule_events), and the calendar-only events
// the user enters without a memo (calendar_only_events). Every list comes out in the
// schedule order: start, then memo id text, then event id text (a stable sort).
class NoteStoreSchedules : public virtual NoteStoreFeature
{
public:
    static constexpr int maximumCalendarOnlyEvents = 5000;
    static constexpr int maximumEventsPerNote = 100;
    static constexpr qsizetype maximumIDBytes = 1024;
    static constexpr qsizetype maximumTitleCharacters = 512;
    static constexpr qsizetype maximumSourceTextCharacters = 4096;
    static constexpr double maximumSpanSeconds = 31622400; // 366 days

    // The storage rule of one event: id, title and source text within their limits, bounded
    // finite times with the start before an end at most 366 days later, a valid holiday
    // anchor, an alert offset within -10080...1440 minutes.
    static bool isStorableScheduleEvent(const NoteScheduleEvent &event);
    // At most 100 events, each of this memo, storable, no id twice; else
    // NoteScheduleStoreError invalidEvents.
    static void validateScheduleEvents(const std::vector<NoteScheduleEvent> &events, const QUuid &noteID);

    // The stored JSON text of an event.
    static QString payloadText(const NoteScheduleEvent &event);
    // Sorts by the schedule order (stable).
    static void sortByScheduleOrder(std::vector<NoteScheduleEvent> &events);

    // Inside the caller's write transaction: the memo's rows become exactly these events,
    // stored under `noteID` (not the events' own memo id).
    static void replaceScheduleEvents(SQLiteDatabase &database, const QUuid &noteID,
                                      const std::vector<NoteScheduleEvent> &events);
    // One row of (note_id, id, payload), appended; anything the writer would not store
    // throws NoteStoreError invalidStoredData.
    static void readScheduleEventRow(sqlite3_stmt *row, std::vector<NoteScheduleEvent> &into);

    // The stored events of one memo, or of every memo without an id.
    std::vector<NoteScheduleEvent> storedScheduleEvents(const std::optional<QUuid> &noteID = std::nullopt);
    // Memo events and calendar-only events together, dismissed ones included.
    std::vector<NoteScheduleEvent> scheduleEventsIncludingDismissed();
    // As above without the dismissed events.
    std::vector<NoteScheduleEvent> scheduleEvents();
    // The calendar-only events, in the order SQLite yields them.
    std::vector<NoteScheduleEvent> calendarOnlyEvents();
    // Replaces every calendar-only event; checked first (at most 5000, each under the
    // calendar-only memo id, storable, no id twice: NoteScheduleStoreError invalidEvents).
    void replaceCalendarOnlyEvents(const std::vector<NoteScheduleEvent> &events);

protected:
    NoteStoreSchedules() = default;
};

} // namespace vossel
