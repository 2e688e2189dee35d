#include "VosselCore/Schedule/NoteHolidayAnchor.h"

#include "VosselCore/Base/UnicodeText.h"


namespace vossel {

namespace {

bool isKnownTimeZone(const QString &identifier)
{
    const qsizetype bytes = text::utf8Length(identifier);
    if (bytes < 1 || bytes > 100)
        return false;
    return Calendar::isKnownTimeZone(identifier);
}

} // namespace

bool NoteHolidayAnchor::isValid() const
{
    const auto year = KoreanHolidayCalendar::resolvedYear(yearBinding, referenceYear);
    if (!year || *year != resolvedYear)
        return false;
    const auto row = KoreanHolidayCalendar::entry(holidayID, resolvedYear);
    if (!row || row->month != month || row->day != day || row->providerVersion != providerVersion)
        return false;
    return isKnownTimeZone(timeZoneIdentifier);
}

std::optional<Calendar> NoteHolidayAnchor::calendar() const
{
    if (text::utf8Length(timeZoneIdentifier) > 100)
        return std::nullopt;
    return Calendar::gregorian(timeZoneIdentifier);
}

std::optional<Date> NoteHolidayAnchor::date() const
{
    if (!isValid())
        return std::nullopt;
    const auto zoned = calendar();
    if (!zoned)
        return std::nullopt;
    return zoned->date(resolvedYear, month, day);
}

Json NoteHolidayAnchor::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("holidayID"), Json(rawValue(holidayID)));
    o.set(QStringLiteral("yearBinding"), Json(yearBinding));
    o.set(QStringLiteral("referenceYear"), Json(referenceYear));
    o.set(QStringLiteral("resolvedYear"), Json(resolvedYear));
    o.set(QStringLiteral("month"), Json(month));
    o.set(QStringLiteral("day"), Json(day));
    o.set(QStringLiteral("timeZoneIdentifier"), Json(timeZoneIdentifier));
    o.set(QStringLiteral("providerVersion"), Json(providerVersion));
    return o;
}

NoteHolidayAnchor NoteHolidayAnchor::fromJson(const QJsonObject &o)
{
    NoteHolidayAnchor anchor;
    const QString holiday = json::string(o, QStringLiteral("holidayID"));
    const auto parsed = parseRawValue<KoreanHoliday>(holiday);
    if (!parsed)
        throw JsonError(JsonError::Case::dataCorrupted, QStringLiteral("holidayID"));
    anchor.holidayID = *parsed;
    anchor.yearBinding = json::string(o, QStringLiteral("yearBinding"));
    anchor.referenceYear = json::integer(o, QStringLiteral("referenceYear"));
    anchor.resolvedYear = json::integer(o, QStringLiteral("resolvedYear"));
    anchor.month = json::integer(o, QStringLiteral("month"));
    anchor.day = json::integer(o, QStringLiteral("day"));
    anchor.timeZoneIdentifier = json::string(o, QStringLiteral("timeZoneIdentifier"));
    anchor.providerVersion = json::string(o, QStringLiteral("providerVersion"));
    return anchor;
}

namespace KoreanHolidayCalendar {

std::optional<Entry> entry(KoreanHoliday holiday, std::int64_t year)
{
    struct Row
    {
        std::int64_t year, seollalMonth, seollalDay, chuseokMonth, chuseokDay;
    };
    static constexpr Row rows[] = {
        {2024, 2, 10, 9, 17},
        {2025, 1, 29, 10, 6},
        {2026, 2, 17, 9, 25},
        {2027, 2, 7, 9, 15},
    };
    for (const Row &row : rows) {
        if (row.year != year)
            continue;
        Entry e;
        e.month = holiday == KoreanHoliday::seollal ? row.seollalMonth : row.chuseokMonth;
        e.day = holiday == KoreanHoliday::seollal ? row.seollalDay : row.chuseokDay;
        e.providerVersion = QStringLiteral("kr-almanac-%1-v1").arg(year);
        e.sourceURL = QStringLiteral("https://astro.kasi.re.kr/life/pageView/%1").arg(year);
        return e;
    }
    return std::nullopt;
}

std::optional<std::int64_t> resolvedYear(const QString &yearBinding, std::int64_t referenceYear)
{
    if (referenceYear < 1 || referenceYear > 9999)
        return std::nullopt;
    if (text::utf8Length(yearBinding) > 9)
        return std::nullopt;
    std::optional<std::int64_t> year;
    if (yearBinding == u"implicit" || yearBinding == u"current") {
        year = referenceYear;
    } else if (yearBinding == u"next") {
        year = referenceYear + 1;
    } else if (yearBinding == u"previous") {
        year = referenceYear - 1;
    } else if (yearBinding.size() == 9 && yearBinding.startsWith(u"year:")) {
        std::int64_t value = 0;
        for (qsizetype i = 5; i < 9; ++i) {
            const char16_t c = yearBinding.at(i).unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            value = value * 10 + (c - u'0');
        }
        year = value;
    }
    if (!year || *year < 1 || *year > 9999)
        return std::nullopt;
    return year;
}

std::optional<NoteHolidayAnchor> anchor(KoreanHoliday holiday, const QString &yearBinding,
                                        std::int64_t referenceYear, const QString &timeZoneIdentifier)
{
    const auto year = resolvedYear(yearBinding, referenceYear);
    if (!year)
        return std::nullopt;
    const auto row = entry(holiday, *year);
    if (!row)
        return std::nullopt;
    return NoteHolidayAnchor{holiday, yearBinding, referenceYear, *year, row->month, row->day,
                             timeZoneIdentifier, row->providerVersion};
}

} // namespace KoreanHolidayCalendar
} // namespace vossel
