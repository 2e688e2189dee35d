#include "VosselCore/Store/NoteStoreSchedules.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Schedule/NoteScheduleStoreError.h"

#include <algorithm>
#include <set>

namespace vossel {

namespace {

bool isBounded(Date date)
{
    return SQLiteDatabase::isBoundedDate(date.secondsSince1970);
}

NoteScheduleStoreError invalidEvents()
{
    return NoteScheduleStoreError(NoteScheduleStoreError::Case::invalidEvents);
}

NoteScheduleEvent decodeStoredEvent(sqlite3_stmt *row, int column)
{
    try {
        return NoteScheduleEvent::fromJson(json::parseObject(SQLiteDatabase::bytesColumn(row, column)));
    } catch (const JsonError &) {
        throw NoteStoreError::invalidStoredData();
    }
}

} // namespace

bool NoteStoreSchedules::isStorableScheduleEvent(const NoteScheduleEvent &event)
{
    if (event.id.isEmpty() || text::utf8Length(event.id) > maximumIDBytes)
        return false;
    if (text::trimmed(event.title).isEmpty() || text::graphemeCount(event.title) > maximumTitleCharacters)
        return false;
    if (event.sourceText.isEmpty() || text::graphemeCount(event.sourceText) > maximumSourceTextCharacters)
        return false;
    if (!isBounded(event.start) || !isBounded(event.end))
        return false;
    if (event.dismissedAt && !isBounded(*event.dismissedAt))
        return false;
    if (!(event.start < event.end) || event.end.secondsSince(event.start) > maximumSpanSeconds)
        return false;
    if (event.holidayAnchor && !event.holidayAnchor->isValid())
        return false;
    if (event.alertOffsetMinutes
        && (*event.alertOffsetMinutes < NoteScheduleEvent::alertOffsetLowerBound
            || *event.alertOffsetMinutes > NoteScheduleEvent::alertOffsetUpperBound))
        return false;
    return true;
}

void NoteStoreSchedules::validateScheduleEvents(const std::vector<NoteScheduleEvent> &events, const QUuid &noteID)
{
    if (events.size() > size_t(maximumEventsPerNote))
        throw invalidEvents();
    std::set<QString> seen;
    for (const NoteScheduleEvent &event : events) {
        if (event.noteID != noteID || !isStorableScheduleEvent(event) || !seen.insert(event.id).second)
            throw invalidEvents();
    }
}

QString NoteStoreSchedules::payloadText(const NoteScheduleEvent &event)
{
    return QString::fromUtf8(event.toJson().serialize());
}

void NoteStoreSchedules::sortByScheduleOrder(std::vector<NoteScheduleEvent> &events)
{
    std::stable_sort(events.begin(), events.end(), [](const NoteScheduleEvent &a, const NoteScheduleEvent &b) {
        if (a.start != b.start)
            return a.start < b.start;
        if (a.noteID != b.noteID)
            return text::compareCodePointOrder(uuidText(a.noteID), uuidText(b.noteID)) < 0;
        return text::compareCodePointOrder(a.id, b.id) < 0;
    });
}

void NoteStoreSchedules::replaceScheduleEvents(SQLiteDatabase &database, const QUuid &noteID,
                                               const std::vector<NoteScheduleEvent> &events)
{
    database.execute(QStringLiteral("DELETE FROM note_schedule_events WHERE note_id = ?"), {SQLiteValue::uuid(noteID)});
    for (const NoteScheduleEvent &event : events)
        database.execute(QStringLiteral("INSERT INTO note_schedule_events (note_id, id, payload) VALUES (?, ?, ?)"),
                         {SQLiteValue::uuid(noteID), SQLiteValue::text(event.id), SQLiteValue::text(payloadText(event))});
}

void NoteStoreSchedules::readScheduleEventRow(sqlite3_stmt *row, std::vector<NoteScheduleEvent> &into)
{
    const QUuid noteID = SQLiteDatabase::requiredUUIDColumn(row, 0);
    NoteScheduleEvent event = decodeStoredEvent(row, 2);
    if (event.id != SQLiteDatabase::textColumn(row, 1) || event.noteID != noteID || !isStorableScheduleEvent(event))
        throw NoteStoreError::invalidStoredData();
    into.push_back(std::move(event));
}

std::vector<NoteScheduleEvent> NoteStoreSchedules::storedScheduleEvents(const std::optional<QUuid> &noteID)
{
    std::vector<NoteScheduleEvent> events;
    QString sql = QStringLiteral("SELECT note_id, id, payload FROM note_schedule_events");
    SQLiteDatabase::Values values;
    if (noteID) {
        sql += QStringLiteral(" WHERE note_id = ?");
        values.push_back(SQLiteValue::uuid(*noteID));
    }
    database().query(sql, values, [&](sqlite3_stmt *row) { readScheduleEventRow(row, events); });
    sortByScheduleOrder(events);
    return events;
}

std::vector<NoteScheduleEvent> NoteStoreSchedules::scheduleEventsIncludingDismissed()
{
    std::vector<NoteScheduleEvent> events = storedScheduleEvents();
    std::vector<NoteScheduleEvent> calendar = calendarOnlyEvents();
    events.insert(events.end(), std::make_move_iterator(calendar.begin()), std::make_move_iterator(calendar.end()));
    sortByScheduleOrder(events);
    return events;
}

std::vector<NoteScheduleEvent> NoteStoreSchedules::scheduleEvents()
{
    std::vector<NoteScheduleEvent> events = scheduleEventsIncludingDismissed();
    std::erase_if(events, [](const NoteScheduleEvent &event) { return event.dismissedAt.has_value(); });
    return events;
}

std::vector<NoteScheduleEvent> NoteStoreSchedules::calendarOnlyEvents()
{
    std::vector<NoteScheduleEvent> events;
    database().query(QStringLiteral("SELECT id, payload FROM calendar_only_events"), {}, [&](sqlite3_stmt *row) {
        NoteScheduleEvent event = decodeStoredEvent(row, 1);
        if (event.id != SQLiteDatabase::textColumn(row, 0) || event.noteID != NoteScheduleEvent::calendarOnlyNoteID()
            || !isStorableScheduleEvent(event))
            throw NoteStoreError::invalidStoredData();
        events.push_back(std::move(event));
    });
    return events;
}

void NoteStoreSchedules::replaceCalendarOnlyEvents(const std::vector<NoteScheduleEvent> &events)
{
    if (events.size() > size_t(maximumCalendarOnlyEvents))
        throw invalidEvents();
    std::set<QString> seen;
    for (const NoteScheduleEvent &event : events) {
        if (event.noteID != NoteScheduleEvent::calendarOnlyNoteID() || !isStorableScheduleEvent(event)
            || !seen.insert(event.id).second)
            throw invalidEvents();
    }
    writeTransaction([&] {
        database().execute(QStringLiteral("DELETE FROM calendar_only_events"));
        for (const NoteScheduleEvent &event : events)
            database().execute(QStringLiteral("INSERT INTO calendar_only_events (id, payload) VALUES (?, ?)"),
                               {SQLiteValue::text(event.id), SQLiteValue::text(payloadText(event))});
    });
}

} // namespace vossel
