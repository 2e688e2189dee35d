#pragma once

#include "VosselCore/Base/Date.h"

#include <QString>
#include <QTimeZone>

namespace vossel {

// The calendar day a meal belongs to, in a time zone (the user's own by default).
namespace DietDay {

struct Interval
{
    Date start; // the start of the day
    Date end;   // the start of the next day
    friend bool operator==(const Interval &, const Interval &) = default;
};

// "YYYY-MM-DD" of the day that holds the time point, in the Gregorian calendar.
QString key(Date date, const QTimeZone &zone = QTimeZone::systemTimeZone());
// From the start of that day to the start of the next (86,400 seconds later when the next
// day cannot be formed).
Interval interval(Date date, const QTimeZone &zone = QTimeZone::systemTimeZone());

} // namespace DietDay
} // namespace vossel
