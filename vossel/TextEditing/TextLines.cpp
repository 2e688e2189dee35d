#include "vossel/TextEditing/TextLines.h"

#include "VosselCore/Base/UnicodeText.h"

#include <algorithm>

namespace vossel::TextLines {

NoteTextRange lineRange(QStringView text, qsizetype location)
{
    const qsizetype n = text.size();
    location = std::clamp<qsizetype>(location, 0, n);
    qsizetype start = location;
    // A CR directly before an LF at `location` belongs to the same terminator.
    if (start > 0 && start < n && text[start] == u'\n' && text[start - 1] == u'\r')
        --start;
    while (start > 0 && !isLineTerminator(text[start - 1].unicode()))
        --start;
    qsizetype stop = location;
    while (stop < n && !isLineTerminator(text[stop].unicode()))
        ++stop;
    if (stop < n) {
        if (text[stop] == u'\r' && stop + 1 < n && text[stop + 1] == u'\n')
            stop += 2;
        else
            stop += 1;
    }
    return {start, stop - start};
}

NoteTextRange lineRange(QStringView text, NoteTextRange range)
{
    const NoteTextRange first = lineRange(text, range.location);
    if (range.length <= 0)
        return first;
    const NoteTextRange last = lineRange(text, range.location + range.length - 1);
    return {first.location, std::max(end(first), end(last)) - first.location};
}

NoteTextRange contentsRange(QStringView text, NoteTextRange line)
{
    qsizetype stop = end(line);
    while (stop > line.location && isLineTerminator(text[stop - 1].unicode()))
        --stop;
    return {line.location, stop - line.location};
}

NoteTextRange composedCharacterRange(QStringView text, qsizetype index)
{
    if (index < 0 || index >= text.size())
        return {index, 0};
    // Characters never cross a line, so only the line is segmented.
    const NoteTextRange line = lineRange(text, index);
    const std::vector<qsizetype> bounds = text::graphemeBoundaries(text.mid(line.location, line.length));
    auto after = std::upper_bound(bounds.begin(), bounds.end(), index - line.location);
    const qsizetype start = line.location + *(after - 1);
    const qsizetype stop = after == bounds.end() ? end(line) : line.location + *after;
    return {start, stop - start};
}

} // namespace vossel::TextLines
