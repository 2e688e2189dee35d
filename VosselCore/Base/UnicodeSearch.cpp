#include "VosselCore/Base/UnicodeSearch.h"

#include "VosselCore/Base/UnicodeText.h"

#include <algorithm>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

namespace vossel::text {

namespace {
// One character's comparison key: accents stripped (outside Hangul), case and width folded.
QString characterKey(QStringView grapheme)
{
    QString decomposed = nfd(widthFolded(grapheme));
    QString kept;
    for (const char32_t c : scalars(decomposed)) {
        const bool hangulJamo = (c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
        if (!hangulJamo && u_charType(UChar32(c)) == U_NON_SPACING_MARK)
            continue;
        kept += QString::fromUcs4(&c, 1);
    }
    return foldCase(nfc(kept));
}
} // namespace

QString searchFolded(QStringView text)
{
    QString out;
    for (QStringView g : graphemes(text))
        out += characterKey(g);
    return out;
}

bool localizedStandardContains(QStringView text, QStringView part)
{
    if (part.isEmpty() || text.isEmpty())
        return false;
    std::vector<QString> haystack, needle;
    for (QStringView g : graphemes(text))
        haystack.push_back(characterKey(g));
    for (QStringView g : graphemes(part))
        needle.push_back(characterKey(g));
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

QString widthFolded(QStringView text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *nfkc = icu::Normalizer2::getNFKCInstance(status);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // The Halfwidth and Fullwidth Forms block, and the ideographic space.
        if (U_SUCCESS(status) && ((u >= 0xFF00 && u <= 0xFFEF) || u == 0x3000)) {
            icu::UnicodeString mapped;
            UErrorCode mapStatus = U_ZERO_ERROR;
            nfkc->normalize(icu::UnicodeString(UChar(u)), mapped, mapStatus);
            if (U_SUCCESS(mapStatus)) {
                out += fromICU(mapped);
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace vossel::text
