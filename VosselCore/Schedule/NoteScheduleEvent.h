#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/Json.h"
#include "VosselCore/Schedule/NoteHolidayAnchor.h"

#include <QString>
#include <QUuid>
#include <cstdint>
#include <optional>

namespace vossel {

// One dated entry of a memo's schedule (or of the calendar alone). A plain value; the
// record enforces nothing, the store checks what it accepts.
struct NoteScheduleEvent
{
    QString id;
    QUuid noteID;
    QString title;
    QString sourceText;
    Date start;
    Date end;
    bool isAllDay = false;
    std::optional<NoteHolidayAnchor> holidayAnchor;
    std::optional<Date> dismissedAt;
    bool isManual = false;
    std::optional<std::int64_t> alertOffsetMinutes;

    // Alert offsets the store accepts: a week before the start to a day after it.
    static constexpr ClosedIntegerRange alertOffsetRange{-10080, 1440};
    static constexpr std::int64_t alertOffsetLowerBound = alertOffsetRange.lowerBound;
    static constexpr std::int64_t alertOffsetUpperBound = alertOffsetRange.upperBound;

    // The memo id under which every calendar-only event is kept.
    static const QUuid &calendarOnlyNoteID();

    static NoteScheduleEvent manual(const QUuid &noteID, const QString &title, const QString &sourceText,
                                    Date start, Date end);
    static NoteScheduleEvent fromAI(const QUuid &noteID, const QString &title, const QString &sourceText,
                                    Date start, Date end, bool isAllDay);
    static NoteScheduleEvent calendarOnly(const QString &title, Date start, Date end, bool isAllDay);

    bool isCalendarOnly() const { return noteID == calendarOnlyNoteID(); }
    bool isFromAI() const { return isManual && id.startsWith(u"ai-"); }
    bool isDismissed() const { return dismissedAt.has_value(); }

    // Keys in field order; absent optionals are left out, "isManual" is always written.
    Json toJson() const;
    // Seven keys are required; the optional ones may be missing or null ("isManual"
    // reads as false then). Throws JsonError.
    static NoteScheduleEvent fromJson(const QJsonObject &o);

    friend bool operator==(const NoteScheduleEvent &, const NoteScheduleEvent &) = default;
};

} // namespace vossel
