#include "VosselCore/Base/Calendar.h"
#include "VosselCore/Schedule/HolidayScheduleExpressions.h"
#include "VosselCore/Schedule/ScheduleExpressions.h"

#include "VosselCore/tests/Schedule/ScheduleTestSupport.h"

#include <gtest/gtest.h>

using namespace vossel;
using ScheduleExpressions::TextRange;

namespace {

const Calendar &seoul()
{
    static const Calendar calendar = *Calendar::gregorian(QStringLiteral("Asia/Seoul"));
    return calendar;
}

QString localDay(const std::optional<Date> &d)
{
    if (!d)
        return QStringLiteral("none");
    const auto c = *seoul().components(*d);
    EXPECT_EQ(c.hour * 60 + c.minute, 0) << "a day starts at midnight";
    return QString::asprintf("%04lld-%02lld-%02lld", (long long)c.year, (long long)c.month, (long long)c.day);
}

// "key@location+length=YYYY-MM-DD" per day.
std::vector<QString> describeDays(const QString &sentence, Date reference)
{
    std::vector<QString> out;
    for (const auto &d : ScheduleExpressions::days(sentence, reference, seoul(), {}))
        out.push_back(d.key + u'@' + QString::number(d.range.location) + u'+' + QString::number(d.range.length) + u'='
                      + localDay(d.date));
    return out;
}

} // namespace

TEST(ScheduleExpressions, FindsDaysOfEveryKind)
{
    const Date wednesday = *seoul().date(2026, 3, 4, 9);
    const Date sunday = *seoul().date(2026, 3, 8, 9);
    const Date saturday = *seoul().date(2026, 3, 7, 9);
    const Date friday = *seoul().date(2026, 3, 6, 9);
    struct Case { const char *text; Date at; std::vector<const char *> days; };
    const Case cases[] = {
        {"2025.3.5 회의", wednesday, {"date:2025-3-5@0+8=2025-03-05"}},
        {"2025-3-5-1", wednesday, {}},
        {"2025-13-40 점검", wednesday, {"date:2025-13-40@0+10=none"}},
        {"3월 5일", wednesday, {"date:current-3-5@0+5=2026-03-05"}},
        {"1월 2일", wednesday, {"date:current-1-2@0+5=2026-01-02"}},
        {"2027년 1월 2일", wednesday, {"date:2027-1-2@0+11=2027-01-02"}},
        {"3월 5일간", wednesday, {}},
        {"12월 25", wednesday, {}},
        {"2월 30일", wednesday, {"date:current-2-30@0+6=none"}},
        {"내일모레", wednesday, {"relative:2@0+4=2026-03-06"}},
        {"오늘은 내일에", wednesday, {"relative:0@0+2=2026-03-04", "relative:1@4+2=2026-03-05"}},
        {"내일이", wednesday, {}},
        {"글피 저녁", wednesday, {"relative:3@0+2=2026-03-07"}},
        {"다음 주 월요일", sunday, {"week:1:2@0+8=2026-03-09"}},
        {"이번 주 금요일", saturday, {"week:0:6@0+8=2026-03-06"}},
        {"다다음주 수요일", wednesday, {"week:2:4@0+8=2026-03-18"}},
        {"금요일", friday, {"weekday:6@0+3=2026-03-06"}},
        {"월요일", wednesday, {"weekday:2@0+3=2026-03-09"}},
        {"next fri", wednesday, {"week:1:6@0+8=2026-03-13"}},
        {"next Friday", wednesday, {"week:1:6@0+11=2026-03-13"}},
        {"this Friday", wednesday, {"weekday:6@0+11=2026-03-06"}},
        {"Friday", wednesday, {"weekday:6@0+6=2026-03-06"}},
        {"on Tue.", wednesday, {"weekday:3@0+7=2026-03-10"}},
        {"fri", wednesday, {}},
        {"3일 후", wednesday, {"after:day:3@0+4=2026-03-07"}},
        {"2주 뒤", wednesday, {"after:week:2@0+4=2026-03-18"}},
        {"한 달 후", wednesday, {"after:month:1@0+5=2026-04-04"}},
        {"반년 뒤", wednesday, {"after:month:6@0+4=2026-09-04"}},
        {"보름 뒤에", wednesday, {"after:day:15@0+4=2026-03-19"}},
        {"1년 후", wednesday, {"after:year:1@0+4=2027-03-04"}},
        {"11년 후", wednesday, {}},
        {"0일 후", wednesday, {}},
        {"4000일 후", wednesday, {}},
        {"in a week", wednesday, {"after:week:1@0+9=2026-03-11"}},
        {"two weeks from now", wednesday, {"after:week:2@0+18=2026-03-18"}},
        {"IN 3 DAYS", wednesday, {"after:day:3@0+9=2026-03-07"}},
        {"March 5, 2026", wednesday, {"date:2026-3-5@0+13=2026-03-05"}},
        {"5th March 2026", wednesday, {"date:2026-3-5@0+14=2026-03-05"}},
        {"Sept 31", wednesday, {"date:current-9-31@0+7=none"}},
        {"day after tomorrow", wednesday, {"relative:2@0+18=2026-03-06"}},
        {"tonight", wednesday, {"relative:0@0+7=2026-03-04"}},
        // An earlier pattern claims its text: the counted span, not "일" as a weekday or "내일".
        {"3일 후 금요일", wednesday, {"after:day:3@0+4=2026-03-07", "weekday:6@5+3=2026-03-06"}},
    };
    for (const Case &c : cases) {
        std::vector<QString> expected;
        for (const char *d : c.days)
            expected.push_back(QString::fromUtf8(d));
        EXPECT_EQ(describeDays(QString::fromUtf8(c.text), c.at), expected) << c.text;
    }
}

