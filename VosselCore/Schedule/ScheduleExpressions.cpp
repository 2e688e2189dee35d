#include "VosselCore/Schedule/ScheduleExpressions.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Schedule/HolidayScheduleExpressions.h"
#include "VosselCore/Schedule/ScheduleExpressionPatterns.h"
#include "VosselCore/Schedule/ScheduleText.h"

#include <algorithm>
#include <array>

namespace vossel::ScheduleExpressions {

namespace {

enum class Kind { numeric, korean, after, englishAfter, weekday, relative, englishMonthDay, englishDayMonth,
                  englishRelative, englishWeekday, englishWeekdayShort };

struct Row
{
    Kind kind;
    QString name;
    IcuRegex pattern;
};

} // namespace

// In order of precedence: an earlier row claims its text before a later one looks at it.
static const std::vector<Row> &patternTable()
{
    static const std::vector<Row> table = [] {
        struct Source
        {
            Kind kind;
            const char *name;
            const char *pattern;
        };
        const Source rows[] = {
            {Kind::numeric, "numeric", R"((?<![0-9A-Za-z])([0-9]{4})[-.]([0-9]{1,2})[-.]([0-9]{1,2})(?![0-9]|[-.][0-9]))"},
            {Kind::korean, "korean", R"((?<![0-9A-Za-z])(?:([0-9]{4})\s*년\s*)?([0-9]{1,2})\s*월\s*([0-9]{1,2})\s*일(?![0-9]|간))"},
            {Kind::after, "after",
             R"((?<![가-힣A-Za-z0-9])(?:([0-9]{1,3})\s*(일|주일|주|개월|달|년)|(한|두|세|석|네|넉|다섯|여섯|일곱|여덟|아홉|열)\s*(주|달)|(하루|이틀|사흘|나흘|닷새|엿새|이레|열흘|보름|일주일|이주일|삼주일|반년))\s*(?:후|뒤|이후)(?=$|[\s0-9,.;!?]|에|엔|쯤|정도|께|경))"},
            {Kind::englishAfter, "en-after",
             R"((?i)(?<![A-Za-z0-9])(?:in\s+([0-9]{1,3}|an?|one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve)\s+(day|week|month|year)s?|([0-9]{1,3}|an?|one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve)\s+(day|week|month|year)s?\s+(?:later|from\s+(?:now|today)|after\s+today))(?![A-Za-z]))"},
            {Kind::weekday, "weekday", R"((?<![가-힣A-Za-z0-9])(?:(이번\s*주|다음\s*주|다다음\s*주)\s*)?([월화수목금토일])요일)"},
            {Kind::relative, "relative",
             R"((?<![가-힣A-Za-z0-9])(내일모레|오늘|내일|모레|글피)(?=$|[\s0-9,.;!?]|아침|오전|오후|저녁|밤|새벽|점심|에는|에|은|의|부터|까지|쯤))"},
            {Kind::englishMonthDay, "en-month-day",
             R"((?i)(?<![A-Za-z0-9])(jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|june?|july?|aug(?:ust)?|sep(?:t(?:ember)?)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?)\.?\s+([0-9]{1,2})(?:st|nd|rd|th)?(?:,?\s*([0-9]{4}))?(?![0-9A-Za-z]))"},
            {Kind::englishDayMonth, "en-day-month",
             R"((?i)(?<![A-Za-z0-9])([0-9]{1,2})(?:st|nd|rd|th)?\s+(jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|june?|july?|aug(?:ust)?|sep(?:t(?:ember)?)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?)\.?(?:,?\s*([0-9]{4}))?(?![0-9A-Za-z]))"},
            {Kind::englishRelative, "en-relative", R"((?i)(?<![A-Za-z])(day after tomorrow|tomorrow|today|tonight)(?![A-Za-z]))"},
            {Kind::englishWeekday, "en-weekday",
             R"((?i)(?<![A-Za-z])(?:(this|next|coming|on)\s+)?(monday|tuesday|wednesday|thursday|friday|saturday|sunday)(?![A-Za-z]))"},
            {Kind::englishWeekdayShort, "en-weekday-short",
             R"((?i)(?<![A-Za-z])(?:(this|next|coming|on)\s+)(mon|tue|tues|wed|thu|thur|thurs|fri|sat|sun)\.?(?![A-Za-z]))"},
        };
        std::vector<Row> out;
        // A row whose pattern does not compile is left out; the others keep their order.
        for (const Source &row : rows)
            if (auto compiled = IcuRegex::compile(QString::fromUtf8(row.pattern)))
                out.push_back(Row{row.kind, QString::fromUtf8(row.name), std::move(*compiled)});
        return out;
    }();
    return table;
}

namespace {

template<typename T, size_t N>
std::optional<T> lookUp(const std::array<std::pair<const char16_t *, T>, N> &table, QStringView word)
{
    for (const auto &[name, value] : table)
        if (word == QStringView(name))
            return value;
    return std::nullopt;
}

constexpr std::array<std::pair<const char16_t *, std::int64_t>, 12> englishMonths{{
    {u"jan", 1}, {u"feb", 2}, {u"mar", 3}, {u"apr", 4}, {u"may", 5}, {u"jun", 6},
    {u"jul", 7}, {u"aug", 8}, {u"sep", 9}, {u"oct", 10}, {u"nov", 11}, {u"dec", 12},
}};
constexpr std::array<std::pair<const char16_t *, std::int64_t>, 7> englishWeekdays{{
    {u"sun", 1}, {u"mon", 2}, {u"tue", 3}, {u"wed", 4}, {u"thu", 5}, {u"fri", 6}, {u"sat", 7},
}};
constexpr std::array<std::pair<const char16_t *, std::int64_t>, 14> englishNumbers{{
    {u"a", 1}, {u"an", 1}, {u"one", 1}, {u"two", 2}, {u"three", 3}, {u"four", 4}, {u"five", 5},
    {u"six", 6}, {u"seven", 7}, {u"eight", 8}, {u"nine", 9}, {u"ten", 10}, {u"eleven", 11}, {u"twelve", 12},
}};
constexpr std::array<std::pair<const char16_t *, std::int64_t>, 12> koreanNumerals{{
    {u"한", 1}, {u"두", 2}, {u"세", 3}, {u"석", 3}, {u"네", 4}, {u"넉", 4},
    {u"다섯", 5}, {u"여섯", 6}, {u"일곱", 7}, {u"여덟", 8}, {u"아홉", 9}, {u"열", 10},
}};
constexpr std::array<std::pair<const char16_t *, const char16_t *>, 6> koreanUnits{{
    {u"일", u"day"}, {u"주", u"week"}, {u"주일", u"week"}, {u"개월", u"month"}, {u"달", u"month"}, {u"년", u"year"},
}};
struct Span
{
    const char16_t *unit;
    std::int64_t count;
};
constexpr std::array<std::pair<const char16_t *, Span>, 13> koreanDurations{{
    {u"하루", {u"day", 1}}, {u"이틀", {u"day", 2}}, {u"사흘", {u"day", 3}}, {u"나흘", {u"day", 4}},
    {u"닷새", {u"day", 5}}, {u"엿새", {u"day", 6}}, {u"이레", {u"day", 7}}, {u"열흘", {u"day", 10}},
    {u"보름", {u"day", 15}}, {u"일주일", {u"week", 1}}, {u"이주일", {u"week", 2}}, {u"삼주일", {u"week", 3}},
    {u"반년", {u"month", 6}},
}};
constexpr std::array<std::pair<const char16_t *, std::int64_t>, 4> largestCounts{{
    {u"day", 3650}, {u"week", 520}, {u"month", 120}, {u"year", 10},
}};
constexpr std::array<std::pair<const char16_t *, std::int64_t>, 5> koreanRelatives{{
    {u"오늘", 0}, {u"내일", 1}, {u"모레", 2}, {u"내일모레", 2}, {u"글피", 3},
}};
constexpr std::array<std::pair<const char16_t *, std::int64_t>, 7> koreanWeekdays{{
    {u"일", 1}, {u"월", 2}, {u"화", 3}, {u"수", 4}, {u"목", 5}, {u"금", 6}, {u"토", 7},
}};

QString number(std::int64_t n)
{
    return QString::number(n);
}

// What every resolution needs of the reference date, computed once per sentence.
struct Reference
{
    const Calendar &calendar;
    std::optional<Date> today;
    std::optional<Calendar::Components> components;

