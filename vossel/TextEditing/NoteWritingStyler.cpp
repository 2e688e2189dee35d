#include "vossel/TextEditing/NoteWritingStyler.h"

#include "VosselCore/Note/NoteChecklist.h"

#include <algorithm>

namespace vossel {

namespace {
bool isSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

qsizetype backslashesBefore(QStringView p, qsizetype i)
{
    qsizetype count = 0;
    while (i - count - 1 >= 0 && p[i - count - 1] == u'\\')
        ++count;
    return count;
}
} // namespace

qsizetype NoteWritingStyler::checkboxPrefixLength(QStringView p)
{
    if (p.isEmpty() || !NoteChecklist::isBox(p[0].unicode()))
        return 0;
    qsizetype length = 1;
    while (length < p.size() && p[length] == u' ')
        ++length;
    return length;
}

NoteWritingStyler::Paragraph NoteWritingStyler::styleParagraph(QStringView p)
{
    Paragraph out;
    if (p.size() > maximumParagraphLength)
        return out;
    scannedUTF16Count += p.size();
    if (std::none_of(p.begin(), p.end(), [](QChar c) { return isMarker(c.unicode()); }))
        return out;
    qsizetype n = p.size();
    while (n >= 1 && !isSurrogate(p[n - 1].unicode()) && NoteChecklist::isLineBreakUnit(p[n - 1].unicode()))
        --n;
    if (n == 0)
        return out;
    const qsizetype c = checkboxPrefixLength(p.left(n));

    int level = 0;
    while (level < 3 && c + level < n && p[c + level] == u'#')
        ++level;
    if (level >= 1 && c + level < n && p[c + level] == u' ') {
        out.line = LineKind::heading;
        out.headingLevel = level;
        out.lineSpan = {c, n - c};
        out.hidden.push_back({c, level + 1});
    } else if (c + 1 < n && p[c] == u'>' && p[c + 1] == u' ') {
        out.line = LineKind::quote;
        out.lineSpan = {c, n - c};
        out.hidden.push_back({c, 2});
    }

    qsizetype i = c;
    while (i < n) {
        if (backslashesBefore(p, i) % 2 == 1) {
            ++i;
            continue;
        }
        QStringView marker;
        SpanKind kind{};
        if (p[i] == u'*' && i + 1 < n && p[i + 1] == u'*') {
            marker = u"**";
            kind = SpanKind::bold;
        } else if (p[i] == u'_') {
            marker = u"_";
            kind = SpanKind::italic;
        } else if (p[i] == u'`') {
            marker = u"`";
            kind = SpanKind::code;
        } else {
            ++i;
            continue;
        }
        const qsizetype m = marker.size();
        const qsizetype s = i + m;
        qsizetype e = -1;
        for (qsizetype from = s; from < n;) {
            const qsizetype found = p.left(n).indexOf(marker, from);
            if (found < 0)
                break;
            if (backslashesBefore(p, found) % 2 == 1) {
                from = found + 1;
                continue;
            }
            e = found;
            break;
        }
        if (e < 0) {
            i = s;
            continue;
        }
        if (e > s) {
            out.spans.push_back({kind, {s, e - s}, {i, e + m - i}});
            out.hidden.push_back({i, m});
            out.hidden.push_back({e, m});
        }
        i = e + m;
    }

    out.scanned = true;
    hasStyledText = true;
    if (out.isStyled())
        ++updatedParagraphCount;
    return out;
}

} // namespace vossel
