#include "VosselCore/Schedule/NoteScheduleParser.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Schedule/HolidayScheduleExpressions.h"
#include "VosselCore/Schedule/ScheduleText.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace vossel::NoteScheduleParser {

using ScheduleExpressions::Clock;
using ScheduleExpressions::Day;
using ScheduleExpressions::TextRange;
using ScheduleExpressions::Time;

namespace {

const IcuRegex &sentenceSeparator()
{
    static const IcuRegex pattern = IcuRegex::constant(QString::fromUtf8(R"([\r\n;!?]+|\.(?=\s|$))"));
    return pattern;
}

const IcuRegex &rangeJoiner()
{
    static const IcuRegex pattern = IcuRegex::constant(QString::fromUtf8(
        R"((?i)^\s*(?:부터\s*)?(?:~|〜|–|-|—|부터|에서|to|until|till|through)\s*$|^\s*부터\s*$)"));
    return pattern;
}

// One clock, or two joined by a range word ("2시~4시", "3-5pm").
struct TimeGroup
{
    Clock first;
    std::optional<Clock> second;
    const Clock &last() const { return second ? *second : first; }
};

std::vector<TimeGroup> timeGroups(const std::vector<Clock> &clocks, QStringView sentence)
{
    std::vector<TimeGroup> groups;
    for (size_t i = 0; i < clocks.size();) {
        const Clock &a = clocks[i];
        if (i + 1 < clocks.size()) {
            const Clock &b = clocks[i + 1];
            const qsizetype between = b.range.location - a.range.end();
            if (between >= 0 && rangeJoiner().contains(sentence.mid(a.range.end(), between))) {
                TimeGroup pair{a, b};
                if (!a.period && b.period && (*b.period == u"am" || *b.period == u"pm"))
                    pair.first.period = b.period;
                groups.push_back(std::move(pair));
                i += 2;
                continue;
            }
        }
        groups.push_back(TimeGroup{a, std::nullopt});
        ++i;
    }
    return groups;
}

bool isCarriable(const NoteScheduleEvent &e, bool allDay)
{
    if (e.isAllDay != allDay || !e.start.isFinite() || !e.end.isFinite())
        return false;
    const double length = e.end.secondsSince(e.start);
    return length > 0 && length <= longestCarriedSeconds;
}

QString timeKey(const Time &t)
{
    return QString::number(t.hour) + u':' + QString::number(t.minute);
}

// NaN starts (only manual events can carry them) sort after every number.
bool startsBefore(const NoteScheduleEvent &a, const NoteScheduleEvent &b)
{
    const double x = a.start.secondsSince1970, y = b.start.secondsSince1970;
    const bool xNaN = std::isnan(x), yNaN = std::isnan(y);
    if (xNaN != yNaN)
        return yNaN;
    if (!xNaN && x != y)
        return x < y;
    return text::compareCodePointOrder(a.id, b.id) < 0;
}

class Parse
{
public:
    Parse(const Note &note, Date referenceDate, const Calendar &calendar, const std::vector<NoteScheduleEvent> &previous)
        : m_note(note), m_reference(referenceDate), m_calendar(calendar)
    {
        const size_t limit = std::min(previous.size(), size_t(maximumPreviousEvents));
        for (size_t i = 0; i < limit; ++i) {
            const NoteScheduleEvent &e = previous[i];
            if (e.noteID != note.id)
                continue;
            const auto at = m_previousIndex.constFind(e.id);
            if (at == m_previousIndex.constEnd()) {
                m_previousIndex.insert(e.id, m_previous.size());
                m_previous.push_back(e);
            } else {
                m_previous[size_t(*at)] = e;
            }
        }
        m_groups = HolidayScheduleExpressions::candidateGroups(m_previous);
    }

