#include "VosselCore/Schedule/HolidayScheduleExpressions.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Schedule/NoteScheduleParser.h"
#include "VosselCore/Schedule/ScheduleText.h"

#include <algorithm>

namespace vossel {

namespace HolidayScheduleExpressions {

const IcuRegex &phraseRegex()
{
    static const IcuRegex pattern = IcuRegex::constant(QString::fromUtf8(
        R"((?<![가-힣A-Za-z0-9])((?:(?:[0-9]{1,32}\s*년도?|[0-9]{4}|재작년|내후년|올해|내년|작년|지난\s*해|다음\s*해|다다음\s*해|금년|익년|매년|예년|이번|다가오는|오는|지난|그해|전년도|내년도|올)(?:\s*의)?\s*){1,3})?(추석|한가위|설날)(?=$|[\s0-9,.;!?()]|당일|전날|다다음|다음|사흘|나흘|이틀|하루|일주일|이주일|영업|[일이삼사오육칠팔구십백천]+일|전|후|무렵|쯤|즈음|연휴|날|에|은|는|부터|까지))"));
    return pattern;
}


using ScheduleExpressions::Day;
using ScheduleExpressions::TextRange;

namespace {

const IcuRegex &offsetRegex()
{
    static const IcuRegex pattern = IcuRegex::constant(QString::fromUtf8(
        R"(^\s*(당일|전\s*날|다음\s*날|([0-9]{1,12})\s*일\s*(전|후))(?:에는|에|은|는|부터|까지)?(?=$|[\s,:;!?()]))"));
    return pattern;
}

const IcuRegex &approximationRegex()
{
    static const IcuRegex pattern = IcuRegex::constant(QString::fromUtf8(
        R"(^\s*(?:쯤|즈음|무렵|경(?=$|\s)|정도|가량|약|전후|이내|이상|이하|이후|이전|내외|가까이|전(?=$|\s)|후(?=$|\s)))"));
    return pattern;
}

const IcuRegex &spanRegex()
{
    static const IcuRegex pattern = IcuRegex::constant(QString::fromUtf8(
        R"(^\s*(?:(?:[0-9]+(?:\.[0-9]+)?|사흘|나흘|이틀|하루|일주일|이주일|한\s*달|영업일|일|주|개월|시간|분|당일|전\s*날|다다음\s*날|다음\s*날|전후|전|후|뒤|앞|무렵|즈음|쯤|경|정도|가량|약|연휴|이번\s*주|다다음\s*주|다음\s*주|[월화수목금토일]요일|부터|까지|에는|에|는|은)\s*){0,16})"));
    return pattern;
}

// Largest counted offset from a holiday: a year of days.
constexpr std::int64_t largestOffset = 366;
// Previous events longer than two days are not schedule days of a phrase.
constexpr double longestEventSeconds = 172800;
constexpr qsizetype candidateIDLength = 1024;
constexpr qsizetype candidateSourceLength = 4096;
constexpr qsizetype candidateTitleLength = 256;

QString withoutWhiteSpace(QStringView text)
{
    return ScheduleText::collapsedWhiteSpace(text).remove(u' ');
}

QString groupKey(KoreanHoliday holiday, QStringView binding)
{
    return rawValue(holiday) + u':' + binding.toString();
}

// The first list whose anchors all agree decides.
std::optional<ResolvedAnchor> agreedAnchor(const std::vector<const Candidate *> &list)
{
    if (list.empty())
        return std::nullopt;
    const NoteHolidayAnchor &first = list.front()->anchor.value;
    for (const Candidate *c : list)
        if (!(c->anchor.value == first))
            return std::nullopt;
    return list.front()->anchor;
}

} // namespace

const std::map<QString, std::int64_t> &offsetWords()
{
    static const std::map<QString, std::int64_t> words{
        {QStringLiteral("당일"), 0}, {QStringLiteral("전날"), -1}, {QStringLiteral("다음날"), 1}};
    return words;
}

const std::map<QString, QString> &yearWords()
{
    static const std::map<QString, QString> words{{QStringLiteral("올해"), QStringLiteral("current")},
                                                  {QStringLiteral("내년"), QStringLiteral("next")},
                                                  {QStringLiteral("작년"), QStringLiteral("previous")}};
    return words;
}

std::vector<Expression> expressions(QStringView sentence)
{
    std::vector<Expression> out;
    for (const IcuRegex::Match &m : phraseRegex().matches(sentence)) {
        if (qsizetype(out.size()) >= maximumPhrases)
            break;
        out.push_back(expression(m, sentence));
    }
    return out;
}

Expression expression(const IcuRegex::Match &phraseMatch, QStringView sentence)
{
    const IcuRegex::Range whole = phraseMatch.range();
    std::optional<QString> words;
    if (phraseMatch.groups.size() > 1 && phraseMatch.groups[1].found())
        words = phraseMatch.captured(sentence, 1);
    const KoreanHoliday holiday = phraseMatch.captured(sentence, 2) == u"설날" ? KoreanHoliday::seollal
                                                                              : KoreanHoliday::chuseok;
    const qsizetype restStart = whole.location + whole.length;
    qsizetype length = whole.length;

    std::optional<std::int64_t> offset;
    bool exact = false;
    if (const auto om = offsetRegex().firstMatch(sentence, restStart)) {
        const QString compact = withoutWhiteSpace(om->captured(sentence, 1));
        bool understood = false;
        std::int64_t value = 0;
        const std::int64_t count = om->groups[2].found() ? ScheduleText::decimalValue(om->captured(sentence, 2)) : -1;
        if (count >= 0 && count <= largestOffset) {
            value = om->captured(sentence, 3) == u"전" ? -count : count;
            understood = true;
        } else if (const auto it = offsetWords().find(compact); it != offsetWords().end()) {
            value = it->second;
            understood = true;
        }
        length += om->range().length;
        const bool approximate = approximationRegex().contains(sentence.mid(restStart + om->range().length));
        if (!approximate && understood) {
            offset = value;
            exact = true;
        }
    }
    if (!exact) {
        if (const auto sm = spanRegex().firstMatch(sentence, restStart))
            length = std::max(length, whole.length + sm->range().length);
    }
    return Expression{TextRange{whole.location, length}, holiday, yearBinding(words), offset};
}

std::optional<QString> yearBinding(const std::optional<QString> &yearWordsText)
{
    if (!yearWordsText)
        return QStringLiteral("implicit");
    const QString compact = withoutWhiteSpace(*yearWordsText);
    if (const auto it = yearWords().find(compact); it != yearWords().end())
        return it->second;
    if (compact.size() == 5 && compact.endsWith(u"년")) {
        const std::int64_t year = ScheduleText::decimalValue(QStringView(compact).left(4));
        if (year >= 1 && year <= 9999)
            return QStringLiteral("year:") + QString::number(year);
    }
    return std::nullopt;
}

QString dayKey(const Expression &expression)
{
    if (!expression.yearBinding || !expression.offsetDays)
        return QStringLiteral("holiday:unresolved");
    return QStringLiteral("holiday:") + rawValue(expression.holidayID) + u':' + *expression.yearBinding
        + u':' + QString::number(*expression.offsetDays);
}

Day day(const Expression &expression, QStringView sentence, const CandidateGroups &groups, Date referenceDate,
        const Calendar &calendar)
{
    Day d{expression.range, dayKey(expression), std::nullopt, std::nullopt, std::nullopt, true};
    if (!expression.yearBinding || !expression.offsetDays)
        return d;
    const auto anchor = resolvedAnchor(expression, sentence, groups, referenceDate, calendar);
    if (!anchor)
        return d;
    const auto date = anchor->calendar.adding(Calendar::Unit::day, *expression.offsetDays, anchor->date);
    if (!date)
        return d;
    d.date = date;
    d.holidayAnchor = anchor->value;
    d.holidayCalendar = anchor->calendar;
    return d;
}

std::optional<ResolvedAnchor> resolvedAnchor(const Expression &expression, QStringView sentence,
                                             const CandidateGroups &groups, Date referenceDate,
                                             const Calendar &calendar)
{
    if (!expression.yearBinding || !expression.offsetDays)
        return std::nullopt;
    const auto found = groups.find(groupKey(expression.holidayID, *expression.yearBinding));
    if (found == groups.end()) {
        const auto components = calendar.components(referenceDate);
        if (!components)
            return std::nullopt;
        const auto made = KoreanHolidayCalendar::anchor(expression.holidayID, *expression.yearBinding,
                                                        components->year, calendar.timeZoneIdentifier());
        return made ? resolve(*made) : std::nullopt;
    }
    const CandidateGroup &group = found->second;
    if (group.uniqueAnchor)
        return group.uniqueAnchor;

    const QString phraseTitle = candidateTitle(sentence, expression.range);
    const QString sentenceKey = ScheduleText::normalized(sentence);
    const QString idMarker = QStringLiteral(":schedule:") + dayKey(expression) + u':';
    std::vector<const Candidate *> byText, byID, both, all;
    for (const Candidate &c : group.candidates) {
        all.push_back(&c);
        if (c.source == sentenceKey || (!phraseTitle.isEmpty() && c.title == phraseTitle))
            byText.push_back(&c);
        if (c.id.contains(idMarker))
            byID.push_back(&c);
    }
    for (const Candidate *c : byText)
        if (std::any_of(byID.begin(), byID.end(), [&](const Candidate *i) { return i->id == c->id; }))
            both.push_back(c);
    for (const auto *list : {&both, &byText, &byID, &all})
        if (auto decided = agreedAnchor(*list))
            return decided;
    return std::nullopt;
}

QString candidateTitle(QStringView sentence, TextRange excluding)
{
    std::vector<TextRange> ranges{excluding};
    for (const auto &clock : ScheduleExpressions::clocks(sentence))
        ranges.push_back(clock.range);
    const QString removed =
        NoteScheduleParser::removingExpressions(sentence, TextRange{0, sentence.size()}, std::move(ranges));
    return ScheduleText::normalized(
        ScheduleText::prefixCharacters(NoteScheduleParser::cleanTitle(removed), candidateTitleLength));
}

std::optional<ResolvedAnchor> resolve(const NoteHolidayAnchor &anchor)
{
    if (!anchor.isValid())
        return std::nullopt;
    const auto calendar = anchor.calendar();
    if (!calendar)
        return std::nullopt;
    const auto date = calendar->date(anchor.resolvedYear, anchor.month, anchor.day);
    if (!date)
        return std::nullopt;
    return ResolvedAnchor{anchor, *calendar, *date};
}

CandidateGroups candidateGroups(const std::vector<NoteScheduleEvent> &previousEvents)
{
    std::vector<std::pair<NoteHolidayAnchor, std::optional<ResolvedAnchor>>> seen;
    std::map<QString, std::vector<std::pair<const NoteScheduleEvent *, ResolvedAnchor>>> listed;
    const size_t limit = std::min(previousEvents.size(), size_t(maximumPreviousEvents));
    for (size_t i = 0; i < limit; ++i) {
        const NoteScheduleEvent &event = previousEvents[i];
        if (!event.holidayAnchor || !event.start.isFinite() || !event.end.isFinite())
            continue;
        const double length = event.end.secondsSince(event.start);
        if (!(length > 0 && length <= longestEventSeconds))
            continue;
        const NoteHolidayAnchor &anchor = *event.holidayAnchor;
        auto known = std::find_if(seen.begin(), seen.end(), [&](const auto &s) { return s.first == anchor; });
        if (known == seen.end()) {
            seen.emplace_back(anchor, resolve(anchor));
            known = seen.end() - 1;
        }
        if (!known->second)
            continue;
        listed[groupKey(anchor.holidayID, anchor.yearBinding)].emplace_back(&event, *known->second);
    }

    CandidateGroups groups;
    for (const auto &[key, entries] : listed) {
        CandidateGroup group;
        const NoteHolidayAnchor &first = entries.front().second.value;
        const bool unique = std::all_of(entries.begin(), entries.end(),
                                        [&](const auto &e) { return e.second.value == first; });
        if (unique) {
            group.uniqueAnchor = entries.front().second;
        } else {
            for (const auto &[event, resolved] : entries)
                group.candidates.push_back(Candidate{
                    ScheduleText::prefixCharacters(event->id, candidateIDLength),
                    ScheduleText::normalized(ScheduleText::prefixCharacters(event->sourceText, candidateSourceLength)),
                    ScheduleText::normalized(ScheduleText::prefixCharacters(event->title, candidateTitleLength)),
                    resolved});
        }
        groups.emplace(key, std::move(group));
    }
    return groups;
}

} // namespace HolidayScheduleExpressions
} // namespace vossel
