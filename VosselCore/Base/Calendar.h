#pragma once

#include "VosselCore/Base/Date.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace vossel {

// A Gregorian calendar in one time zone: turns instants into year, month, day and clock
// components and back, and adds whole days, months or years the way a wall calendar
// does (no wrapping of components). A cheap value to copy; every operation works on its
// own copy of the ICU calendar, so one value may be read from several threads at once.
class Calendar
{
public:
    enum class Unit { day, month, year };

    // Components of an instant in the calendar's time zone. `weekday` counts from
    // 1 (Sunday) to 7 (Saturday); `month` from 1.
    struct Components
    {
        std::int64_t year = 0;
        std::int64_t month = 0;
        std::int64_t day = 0;
        std::int64_t hour = 0;
        std::int64_t minute = 0;
        std::int64_t second = 0;
        std::int64_t weekday = 0;
        friend bool operator==(const Components &, const Components &) = default;
    };

    // None when the identifier names no time zone ICU knows.
    static std::optional<Calendar> gregorian(const QString &timeZoneIdentifier);
    // The calendar of the system's own time zone.
    static Calendar current();
    // Whether ICU knows the zone (the unknown zone "Etc/Unknown" is not known).
    static bool isKnownTimeZone(const QString &identifier);

    QString timeZoneIdentifier() const { return m_timeZoneIdentifier; }

    // None for a non-finite instant or one outside the range ICU can represent.
    std::optional<Components> components(Date date) const;
    // The instant of the given local components, or none when ICU cannot form one. Out of
    // range components roll over (30 February is 2 March) and a wall time that a
    // daylight-saving gap skips moves forward: callers that need the exact day check the
    // components of the answer.
    std::optional<Date> date(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour = 0,
                             std::int64_t minute = 0, std::int64_t second = 0) const;
    // The first instant of the local day holding the instant.
    std::optional<Date> startOfDay(Date date) const;
    // The instant `amount` units later (earlier when negative), keeping the wall time;
    // a month or year step pins the day to the end of a shorter month.
    std::optional<Date> adding(Unit unit, std::int64_t amount, Date date) const;

    friend bool operator==(const Calendar &a, const Calendar &b) { return a.m_timeZoneIdentifier == b.m_timeZoneIdentifier; }

private:
    Calendar(std::shared_ptr<const icu::Calendar> prototype, QString identifier);
    std::unique_ptr<icu::Calendar> working() const;

    std::shared_ptr<const icu::Calendar> m_prototype;
    QString m_timeZoneIdentifier;
};

} // namespace vossel
