#include "VosselCore/Localization/AppDateFormat.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Localization/CoreStrings.h"
#include "platform/Defaults/UserDefaults.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <unordered_map>

namespace vossel {

namespace {

// Earliest representable date: makes the Gregorian calendar proleptic, as the platform's is.
constexpr UDate prolepticChange = -8.64e15;

struct FormatSpec
{
    const char16_t *pattern; // the strict "full" pattern
    const char *locale;
};

std::optional<FormatSpec> fixedSpec(AppDateFormat format)
{
    switch (format) {
    case AppDateFormat::system: return std::nullopt;
    case AppDateFormat::korean: return FormatSpec{u"yyyy. MM. dd.", "ko_KR"};
    case AppDateFormat::american: return FormatSpec{u"MM/dd/yyyy", "en_US"};
    case AppDateFormat::european: return FormatSpec{u"dd/MM/yyyy", "en_GB"};
    case AppDateFormat::iso8601: return FormatSpec{u"yyyy-MM-dd", "en_SE"};
    }
    return std::nullopt;
}

// The current locale's pattern for the year-month-day template.
QString systemPattern()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icu::Locale::getDefault(), status));
    if (U_FAILURE(status))
        return QStringLiteral("yyyy-MM-dd");
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"yyyyMMdd"), status);
    return U_FAILURE(status) ? QStringLiteral("yyyy-MM-dd") : text::fromICU(pattern);
}

QString fullPattern(AppDateFormat format)
{
    if (const auto spec = fixedSpec(format))
        return QString::fromUtf16(spec->pattern);
    return systemPattern();
}

icu::Locale formatterLocale(AppDateFormat format)
{
    if (const auto spec = fixedSpec(format))
        return icu::Locale(spec->locale);
    return icu::Locale::getDefault();
}

std::unique_ptr<icu::TimeZone> icuZone(const QTimeZone &zone)
{
    const QByteArray id = zone.isValid() ? zone.id() : QByteArray("UTC");
    std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.toStdString())));
    return tz;
}

std::unique_ptr<icu::GregorianCalendar> gregorian(const QTimeZone &zone)
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(icuZone(zone).release(), status);
    calendar->setGregorianChange(prolepticChange, status);
    return calendar;
}

bool isASCIIDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString asciiDigits(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (isASCIIDigit(c))
            out += c;
    return out;
}

bool isDigitPlace(QChar c)
{
    return c == u'Y' || c == u'M' || c == u'D';
}

} // namespace

AppDateFormat AppDateFormats::fromStored(const std::optional<QString> &stored)
{
    return stored ? parseRawValue<AppDateFormat>(*stored).value_or(AppDateFormat::system) : AppDateFormat::system;
}

AppDateFormat AppDateFormats::current(const UserDefaults &preferences)
{
    return fromStored(preferences.stringValue(preferenceKey));
}

QString title(AppDateFormat format)
{
    switch (format) {
    case AppDateFormat::system: return CoreStrings::localized(QStringLiteral("Mac 설정 따르기"));
    case AppDateFormat::korean: return CoreStrings::localized(QStringLiteral("한국식"));
    case AppDateFormat::american: return CoreStrings::localized(QStringLiteral("미국식"));
    case AppDateFormat::european: return CoreStrings::localized(QStringLiteral("유럽식"));
    case AppDateFormat::iso8601: return CoreStrings::localized(QStringLiteral("국제 표준"));
    }
    return {};
}

QString displayPattern(AppDateFormat format)
{
    switch (format) {
    case AppDateFormat::system: return systemPattern().toUpper();
    case AppDateFormat::korean: return QStringLiteral("YYYY. MM. DD.");
    case AppDateFormat::american: return QStringLiteral("MM/DD/YYYY");
    case AppDateFormat::european: return QStringLiteral("DD/MM/YYYY");
    case AppDateFormat::iso8601: return QStringLiteral("YYYY-MM-DD");
    }
    return {};
}

QString inputMask(AppDateFormat format)
{
    const QString pattern = displayPattern(format);
    QString mask;
    QChar previous;
    for (QChar c : pattern) {
        if (isDigitPlace(c)) {
            if (c != previous)
                mask += c == u'Y' ? QStringLiteral("YYYY") : QString(2, c);
        } else if (c != u' ') {
            mask += c;
        }
        previous = c;
    }
    while (!mask.isEmpty() && !isDigitPlace(mask.back()))
        mask.chop(1);
    return mask;
}

std::vector<int> inputMaskGroupLengths(const QString &mask)
{
    std::vector<int> groups;
    QChar previous;
    for (QChar c : mask) {
        if (!isDigitPlace(c))
            continue;
        if (c == previous && !groups.empty())
            ++groups.back();
        else
            groups.push_back(1);
        previous = c;
    }
    return groups;
}

std::vector<int> inputMaskGroupLengths(AppDateFormat format)
{
    return inputMaskGroupLengths(inputMask(format));
}

QString applyInputMask(const QString &mask, const QString &digits)
{
    QString out;
    qsizetype next = 0;
    for (QChar c : mask) {
        if (isDigitPlace(c)) {
            if (next >= digits.size())
                break;
            out += digits[next++];
        } else {
            out += c;
        }
    }
    return out;
}

