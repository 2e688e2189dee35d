#include "vossel/App/ModelCalendar.h"

#include "VosselCore/Base/UnicodeText.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>

namespace vossel {

namespace {

icu::Locale localeOf(const QString &name)
{
    return icu::Locale(name.toUtf8().constData());
}

UDate udate(Date date)
{
    return date.secondsSince1970 * 1000.0;
}

Date dateOf(UDate value)
{
    return Date{value / 1000.0};
}

} // namespace

ModelCalendar::ModelCalendar(QString localeName, QString timeZone)
    : m_localeName(std::move(localeName)), m_timeZone(std::move(timeZone))
{
}

ModelCalendar::~ModelCalendar() = default;
ModelCalendar::ModelCalendar(const ModelCalendar &other) = default;
ModelCalendar &ModelCalendar::operator=(const ModelCalendar &other) = default;

std::unique_ptr<icu::Calendar> ModelCalendar::makeCalendar() const
{
    UErrorCode status = U_ZERO_ERROR;
    icu::TimeZone *zone = m_timeZone.isEmpty() ? icu::TimeZone::createDefault()
                                               : icu::TimeZone::createTimeZone(text::alias(m_timeZone));
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(zone, localeOf(m_localeName), status));
    if (U_FAILURE(status))
        return std::unique_ptr<icu::Calendar>(icu::Calendar::createInstance(status));
    return calendar;
}

Date ModelCalendar::startOfDay(Date date) const
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = makeCalendar();
    calendar->setTime(udate(date), status);
    calendar->set(UCAL_HOUR_OF_DAY, 0);
    calendar->set(UCAL_MINUTE, 0);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    return dateOf(calendar->getTime(status));
}

Date ModelCalendar::startOfDate(int year, int month, int day) const
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = makeCalendar();
    calendar->clear();
    calendar->set(year, month - 1, day, 0, 0, 0);
    return dateOf(calendar->getTime(status));
}

Date ModelCalendar::addingDays(Date date, int days) const
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = makeCalendar();
    calendar->setTime(udate(date), status);
    calendar->add(UCAL_DATE, days, status);
    return dateOf(calendar->getTime(status));
}

Date ModelCalendar::addingMinutes(Date date, int minutes) const
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = makeCalendar();
    calendar->setTime(udate(date), status);
    calendar->add(UCAL_MINUTE, minutes, status);
    return dateOf(calendar->getTime(status));
}

int ModelCalendar::hour(Date date) const
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = makeCalendar();
    calendar->setTime(udate(date), status);
    return calendar->get(UCAL_HOUR_OF_DAY, status);
}

int ModelCalendar::minute(Date date) const
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = makeCalendar();
    calendar->setTime(udate(date), status);
    return calendar->get(UCAL_MINUTE, status);
}

int ModelCalendar::second(Date date) const
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = makeCalendar();
    calendar->setTime(udate(date), status);
    return calendar->get(UCAL_SECOND, status);
}

Date ModelCalendar::combiningDay(Date day, Date time) const
{
    UErrorCode status = U_ZERO_ERROR;
    auto clock = makeCalendar();
    clock->setTime(udate(time), status);
    auto calendar = makeCalendar();
    calendar->setTime(udate(day), status);
    calendar->set(UCAL_HOUR_OF_DAY, clock->get(UCAL_HOUR_OF_DAY, status));
    calendar->set(UCAL_MINUTE, clock->get(UCAL_MINUTE, status));
    calendar->set(UCAL_SECOND, clock->get(UCAL_SECOND, status));
    calendar->set(UCAL_MILLISECOND, clock->get(UCAL_MILLISECOND, status));
    return dateOf(calendar->getTime(status));
}

QString ModelCalendar::shortTime(Date date) const
{
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, localeOf(m_localeName)));
    if (!formatter)
        return QString();
    formatter->adoptCalendar(makeCalendar().release());
    icu::UnicodeString out;
    formatter->format(udate(date), out);
    return text::fromICU(out);
}

QString ModelCalendar::format(Date date, const QString &pattern, const QString &localeName) const
{
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(text::alias(pattern), localeOf(localeName.isEmpty() ? m_localeName : localeName),
                                    status);
    if (U_FAILURE(status))
        return QString();
    formatter.adoptCalendar(makeCalendar().release());
    icu::UnicodeString out;
    formatter.format(udate(date), out);
    return text::fromICU(out);
}

QString ModelCalendar::formatSkeleton(Date date, const QString &skeleton) const
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(localeOf(m_localeName), status));
    if (U_FAILURE(status))
        return QString();
    const icu::UnicodeString pattern = generator->getBestPattern(text::alias(skeleton), status);
    if (U_FAILURE(status))
        return QString();
    return format(date, text::fromICU(pattern));
}

} // namespace vossel
