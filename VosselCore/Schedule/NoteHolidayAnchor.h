#pragma once

#include "VosselCore/Base/Calendar.h"
#include "VosselCore/Base/Json.h"
#include "VosselCore/Base/RawEnum.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vossel {

// A closed range of integers, both ends included.
struct ClosedIntegerRange
{
    std::int64_t lowerBound = 0;
    std::int64_t upperBound = 0;
    constexpr bool contains(std::int64_t v) const { return v >= lowerBound && v <= upperBound; }
};

// The holidays whose solar date moves every year; the raw value is the stored form.
enum class KoreanHoliday { chuseok, seollal };

template<>
inline constexpr auto rawValueTable<KoreanHoliday> = std::to_array<RawCase<KoreanHoliday>>({
    {KoreanHoliday::chuseok, u"KR/chuseok"},
    {KoreanHoliday::seollal, u"KR/seollal"},
});

// The holiday a schedule date was derived from, with the table row that gave the date, so
// that the date stays put in later years and a stale anchor can be recognised.
struct NoteHolidayAnchor
{
    KoreanHoliday holidayID = KoreanHoliday::chuseok;
    QString yearBinding;
    std::int64_t referenceYear = 0;
    std::int64_t resolvedYear = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    QString timeZoneIdentifier;
    QString providerVersion;

    // The binding still resolves to `resolvedYear`, the table row agrees, and the time zone
    // is one the system knows.
    bool isValid() const;
    // A Gregorian calendar in the anchor's zone; none when the zone is unknown (valid or not).
    std::optional<Calendar> calendar() const;
    // The first instant of the holiday in the anchor's own zone; none unless valid.
    std::optional<Date> date() const;

    Json toJson() const;
    // All eight keys are required; nothing is validated. Throws JsonError.
    static NoteHolidayAnchor fromJson(const QJsonObject &o);

    friend bool operator==(const NoteHolidayAnchor &, const NoteHolidayAnchor &) = default;
};

// The solar dates of the moving holidays for the years the program knows.
namespace KoreanHolidayCalendar {

// The Gregorian years the table covers.
inline constexpr ClosedIntegerRange supportedYears{2024, 2027};

struct Entry
{
    std::int64_t month = 0;
    std::int64_t day = 0;
    QString providerVersion;
    QString sourceURL;
    friend bool operator==(const Entry &, const Entry &) = default;
};

// The table row of a holiday in a Gregorian year; none outside the supported years.
std::optional<Entry> entry(KoreanHoliday holiday, std::int64_t year);
// The year a binding ("implicit", "current", "next", "previous", "year:NNNN") gives.
std::optional<std::int64_t> resolvedYear(const QString &yearBinding, std::int64_t referenceYear);
// An anchor for the holiday, or none when the year does not resolve or has no row.
std::optional<NoteHolidayAnchor> anchor(KoreanHoliday holiday, const QString &yearBinding,
                                        std::int64_t referenceYear, const QString &timeZoneIdentifier);

} // namespace KoreanHolidayCalendar
} // namespace vossel