QString applyInputMask(AppDateFormat format, const QString &digits)
{
    return applyInputMask(inputMask(format), digits);
}

QString typedDigits(const QString &previous, const QString &current, const std::vector<int> &groupLengths)
{
    const QString before = asciiDigits(previous);
    QString digits = asciiDigits(current);
    if (current.size() < previous.size() && digits == before && !digits.isEmpty()) {
        digits.chop(1);
    } else if (current.size() > previous.size() && digits == before && !current.isEmpty()
               && !isASCIIDigit(current.back())) {
        qsizetype start = 0;
        for (int length : groupLengths) {
            const qsizetype inGroup = std::max<qsizetype>(0, std::min<qsizetype>(length, digits.size() - start));
            if (inGroup < length) {
                if (inGroup > 0)
                    digits.insert(start, QString(length - inGroup, u'0'));
                break;
            }
            start += length;
        }
    }
    int total = 0;
    for (int length : groupLengths)
        total += length;
    return digits.left(total);
}

QString maskedText(AppDateFormat format, Date date, const QTimeZone &timeZone)
{
    auto calendar = gregorian(timeZone);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(date.secondsSince1970 * 1000.0, status);
    const int year = U_SUCCESS(status) ? calendar->get(UCAL_EXTENDED_YEAR, status) : 0;
    const int month = U_SUCCESS(status) ? calendar->get(UCAL_MONTH, status) + 1 : 0;
    const int day = U_SUCCESS(status) ? calendar->get(UCAL_DATE, status) : 0;
    const QString parts[] = {QString::asprintf("%04d", year), QString::asprintf("%02d", month),
                             QString::asprintf("%02d", day)};
    qsizetype used[3] = {0, 0, 0};
    QString out;
    for (QChar c : inputMask(format)) {
        const int which = c == u'Y' ? 0 : c == u'M' ? 1 : c == u'D' ? 2 : -1;
        if (which < 0) {
            out += c;
        } else if (used[which] < parts[which].size()) {
            out += parts[which][used[which]++];
        }
    }
    return out;
}

bool dayComesFirst(AppDateFormat format)
{
    if (format == AppDateFormat::european)
        return true;
    if (format != AppDateFormat::system)
        return false;
    const QString pattern = systemPattern();
    const qsizetype d = pattern.indexOf(u'd'), m = pattern.indexOf(u'M');
    return d >= 0 && m >= 0 && d < m;
}

std::optional<Date> parseNumericDate(AppDateFormat format, const QString &trimmed, const QTimeZone &timeZone)
{
    if (trimmed.size() > 40)
        return std::nullopt;
    static const QString allowed = QStringLiteral(" ./-년월일");
    std::vector<QString> runs(1);
    for (QChar c : trimmed) {
        if (isASCIIDigit(c)) {
            runs.back() += c;
        } else if (allowed.contains(c)) {
            if (!runs.back().isEmpty())
                runs.emplace_back();
        } else {
            return std::nullopt;
        }
    }
    if (runs.back().isEmpty())
        runs.pop_back();
    if (runs.size() == 1 && runs[0].size() == 8)
        runs = {runs[0].left(4), runs[0].mid(4, 2), runs[0].mid(6, 2)};
    if (runs.size() != 3)
        return std::nullopt;
    for (const QString &run : runs)
        if (run.size() < 1 || run.size() > 4)
            return std::nullopt;
    int year, month, day;
    if (runs[0].size() == 4) {
        year = runs[0].toInt(), month = runs[1].toInt(), day = runs[2].toInt();
    } else if (runs[2].size() == 4) {
        year = runs[2].toInt();
        if (dayComesFirst(format))
            day = runs[0].toInt(), month = runs[1].toInt();
        else
            month = runs[0].toInt(), day = runs[1].toInt();
    } else {
        return std::nullopt;
    }
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    auto calendar = gregorian(timeZone);
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, year);
    calendar->set(UCAL_MONTH, month - 1);
    calendar->set(UCAL_DATE, day);
    UErrorCode status = U_ZERO_ERROR;
    const UDate built = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    if (calendar->get(UCAL_EXTENDED_YEAR, status) != year || calendar->get(UCAL_MONTH, status) != month - 1
        || calendar->get(UCAL_DATE, status) != day || U_FAILURE(status))
        return std::nullopt;
    return Date{built / 1000.0};
}

std::optional<Date> date(AppDateFormat format, const QString &text, const QTimeZone &timeZone)
{
    const QString trimmed = text::trimmedWhiteSpaceProperty(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(icu::UnicodeString(text::alias(fullPattern(format))), formatterLocale(format),
                                    status);
    if (U_SUCCESS(status)) {
        formatter.adoptCalendar(gregorian(timeZone).release());
        formatter.setLenient(false);
        const icu::UnicodeString input(text::alias(trimmed));
        icu::ParsePosition position(0);
        const UDate parsed = formatter.parse(input, position);
        if (position.getErrorIndex() < 0 && position.getIndex() > 0) {
            icu::UnicodeString back;
            formatter.format(parsed, back);
            if (text::fromICU(back) == trimmed)
                return Date{parsed / 1000.0};
        }
    }
    return parseNumericDate(format, trimmed, timeZone);
}

} // namespace vossel

