#include "VosselCore/Diet/DietDay.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

Date at(const QTimeZone &zone, int y, int m, int d, int h = 0, int min = 0)
{
    return Date{double(QDateTime(QDate(y, m, d), QTime(h, min), zone).toMSecsSinceEpoch()) / 1000.0};
}

} // namespace

TEST(DietDay, IntervalFromTheStartOfTheDayToTheNext)
{
    const QTimeZone seoul("Asia/Seoul");
    const QTimeZone berlin("Europe/Berlin");
    struct Case
    {
        const char *name;
        QTimeZone zone;
        Date date;
        DietDay::Interval expected;
        QString key;
    };
    const Case cases[] = {
        {"afternoon", seoul, at(seoul, 2026, 3, 10, 15), {at(seoul, 2026, 3, 10), at(seoul, 2026, 3, 11)}, u"2026-03-10"_qs},
        {"the start itself", seoul, at(seoul, 2026, 3, 10), {at(seoul, 2026, 3, 10), at(seoul, 2026, 3, 11)},
         u"2026-03-10"_qs},
        {"the last minute", seoul, at(seoul, 2026, 3, 10, 23, 59), {at(seoul, 2026, 3, 10), at(seoul, 2026, 3, 11)},
         u"2026-03-10"_qs},
        {"a 23-hour day", berlin, at(berlin, 2026, 3, 29, 12), {at(berlin, 2026, 3, 29), at(berlin, 2026, 3, 30)},
         u"2026-03-29"_qs},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DietDay::interval(c.date, c.zone), c.expected) << c.name;
        EXPECT_EQ(DietDay::key(c.date, c.zone), c.key) << c.name;
    }
    const auto shortDay = DietDay::interval(at(berlin, 2026, 3, 29, 12), berlin);
    EXPECT_EQ(shortDay.end.secondsSince(shortDay.start), 23 * 3600);
}
