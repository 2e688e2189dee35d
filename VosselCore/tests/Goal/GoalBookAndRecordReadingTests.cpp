#include "VosselCore/Goal/GoalBook.h"
#include "VosselCore/Goal/NoteRecordReading.h"

#include <gtest/gtest.h>

using namespace vossel;

TEST(GoalBook, SourceURLRule)
{
    EXPECT_TRUE(GoalBook::isValidSourceURL(u"https://books.example/isbn/978"));
    EXPECT_TRUE(GoalBook::isValidSourceURL(u"https:opaque"));
    EXPECT_FALSE(GoalBook::isValidSourceURL(u"http://books.example"));
    EXPECT_FALSE(GoalBook::isValidSourceURL(u"HTTPS://books.example"));
    EXPECT_FALSE(GoalBook::isValidSourceURL(u"books.example/a"));
    EXPECT_FALSE(GoalBook::isValidSourceURL(u"https://books.example/a b"));
    const QString base = QStringLiteral("https://b.example/");
    EXPECT_TRUE(GoalBook::isValidSourceURL(base + QString(2048 - base.size(), QLatin1Char('a'))));
    EXPECT_FALSE(GoalBook::isValidSourceURL(base + QString(2049 - base.size(), QLatin1Char('a'))));
}

TEST(NoteRecordReading, ReadingsTable)
{
    struct Case
    {
        const char16_t *title;
        const char16_t *body;
        std::optional<NoteRecordReading> reading;
    };
    const auto r = [](const char *activity, std::optional<std::int64_t> amount, const char16_t *unit) {
        return NoteRecordReading{activity ? std::optional<QString>(QLatin1String(activity)) : std::nullopt, amount,
                                 unit ? std::optional<QString>(QString::fromUtf16(unit)) : std::nullopt};
    };
    const std::vector<Case> cases{
        {u"아침 러닝", u"5km 달렸다", r("running", 5, u"km")},
        {u"", u"10킬로 달렸다", r("running", 10, u"km")},
        {u"", u"2.5km 달림", r("running", 3, u"km")},
        {u"", u"1.4km 달림", r("running", 1, u"km")},
        {u"", u"1시간 30분 걸었다", r("walking", 60, u"분")},
        {u"", u"30분 달렸다, 5km", r("running", 5, u"km")},
        {u"", u"책 20쪽 읽었다", r("reading", 20, u"쪽")},
        {u"", u"50p 읽음", r("reading", 50, u"쪽")},
        {u"", u"오늘 운동 했다", std::nullopt},
        {u"", u"스쿼트 3세트 했다", r("strength", 3, u"세트")},
        {u"", u"내일 5km 달릴 예정", std::nullopt},
        {u"", u"5km 달렸다. 내일도 달리자", std::nullopt},
        {u"", u"99걸음 걸었다", r("walking", std::nullopt, nullptr)},
        {u"", u"0분 했다", std::nullopt},
        {u"", u"Run 5KM 했다", r("running", 5, u"km")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteRecordReading::read(QString::fromUtf16(c.title), QString::fromUtf16(c.body)), c.reading)
            << QString::fromUtf16(c.body).toStdString();
}

TEST(NoteRecordReading, Units)
{
    EXPECT_EQ(NoteRecordReading::normalizedUnit(u" Pages "), QString::fromUtf16(u"쪽"));
    EXPECT_FALSE(NoteRecordReading::normalizedUnit(u"시간"));
    EXPECT_EQ(NoteRecordReading::normalizedUnit(u"KM"), QStringLiteral("km"));
    EXPECT_FALSE(NoteRecordReading::normalizedUnit(u"km\n"));
    EXPECT_EQ(NoteRecordReading::activityIn(u"SWIM 1km"), QStringLiteral("swimming"));
}