    std::optional<Date> todayPlus(Calendar::Unit unit, std::int64_t amount) const
    {
        if (!today)
            return std::nullopt;
        return calendar.adding(unit, amount, *today);
    }
};

class Resolver
{
public:
    Resolver(QStringView sentence, const Reference &reference) : m_sentence(sentence), m_ref(reference) {}

    std::optional<Day> resolve(Kind kind, const IcuRegex::Match &m) const
    {
        const TextRange range{m.range().location, m.range().length};
        switch (kind) {
        case Kind::numeric:
        case Kind::korean:
            return explicitDate(range, group(m, 1), ScheduleText::decimalValue(group(m, 2)),
                                ScheduleText::decimalValue(group(m, 3)));
        case Kind::englishMonthDay:
            return explicitDate(range, group(m, 3), monthNumber(group(m, 1)), dayNumber(group(m, 2)));
        case Kind::englishDayMonth:
            return explicitDate(range, group(m, 3), monthNumber(group(m, 2)), dayNumber(group(m, 1)));
        case Kind::relative:
            return relative(range, lookUp(koreanRelatives, group(m, 1)).value_or(0));
        case Kind::englishRelative: {
            const QString word = text::lowercased(group(m, 1));
            return relative(range, word == u"day after tomorrow" ? 2 : word == u"tomorrow" ? 1 : 0);
        }
        case Kind::weekday:
            return koreanWeekday(range, m);
        case Kind::englishWeekday:
        case Kind::englishWeekdayShort:
            return englishWeekday(range, m);
        case Kind::after:
            return koreanSpan(range, m);
        case Kind::englishAfter:
            return englishSpan(range, m);
        }
        return std::nullopt;
    }

private:
    QStringView group(const IcuRegex::Match &m, size_t g) const
    {
        if (g >= m.groups.size() || !m.groups[g].found())
            return {};
        return m_sentence.mid(m.groups[g].location, m.groups[g].length);
    }

