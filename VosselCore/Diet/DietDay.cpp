#include "VosselCore/Diet/DietDay.h"

#include <QDateTime>
#include <cmath>

namespace vossel::DietDay {

namespace {

constexpr double secondsPerDay = 86400;

QDate dayOf(Date date, const QTimeZone &zone)
{
    const double ms = std::floor(date.secondsSince1970 * 1000);
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), zone).date();
}

Date dateOf(const QDateTime &at)
{
    return Date{double(at.toMSecsSinceEpoch()) / 1000.0};
}

} // namespace

QString key(Date date, const QTimeZone &zone)
{
    const QDate day = dayOf(date, zone);
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

Interval interval(Date date, const QTimeZone &zone)
{
    if (!date.isFinite())
        return {date, date.addingSeconds(secondsPerDay)};
    const QDate day = dayOf(date, zone);
    const QDateTime start = day.startOfDay(zone);
    if (!start.isValid())
        return {date, date.addingSeconds(secondsPerDay)};
    const Date startDate = dateOf(start);
    const QDateTime next = day.addDays(1).startOfDay(zone);
    if (!next.isValid())
        return {startDate, startDate.addingSeconds(secondsPerDay)};
    return {startDate, dateOf(next)};
}

} // namespace vossel::DietDay