    std::vector<NoteScheduleEvent> run()
    {
        const QString joined = ScheduleText::prefixCharacters(m_note.title, maximumTextLength + 1) + u'\n'
            + ScheduleText::prefixCharacters(m_note.body, maximumTextLength + 1);
        const QString text = ScheduleText::prefixCharacters(joined, maximumTextLength);
        const bool truncated = text.size() < joined.size();

        QSet<QString> seen;
        for (const QString &sentence : sentences(text, truncated)) {
            if (qsizetype(m_events.size()) >= maximumEvents)
                break;
            const QString collapsed = ScheduleText::collapsedWhiteSpace(sentence);
            if (seen.contains(collapsed))
                continue;
            seen.insert(collapsed);
            readSentence(sentence);
        }
        return std::move(m_events);
    }

private:
    void readSentence(const QString &sentence)
    {
        std::vector<Day> days = ScheduleExpressions::days(sentence, m_reference, m_calendar, m_groups);
        const std::vector<Clock> clocks = ScheduleExpressions::clocks(sentence);
        if (days.empty()) {
            if (clocks.empty() || qsizetype(timeGroups(clocks, sentence).size()) > maximumDaylessTimeGroups)
                return;
            days.push_back(Day{TextRange{0, 0}, QStringLiteral("relative:0"), m_calendar.startOfDay(m_reference),
                               std::nullopt, std::nullopt, false});
        }
        for (size_t i = 0; i < days.size(); ++i) {
            const Day &day = days[i];
            const qsizetype end = i + 1 < days.size() ? days[i + 1].range.location : sentence.size();
            const TextRange segment{day.range.location, end - day.range.location};
            if (day.isHoliday && (!day.date || !day.holidayAnchor))
                continue;
            const Calendar &calendar = day.holidayCalendar ? *day.holidayCalendar : m_calendar;
            std::vector<Clock> inside;
            for (const Clock &c : clocks)
                if (segment.contains(c.range))
                    inside.push_back(c);
            if (inside.empty())
                allDayEvent(sentence, day, segment, calendar);
            else
                timedEvents(sentence, day, segment, calendar, inside);
        }
    }

    const NoteScheduleEvent *previous(const QString &id) const
    {
        const auto at = m_previousIndex.constFind(id);
        return at == m_previousIndex.constEnd() ? nullptr : &m_previous[size_t(*at)];
    }

    // A previous event of a non-holiday day whose start and end may be kept.
    const NoteScheduleEvent *carried(const Day &day, const QString &id, bool allDay) const
    {
        if (day.holidayAnchor || day.isHoliday)
            return nullptr;
        const NoteScheduleEvent *p = previous(id);
        return p && isCarriable(*p, allDay) ? p : nullptr;
    }

    QString title(QStringView sentence, TextRange source, std::vector<TextRange> removed)
    {
        const QString cleaned = cleanTitle(removingExpressions(sentence, source, std::move(removed)));
        if (!cleaned.isEmpty())
            return ScheduleText::prefixCharacters(cleaned, maximumTitleLength);
        if (!m_displayTitle)
            m_displayTitle = ScheduleText::prefixCharacters(m_note.displayTitle(), maximumTitleLength);
        return *m_displayTitle;
    }

    static QString sourceText(QStringView sentence, TextRange source)
    {
        return ScheduleText::prefixCharacters(ScheduleText::trimmed(sentence.mid(source.location, source.length)),
                                              maximumSourceLength);
    }

    void allDayEvent(QStringView sentence, const Day &day, TextRange segment, const Calendar &calendar)
    {
        const QString key = day.key + QStringLiteral(":all-day");
        const QString id = eventID(m_note.id, key, m_occurrences.value(key));
        const NoteScheduleEvent *kept = carried(day, id, true);
        const std::optional<Date> start = kept ? std::optional<Date>(kept->start) : day.date;
        if (!start)
            return;
        const auto end = calendar.adding(Calendar::Unit::day, 1, *start);
        if (!end || qsizetype(m_events.size()) >= maximumEvents || !(*end > *start))
            return;
        m_occurrences[key] += 1;
        add(id, sentence, segment, title(sentence, segment, {day.range}), kept ? kept->start : *start,
            kept ? kept->end : *end, true, day);
    }

    void timedEvents(QStringView sentence, const Day &day, TextRange segment, const Calendar &calendar,
                     const std::vector<Clock> &clocks)
    {
        const std::vector<TimeGroup> groups = timeGroups(clocks, sentence);
        for (size_t g = 0; g < groups.size(); ++g) {
            const TimeGroup &group = groups[g];
            const qsizetype from = g == 0 ? segment.location : group.first.range.location;
            const qsizetype to = g + 1 < groups.size() ? groups[g + 1].first.range.location : segment.end();
            timedEvent(sentence, day, calendar, group, TextRange{from, to - from});
        }
    }