    static std::int64_t monthNumber(QStringView word)
    {
        return lookUp(englishMonths, QStringView(text::lowercased(word)).left(3)).value_or(0);
    }
    static std::int64_t dayNumber(QStringView digits) { return std::max<std::int64_t>(ScheduleText::decimalValue(digits), 0); }

    // An explicit date claims its text even when it names no valid day (2월 30일).
    Day explicitDate(TextRange range, QStringView yearDigits, std::int64_t month, std::int64_t day) const
    {
        Day d{range, {}, std::nullopt, std::nullopt, std::nullopt, false};
        std::optional<std::int64_t> year;
        QString yearKey;
        if (!yearDigits.isNull()) {
            year = ScheduleText::decimalValue(yearDigits);
            yearKey = number(*year);
        } else {
            yearKey = QStringLiteral("current");
            if (m_ref.components)
                year = m_ref.components->year;
        }
        d.key = QStringLiteral("date:") + yearKey + u'-' + number(month) + u'-' + number(day);
        if (year)
            d.date = date(*year, month, day, 0, 0, m_ref.calendar);
        return d;
    }

    Day relative(TextRange range, std::int64_t offset) const
    {
        return Day{range, QStringLiteral("relative:") + number(offset), m_ref.todayPlus(Calendar::Unit::day, offset),
                   std::nullopt, std::nullopt, false};
    }

    std::int64_t currentWeekday() const { return m_ref.components ? m_ref.components->weekday : 1; }

    // Counted in weeks that begin on Monday; may fall earlier in this week.
    Day weekAhead(TextRange range, std::int64_t target, std::int64_t weeks) const
    {
        const std::int64_t offset = (target + 5) % 7 + 7 * weeks - (currentWeekday() + 5) % 7;
        return Day{range, QStringLiteral("week:") + number(weeks) + u':' + number(target),
                   m_ref.todayPlus(Calendar::Unit::day, offset), std::nullopt, std::nullopt, false};
    }

    Day nextWeekday(TextRange range, std::int64_t target) const
    {
        const std::int64_t offset = (target - currentWeekday() + 7) % 7;
        return Day{range, QStringLiteral("weekday:") + number(target), m_ref.todayPlus(Calendar::Unit::day, offset),
                   std::nullopt, std::nullopt, false};
    }

    Day koreanWeekday(TextRange range, const IcuRegex::Match &m) const
    {
        const std::int64_t target = lookUp(koreanWeekdays, group(m, 2)).value_or(1);
        const QStringView weekWord = group(m, 1);
        if (weekWord.isNull())
            return nextWeekday(range, target);
        const QString compact = ScheduleText::collapsedWhiteSpace(weekWord).remove(u' ');
        const std::int64_t weeks = compact == u"다다음주" ? 2 : compact == u"다음주" ? 1 : 0;
        return weekAhead(range, target, weeks);
    }

    Day englishWeekday(TextRange range, const IcuRegex::Match &m) const
    {
        const std::int64_t target =
            lookUp(englishWeekdays, QStringView(text::lowercased(group(m, 2))).left(3)).value_or(1);
        if (text::lowercased(group(m, 1)) == u"next") {
            const std::int64_t offset = (target + 5) % 7 - (currentWeekday() + 5) % 7 + 7;
            return Day{range, QStringLiteral("week:1:") + number(target), m_ref.todayPlus(Calendar::Unit::day, offset),
                       std::nullopt, std::nullopt, false};
        }
        return nextWeekday(range, target);
    }

