#include "vossel/TextEditing/BodySearch.h"

#include "VosselCore/Base/UnicodeText.h"

#include <unicode/uchar.h>

namespace vossel::BodySearch {

namespace {

// One character's key: accents dropped (Hangul jamo kept, so "가" never equals "각"),
// then case folded.
QString characterKey(QStringView grapheme)
{
    // Plain ASCII letters and digits are by far the most common; skip the normalizer.
    if (grapheme.size() == 1 && grapheme[0].unicode() < 0x80)
        return QString(QChar(grapheme[0].toLower()));
    const QString decomposed = text::nfd(grapheme);
    QString kept;
    for (const char32_t c : text::scalars(decomposed)) {
        const bool hangulJamo = (c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
        if (!hangulJamo && u_charType(UChar32(c)) == U_NON_SPACING_MARK)
            continue;
        kept += QString::fromUcs4(&c, 1);
    }
    if (kept.isEmpty()) // a lone combining mark is its own key
        kept = decomposed;
    return text::foldCase(text::nfc(kept));
}

struct Keyed
{
    std::vector<QString> keys;
    std::vector<qsizetype> offsets; // one more than keys: the end
};

Keyed keyed(QStringView text)
{
    Keyed out;
    qsizetype at = 0;
    for (QStringView g : text::graphemes(text)) {
        out.offsets.push_back(at);
        out.keys.push_back(characterKey(g));
        at += g.size();
    }
    out.offsets.push_back(at);
    return out;
}

} // namespace

std::vector<Match> matches(QStringView text, QStringView term, qsizetype limit)
{
    std::vector<Match> found;
    if (term.isEmpty() || text.isEmpty() || limit == 0)
        return found;
    const Keyed hay = keyed(text);
    const Keyed needle = keyed(term);
    const size_t n = needle.keys.size();
    if (n == 0 || n > hay.keys.size())
        return found;
    size_t i = 0;
    while (i + n <= hay.keys.size()) {
        size_t k = 0;
        while (k < n && hay.keys[i + k] == needle.keys[k])
            ++k;
        if (k == n) {
            found.push_back({hay.offsets[i], hay.offsets[i + n] - hay.offsets[i]});
            if (limit > 0 && qsizetype(found.size()) >= limit)
                break;
            i += n;
        } else {
            ++i;
        }
    }
    return found;
}

qsizetype count(QStringView text, QStringView term)
{
    return qsizetype(matches(text, term).size());
}

} // namespace vossel::BodySearch