    void timedEvent(QStringView sentence, const Day &day, const Calendar &calendar, const TimeGroup &group,
                    TextRange source)
    {
        const auto first = group.first.resolvedTime();
        if (!first)
            return;
        std::optional<Time> second;
        QString key = day.key + QStringLiteral(":time:") + timeKey(*first);
        if (group.second) {
            second = group.second->resolvedTime(group.first.period);
            if (!second || first->minutes() >= second->minutes())
                return;
            key += u'-' + timeKey(*second);
        }
        const QString id = eventID(m_note.id, key, m_occurrences.value(key));
        const NoteScheduleEvent *kept = carried(day, id, false);

        std::optional<Date> start;
        if (kept)
            start = kept->start;
        else if (day.date)
            start = ScheduleExpressions::date(*day.date, first->hour, first->minute, calendar);
        if (!start)
            return;
        std::optional<Date> end;
        if (!second)
            end = start->addingSeconds(singleTimeSeconds);
        else if (kept)
            end = kept->end;
        else if (day.date && *second == Time{24, 0}) {
            if (const auto next = calendar.adding(Calendar::Unit::day, 1, *day.date))
                end = calendar.startOfDay(*next);
        } else if (day.date)
            end = ScheduleExpressions::date(*day.date, second->hour, second->minute, calendar);
        if (!end || !(*end > *start) || qsizetype(m_events.size()) >= maximumEvents)
            return;
        m_occurrences[key] += 1;
        const TextRange clockSpan{group.first.range.location, group.last().range.end() - group.first.range.location};
        add(id, sentence, source, title(sentence, source, {day.range, clockSpan}), kept ? kept->start : *start,
            kept ? kept->end : *end, false, day);
    }

    void add(const QString &id, QStringView sentence, TextRange source, const QString &eventTitle, Date start,
             Date end, bool allDay, const Day &day)
    {
        const NoteScheduleEvent *p = previous(id);
        m_events.push_back(NoteScheduleEvent{id, m_note.id, eventTitle, sourceText(sentence, source), start, end,
                                             allDay, day.holidayAnchor, p ? p->dismissedAt : std::nullopt, false,
                                             std::nullopt});
    }

    const Note &m_note;
    Date m_reference;
    const Calendar &m_calendar;
    std::vector<NoteScheduleEvent> m_previous;
    QHash<QString, qsizetype> m_previousIndex;
    HolidayScheduleExpressions::CandidateGroups m_groups;
    QHash<QString, qsizetype> m_occurrences;
    std::optional<QString> m_displayTitle;
    std::vector<NoteScheduleEvent> m_events;
};

} // namespace

std::vector<NoteScheduleEvent> events(const Note &note, Date referenceDate, const Calendar &calendar,
                                      const std::vector<NoteScheduleEvent> &previousEvents)
{
    std::vector<NoteScheduleEvent> out;
    // A reference date that is not finite still keeps the user's own events: a caller that
    // stores the answer must not erase them.
    if (referenceDate.isFinite())
        out = Parse(note, referenceDate, calendar, previousEvents).run();
    std::optional<QString> displayTitle;
    for (const NoteScheduleEvent &e : previousEvents) {
        if (e.noteID != note.id || !e.isManual)
            continue;
        NoteScheduleEvent kept = e;
        if (!e.id.startsWith(u"ai-")) {
            if (!displayTitle)
                displayTitle = ScheduleText::prefixCharacters(note.displayTitle(), maximumTitleLength);
            kept.title = *displayTitle;
        }
        out.push_back(std::move(kept));
    }
    std::stable_sort(out.begin(), out.end(), startsBefore);
    return out;
}

bool isCountedSpan(const NoteScheduleEvent &event)
{
    return !event.isManual && event.id.contains(u":schedule:after:");
}

std::vector<QString> sentences(QStringView text, bool truncated)
{
    std::vector<QString> out;
    auto take = [&](qsizetype from, qsizetype to) {
        const QStringView piece = text.mid(from, to - from);
        if (piece.size() > maximumSentenceLength && text::graphemeCount(piece) > maximumSentenceLength)
            return;
        QString trimmedPiece = ScheduleText::trimmed(piece);
        if (!trimmedPiece.isEmpty())
            out.push_back(std::move(trimmedPiece));
    };
    qsizetype from = 0;
    const std::vector<IcuRegex::Match> separators = sentenceSeparator().matches(text);
    for (size_t i = 0; i < separators.size(); ++i) {
        const IcuRegex::Range sep = separators[i].range();
        const bool last = i + 1 == separators.size();
        // A full stop at the very end of a cut text may be the middle of a number.
        const bool cutFullStop = truncated && last && sep.location + sep.length == text.size()
            && text[sep.location] == u'.';
        if (!cutFullStop)
            take(from, sep.location);
        from = sep.location + sep.length;
    }
    if (!truncated)
        take(from, text.size());
    return out;
}

QString eventID(const QUuid &noteID, QStringView key, qsizetype occurrence)
{
    return noteID.toString(QUuid::WithoutBraces).toLower() + QStringLiteral(":schedule:") + key.toString() + u':'
        + QString::number(occurrence);
}

} // namespace vossel::NoteScheduleParser
