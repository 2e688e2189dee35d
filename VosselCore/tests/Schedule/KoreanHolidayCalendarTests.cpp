#include "VosselCore/Base/Calendar.h"
#include "VosselCore/Schedule/HolidayScheduleExpressions.h"
#include "VosselCore/Schedule/NoteHolidayAnchor.h"

#include <gtest/gtest.h>
#include <memory>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

using namespace vossel;

namespace {

// The solar date of a lunar month and day in a Gregorian year, from ICU's Korean lunisolar
// calendar: walk the year's days at noon in Seoul.
std::pair<int, int> lunarDay(int gregorianYear, int lunarMonth, int lunarDayOfMonth)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::TimeZone *seoul = icu::TimeZone::createTimeZone("Asia/Seoul");
    std::unique_ptr<icu::Calendar> dangi(icu::Calendar::createInstance(seoul, icu::Locale("ko_KR@calendar=dangi"), status));
    const Calendar gregorian = *Calendar::gregorian(QStringLiteral("Asia/Seoul"));
    Date day = *gregorian.date(gregorianYear, 1, 1, 12);
    for (int i = 0; i < 366 && U_SUCCESS(status); ++i, day = *gregorian.adding(Calendar::Unit::day, 1, day)) {
        dangi->setTime(day.secondsSince1970 * 1000.0, status);
        if (dangi->get(UCAL_MONTH, status) == lunarMonth - 1 && dangi->get(UCAL_DATE, status) == lunarDayOfMonth
            && dangi->get(UCAL_IS_LEAP_MONTH, status) == 0) {
            const auto c = *gregorian.components(day);
            return {int(c.month), int(c.day)};
        }
    }
    return {0, 0};
}

} // namespace

TEST(KoreanHolidayCalendar, TableAgreesWithTheKoreanLunisolarCalendar)
{
    for (std::int64_t year = KoreanHolidayCalendar::supportedYears.lowerBound;
         year <= KoreanHolidayCalendar::supportedYears.upperBound; ++year) {
        const auto seollal = KoreanHolidayCalendar::entry(KoreanHoliday::seollal, year);
        const auto chuseok = KoreanHolidayCalendar::entry(KoreanHoliday::chuseok, year);
        ASSERT_TRUE(seollal && chuseok) << year;
        EXPECT_EQ(std::make_pair(int(seollal->month), int(seollal->day)), lunarDay(int(year), 1, 1)) << year;
        EXPECT_EQ(std::make_pair(int(chuseok->month), int(chuseok->day)), lunarDay(int(year), 8, 15)) << year;
        EXPECT_EQ(chuseok->providerVersion, QStringLiteral("kr-almanac-%1-v1").arg(year));
    }
    EXPECT_FALSE(KoreanHolidayCalendar::entry(KoreanHoliday::chuseok, 2023));
    EXPECT_FALSE(KoreanHolidayCalendar::entry(KoreanHoliday::seollal, 2028));
}

TEST(NoteHolidayAnchor, DateIsTheHolidaysFirstInstantInTheAnchorsOwnZone)
{
    const auto anchor = KoreanHolidayCalendar::anchor(KoreanHoliday::chuseok, QStringLiteral("current"), 2025,
                                                      QStringLiteral("Asia/Seoul"));
    ASSERT_TRUE(anchor);
    ASSERT_TRUE(anchor->date());
    EXPECT_EQ(anchor->date()->iso8601(), "2025-10-05T15:00:00Z");
    EXPECT_EQ(anchor->calendar()->timeZoneIdentifier(), u"Asia/Seoul");
    const auto resolved = HolidayScheduleExpressions::resolve(*anchor);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->date, *anchor->date());

    NoteHolidayAnchor unknownZone = *anchor;
    unknownZone.timeZoneIdentifier = QStringLiteral("Mars/Olympus");
    EXPECT_FALSE(unknownZone.isValid());
    EXPECT_FALSE(unknownZone.calendar());
    EXPECT_FALSE(unknownZone.date());
    EXPECT_FALSE(HolidayScheduleExpressions::resolve(unknownZone));

    // A zone is enough for a calendar; validity is not needed.
    NoteHolidayAnchor stale = *anchor;
    stale.resolvedYear = 2026;
    EXPECT_FALSE(stale.isValid());
    EXPECT_TRUE(stale.calendar());
    EXPECT_FALSE(stale.date());

    NoteHolidayAnchor longZone = *anchor;
    longZone.timeZoneIdentifier = QString(101, u'A');
    EXPECT_FALSE(longZone.calendar());
}
