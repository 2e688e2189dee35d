#include "VosselCore/Schedule/NoteScheduleParser.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Schedule/ScheduleText.h"

#include <algorithm>

namespace vossel::NoteScheduleParser {

namespace {

const IcuRegex &englishPrepositions()
{
    static const IcuRegex pattern = IcuRegex::constant(QString::fromUtf8(
        R"((?i)^(?:(?:at|on|from|to|until|till|by|around|about|in)\s+)+|(?:\s+(?:at|on|from|to|until|till|by|around|about|in))+$)"));
    return pattern;
}

const IcuRegex &leadingPunctuationAndParticle()
{
    static const IcuRegex pattern = IcuRegex::constant(QString::fromUtf8(
        R"(^[\s,:~–—\-·•\[\]()]*((?:에는|에|은|는|부터|까지|쯤|경)(?=\s|$)\s*)?)"));
    return pattern;
}

const IcuRegex &trailingParticle()
{
    static const IcuRegex pattern =
        IcuRegex::constant(QString::fromUtf8(R"(^(?:에는|에|은|는|부터|까지|쯤|경)(?=\s|$))"));
    return pattern;
}

const QString &titleEdgeCharacters()
{
    static const QString characters = QString::fromUtf8(",:;~-–—");
    return characters;
}

} // namespace

QString removingExpressions(QStringView sentence, ScheduleExpressions::TextRange source,
                            std::vector<ScheduleExpressions::TextRange> ranges)
{
    source.location = std::clamp<qsizetype>(source.location, 0, sentence.size());
    source.length = std::clamp<qsizetype>(source.length, 0, sentence.size() - source.location);
    QString copy = sentence.mid(source.location, source.length).toString();
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const auto &a, const auto &b) { return a.location > b.location; });
    // Everything from here on in the sentence is already gone from the copy; overlapping
    // ranges are clipped to it, so that no text beyond a range is ever deleted.
    qsizetype removedFrom = source.end();
    for (auto range : ranges) {
        if (range.length <= 0 || range.location < 0 || range.end() > sentence.size())
            continue;
        if (const auto particle = trailingParticle().firstMatch(sentence, range.end()))
            range.length += particle->range().length;
        const qsizetype from = std::max(range.location, source.location);
        const qsizetype to = std::min({range.end(), source.end(), removedFrom});
        if (to <= from)
            continue;
        copy.remove(from - source.location, to - from);
        removedFrom = from;
    }
    return copy;
}

QString cleanTitle(QStringView title)
{
    QString t = ScheduleText::trimmed(title);
    if (const auto m = leadingPunctuationAndParticle().firstMatch(t))
        t.remove(m->range().location, m->range().length);
    t = ScheduleText::trimmed(t, titleEdgeCharacters());
    t = englishPrepositions().replacingMatches(t, QString());
    t = ScheduleText::trimmed(t, titleEdgeCharacters());
    return ScheduleText::collapsedWhiteSpace(t);
}

} // namespace vossel::NoteScheduleParser