    std::optional<Day> koreanSpan(TextRange range, const IcuRegex::Match &m) const
    {
        if (!group(m, 5).isNull()) {
            const auto span = lookUp(koreanDurations, group(m, 5));
            if (!span)
                return std::nullopt;
            return counted(range, span->unit, span->count);
        }
        if (!group(m, 1).isNull() && !group(m, 2).isNull()) {
            if (const auto unit = lookUp(koreanUnits, group(m, 2)))
                return counted(range, *unit, ScheduleText::decimalValue(group(m, 1)));
        }
        const auto count = lookUp(koreanNumerals, group(m, 3));
        const auto unit = lookUp(koreanUnits, group(m, 4));
        if (!count || !unit)
            return std::nullopt;
        return counted(range, *unit, *count);
    }

    std::optional<Day> englishSpan(TextRange range, const IcuRegex::Match &m) const
    {
        const bool leading = !group(m, 1).isNull();
        const QString countWord = text::lowercased(group(m, leading ? 1 : 3));
        const QString unitWord = text::lowercased(group(m, leading ? 2 : 4));
        std::int64_t count = ScheduleText::decimalValue(countWord);
        if (count < 0) {
            const auto word = lookUp(englishNumbers, countWord);
            if (!word)
                return std::nullopt;
            count = *word;
        }
        return counted(range, unitWord, count);
    }

    std::optional<Day> counted(TextRange range, QStringView unit, std::int64_t count) const
    {
        const auto largest = lookUp(largestCounts, unit);
        if (count < 1 || !largest || count > *largest)
            return std::nullopt;
        std::optional<Date> d;
        if (unit == u"day")
            d = m_ref.todayPlus(Calendar::Unit::day, count);
        else if (unit == u"week")
            d = m_ref.todayPlus(Calendar::Unit::day, 7 * count);
        else if (unit == u"month")
            d = m_ref.todayPlus(Calendar::Unit::month, count);
        else
            d = m_ref.todayPlus(Calendar::Unit::year, count);
        if (!d)
            return std::nullopt;
        return Day{range, QStringLiteral("after:") + unit.toString() + u':' + number(count), d, std::nullopt,
                   std::nullopt, false};
    }

    QStringView m_sentence;
    const Reference &m_ref;
};

} // namespace

std::vector<Day> days(QStringView sentence, Date referenceDate, const Calendar &calendar,
                      const HolidayScheduleExpressions::CandidateGroups &holidayGroups)
{
    std::vector<Day> found;
    for (const auto &expression : HolidayScheduleExpressions::expressions(sentence))
        found.push_back(HolidayScheduleExpressions::day(expression, sentence, holidayGroups, referenceDate, calendar));

    const Reference reference{calendar, calendar.startOfDay(referenceDate), calendar.components(referenceDate)};
    const Resolver resolver(sentence, reference);
    for (const Row &row : patternTable()) {
        for (const IcuRegex::Match &match : row.pattern.matches(sentence)) {
            const TextRange range{match.range().location, match.range().length};
            const bool taken = std::any_of(found.begin(), found.end(), [&](const Day &d) { return d.range.overlaps(range); });
            if (taken)
                continue;
            if (auto day = resolver.resolve(row.kind, match))
                found.push_back(std::move(*day));
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Day &a, const Day &b) { return a.range.location < b.range.location; });
    return found;
}

std::optional<Date> date(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                         std::int64_t minute, const Calendar &calendar)
{
    if (minute < 0 || minute > 59 || hour < 0 || hour > 23 || day < 1 || day > 31 || month < 1 || month > 12
        || year < 1 || year > 9999)
        return std::nullopt;
    const auto made = calendar.date(year, month, day, hour, minute);
    if (!made)
        return std::nullopt;
    const auto back = calendar.components(*made);
    if (!back || back->year != year || back->month != month || back->day != day || back->hour != hour
        || back->minute != minute)
        return std::nullopt;
    return made;
}

std::optional<Date> date(Date on, std::int64_t hour, std::int64_t minute, const Calendar &calendar)
{
    const auto c = calendar.components(on);
    if (!c)
        return std::nullopt;
    return date(c->year, c->month, c->day, hour, minute, calendar);
}

} // namespace vossel::ScheduleExpressions

namespace vossel::ScheduleExpressionPatterns {

std::vector<std::pair<QString, const IcuRegex *>> days()
{
    std::vector<std::pair<QString, const IcuRegex *>> out;
    for (const auto &row : ScheduleExpressions::patternTable())
        out.emplace_back(row.name, &row.pattern);
    return out;
}

std::vector<const IcuRegex *> sentencePatterns()
{
    std::vector<const IcuRegex *> out{&HolidayScheduleExpressions::phraseRegex()};
    for (const auto &[name, pattern] : days())
        out.push_back(pattern);
    out.push_back(&koreanClock());
    out.push_back(&englishClock());
    return out;
}

} // namespace vossel::ScheduleExpressionPatterns
