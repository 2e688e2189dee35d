#include "VosselCore/Base/Calendar.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vossel;

namespace {

Calendar zone(const char *id)
{
    const auto calendar = Calendar::gregorian(QString::fromUtf8(id));
    EXPECT_TRUE(calendar.has_value()) << id;
    return calendar.value_or(Calendar::current());
}

} // namespace

TEST(Calendar, KnowsOnlyRealTimeZones)
{
    EXPECT_TRUE(Calendar::isKnownTimeZone(QStringLiteral("Asia/Seoul")));
    EXPECT_TRUE(Calendar::isKnownTimeZone(QStringLiteral("UTC")));
    for (const char *id : {"", "Mars/Olympus", "Etc/Unknown", "asia/seoul "})
        EXPECT_FALSE(Calendar::gregorian(QString::fromUtf8(id)).has_value()) << id;
    EXPECT_EQ(zone("Asia/Seoul").timeZoneIdentifier(), u"Asia/Seoul");
}

TEST(Calendar, ReadsAndFormsLocalComponentsInItsOwnZone)
{
    const Calendar seoul = zone("Asia/Seoul");
    // 2025-10-06 00:00 in Seoul is 2025-10-05 15:00 UTC.
    const auto midnight = seoul.date(2025, 10, 6);
    ASSERT_TRUE(midnight);
    EXPECT_EQ(midnight->iso8601(), "2025-10-05T15:00:00Z");
    const auto c = seoul.components(Date::fromSecondsSince1970(midnight->secondsSince1970 + 3600 * 9 + 60 * 5 + 7));
    ASSERT_TRUE(c);
    EXPECT_EQ(*c, (Calendar::Components{2025, 10, 6, 9, 5, 7, 2}));
    // A Wednesday.
    EXPECT_EQ(seoul.components(*seoul.date(2026, 3, 4, 9))->weekday, 4);
    EXPECT_EQ(seoul.startOfDay(*seoul.date(2026, 3, 4, 23, 59, 59)), seoul.date(2026, 3, 4));
}

TEST(Calendar, AddsCalendarUnitsWithoutWrapping)
{
    const Calendar seoul = zone("Asia/Seoul");
    struct Case { Calendar::Unit unit; std::int64_t amount; int y, m, d; int ey, em, ed; };
    const Case cases[] = {
        {Calendar::Unit::day, 1, 2026, 12, 31, 2027, 1, 1},
        {Calendar::Unit::day, -1, 2026, 3, 1, 2026, 2, 28},
        {Calendar::Unit::month, 1, 2026, 1, 31, 2026, 2, 28},
        {Calendar::Unit::month, 6, 2026, 3, 4, 2026, 9, 4},
        {Calendar::Unit::year, 1, 2024, 2, 29, 2025, 2, 28},
    };
    for (const Case &c : cases) {
        const auto result = seoul.adding(c.unit, c.amount, *seoul.date(c.y, c.m, c.d));
        EXPECT_EQ(result, seoul.date(c.ey, c.em, c.ed)) << c.y << '-' << c.m << '-' << c.d;
    }
    // A day across a daylight-saving change keeps the wall time, not 86400 seconds.
    const Calendar newYork = zone("America/New_York");
    const auto before = newYork.date(2026, 3, 7, 12);
    EXPECT_EQ(newYork.adding(Calendar::Unit::day, 1, *before)->secondsSince(*before), 23 * 3600);
}

TEST(Calendar, RefusesInstantsItCannotRepresent)
{
    const Calendar utc = zone("UTC");
    for (double s : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
        EXPECT_FALSE(utc.components(Date{s}));
        EXPECT_FALSE(utc.startOfDay(Date{s}));
        EXPECT_FALSE(utc.adding(Calendar::Unit::day, 1, Date{s}));
    }
    EXPECT_FALSE(utc.date(100'000'000, 1, 1));
    EXPECT_FALSE(utc.adding(Calendar::Unit::year, 100'000'000, Date{0}));
}
