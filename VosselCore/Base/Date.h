#pragma once

#include <QString>
#include <compare>
#include <optional>

namespace vossel {

// An absolute time point: seconds since 1970-01-01 00:00:00 UTC, kept as a double so that
// a value read back from the database or JSON compares exactly equal to what was written.
struct Date
{
    double secondsSince1970 = 0;

    // Seconds between 1970-01-01 and 2001-01-01, the epoch of the default JSON date form.
    static constexpr double referenceOffset = 978307200.0;

    static Date now();
    static constexpr Date fromSecondsSince1970(double s) { return Date{s}; }
    static constexpr Date fromSecondsSince2001(double s) { return Date{s + referenceOffset}; }
    constexpr double secondsSince2001() const { return secondsSince1970 - referenceOffset; }
    bool isFinite() const;
    // The time points calendar texts are written for: finite and within 100,000,000 days
    // of 1970 either way (about 273,790 years). Beyond that a calendar date means nothing
    // and its arithmetic would overflow.
    static constexpr double maximumCalendarSeconds = 8.64e15;
    bool isCalendarRepresentable() const;

    constexpr Date addingSeconds(double s) const { return Date{secondsSince1970 + s}; }
    constexpr double secondsSince(Date other) const { return secondsSince1970 - other.secondsSince1970; }

    // ISO-8601 in UTC: "2026-12-17T18:50:53Z"; with fractionalSeconds, ".123" milliseconds.
    // Empty for a time point that is not calendar-representable.
    QString iso8601(bool fractionalSeconds = false) const;
    // Accepts "YYYY-MM-DDTHH:MM:SS[.fff…](Z|±HH:MM|±HHMM)"; nothing else.
    static std::optional<Date> parseISO8601(QStringView text);

    friend constexpr bool operator==(Date, Date) = default;
    friend constexpr auto operator<=>(Date a, Date b) { return a.secondsSince1970 <=> b.secondsSince1970; }
};

} // namespace vossel