TEST(ScheduleExpressions, HolidayPhrasesBlockOverlappingPatterns)
{
    const Date wednesday = *seoul().date(2026, 3, 4, 9);
    // "설날 3일 전" holds "3일" and "전"; no counted span or weekday is read inside it.
    EXPECT_EQ(describeDays(QStringLiteral("설날 3일 전 금요일"), wednesday),
              (std::vector<QString>{QStringLiteral("holiday:KR/seollal:implicit:-3@0+7=2026-02-14"),
                                    QStringLiteral("weekday:6@8+3=2026-03-06")}));
    EXPECT_EQ(describeDays(QStringLiteral("추석 연휴 3일 후"), wednesday),
              std::vector<QString>{QStringLiteral("holiday:unresolved@0+10=none")});
}

TEST(ScheduleExpressions, BuildsOnlyDatesTheCalendarKeeps)
{
    const Calendar newYork = *Calendar::gregorian(QStringLiteral("America/New_York"));
    EXPECT_TRUE(ScheduleExpressions::date(2026, 3, 8, 1, 59, newYork));
    EXPECT_FALSE(ScheduleExpressions::date(2026, 3, 8, 2, 30, newYork)); // skipped by daylight saving
    EXPECT_TRUE(ScheduleExpressions::date(2026, 3, 8, 3, 0, newYork));
    struct Case { int y, m, d, h, min; };
    const Case refused[] = {{2026, 2, 29, 0, 0}, {2026, 4, 31, 0, 0}, {2026, 1, 1, 24, 0}, {2026, 1, 1, 0, 60},
                            {0, 1, 1, 0, 0},     {10000, 1, 1, 0, 0}, {2026, 0, 1, 0, 0},  {2026, 13, 1, 0, 0},
                            {2026, 1, 0, 0, 0},  {2026, 1, 1, -1, 0}};
    for (const Case &c : refused)
        EXPECT_FALSE(ScheduleExpressions::date(c.y, c.m, c.d, c.h, c.min, seoul())) << c.y << '-' << c.m << '-' << c.d
                                                                                     << ' ' << c.h << ':' << c.min;
    EXPECT_EQ(ScheduleExpressions::date(2024, 2, 29, 23, 59, seoul()), seoul().date(2024, 2, 29, 23, 59));
    const Date noon = *seoul().date(2026, 3, 4, 12);
    EXPECT_EQ(ScheduleExpressions::date(noon, 15, 30, seoul()), seoul().date(2026, 3, 4, 15, 30));
    EXPECT_FALSE(ScheduleExpressions::date(noon, 24, 0, seoul()));
}

