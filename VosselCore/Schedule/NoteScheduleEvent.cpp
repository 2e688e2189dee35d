#include "VosselCore/Schedule/NoteScheduleEvent.h"

#include "VosselCore/Base/UUID.h"

namespace vossel {

const QUuid &NoteScheduleEvent::calendarOnlyNoteID()
{
    static const QUuid id = *parseUUID(u"00000000-0000-0000-0000-00000000CA1E");
    return id;
}

NoteScheduleEvent NoteScheduleEvent::manual(const QUuid &noteID, const QString &title, const QString &sourceText,
                                            Date start, Date end)
{
    return NoteScheduleEvent{QStringLiteral("manual-") + uuidText(newUUID()), noteID, title, sourceText,
                             start, end, false, std::nullopt, std::nullopt, true, std::nullopt};
}

NoteScheduleEvent NoteScheduleEvent::fromAI(const QUuid &noteID, const QString &title, const QString &sourceText,
                                            Date start, Date end, bool isAllDay)
{
    return NoteScheduleEvent{QStringLiteral("ai-") + uuidText(newUUID()), noteID, title, sourceText,
                             start, end, isAllDay, std::nullopt, std::nullopt, true, std::nullopt};
}

NoteScheduleEvent NoteScheduleEvent::calendarOnly(const QString &title, Date start, Date end, bool isAllDay)
{
    return NoteScheduleEvent{QStringLiteral("calendar-") + uuidText(newUUID()), calendarOnlyNoteID(), title, title,
                             start, end, isAllDay, std::nullopt, std::nullopt, true, std::nullopt};
}

Json NoteScheduleEvent::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("id"), Json(id));
    o.set(QStringLiteral("noteID"), json::uuid(noteID));
    o.set(QStringLiteral("title"), Json(title));
    o.set(QStringLiteral("sourceText"), Json(sourceText));
    o.set(QStringLiteral("start"), json::date(start));
    o.set(QStringLiteral("end"), json::date(end));
    o.set(QStringLiteral("isAllDay"), Json(isAllDay));
    if (holidayAnchor)
        o.set(QStringLiteral("holidayAnchor"), holidayAnchor->toJson());
    if (dismissedAt)
        o.set(QStringLiteral("dismissedAt"), json::date(*dismissedAt));
    o.set(QStringLiteral("isManual"), Json(isManual));
    if (alertOffsetMinutes)
        o.set(QStringLiteral("alertOffsetMinutes"), Json(*alertOffsetMinutes));
    return o;
}

NoteScheduleEvent NoteScheduleEvent::fromJson(const QJsonObject &o)
{
    NoteScheduleEvent e;
    e.id = json::string(o, QStringLiteral("id"));
    e.noteID = json::uuid(o, QStringLiteral("noteID"));
    e.title = json::string(o, QStringLiteral("title"));
    e.sourceText = json::string(o, QStringLiteral("sourceText"));
    e.start = json::date(o, QStringLiteral("start"));
    e.end = json::date(o, QStringLiteral("end"));
    e.isAllDay = json::boolean(o, QStringLiteral("isAllDay"));
    if (const auto anchor = json::optionalObject(o, QStringLiteral("holidayAnchor")))
        e.holidayAnchor = NoteHolidayAnchor::fromJson(*anchor);
    e.dismissedAt = json::optionalDate(o, QStringLiteral("dismissedAt"));
    e.isManual = json::optionalBoolean(o, QStringLiteral("isManual")).value_or(false);
    e.alertOffsetMinutes = json::optionalInteger(o, QStringLiteral("alertOffsetMinutes"));
    return e;
}

} // namespace vossel
