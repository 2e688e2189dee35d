#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/RawEnum.h"

#include <QString>
#include <QTimeZone>
#include <optional>
#include <vector>

namespace vossel {

class UserDefaults;

// The user's choice of how dates are written and typed: the current locale's order, or
// one of four fixed styles. Dates are read and written in the Gregorian calendar of a
// time zone (the system's unless given).
enum class AppDateFormat { system, korean, american, european, iso8601 };

template<>
inline constexpr auto rawValueTable<AppDateFormat> = std::to_array<RawCase<AppDateFormat>>({
    {AppDateFormat::system, u"system"},
    {AppDateFormat::korean, u"korean"},
    {AppDateFormat::american, u"american"},
    {AppDateFormat::european, u"european"},
    {AppDateFormat::iso8601, u"iso8601"},
});

namespace AppDateFormats {

inline const QString preferenceKey = QStringLiteral("Wembi.dateFormat.v1");

// The format a stored text names; anything else (also nothing) is `system`.
AppDateFormat fromStored(const std::optional<QString> &stored);
// The format stored in those preferences now.
AppDateFormat current(const UserDefaults &preferences);

} // namespace AppDateFormats

// The Korean title shown where formats are listed.
QString title(AppDateFormat format);
// The format's date pattern in upper case ("YYYY. MM. DD."); for `system` the current
// locale's numeric year-month-day pattern.
QString displayPattern(AppDateFormat format);
// The typing mask: Y, M and D mark digit places, anything else is a separator
// ("YYYY.MM.DD").
QString inputMask(AppDateFormat format);
// The lengths of the mask's digit runs in order (4, 2, 2).
std::vector<int> inputMaskGroupLengths(AppDateFormat format);
std::vector<int> inputMaskGroupLengths(const QString &mask);
// Pours digits into the mask, stopping at the first digit place with no digit left.
QString applyInputMask(AppDateFormat format, const QString &digits);
QString applyInputMask(const QString &mask, const QString &digits);
// The digits a typed change stands for: a deleted separator takes the digit before it, a
// typed separator zero-fills the group it ends; cut to the mask's length.
QString typedDigits(const QString &previous, const QString &current, const std::vector<int> &groupLengths);
// The date's day written in the mask ("2024.03.05").
QString maskedText(AppDateFormat format, Date date, const QTimeZone &timeZone = QTimeZone::systemTimeZone());
// The start of the day a text names: strictly in the format's own pattern, else by the
// tolerant numeric reading; none for anything else.
std::optional<Date> date(AppDateFormat format, const QString &text,
                         const QTimeZone &timeZone = QTimeZone::systemTimeZone());
std::optional<Date> parseNumericDate(AppDateFormat format, const QString &trimmed,
                                     const QTimeZone &timeZone = QTimeZone::systemTimeZone());
// Whether a numeric date whose year comes last reads day first.
bool dayComesFirst(AppDateFormat format);

// The named ways screens show dates: the full date, year and month, month and day, the
// weekday's name and the clock time (the same for every format).
enum class DateTemplate { full, month, monthDay, weekday, clock };

// The date's text for that template. Formatters are costly, so each thread keeps one per
// format, locale, time zone and template and reuses it.
QString string(AppDateFormat format, Date date, DateTemplate dateTemplate,
               const QTimeZone &timeZone = QTimeZone::systemTimeZone());
// The full text of 26 September 2026 ("2026. 09. 26." for korean), shown where formats
// are chosen.
QString exampleText(AppDateFormat format, const QTimeZone &timeZone = QTimeZone::systemTimeZone());
// The full date (or, without the year, month and day), a space and the clock time.
QString dateTimeText(AppDateFormat format, Date date, bool includesYear,
                     const QTimeZone &timeZone = QTimeZone::systemTimeZone());
// How many formatters the calling thread has built so far (the cache's size).
size_t cachedFormatterCount();

} // namespace vossel
