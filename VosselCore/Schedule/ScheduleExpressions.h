#pragma once

#include "VosselCore/Base/Calendar.h"
#include "VosselCore/Base/Date.h"
#include "VosselCore/Schedule/NoteHolidayAnchor.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vossel {

namespace HolidayScheduleExpressions {
struct CandidateGroup;
// Candidate groups by group key (holiday raw value, ":", year binding).
using CandidateGroups = std::map<QString, CandidateGroup>;
} // namespace HolidayScheduleExpressions

// The date and time expressions of one sentence of a memo. Pure functions of their
// arguments; the patterns are compiled once per process.
namespace ScheduleExpressions {

// A span of a sentence in UTF-16 code units.
struct TextRange
{
    qsizetype location = 0;
    qsizetype length = 0;

    constexpr qsizetype end() const { return location + length; }
    // Shares at least one code unit with the other range.
    constexpr bool overlaps(TextRange o) const
    {
        return length > 0 && o.length > 0 && location < o.end() && o.location < end();
    }
    constexpr bool contains(TextRange o) const { return o.location >= location && o.end() <= end(); }
    friend bool operator==(const TextRange &, const TextRange &) = default;
};

// One expression that names a calendar day.
struct Day
{
    TextRange range;
    // Names the expression independently of the day the text is read on; part of event ids.
    QString key;
    // Start of the named day; none when the expression names no valid day.
    std::optional<Date> date;
    std::optional<NoteHolidayAnchor> holidayAnchor;
    // The calendar a holiday's date was resolved in.
    std::optional<Calendar> holidayCalendar;
    bool isHoliday = false;
    friend bool operator==(const Day &, const Day &) = default;
};

// A 24-hour time of day; the hour is 24 only for a written 24:00 without a period word.
struct Time
{
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    constexpr std::int64_t minutes() const { return hour * 60 + minute; }
    friend bool operator==(const Time &, const Time &) = default;
};

// One clock time as written: hour and minute (−1 when unreadable, minute 30 for "반") and
// the period word that came with it ("오후", "am" …).
struct Clock
{
    TextRange range;
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    std::optional<QString> period;

    // The 24-hour time, reading the clock's own period word, else the fallback; none when
    // the hour or minute does not fit the period.
    std::optional<Time> resolvedTime(const std::optional<QString> &fallbackPeriod = std::nullopt) const;
    friend bool operator==(const Clock &, const Clock &) = default;
};

// The days named in a sentence, by location. Holiday phrases come first and block every
// overlapping expression; among the other patterns an earlier one wins.
std::vector<Day> days(QStringView sentence, Date referenceDate, const Calendar &calendar,
                      const HolidayScheduleExpressions::CandidateGroups &holidayGroups);

// The clock times of a sentence, by location; a Korean reading wins over an English one of
// the same text.
std::vector<Clock> clocks(QStringView sentence);

// Whether the colon time at `range` is a screen or image ratio ("16:10 비율").
bool isAspectRatio(TextRange range, QStringView sentence);

// The instant of the local date and time, or none when a component is out of range or the
// calendar would move it (30 February, a daylight-saving gap).
std::optional<Date> date(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                         std::int64_t minute, const Calendar &calendar);
// The given instant's local day at the given time, checked as above.
std::optional<Date> date(Date on, std::int64_t hour, std::int64_t minute, const Calendar &calendar);

} // namespace ScheduleExpressions
} // namespace vossel
