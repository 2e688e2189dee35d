#include "VosselCore/Base/Date.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using vossel::Date;

TEST(Date, ConvertsBetweenTheTwoEpochsExactly)
{
    const Date d = Date::fromSecondsSince2001(0);
    EXPECT_EQ(d.secondsSince1970, 978307200.0);
    EXPECT_EQ(d.iso8601(), "2001-01-01T00:00:00Z");
    EXPECT_EQ(Date::fromSecondsSince1970(978307200.5).secondsSince2001(), 0.5);
    // A value read back through the 2001 form compares equal to what was written.
    const Date now{1797533453.123456};
    EXPECT_EQ(Date::fromSecondsSince2001(now.secondsSince2001()), now);
}

TEST(Date, WritesISO8601InUTC)
{
    struct Case { double seconds; const char *plain; const char *fractional; };
    const Case cases[] = {
        {0, "1970-01-01T00:00:00Z", "1970-01-01T00:00:00.000Z"},
        {-1, "1969-12-31T23:59:59Z", "1969-12-31T23:59:59.000Z"},
        {951782400, "2000-02-29T00:00:00Z", "2000-02-29T00:00:00.000Z"},
        {1797533453.25, "2026-12-17T18:50:53Z", "2026-12-17T18:50:53.250Z"},
        {1797533453.9996, "2026-12-17T18:50:54Z", "2026-12-17T18:50:54.000Z"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Date{c.seconds}.iso8601(), QString::fromLatin1(c.plain)) << c.seconds;
        EXPECT_EQ(Date{c.seconds}.iso8601(true), QString::fromLatin1(c.fractional)) << c.seconds;
    }
    EXPECT_TRUE(Date{std::numeric_limits<double>::infinity()}.iso8601().isEmpty());
    // Beyond any calendar (and beyond 64-bit seconds) nothing is written.
    for (const double huge : {9.3e18, -9.3e18, 1e300, -1e300, Date::maximumCalendarSeconds + 1})
        EXPECT_TRUE(Date{huge}.iso8601(true).isEmpty()) << huge;
    EXPECT_FALSE(Date{Date::maximumCalendarSeconds}.iso8601().isEmpty());
    EXPECT_FALSE(Date{-Date::maximumCalendarSeconds}.iso8601().isEmpty());
}

TEST(Date, ParsesISO8601StrictlyWithOffsets)
{
    EXPECT_EQ(Date::parseISO8601(u"2001-01-01T00:00:00Z"), Date{978307200});
    EXPECT_EQ(Date::parseISO8601(u"2001-01-01T09:00:00+09:00"), Date{978307200});
    EXPECT_EQ(Date::parseISO8601(u"2000-12-31T19:00:00-0500"), Date{978307200});
    EXPECT_EQ(Date::parseISO8601(u"2001-01-01T00:00:00.5Z"), Date{978307200.5});
    for (const char16_t *bad : {u"", u"2001-01-01", u"2001-01-01T00:00:00", u"2001-13-01T00:00:00Z",
                                u"2001-02-29T00:00:00Z", u"2001-01-01T24:00:00Z", u"2001-01-01T00:00:00.Z",
                                u"2001-01-01 00:00:00Z", u"2001-01-01T00:00:00Z ", u"2001-01-01T00:00:00+9"})
        EXPECT_FALSE(Date::parseISO8601(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(Date, FinitenessAndOrder)
{
    EXPECT_TRUE(Date{1.0}.isFinite());
    EXPECT_FALSE(Date{std::nan("")}.isFinite());
    EXPECT_FALSE(Date{-std::numeric_limits<double>::infinity()}.isFinite());
    EXPECT_LT(Date{1}, Date{2});
    EXPECT_EQ(Date{5}.addingSeconds(2.5).secondsSince(Date{5}), 2.5);
}