TEST(ScheduleExpressions, ReadsAndResolvesClocks)
{
    struct Case { const char *text; std::vector<const char *> times; };
    // Each found clock as "location+length=HH:MM" resolved without a fallback, "x" when it does not resolve.
    const Case cases[] = {
        {"오후 3시 반", {"0+7=15:30"}},
        {"밤 2시", {"0+4=02:00"}},
        {"밤 9시", {"0+4=21:00"}},
        {"저녁 12시", {"0+6=00:00"}},
        {"밤 12시", {"0+5=00:00"}},
        {"점심 1시", {"0+5=13:00"}},
        {"오전 12시", {"0+6=00:00"}},
        {"오후 12시", {"0+6=12:00"}},
        {"3시 15분", {"0+6=03:15"}},
        {"24:00", {"0+5=24:00"}},
        {"24시", {"0+3=24:00"}},
        {"24:30", {"0+5=x"}},
        {"25시", {"0+3=x"}},
        {"3시 75분", {"0+6=x"}},
        {"오후 13시", {"0+6=x"}},
        {"오전 24시", {"0+6=x"}},
        {"3시간 10시즌", {}},
        {"12am", {"0+4=00:00"}},
        {"12pm", {"0+4=12:00"}},
        {"0pm", {"0+3=x"}},
        {"3:30 P.M.", {"0+9=15:30"}},
        {"3:30P.M.", {"0+8=15:30"}},
        {"오후 3:30 pm", {"0+7=15:30"}},
        {"at 9", {"0+4=09:00"}},
        {"room 9", {}},
        {"3-5pm", {"0+1=03:00", "2+3=17:00"}},
        {"NOON and Midnight", {"0+4=12:00", "9+8=00:00"}},
        {"16:10 비율", {}},
        {"16:10의 화면비", {}},
        {"화면 비율 16:10", {}},
        {"종횡비는 16:10", {}},
        {"회의 16:30", {"3+5=16:30"}},
        {"16:9", {}},
        {"14:30pm", {"0+7=x"}},
        {"at 14:30", {"3+5=14:30"}},
    };
    for (const Case &c : cases) {
        std::vector<QString> found;
        for (const auto &clock : ScheduleExpressions::clocks(QString::fromUtf8(c.text))) {
            const auto t = clock.resolvedTime();
            found.push_back(QString::number(clock.range.location) + u'+' + QString::number(clock.range.length) + u'='
                            + (t ? QString::asprintf("%02lld:%02lld", (long long)t->hour, (long long)t->minute)
                                 : QStringLiteral("x")));
        }
        std::vector<QString> expected;
        for (const char *t : c.times)
            expected.push_back(QString::fromUtf8(t));
        EXPECT_EQ(found, expected) << c.text;
    }
    const auto english = ScheduleExpressions::clocks(QStringLiteral("3:30 P.M."));
    ASSERT_EQ(english.size(), 1u);
    EXPECT_EQ(english[0].period, QStringLiteral("pm"));
}

TEST(ScheduleExpressions, FallbackPeriodAppliesOnlyWithoutAnOwnWord)
{
    const ScheduleExpressions::Clock four{TextRange{0, 2}, 4, 0, std::nullopt};
    EXPECT_EQ(four.resolvedTime(QStringLiteral("오후")), (ScheduleExpressions::Time{16, 0}));
    const ScheduleExpressions::Clock morning{TextRange{0, 2}, 4, 0, QStringLiteral("오전")};
    EXPECT_EQ(morning.resolvedTime(QStringLiteral("오후")), (ScheduleExpressions::Time{4, 0}));
    EXPECT_FALSE((ScheduleExpressions::Clock{TextRange{}, 24, 0, std::nullopt}.resolvedTime(QStringLiteral("오후"))));
    EXPECT_FALSE((ScheduleExpressions::Clock{TextRange{}, 3, 0, QStringLiteral("정오")}.resolvedTime()));
}

TEST(ScheduleExpressions, RatioTestLooksOnlyFortyEightUnitsAway)
{
    const QString far = QStringLiteral("16:10 ") + QString(48, u'가') + QStringLiteral(" 비율");
    EXPECT_EQ(ScheduleExpressions::clocks(far).size(), 1u);
    const QString near = QStringLiteral("16:10 ") + QString(40, u'가').replace(u'가', u' ') + QStringLiteral("비율");
    EXPECT_TRUE(ScheduleExpressions::clocks(near).empty());
}
