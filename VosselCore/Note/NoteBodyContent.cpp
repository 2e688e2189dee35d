#include "VosselCore/Note/NoteBodyContent.h"

#include "VosselCore/Base/UnicodeText.h"

namespace vossel::NoteBodyContent {

namespace {

bool isBlankOrBreak(char32_t c)
{
    return text::isWhiteSpaceScalar(c) || text::isLineBreakScalar(c);
}

} // namespace

bool hasText(QStringView body)
{
    for (const char32_t c : text::scalars(body)) {
        if (isBlankOrBreak(c) || text::isControlScalar(c))
            continue;
        if (c == U'\u2610' || c == U'\u2611' || c == U'\uFFFC')
            continue;
        return true;
    }
    return false;
}

std::optional<NoteTextRange> trailingBlankLinesRange(QStringView body)
{
    // Every character of both sets lies in the Basic Multilingual Plane, so a code unit
    // test is exact (a surrogate is never blank).
    const qsizetype length = body.size();
    qsizetype end = length;
    while (end > 0 && isBlankOrBreak(body[end - 1].unicode()))
        --end;
    for (qsizetype i = end; i < length; ++i) {
        if (text::isLineBreakScalar(body[i].unicode()))
            return NoteTextRange{i, length - i};
    }
    return std::nullopt;
}

} // namespace vossel::NoteBodyContent
