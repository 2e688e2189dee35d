#include "vossel/TextEditing/NoteBodyLinks.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Note/NoteLinkMarkup.h"
#include "vossel/TextEditing/TextLines.h"

#include <algorithm>

namespace vossel::NoteBodyLinks {

namespace {
const IcuRegex &bareLinkPattern()
{
    static const IcuRegex pattern = IcuRegex::constant(
        QStringLiteral("https?://[^\\s<>\"'\\u201D\\u2019\\u300D\\u300F\\uFF09)\\]]+"));
    return pattern;
}

std::optional<NoteTextRange> runAt(QStringView text, qsizetype index)
{
    if (index < 0 || index >= text.size())
        return std::nullopt;
    for (const NoteTextRange &run : hiddenRuns(text, {index, 0}))
        if (index >= run.location && index < TextLines::end(run))
            return run;
    return std::nullopt;
}
} // namespace

std::vector<BareLink> bareLinks(QStringView text, NoteTextRange range)
{
    std::vector<BareLink> out;
    if (range.length <= 0 || range.location < 0 || TextLines::end(range) > text.size())
        return out;
    for (const IcuRegex::Match &match : bareLinkPattern().matches(text, range.location, range.length)) {
        const IcuRegex::Range r = match.range();
        if (std::optional<URL> url = URL::parse(text.mid(r.location, r.length)))
            out.push_back({{r.location, r.length}, *url});
    }
    return out;
}

std::vector<NoteTextRange> hiddenRuns(QStringView text, NoteTextRange range)
{
    std::vector<NoteTextRange> runs;
    const NoteTextRange lines = TextLines::lineRange(text, range);
    if (lines.length <= 0 || !NoteLinkMarkup::mightContain(text.mid(lines.location, lines.length)))
        return runs;
    auto add = [&](NoteTextRange r) {
        if (r.length <= 0)
            return;
        if (!runs.empty() && TextLines::end(runs.back()) == r.location)
            runs.back().length += r.length;
        else
            runs.push_back(r);
    };
    for (const NoteLinkMarkup::Match &match : NoteLinkMarkup::matches(text, lines)) {
        add(match.opener());
        add(match.tail());
    }
    return runs;
}

qsizetype caretOutsideHiddenLinkSyntax(QStringView text, qsizetype i, bool forward)
{
    if (i <= 0 || i >= text.size())
        return i;
    const std::optional<NoteTextRange> run = runAt(text, i);
    if (!run || run->location >= i)
        return i;
    return forward ? TextLines::end(*run) : run->location;
}

NoteTextRange adjustedSelection(QStringView text, qsizetype oldLocation, NoteTextRange proposed)
{
    if (proposed.location < 0 || TextLines::end(proposed) > text.size())
        return proposed;
    if (proposed.length > 0) {
        const qsizetype s = caretOutsideHiddenLinkSyntax(text, proposed.location, false);
        const qsizetype e = caretOutsideHiddenLinkSyntax(text, TextLines::end(proposed), true);
        return {s, e - s};
    }
    return {caretOutsideHiddenLinkSyntax(text, proposed.location, proposed.location >= oldLocation), 0};
}

std::optional<NoteTextRange> hiddenLinkDeletionRange(QStringView text, NoteTextRange d, qsizetype caret)
{
    if (d.length < 1 || TextLines::end(d) > text.size())
        return std::nullopt;
    const std::optional<NoteTextRange> run = runAt(text, d.location);
    if (!run || TextLines::end(*run) < TextLines::end(d))
        return std::nullopt;
    const NoteTextRange lines = TextLines::lineRange(text, d);
    for (const NoteLinkMarkup::Match &match : NoteLinkMarkup::matches(text, lines)) {
        if (!TextLines::intersects(match.range, d))
            continue;
        const bool backward = TextLines::end(d) == caret;
        const NoteTextRange title = match.titleRange;
        // The last (or first) title character, or the whole link when it is the only one.
        auto titleCharacter = [&](bool last) -> NoteTextRange {
            const NoteTextRange k = TextLines::composedCharacterRange(
                text, last ? TextLines::end(title) - 1 : title.location);
            return k.length == title.length ? match.range : k;
        };
        if (!TextLines::intersects(match.tail(), d)) {
            // On the opener: backspace deletes the character in front of the link, a
            // forward deletion the title's first character.
            if (!backward)
                return titleCharacter(false);
            const qsizetype s = match.range.location;
            if (s < 1)
                return NoteTextRange{s, 0};
            return TextLines::composedCharacterRange(text, s - 1);
        }
        if (backward)
            return titleCharacter(true);
        const qsizetype e = TextLines::end(match.range);
        if (e >= text.size())
            return NoteTextRange{e, 0};
        return TextLines::composedCharacterRange(text, e);
    }
    return std::nullopt;
}

} // namespace vossel::NoteBodyLinks
