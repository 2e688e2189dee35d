#include "VosselCore/Base/UnicodeText.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {
QString u(const char16_t *s) { return QString::fromUtf16(s); }
}

TEST(UnicodeText, CountsGraphemeClusters)
{
    struct Case { QString text; qsizetype graphemes; qsizetype utf16; qsizetype utf8; qsizetype codePoints; };
    const Case cases[] = {
        {u(u""), 0, 0, 0, 0},
        {u(u"abc"), 3, 3, 3, 3},
        {u(u"e\u0301"), 1, 2, 3, 2},                                        // combining acute
        {u(u"\U0001F468\u200D\U0001F469\u200D\U0001F467"), 1, 8, 18, 5},     // family ZWJ sequence
        {u(u"\U0001F1F0\U0001F1F7"), 1, 4, 8, 2},                            // flag
        {u(u"\u1100\u1161\u11A8"), 1, 3, 9, 3},                              // conjoining jamo: one syllable
        {u(u"\uAC01"), 1, 1, 3, 1},                                          // precomposed syllable
        {u(u"\r\n"), 1, 2, 2, 2},                                            // CR LF is one character
        {u(u"\n\r"), 2, 2, 2, 2},
        {u(u"\U0001F44D\U0001F3FD"), 1, 4, 8, 2},                            // skin tone modifier
    };
    for (const auto &c : cases) {
        EXPECT_EQ(text::graphemeCount(c.text), c.graphemes) << c.text.toStdString();
        EXPECT_EQ(c.text.size(), c.utf16);
        EXPECT_EQ(text::utf8Length(c.text), c.utf8) << c.text.toStdString();
        EXPECT_EQ(text::utf8Length(c.text), c.text.toUtf8().size());
        EXPECT_EQ(text::codePointCount(c.text), c.codePoints) << c.text.toStdString();
    }
}

TEST(UnicodeText, PrefixAndBoundariesFollowCharacters)
{
    const QString s = u(u"a\U0001F468\u200D\U0001F469b");
    EXPECT_EQ(text::prefixGraphemes(s, 2), u(u"a\U0001F468\u200D\U0001F469"));
    EXPECT_EQ(text::prefixGraphemes(s, 10), s);
    EXPECT_TRUE(text::isGraphemeBoundary(s, 1));
    EXPECT_FALSE(text::isGraphemeBoundary(s, 2)); // inside the surrogate pair
    EXPECT_FALSE(text::isGraphemeBoundary(s, 4)); // before the ZWJ
    EXPECT_EQ(text::graphemes(s).size(), 3u);
}

TEST(UnicodeText, LineBreaksAndWhiteSpaceClasses)
{
    for (char32_t c : {U'\n', U'\v', U'\f', U'\r', U'\u0085', U'\u2028', U'\u2029'})
        EXPECT_TRUE(text::isLineBreakScalar(c)) << unsigned(c);
    for (char32_t c : {U'\t', U' ', U'\u00A0', U'\u200B'})
        EXPECT_FALSE(text::isLineBreakScalar(c)) << unsigned(c);
    EXPECT_TRUE(text::isLineBreakCharacter(u(u"\r\n")));
    EXPECT_TRUE(text::isLineBreakCharacter(u(u"\n\u0301")));

    // Zs plus the line breaks and tab; not the zero-width space (Cf), not U+180E (Cf now).
    for (char32_t c : {U'\t', U' ', U'\u00A0', U'\u3000', U'\u2028', U'\u0085', U'\u202F'})
        EXPECT_TRUE(text::isWhiteSpaceScalar(c)) << unsigned(c);
    for (char32_t c : {U'\u200B', U'\u180E', U'a', U'\uFEFF'})
        EXPECT_FALSE(text::isWhiteSpaceScalar(c)) << unsigned(c);
    EXPECT_TRUE(text::hasWhiteSpaceProperty(U'\u0085'));
    EXPECT_FALSE(text::hasWhiteSpaceProperty(U'\u200B'));
    EXPECT_TRUE(text::isControlScalar(U'\u200B'));  // Cf
    EXPECT_TRUE(text::isControlScalar(U'\u0007'));  // Cc
    EXPECT_FALSE(text::isControlScalar(U'a'));

    EXPECT_EQ(text::trimmed(u(u"\u3000\t a b \u2028\r\n")), u(u"a b"));
    EXPECT_EQ(text::trimmed(u(u"\u200Bx\u200B")), u(u"\u200Bx\u200B"));
    EXPECT_EQ(text::trimmed(u(u" \n ")), QString());
}

TEST(UnicodeText, NormalisationAndCanonicalComparison)
{
    EXPECT_EQ(text::nfc(u(u"e\u0301")), u(u"\u00E9"));
    EXPECT_EQ(text::nfd(u(u"\u00E9")), u(u"e\u0301"));
    EXPECT_EQ(text::nfc(u(u"\u1100\u1161")), u(u"\uAC00"));
    EXPECT_TRUE(text::canonicallyEqual(u(u"\u00E9"), u(u"e\u0301")));
    EXPECT_FALSE(text::canonicallyEqual(u(u"e"), u(u"e\u0301")));
    EXPECT_TRUE(text::isNFC(u(u"\uAC00")));
    EXPECT_FALSE(text::isNFC(u(u"\u1100\u1161")));

    // Prefixes are whole characters: "e" is not a prefix of "é" written decomposed.
    EXPECT_FALSE(text::hasPrefix(u(u"e\u0301t\u00E9"), u(u"e")));
    EXPECT_TRUE(text::hasPrefix(u(u"e\u0301t\u00E9"), u(u"\u00E9")));
    EXPECT_TRUE(text::hasSuffix(u(u"caf\u00E9"), u(u"e\u0301")));
    EXPECT_FALSE(text::hasSuffix(u(u"cafe\u0301"), u(u"e")));
}

TEST(UnicodeText, CaseFoldingAndOrder)
{
    EXPECT_EQ(text::foldCase(u(u"Stra\u00DFe")), u(u"strasse"));
    EXPECT_EQ(text::foldCase(u(u"\u0130")), u(u"i\u0307")); // no Turkish tailoring
    EXPECT_EQ(text::lowercased(u(u"ABC\u00C9")), u(u"abc\u00E9"));
    EXPECT_EQ(text::uppercased(u(u"stra\u00DFe")), u(u"STRASSE"));
    // U+FF5E sorts after U+1F600 in UTF-16 order, before it in code-point order.
    EXPECT_LT(text::compareCodePointOrder(u(u"\uFF5E"), u(u"\U0001F600")), 0);
    EXPECT_GT(QString(u(u"\uFF5E")).compare(u(u"\U0001F600")), 0);
    EXPECT_LT(text::localizedStandardCompare(u(u"file2"), u(u"file10")), 0);
    EXPECT_EQ(text::localizedStandardCompare(u(u"Tag"), u(u"tag")), 0);
    EXPECT_LT(text::localizedStandardCompare(u(u"apple"), u(u"Banana")), 0);
}
