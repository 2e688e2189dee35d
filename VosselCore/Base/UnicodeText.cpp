#include "VosselCore/Base/UnicodeText.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace vossel::text {

icu::UnicodeString alias(QStringView text)
{
    // Read-only aliasing constructor: no copy, no terminating NUL required.
    return icu::UnicodeString(false, reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString fromICU(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

namespace {

// Character break iterators are costly to create; one clone per thread.
icu::BreakIterator &characterIterator()
{
    thread_local std::unique_ptr<icu::BreakIterator> it = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !made)
            qFatal("ICU character break iterator unavailable: %s", u_errorName(status));
        return made;
    }();
    return *it;
}

const icu::Normalizer2 &nfcNormalizer()
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *n = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || !n)
        qFatal("ICU NFC normalizer unavailable: %s", u_errorName(status));
    return *n;
}

const icu::Normalizer2 &nfdNormalizer()
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *n = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status) || !n)
        qFatal("ICU NFD normalizer unavailable: %s", u_errorName(status));
    return *n;
}

bool isASCII(QStringView t)
{
    for (QChar c : t)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

std::vector<qsizetype> graphemeBoundaries(QStringView t)
{
    std::vector<qsizetype> out;
    out.push_back(0);
    if (t.isEmpty())
        return out;
    icu::BreakIterator &it = characterIterator();
    icu::UnicodeString s = alias(t);
    it.setText(s);
    for (int32_t p = it.next(); p != icu::BreakIterator::DONE; p = it.next())
        out.push_back(p);
    return out;
}

qsizetype graphemeCount(QStringView t)
{
    return qsizetype(graphemeBoundaries(t).size()) - 1;
}

std::vector<QStringView> graphemes(QStringView t)
{
    const auto b = graphemeBoundaries(t);
    std::vector<QStringView> out;
    out.reserve(b.size());
    for (size_t i = 1; i < b.size(); ++i)
        out.push_back(t.mid(b[i - 1], b[i] - b[i - 1]));
    return out;
}

QString prefixGraphemes(QStringView t, qsizetype count)
{
    const auto b = graphemeBoundaries(t);
    if (count < 0)
        count = 0;
    if (size_t(count) + 1 >= b.size())
        return t.toString();
    return t.left(b[size_t(count)]).toString();
}

bool isGraphemeBoundary(QStringView t, qsizetype offset)
{
    if (offset <= 0 || offset >= t.size())
        return offset == 0 || offset == t.size();
    const auto b = graphemeBoundaries(t);
    return std::binary_search(b.begin(), b.end(), offset);
}

bool isWellFormedUTF16(QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0xD800 || c > 0xDFFF)
            continue;
        if (c > 0xDBFF || i + 1 >= size)
            return false;
        const char16_t next = text[i + 1].unicode();
        if (next < 0xDC00 || next > 0xDFFF)
            return false;
        ++i;
    }
    return true;
}

qsizetype utf8Length(QStringView t)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < 0x80)
            n += 1;
        else if (c < 0x800)
            n += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode())) {
            n += 4;
            ++i;
        } else
            n += 3; // includes a lone surrogate, which becomes U+FFFD (3 bytes)
    }
    return n;
}

