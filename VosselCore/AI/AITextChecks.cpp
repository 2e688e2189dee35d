#include "VosselCore/AI/AITextChecks.h"

#include "VosselCore/Base/UnicodeText.h"

#include <cmath>

namespace vossel {

bool containsNonLowercaseHex(QStringView text)
{
    // Every UTF-16 unit outside ASCII encodes to bytes >= 0x80, so testing units is the same
    // as testing UTF-8 bytes.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f')))
            return true;
    }
    return false;
}

bool hasNoControlCharacters(QStringView text)
{
    for (char32_t c : text::scalars(text))
        if (text::isControlScalar(c))
            return false;
    return true;
}

bool hasNoControlCharactersExceptTabAndNewline(QStringView text)
{
    for (char32_t c : text::scalars(text))
        if (c != U'\t' && c != U'\n' && text::isControlScalar(c))
            return false;
    return true;
}

bool isLowercaseHexSignature(QStringView text)
{
    return text.size() == 64 && !containsNonLowercaseHex(text);
}

bool isBoundedRecordDate(double secondsSince1970)
{
    return std::isfinite(secondsSince1970) && secondsSince1970 >= -62167219200.0
        && secondsSince1970 <= 253433923200.0;
}

} // namespace vossel