namespace vossel {

namespace {

const char16_t *fixedPattern(AppDateFormat format, DateTemplate t)
{
    struct Row
    {
        const char16_t *full, *month, *monthDay;
    };
    Row row{};
    switch (format) {
    case AppDateFormat::system: return nullptr;
    case AppDateFormat::korean: row = {u"yyyy. MM. dd.", u"yyyy. MM.", u"MM. dd."}; break;
    case AppDateFormat::american: row = {u"MM/dd/yyyy", u"MM/yyyy", u"MM/dd"}; break;
    case AppDateFormat::european: row = {u"dd/MM/yyyy", u"MM/yyyy", u"dd/MM"}; break;
    case AppDateFormat::iso8601: row = {u"yyyy-MM-dd", u"yyyy-MM", u"MM-dd"}; break;
    }
    switch (t) {
    case DateTemplate::full: return row.full;
    case DateTemplate::month: return row.month;
    case DateTemplate::monthDay: return row.monthDay;
    case DateTemplate::weekday: return u"EEEE";
    case DateTemplate::clock: break;
    }
    return nullptr;
}

const char16_t *systemSkeleton(DateTemplate t)
{
    switch (t) {
    case DateTemplate::full: return u"yyyyMMdd";
    case DateTemplate::month: return u"yyyyMM";
    case DateTemplate::monthDay: return u"MMdd";
    case DateTemplate::weekday: return u"EEEE";
    case DateTemplate::clock: break;
    }
    return nullptr;
}

const char *templateName(DateTemplate t)
{
    switch (t) {
    case DateTemplate::full: return "full";
    case DateTemplate::month: return "month";
    case DateTemplate::monthDay: return "monthDay";
    case DateTemplate::weekday: return "weekday";
    case DateTemplate::clock: return "clock";
    }
    return "";
}

std::unique_ptr<icu::DateFormat> buildFormatter(AppDateFormat format, DateTemplate t, const QTimeZone &zone)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> made;
    if (t == DateTemplate::clock) {
        made.reset(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, icu::Locale::getDefault()));
    } else {
        icu::UnicodeString pattern;
        if (const char16_t *fixed = fixedPattern(format, t)) {
            pattern = icu::UnicodeString(fixed);
        } else {
            std::unique_ptr<icu::DateTimePatternGenerator> generator(
                icu::DateTimePatternGenerator::createInstance(icu::Locale::getDefault(), status));
            if (U_SUCCESS(status))
                pattern = generator->getBestPattern(icu::UnicodeString(systemSkeleton(t)), status);
        }
        if (U_SUCCESS(status))
            made = std::make_unique<icu::SimpleDateFormat>(pattern, formatterLocale(format), status);
    }
    if (!made || U_FAILURE(status))
        return nullptr;
    made->adoptCalendar(gregorian(zone).release());
    made->setLenient(t != DateTemplate::full);
    return made;
}

using FormatterCache = std::unordered_map<QString, std::unique_ptr<icu::DateFormat>>;

FormatterCache &threadCache()
{
    thread_local FormatterCache cache;
    return cache;
}

} // namespace

QString string(AppDateFormat format, Date date, DateTemplate t, const QTimeZone &zone)
{
    const icu::Locale locale = t == DateTemplate::clock ? icu::Locale::getDefault() : formatterLocale(format);
    const QString key = QStringLiteral("Wembi.dateFormatter.") + rawValue(format) + u'.'
                      + QString::fromLatin1(locale.getName()) + QStringLiteral(".gregorian.")
                      + QString::fromLatin1(zone.isValid() ? zone.id() : QByteArray("UTC")) + u'.'
                      + QString::fromLatin1(templateName(t));
    FormatterCache &cache = threadCache();
    auto found = cache.find(key);
    if (found == cache.end() || !found->second)
        found = cache.insert_or_assign(key, buildFormatter(format, t, zone)).first;
    if (!found->second)
        return {};
    icu::UnicodeString out;
    found->second->format(date.secondsSince1970 * 1000.0, out);
    return text::fromICU(out);
}

QString exampleText(AppDateFormat format, const QTimeZone &zone)
{
    auto calendar = gregorian(zone);
    calendar->clear();
    calendar->set(2026, UCAL_SEPTEMBER, 26);
    UErrorCode status = U_ZERO_ERROR;
    const UDate day = calendar->getTime(status);
    const Date when = U_SUCCESS(status) ? Date{day / 1000.0} : Date::now();
    return string(format, when, DateTemplate::full, zone);
}

QString dateTimeText(AppDateFormat format, Date date, bool includesYear, const QTimeZone &zone)
{
    return string(format, date, includesYear ? DateTemplate::full : DateTemplate::monthDay, zone) + u' '
         + string(format, date, DateTemplate::clock, zone);
}

size_t cachedFormatterCount()
{
    return threadCache().size();
}

} // namespace vossel
