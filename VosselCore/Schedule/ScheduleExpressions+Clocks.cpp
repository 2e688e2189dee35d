#include "VosselCore/Schedule/ScheduleExpressions.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Schedule/ScheduleExpressionPatterns.h"
#include "VosselCore/Schedule/ScheduleText.h"

#include <algorithm>

namespace vossel {

namespace ScheduleExpressionPatterns {

const IcuRegex &englishClock()
{
    static const IcuRegex pattern = IcuRegex::constant(QString::fromUtf8(
        R"((?i)(?<![0-9A-Za-z:])(?:(at|from|until|till|to|by|around|about)\s+)?(?:([0-9]{1,2})(?::([0-9]{2}))?\s*(a\.?m\.?|p\.?m\.?)|(noon|midnight)|(?<=\bat\s|\bAt\s)([0-9]{1,2})(?::([0-9]{2}))?|([0-9]{1,2})(?::([0-9]{2}))?(?=\s*(?:-|–|—|to|until|till)\s*[0-9]{1,2}(?::[0-9]{2})?\s*[ap]\.?m))(?![0-9A-Za-z:]))"));
    return pattern;
}

const IcuRegex &koreanClock()
{
    static const IcuRegex pattern = IcuRegex::constant(QString::fromUtf8(
        R"((?<![0-9A-Za-z])(?:(오전|오후|아침|저녁|밤|새벽|점심)\s*)?([0-9]{1,3})\s*(?::\s*([0-9]{2})|시(?!간|즌)(?:\s*(?:([0-9]{1,3})\s*분|(반)))?)(?![0-9A-Za-z]|간|즌))"));
    return pattern;
}

} // namespace ScheduleExpressionPatterns

namespace ScheduleExpressions {

using ScheduleExpressionPatterns::englishClock;
using ScheduleExpressionPatterns::koreanClock;

namespace {

const IcuRegex &ratioAfter()
{
    static const IcuRegex pattern = IcuRegex::constant(QString::fromUtf8(
        R"(^\s*(?:의\s*)?(?:(?:화면|이미지|영상|가로|세로|캔버스|레이아웃|구성)\s*){0,4}(?:비율|화면비|종횡비)(?=$|[\s,.;!?]|로|은|는|이|가|을|를))"));
    return pattern;
}

const IcuRegex &ratioBefore()
{
    static const IcuRegex pattern = IcuRegex::constant(QString::fromUtf8(
        R"((?:(?:화면|이미지|영상|가로|세로|캔버스|레이아웃|구성)\s*){0,4}(?:비율|화면비|종횡비)(?:은|는|이|가|을|를|로|의)?\s*$)"));
    return pattern;
}

// The ratio test looks this far on each side of a time.
constexpr qsizetype ratioWindow = 48;

bool took(const IcuRegex::Match &m, size_t g)
{
    return g < m.groups.size() && m.groups[g].found();
}

std::int64_t groupValue(const IcuRegex::Match &m, size_t g, QStringView text)
{
    return ScheduleText::decimalValue(text.mid(m.groups[g].location, m.groups[g].length));
}

TextRange rangeOf(const IcuRegex::Match &m)
{
    return TextRange{m.range().location, m.range().length};
}

std::optional<Clock> koreanReading(const IcuRegex::Match &m, QStringView sentence)
{
    const TextRange range = rangeOf(m);
    if (took(m, 3) && isAspectRatio(range, sentence))
        return std::nullopt;
    Clock clock{range, groupValue(m, 2, sentence), 0, std::nullopt};
    if (took(m, 5))
        clock.minute = 30;
    else if (took(m, 3))
        clock.minute = groupValue(m, 3, sentence);
    else if (took(m, 4))
        clock.minute = groupValue(m, 4, sentence);
    if (took(m, 1))
        clock.period = m.captured(sentence, 1);
    return clock;
}

Clock englishReading(const IcuRegex::Match &m, QStringView sentence)
{
    const TextRange range = rangeOf(m);
    auto minuteOf = [&](size_t g) { return took(m, g) ? groupValue(m, g, sentence) : 0; };
    if (took(m, 5))
        return Clock{range, text::lowercased(m.captured(sentence, 5)) == u"noon" ? 12 : 0, 0, std::nullopt};
    if (took(m, 6))
        return Clock{range, groupValue(m, 6, sentence), minuteOf(7), std::nullopt};
    if (took(m, 8))
        return Clock{range, groupValue(m, 8, sentence), minuteOf(9), std::nullopt};
    Clock clock{range, took(m, 2) ? groupValue(m, 2, sentence) : -1, minuteOf(3), std::nullopt};
    QString meridiem = text::lowercased(m.captured(sentence, 4)).remove(u'.');
    if (!meridiem.isEmpty())
        clock.period = meridiem;
    return clock;
}

} // namespace

std::vector<Clock> clocks(QStringView sentence)
{
    const std::vector<IcuRegex::Match> englishMatches = englishClock().matches(sentence);
    // "3:30 p.m." is also a Korean colon time without a period; the meridiem after it is
    // what the writer meant, so that one English reading goes first.
    auto hasMeridiemOver = [&](const Clock &k) {
        return !k.period && std::any_of(englishMatches.begin(), englishMatches.end(), [&](const IcuRegex::Match &m) {
                   return took(m, 4) && rangeOf(m).contains(k.range);
               });
    };
    std::vector<Clock> found;
    for (const IcuRegex::Match &m : koreanClock().matches(sentence))
        if (auto clock = koreanReading(m, sentence); clock && !hasMeridiemOver(*clock))
            found.push_back(std::move(*clock));
    const size_t koreanCount = found.size();
    for (const IcuRegex::Match &m : englishMatches) {
        const TextRange range = rangeOf(m);
        const bool shadowed = std::any_of(found.begin(), found.begin() + std::ptrdiff_t(koreanCount),
                                          [&](const Clock &k) { return k.range.overlaps(range); });
        if (!shadowed)
            found.push_back(englishReading(m, sentence));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Clock &a, const Clock &b) { return a.range.location < b.range.location; });
    return found;
}

bool isAspectRatio(TextRange range, QStringView sentence)
{
    const qsizetype end = std::clamp<qsizetype>(range.end(), 0, sentence.size());
    if (ratioAfter().contains(sentence.mid(end, std::min(ratioWindow, sentence.size() - end))))
        return true;
    const qsizetype location = std::clamp<qsizetype>(range.location, 0, sentence.size());
    const qsizetype from = std::max<qsizetype>(0, location - ratioWindow);
    return ratioBefore().contains(sentence.mid(from, location - from));
}

std::optional<Time> Clock::resolvedTime(const std::optional<QString> &fallbackPeriod) const
{
    if (minute < 0 || minute > 59 || hour < 0 || hour > 24)
        return std::nullopt;
    const std::optional<QString> &word = period ? period : fallbackPeriod;
    if (!word) {
        if (hour == 24)
            return minute == 0 ? std::optional<Time>(Time{24, 0}) : std::nullopt;
        return Time{hour, minute};
    }
    if (hour > 12)
        return std::nullopt;
    const QString &w = *word;
    std::optional<std::int64_t> h;
    if (w == u"오전" || w == u"아침" || w == u"새벽" || w == u"am") {
        h = hour == 12 ? 0 : hour;
    } else if (w == u"오후" || w == u"점심" || w == u"pm") {
        if (hour != 0)
            h = hour == 12 ? 12 : hour + 12;
    } else if (w == u"저녁") {
        if (hour != 0)
            h = hour == 12 ? 0 : hour + 12;
    } else if (w == u"밤") {
        if (hour != 0)
            h = hour == 12 ? 0 : hour <= 5 ? hour : hour + 12;
    }
    if (!h)
        return std::nullopt;
    return Time{*h, minute};
}

} // namespace ScheduleExpressions
} // namespace vossel
