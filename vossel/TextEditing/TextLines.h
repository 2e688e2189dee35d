#pragma once

#include "VosselCore/Note/NoteBodyContent.h"

#include <QStringView>

namespace vossel::TextLines {

// Line terminators as the text system counts them: LF, CR (CR LF is one), NEL, LS, PS.
constexpr bool isLineTerminator(char16_t unit)
{
    return unit == u'\n' || unit == u'\r' || unit == 0x0085 || unit == 0x2028 || unit == 0x2029;
}

// The line holding `location`, its terminator included. At the end of a text that ends
// in a terminator this is the empty line (length, 0).
NoteTextRange lineRange(QStringView text, qsizetype location);
// The lines from the one holding the range's start to the one holding its last unit.
NoteTextRange lineRange(QStringView text, NoteTextRange range);
// The line's range without its terminator.
NoteTextRange contentsRange(QStringView text, NoteTextRange line);
// The user-perceived character (grapheme cluster) holding `index`.
NoteTextRange composedCharacterRange(QStringView text, qsizetype index);

constexpr qsizetype end(NoteTextRange range) { return range.location + range.length; }
constexpr bool intersects(NoteTextRange a, NoteTextRange b)
{
    return a.location < end(b) && b.location < end(a);
}

} // namespace vossel::TextLines
