#include "VosselCore/Base/UUID.h"
#include "VosselCore/Schedule/NoteHolidayAnchor.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

NoteScheduleEvent plainEvent()
{
    return NoteScheduleEvent{QStringLiteral("manual-1"), *parseUUID(u"00000000-0000-4000-8000-000000000001"),
                             QStringLiteral("회의"), QStringLiteral("회의 3시"), Date{1'700'000'000}, Date{1'700'003'600},
                             false, std::nullopt, std::nullopt, true, std::nullopt};
}

NoteScheduleEvent roundTrip(const NoteScheduleEvent &event)
{
    return NoteScheduleEvent::fromJson(json::parseObject(event.toJson().serialize()));
}

TEST(NoteScheduleEvent, PlainEventWritesEightKeysAndReadsBackEqual)
{
    const NoteScheduleEvent event = plainEvent();
    EXPECT_EQ(event.toJson().members().size(), 8u);
    EXPECT_EQ(roundTrip(event), event);

    NoteScheduleEvent full = event;
    full.holidayAnchor = KoreanHolidayCalendar::anchor(KoreanHoliday::chuseok, QStringLiteral("next"), 2026,
                                                       QStringLiteral("Asia/Seoul"));
    full.dismissedAt = Date{1'700'000'500};
    full.alertOffsetMinutes = 0;
    EXPECT_EQ(roundTrip(full), full);
}

TEST(NoteScheduleEvent, MissingOrNullManualFlagReadsAsNotManual)
{
    for (const char *manual : {"", ",\"isManual\":null"}) {
        const QByteArray text = QByteArray(R"({"id":"x","noteID":"00000000-0000-4000-8000-000000000001","title":"t",)"
                                           R"("sourceText":"s","start":0,"end":60,"isAllDay":false)")
            + manual + "}";
        EXPECT_FALSE(NoteScheduleEvent::fromJson(json::parseObject(text)).isManual) << manual;
    }
    EXPECT_THROW(NoteScheduleEvent::fromJson(json::parseObject(R"({"id":"x"})")), JsonError);
}

TEST(NoteScheduleEvent, KindsOfEvents)
{
    NoteScheduleEvent ai = plainEvent();
    ai.id = QStringLiteral("ai-1");
    EXPECT_TRUE(ai.isFromAI());
    ai.isManual = false;
    EXPECT_FALSE(ai.isFromAI());

    const NoteScheduleEvent calendar = NoteScheduleEvent::calendarOnly(QStringLiteral("휴가"), Date{0}, Date{60}, true);
    EXPECT_TRUE(calendar.isCalendarOnly());
    EXPECT_EQ(calendar.sourceText, calendar.title);
    EXPECT_TRUE(calendar.id.startsWith(u"calendar-"));
    EXPECT_EQ(uuidText(NoteScheduleEvent::calendarOnlyNoteID()), QStringLiteral("00000000-0000-0000-0000-00000000CA1E"));
    EXPECT_FALSE(plainEvent().isCalendarOnly());
}

TEST(KoreanHolidayCalendar, YearBindings)
{
    struct Case
    {
        const char16_t *binding;
        std::int64_t reference;
        std::optional<std::int64_t> year;
    };
    const std::vector<Case> cases = {
        {u"implicit", 2025, 2025}, {u"current", 2025, 2025}, {u"next", 2025, 2026},   {u"previous", 2025, 2024},
        {u"year:2025", 3, 2025},   {u"year:25", 2025, {}},   {u"year:20255", 2025, {}}, {u"year:０２０２", 2025, {}},
        {u"year:0000", 2025, {}},  {u"year:0999", 2025, 999}, {u"next", 9999, {}},     {u"previous", 1, {}},
        {u"current", 0, {}},       {u"current", 10000, {}},  {u"Current", 2025, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KoreanHolidayCalendar::resolvedYear(QString::fromUtf16(c.binding), c.reference), c.year)
            << QString::fromUtf16(c.binding).toStdString() << " " << c.reference;
}

TEST(KoreanHolidayCalendar, AnchorsAndTheirValidity)
{
    const auto anchor = KoreanHolidayCalendar::anchor(KoreanHoliday::chuseok, QStringLiteral("next"), 2026,
                                                      QStringLiteral("Asia/Seoul"));
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->resolvedYear, 2027);
    EXPECT_EQ(anchor->month, 9);
    EXPECT_EQ(anchor->day, 15);
    EXPECT_EQ(anchor->providerVersion, QStringLiteral("kr-almanac-2027-v1"));
    EXPECT_TRUE(anchor->isValid());
    EXPECT_FALSE(KoreanHolidayCalendar::anchor(KoreanHoliday::chuseok, QStringLiteral("next"), 2027, QStringLiteral("Asia/Seoul")));

    NoteHolidayAnchor stale = *anchor;
    stale.resolvedYear = 2026;
    EXPECT_FALSE(stale.isValid());
    NoteHolidayAnchor unknownZone = *anchor;
    unknownZone.timeZoneIdentifier = QStringLiteral("Mars/Olympus");
    EXPECT_FALSE(unknownZone.isValid());
    EXPECT_EQ(NoteHolidayAnchor::fromJson(json::parseObject(anchor->toJson().serialize())), *anchor);
}

} // namespace

TEST(NoteScheduleEvent, AlertOffsetRangeIncludesBothEnds)
{
    constexpr auto range = NoteScheduleEvent::alertOffsetRange;
    static_assert(range.contains(-10080) && range.contains(1440) && range.contains(0));
    static_assert(!range.contains(-10081) && !range.contains(1441));
}
