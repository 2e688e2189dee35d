#pragma once

#include "VosselCore/Base/Date.h"

#include <QString>
#include <memory>
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace vossel {

// Calendar arithmetic and date texts of the model in the user's locale and time zone,
// through ICU: the start of a day, days added, the half hours of schedule blocks, and the
// dates written into memo titles.
class ModelCalendar
{
public:
    // `localeName` as "ko_KR"; `timeZone` an IANA name, empty for the system's zone.
    explicit ModelCalendar(QString localeName = QStringLiteral("ko_KR"), QString timeZone = QString());
    ~ModelCalendar();
    ModelCalendar(const ModelCalendar &other);
    ModelCalendar &operator=(const ModelCalendar &other);

    const QString &localeName() const { return m_localeName; }
    const QString &timeZone() const { return m_timeZone; }

    Date startOfDay(Date date) const;
    // The start of the day of the year, month (1-12) and day.
    Date startOfDate(int year, int month, int day) const;
    Date addingDays(Date date, int days) const;
    Date addingMinutes(Date date, int minutes) const;
    // The hour and minute of the time of day.
    int hour(Date date) const;
    int minute(Date date) const;
    int second(Date date) const;
    // The same day at the hour, minute and second of `time`.
    Date combiningDay(Date day, Date time) const;
    // The time of day in the locale's short style, without a date ("오후 3:05", "3:05 PM").
    QString shortTime(Date date) const;
    // `pattern` in ICU's date pattern syntax, in the given locale (default: this one).
    QString format(Date date, const QString &pattern, const QString &localeName = QString()) const;
    // The locale's best pattern for an ICU skeleton ("MMMd").
    QString formatSkeleton(Date date, const QString &skeleton) const;

private:
    std::unique_ptr<icu::Calendar> makeCalendar() const;
    QString m_localeName;
    QString m_timeZone;
};

} // namespace vossel