std::vector<char32_t> scalars(QStringView t)
{
    std::vector<char32_t> out;
    out.reserve(size_t(t.size()));
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode())) {
            out.push_back(QChar::surrogateToUcs4(c, t[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            out.push_back(0xFFFD);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

qsizetype codePointCount(QStringView t)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (QChar::isHighSurrogate(t[i].unicode()) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode()))
            ++i;
        ++n;
    }
    return n;
}

bool isLineBreakScalar(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isLineBreakCharacter(QStringView g)
{
    if (g.isEmpty())
        return false;
    return isLineBreakScalar(scalars(g.left(QChar::isHighSurrogate(g[0].unicode()) ? 2 : 1)).front());
}

bool isWhiteSpaceScalar(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029
        || u_charType(UChar32(c)) == U_SPACE_SEPARATOR;
}

bool hasWhiteSpaceProperty(char32_t c)
{
    return u_hasBinaryProperty(UChar32(c), UCHAR_WHITE_SPACE);
}

bool isControlScalar(char32_t c)
{
    const int8_t type = u_charType(UChar32(c));
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
}

int generalCategory(char32_t c)
{
    return u_charType(UChar32(c));
}

namespace {

template<typename Pred>
QString trimmedBy(QStringView t, Pred isSpace)
{
    qsizetype start = 0, end = t.size();
    auto scalarAt = [&](qsizetype i, qsizetype &len) -> char32_t {
        const char16_t c = t[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode())) {
            len = 2;
            return QChar::surrogateToUcs4(c, t[i + 1].unicode());
        }
        len = 1;
        return c;
    };
    while (start < end) {
        qsizetype len;
        if (!isSpace(scalarAt(start, len)))
            break;
        start += len;
    }
    while (end > start) {
        qsizetype i = end - 1;
        if (QChar::isLowSurrogate(t[i].unicode()) && i > start && QChar::isHighSurrogate(t[i - 1].unicode()))
            --i;
        qsizetype len;
        if (!isSpace(scalarAt(i, len)))
            break;
        end = i;
    }
    return t.mid(start, end - start).toString();
}

} // namespace

QString trimmed(QStringView t)
{
    return trimmedBy(t, isWhiteSpaceScalar);
}

QString trimmedWhiteSpaceProperty(QStringView t)
{
    return trimmedBy(t, hasWhiteSpaceProperty);
}

QString nfc(QStringView t)
{
    if (isASCII(t))
        return t.toString();
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out = nfcNormalizer().normalize(alias(t), status);
    return U_FAILURE(status) ? t.toString() : fromICU(out);
}

QString nfd(QStringView t)
{
    if (isASCII(t))
        return t.toString();
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out = nfdNormalizer().normalize(alias(t), status);
    return U_FAILURE(status) ? t.toString() : fromICU(out);
}

bool isNFC(QStringView t)
{
    if (isASCII(t))
        return true;
    UErrorCode status = U_ZERO_ERROR;
    const bool result = nfcNormalizer().isNormalized(alias(t), status);
    return U_SUCCESS(status) && result;
}

bool canonicallyEqual(QStringView a, QStringView b)
{
    if (a == b)
        return true;
    return nfd(a) == nfd(b);
}

bool hasPrefix(QStringView t, QStringView prefix)
{
    if (prefix.isEmpty())
        return true;
    // Compare whole characters: the prefix must end on a character boundary of the text.
    const auto tg = graphemes(t);
    const auto pg = graphemes(prefix);
    if (pg.size() > tg.size())
        return false;
    for (size_t i = 0; i < pg.size(); ++i)
        if (!canonicallyEqual(tg[i], pg[i]))
            return false;
    return true;
}

bool hasSuffix(QStringView t, QStringView suffix)
{
    if (suffix.isEmpty())
        return true;
    const auto tg = graphemes(t);
    const auto sg = graphemes(suffix);
    if (sg.size() > tg.size())
        return false;
    const size_t offset = tg.size() - sg.size();
    for (size_t i = 0; i < sg.size(); ++i)
        if (!canonicallyEqual(tg[offset + i], sg[i]))
            return false;
    return true;
}

QString foldCase(QStringView t)
{
    icu::UnicodeString s(reinterpret_cast<const UChar *>(t.utf16()), int32_t(t.size()));
    s.foldCase(U_FOLD_CASE_DEFAULT);
    return fromICU(s);
}

QString lowercased(QStringView t)
{
    icu::UnicodeString s(reinterpret_cast<const UChar *>(t.utf16()), int32_t(t.size()));
    s.toLower(icu::Locale::getRoot());
    return fromICU(s);
}

QString uppercased(QStringView t)
{
    icu::UnicodeString s(reinterpret_cast<const UChar *>(t.utf16()), int32_t(t.size()));
    s.toUpper(icu::Locale::getRoot());
    return fromICU(s);
}

int compareCodePointOrder(QStringView a, QStringView b)
{
    const int r = alias(a).compareCodePointOrder(alias(b));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

namespace {

std::unique_ptr<icu::Collator> makeCollator(icu::Collator::ECollationStrength strength, bool numeric)
{
    UErrorCode status = U_ZERO_ERROR;
    // A "C"/POSIX process locale reaches ICU as en_US_POSIX, whose collation is plain code
    // order; the root collation is what a person expects there.
    icu::Locale locale = icu::Locale::getDefault();
    if (std::strcmp(locale.getName(), "en_US_POSIX") == 0)
        locale = icu::Locale::getRoot();
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !c)
        return nullptr;
    c->setStrength(strength);
    if (numeric)
        c->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    return c;
}

int collate(icu::Collator *c, QStringView a, QStringView b)
{
    if (!c)
        return compareCodePointOrder(a, b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = c->compare(alias(a), alias(b), status);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

} // namespace

int localizedStandardCompare(QStringView a, QStringView b)
{
    // Case and width differences are tertiary: the standard comparison ignores them, and
    // callers that need a total order break the tie themselves.
    thread_local auto c = makeCollator(icu::Collator::SECONDARY, true);
    return collate(c.get(), a, b);
}

int localizedCaseInsensitiveCompare(QStringView a, QStringView b)
{
    thread_local auto c = makeCollator(icu::Collator::SECONDARY, false);
    return collate(c.get(), a, b);
}

} // namespace vossel::text
