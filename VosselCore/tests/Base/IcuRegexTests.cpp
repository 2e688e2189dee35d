#include "VosselCore/Base/IcuRegex.h"

#include <gtest/gtest.h>

using vossel::IcuRegex;

TEST(IcuRegex, ReportsUTF16RangesAndGroups)
{
    const QString text = QString::fromUtf16(u"\U0001F600 ab12 cd34");
    const auto re = IcuRegex::constant(QStringLiteral("([a-z]+)(\\d+)"));
    const auto ms = re.matches(text);
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_EQ(ms[0].range().location, 3); // the emoji takes two UTF-16 units
    EXPECT_EQ(ms[0].range().length, 4);
    EXPECT_EQ(ms[0].captured(text, 1), "ab");
    EXPECT_EQ(ms[1].captured(text, 2), "34");

    const auto optional = IcuRegex::constant(QStringLiteral("a(x)?b"));
    const auto m = optional.firstMatch(u"ab");
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->groups[1].found());
}

TEST(IcuRegex, RegionsOptionsAndReplacement)
{
    const auto re = IcuRegex::constant(QStringLiteral("b"), IcuRegex::caseInsensitive);
    EXPECT_EQ(re.matches(u"bBb", 1, 1).size(), 1u);
    EXPECT_EQ(re.matches(u"bBb", 5).size(), 0u);
    EXPECT_TRUE(IcuRegex::constant(QStringLiteral("^b$"), IcuRegex::anchorsMatchLines).contains(u"a\nb\nc"));
    EXPECT_TRUE(IcuRegex::constant(QStringLiteral("\\d+")).matchesWhole(u"123"));
    EXPECT_FALSE(IcuRegex::constant(QStringLiteral("\\d+")).matchesWhole(u"123a"));
    EXPECT_EQ(IcuRegex::constant(QStringLiteral("(\\w)-")).replacingMatches(u"a-b-c", QStringLiteral("$1+")), "a+b+c");
    EXPECT_FALSE(IcuRegex::compile(QStringLiteral("(unclosed")).has_value());
    // Copies are independent and usable.
    IcuRegex copy = re;
    EXPECT_TRUE(copy.contains(u"B"));
}
