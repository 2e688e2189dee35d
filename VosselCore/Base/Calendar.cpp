#include "VosselCore/Base/Calendar.h"

#include "VosselCore/Base/UnicodeText.h"

#include <cmath>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace vossel {

namespace {

// ICU represents instants within about ±5.8 million years of 1970; beyond that it clamps.
constexpr double largestMilliseconds = 183882168921600000.0;
// Component values handed to ICU stay far inside its 32-bit fields.
constexpr std::int64_t largestComponent = 10'000'000;

std::unique_ptr<icu::TimeZone> knownZone(const QString &identifier)
{
    if (identifier.isEmpty() || identifier.size() > 200)
        return nullptr;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(text::alias(identifier)));
    // ICU answers an unknown identifier with its own unknown zone rather than failing.
    icu::UnicodeString id;
    if (!zone || zone->getID(id) == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID))
        return nullptr;
    return zone;
}

std::optional<Date> instant(const icu::Calendar &calendar)
{
    UErrorCode status = U_ZERO_ERROR;
    const UDate ms = calendar.getTime(status);
    if (U_FAILURE(status) || !std::isfinite(ms))
        return std::nullopt;
    return Date::fromSecondsSince1970(ms / 1000.0);
}

bool setInstant(icu::Calendar &calendar, Date date)
{
    const double ms = date.secondsSince1970 * 1000.0;
    if (!std::isfinite(ms) || std::fabs(ms) > largestMilliseconds)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(ms, status);
    return U_SUCCESS(status);
}

} // namespace

Calendar::Calendar(std::shared_ptr<const icu::Calendar> prototype, QString identifier)
    : m_prototype(std::move(prototype)), m_timeZoneIdentifier(std::move(identifier))
{
}

bool Calendar::isKnownTimeZone(const QString &identifier)
{
    return knownZone(identifier) != nullptr;
}

std::optional<Calendar> Calendar::gregorian(const QString &timeZoneIdentifier)
{
    std::unique_ptr<icu::TimeZone> zone = knownZone(timeZoneIdentifier);
    if (!zone)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // The calendar takes over the zone.
    auto calendar = std::make_shared<icu::GregorianCalendar>(zone.release(), status);
    if (U_FAILURE(status))
        return std::nullopt;
    return Calendar(std::move(calendar), timeZoneIdentifier);
}

Calendar Calendar::current()
{
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    if (zone)
        zone->getID(id);
    if (auto calendar = gregorian(text::fromICU(id)))
        return *calendar;
    return *gregorian(QStringLiteral("UTC"));
}

std::unique_ptr<icu::Calendar> Calendar::working() const
{
    return std::unique_ptr<icu::Calendar>(m_prototype->clone());
}

std::optional<Calendar::Components> Calendar::components(Date date) const
{
    const auto calendar = working();
    if (!calendar || !setInstant(*calendar, date))
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    Components c;
    c.year = calendar->get(UCAL_EXTENDED_YEAR, status);
    c.month = calendar->get(UCAL_MONTH, status) + 1;
    c.day = calendar->get(UCAL_DATE, status);
    c.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    c.minute = calendar->get(UCAL_MINUTE, status);
    c.second = calendar->get(UCAL_SECOND, status);
    c.weekday = calendar->get(UCAL_DAY_OF_WEEK, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return c;
}

std::optional<Date> Calendar::date(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                                   std::int64_t minute, std::int64_t second) const
{
    for (const std::int64_t v : {year, month, day, hour, minute, second})
        if (v > largestComponent || v < -largestComponent)
            return std::nullopt;
    const auto calendar = working();
    if (!calendar)
        return std::nullopt;
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, int32_t(year));
    calendar->set(UCAL_MONTH, int32_t(month - 1));
    calendar->set(UCAL_DATE, int32_t(day));
    calendar->set(UCAL_HOUR_OF_DAY, int32_t(hour));
    calendar->set(UCAL_MINUTE, int32_t(minute));
    calendar->set(UCAL_SECOND, int32_t(second));
    return instant(*calendar);
}

std::optional<Date> Calendar::startOfDay(Date date) const
{
    const auto c = components(date);
    if (!c)
        return std::nullopt;
    return this->date(c->year, c->month, c->day);
}

std::optional<Date> Calendar::adding(Unit unit, std::int64_t amount, Date date) const
{
    if (amount > largestComponent || amount < -largestComponent)
        return std::nullopt;
    const auto calendar = working();
    if (!calendar || !setInstant(*calendar, date))
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const UCalendarDateFields field = unit == Unit::day ? UCAL_DATE : unit == Unit::month ? UCAL_MONTH : UCAL_EXTENDED_YEAR;
    calendar->add(field, int32_t(amount), status);
    if (U_FAILURE(status))
        return std::nullopt;
    const auto result = instant(*calendar);
    if (!result || std::fabs(result->secondsSince1970 * 1000.0) > largestMilliseconds)
        return std::nullopt;
    return result;
}

} // namespace vossel
