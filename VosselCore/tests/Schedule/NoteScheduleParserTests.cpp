#include "VosselCore/Base/Calendar.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Schedule/NoteScheduleParser.h"

#include "VosselCore/tests/Schedule/ScheduleTestSupport.h"

#include <gtest/gtest.h>
#include <limits>
#include <thread>

using namespace vossel;

namespace {

const Calendar &seoul()
{
    static const Calendar calendar = *Calendar::gregorian(QStringLiteral("Asia/Seoul"));
    return calendar;
}

// Wednesday 2026-03-04 09:00 in Seoul.
Date reference()
{
    return *seoul().date(2026, 3, 4, 9);
}

Note memo(const QString &body, const QString &title = QStringLiteral("메모"))
{
    Note note;
    note.id = *parseUUID(u"6F9619FF-8B86-D011-B42D-00C04FC964FF");
    note.title = title;
    note.body = body;
    return note;
}

QString m()
{
    return QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff");
}

QString local(Date d, const Calendar &calendar = seoul())
{
    const auto c = calendar.components(d);
    if (!c)
        return QStringLiteral("none");
    return QString::asprintf("%04lld-%02lld-%02lld %02lld:%02lld", (long long)c->year, (long long)c->month,
                             (long long)c->day, (long long)c->hour, (long long)c->minute);
}

// An event as the table below writes it: id without the memo prefix, local start and end,
// title, all-day flag.
QString describe(const NoteScheduleEvent &e)
{
    QString id = e.id;
    if (id.startsWith(m()))
        id = id.mid(m().size());
    return id + u' ' + local(e.start) + u'/' + local(e.end) + u' ' + e.title + (e.isAllDay ? QStringLiteral(" all-day") : QString());
}

std::vector<QString> describeAll(const std::vector<NoteScheduleEvent> &events)
{
    std::vector<QString> out;
    for (const auto &e : events)
        out.push_back(describe(e));
    return out;
}

std::vector<NoteScheduleEvent> parse(const QString &body, Date at = reference(),
                                     const std::vector<NoteScheduleEvent> &previous = {})
{
    return NoteScheduleParser::events(memo(body), at, seoul(), previous);
}

} // namespace

TEST(NoteScheduleParser, ReadsTheWorkedExamples)
{
    struct Case { const char *text; std::vector<const char *> events; };
    const Case cases[] = {
        {"내일 오후 3시 회의", {":schedule:relative:1:time:15:0:0 2026-03-05 15:00/2026-03-05 16:00 회의"}},
        {"금요일 2시~4시 면접", {":schedule:weekday:6:time:2:0-4:0:0 2026-03-06 02:00/2026-03-06 04:00 면접"}},
        {"금요일 오후 2시~4시 면접", {":schedule:weekday:6:time:14:0-16:0:0 2026-03-06 14:00/2026-03-06 16:00 면접"}},
        {"friday 3-5pm", {":schedule:weekday:6:time:15:0-17:0:0 2026-03-06 15:00/2026-03-06 17:00 메모"}},
        {"11시~1시", {}},
        {"22시~24시", {":schedule:relative:0:time:22:0-24:0:0 2026-03-04 22:00/2026-03-05 00:00 메모"}},
        {"오후 10시~24시", {}},
        {"3월 5일 워크숍", {":schedule:date:current-3-5:all-day:0 2026-03-05 00:00/2026-03-06 00:00 워크숍 all-day"}},
        {"3월 5일에는 워크숍", {":schedule:date:current-3-5:all-day:0 2026-03-05 00:00/2026-03-06 00:00 워크숍 all-day"}},
        {"오후 3시 회의", {":schedule:relative:0:time:15:0:0 2026-03-04 15:00/2026-03-04 16:00 회의"}},
        {"1시 회의 3시 점심 5시 저녁", {}},
        {"3시 내일 회의", {":schedule:relative:1:all-day:0 2026-03-05 00:00/2026-03-06 00:00 회의 all-day"}},
        {"내일 3시 회의, 5시 저녁",
         {":schedule:relative:1:time:3:0:0 2026-03-05 03:00/2026-03-05 04:00 회의",
          ":schedule:relative:1:time:5:0:0 2026-03-05 05:00/2026-03-05 06:00 저녁"}},
        {"내일 3시 회의. 내일 3시 회의.", {":schedule:relative:1:time:3:0:0 2026-03-05 03:00/2026-03-05 04:00 회의"}},
        {"내일 3시 회의, 내일 3시 회의",
         {":schedule:relative:1:time:3:0:0 2026-03-05 03:00/2026-03-05 04:00 회의",
          ":schedule:relative:1:time:3:0:1 2026-03-05 03:00/2026-03-05 04:00 회의"}},
        {"2025.3.5 회의", {":schedule:date:2025-3-5:all-day:0 2025-03-05 00:00/2025-03-06 00:00 회의 all-day"}},
        {"2025-3-5-1", {}},
        {"내일모레", {":schedule:relative:2:all-day:0 2026-03-06 00:00/2026-03-07 00:00 메모 all-day"}},
        {"2주 뒤", {":schedule:after:week:2:all-day:0 2026-03-18 00:00/2026-03-19 00:00 메모 all-day"}},
        {"반년 뒤", {":schedule:after:month:6:all-day:0 2026-09-04 00:00/2026-09-05 00:00 메모 all-day"}},
        {"4000일 후", {}},
        {"next fri", {":schedule:week:1:6:all-day:0 2026-03-13 00:00/2026-03-14 00:00 메모 all-day"}},
        {"밤 2시", {":schedule:relative:0:time:2:0:0 2026-03-04 02:00/2026-03-04 03:00 메모"}},
        {"저녁 12시", {":schedule:relative:0:time:0:0:0 2026-03-04 00:00/2026-03-04 01:00 메모"}},
        {"오후 12시", {":schedule:relative:0:time:12:0:0 2026-03-04 12:00/2026-03-04 13:00 메모"}},
        {"16:10 비율", {}},
        {"2월 30일 3시 회의", {}},
        {"내년 추석 당일",
         {":schedule:holiday:KR/chuseok:next:0:all-day:0 2027-09-15 00:00/2027-09-16 00:00 메모 all-day"}},
        {"in 3 days", {":schedule:after:day:3:all-day:0 2026-03-07 00:00/2026-03-08 00:00 메모 all-day"}},
    };
    for (const Case &c : cases) {
        std::vector<QString> expected;
        for (const char *e : c.events)
            expected.push_back(QString::fromUtf8(e));
        EXPECT_EQ(describeAll(parse(QString::fromUtf8(c.text))), expected) << c.text;
    }
}

TEST(NoteScheduleParser, ParsedEventsCarryTheirSourceTextAndNoManualFlag)
{
    const auto events = parse(QStringLiteral("내일 3시 회의, 5시 저녁"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].sourceText, u"내일 3시 회의,");
    EXPECT_EQ(events[1].sourceText, u"5시 저녁");
    for (const auto &e : events) {
        EXPECT_FALSE(e.isManual);
        EXPECT_EQ(e.noteID, memo({}).id);
        EXPECT_FALSE(e.holidayAnchor);
        EXPECT_FALSE(e.alertOffsetMinutes);
    }
    const auto single = parse(QStringLiteral("내일 오후 3시 회의"));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].sourceText, u"내일 오후 3시 회의");
}

TEST(NoteScheduleParser, HolidayOfNextYearKeepsItsDateWhenReadTheYearAfter)
{
    const auto first = parse(QStringLiteral("내년 추석 당일 가족 모임"));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(first[0].holidayAnchor);
    EXPECT_EQ(first[0].holidayAnchor->resolvedYear, 2027);
    EXPECT_EQ(first[0].title, u"가족 모임");

    // Read again in 2027: "내년" would now mean 2028, but the anchor found before holds.
    const Date nextYear = *seoul().date(2027, 1, 10, 9);
    const auto again = parse(QStringLiteral("내년 추석 당일 가족 모임"), nextYear, first);
    EXPECT_EQ(describeAll(again), describeAll(first));
    EXPECT_EQ(again[0].holidayAnchor, first[0].holidayAnchor);

    // Without the previous events, 2028 has no table row: nothing.
    EXPECT_TRUE(parse(QStringLiteral("내년 추석 당일 가족 모임"), nextYear).empty());
}

TEST(NoteScheduleParser, CarriesOverMovedEventsAndDismissals)
{
    const auto computed = parse(QStringLiteral("내일 오후 3시 회의"));
    ASSERT_EQ(computed.size(), 1u);
    const Date dismissed{1'700'000'000};

    NoteScheduleEvent moved = computed[0];
    moved.start = moved.start.addingSeconds(7200);
    moved.end = moved.end.addingSeconds(7200);
    moved.dismissedAt = dismissed;
    auto events = parse(QStringLiteral("내일 오후 3시 회의"), reference(), {moved});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].start, moved.start);
    EXPECT_EQ(events[0].end, moved.end);
    EXPECT_EQ(events[0].dismissedAt, dismissed);

    NoteScheduleEvent stretched = moved;
    stretched.end = stretched.start.addingSeconds(3 * 86400);
    events = parse(QStringLiteral("내일 오후 3시 회의"), reference(), {stretched});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].start, computed[0].start);
    EXPECT_EQ(events[0].end, computed[0].end);
    EXPECT_EQ(events[0].dismissedAt, dismissed);

    // An all-day event is never carried onto a timed one with the same id, nor from another memo.
    NoteScheduleEvent allDay = moved;
    allDay.isAllDay = true;
    NoteScheduleEvent otherMemo = moved;
    otherMemo.noteID = *parseUUID(u"00000000-0000-4000-8000-000000000009");
    for (const auto &previous : {allDay, otherMemo}) {
        events = parse(QStringLiteral("내일 오후 3시 회의"), reference(), {previous});
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].start, computed[0].start);
    }
}

TEST(NoteScheduleParser, PassesManualEventsThroughWithTheMemosTitle)
{
    const Note note = memo(QStringLiteral("내일 회의"), QStringLiteral("  주간 계획  "));
    NoteScheduleEvent manual = NoteScheduleEvent::manual(note.id, QStringLiteral("옛 제목"), QStringLiteral("x"),
                                                         Date{0}, Date{3600});
    NoteScheduleEvent fromAI = NoteScheduleEvent::fromAI(note.id, QStringLiteral("AI 제목"), QStringLiteral("x"),
                                                         Date{0}, Date{3600}, false);
    NoteScheduleEvent gone = parse(QStringLiteral("모레 회의")).front(); // made from text that is no longer there
    NoteScheduleEvent otherMemo = NoteScheduleEvent::manual(QUuid::createUuid(), QStringLiteral("남의 것"),
                                                            QStringLiteral("x"), Date{0}, Date{1});

    const auto events = NoteScheduleParser::events(note, reference(), seoul(), {gone, manual, fromAI, otherMemo});
    ASSERT_EQ(events.size(), 3u);
    std::vector<QString> titles;
    for (const auto &e : events)
        titles.push_back(e.title);
    // Manual events start at 0 and sort first, by id ("ai-" before "manual-").
    EXPECT_EQ(titles, (std::vector<QString>{QStringLiteral("AI 제목"), QStringLiteral("주간 계획"), QStringLiteral("회의")}));
    EXPECT_EQ(events[1].id, manual.id);
    EXPECT_EQ(events[1].sourceText, manual.sourceText);
}

TEST(NoteScheduleParser, NonFiniteReferenceDateKeepsOnlyTheManualEvents)
{
    const Note note = memo(QStringLiteral("내일 오후 3시 회의"));
    const NoteScheduleEvent manual = NoteScheduleEvent::manual(note.id, QStringLiteral("t"), QStringLiteral("s"),
                                                               Date{10}, Date{20});
    const NoteScheduleEvent parsed = parse(note.body).front();
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        const auto events = NoteScheduleParser::events(note, Date{bad}, seoul(), {parsed, manual});
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].id, manual.id);
        EXPECT_EQ(events[0].title, u"메모");
    }
}

TEST(NoteScheduleParser, StopsAtOneHundredParsedEvents)
{
    QString body;
    for (int i = 0; i < 130; ++i)
        body += QStringLiteral("내일 %1시 회의 %2.\n").arg(i % 24).arg(i);
    const Note note = memo(body);
    const NoteScheduleEvent manual = NoteScheduleEvent::manual(note.id, {}, {}, Date{0}, Date{1});
    const auto events = NoteScheduleParser::events(note, reference(), seoul(), {manual});
    EXPECT_EQ(events.size(), 101u);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto &e) { return e.isManual; }), 1);
}

TEST(NoteScheduleParser, CutTextDropsItsUnfinishedLastSentence)
{
    // The memo's title "메모" and a line feed come before the body: 3 characters.
    const qsizetype bodyRoom = NoteScheduleParser::maximumTextLength - 3;
    auto filler = [](qsizetype length) { return QStringLiteral("가\n").repeated(length / 2) + QString(length % 2, u'가'); };
    const QString head = QStringLiteral("모레 점심\n");
    const std::vector<QString> dayAfterTomorrow{
        QStringLiteral(":schedule:relative:2:all-day:0 2026-03-06 00:00/2026-03-07 00:00 점심 all-day")};

    // Cut inside "내일 회의 중": that sentence may be unfinished and is dropped.
    const QString tail = QStringLiteral("\n내일 회의");
    QString body = head + filler(bodyRoom - head.size() - tail.size()) + tail + QStringLiteral(" 중");
    EXPECT_EQ(describeAll(parse(body)), dayAfterTomorrow);
    // Not cut, the same last sentence counts.
    body = head + filler(bodyRoom - head.size() - tail.size() - 2) + tail;
    EXPECT_EQ(parse(body).size(), 2u);

    // A full stop that is the very last character of the cut text ends nothing: "2026." may
    // be the start of "2026.3.5".
    const QString dotted = QStringLiteral("\n내일 회의 2026.");
    body = head + filler(bodyRoom - head.size() - dotted.size()) + dotted + QStringLiteral("3.5");
    EXPECT_EQ(describeAll(parse(body)), dayAfterTomorrow);
}

TEST(NoteScheduleParser, SplitsSentences)
{
    struct Case { const char *text; bool truncated; std::vector<const char *> sentences; };
    const Case cases[] = {
        {"a. b! c? d; e\nf\r\ng", false, {"a", "b", "c", "d", "e", "f", "g"}},
        {"2025.3.5 회의. 다음", false, {"2025.3.5 회의", "다음"}},
        {"  \n\n;;  x  ", false, {"x"}},
        {"a. b", true, {"a"}},
        {"a. b.", true, {"a"}},
        {"a. b.\n", true, {"a", "b"}},
    };
    for (const Case &c : cases) {
        std::vector<QString> expected;
        for (const char *s : c.sentences)
            expected.push_back(QString::fromUtf8(s));
        EXPECT_EQ(NoteScheduleParser::sentences(QString::fromUtf8(c.text), c.truncated), expected) << c.text;
    }
    // A piece over 4096 characters is dropped whole; one of exactly 4096 (before trimming) is kept.
    const QString exact = QString(4095, u'가') + u' ';
    EXPECT_EQ(NoteScheduleParser::sentences(exact + u'\n' + QString(4097, u'나'), false).size(), 1u);
}

TEST(NoteScheduleParser, CountedSpansAreKnownByTheirIDs)
{
    const auto events = parse(QStringLiteral("in 3 days"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(NoteScheduleParser::isCountedSpan(events[0]));
    NoteScheduleEvent manual = events[0];
    manual.isManual = true;
    EXPECT_FALSE(NoteScheduleParser::isCountedSpan(manual));
    EXPECT_FALSE(NoteScheduleParser::isCountedSpan(parse(QStringLiteral("내일")).front()));
}

TEST(NoteScheduleParser, CleansTitles)
{
    struct Case { const char *in; const char *out; };
    const Case cases[] = {
        {"에는 워크숍", "워크숍"},
        {"lunch on", "lunch"},
        {"  - ~ 에   ", ""},
        {"at the park until", "the park"},
        {", 회의 ;", "회의"},
        {"[회의]  준비   물", "회의] 준비 물"},
        {"is on time", "is on time"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteScheduleParser::cleanTitle(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(NoteScheduleParser, RemovesExpressionsWithTheirParticles)
{
    using R = ScheduleExpressions::TextRange;
    const QString s = QStringLiteral("3월 5일에는 워크숍 3시부터 준비");
    EXPECT_EQ(NoteScheduleParser::removingExpressions(s, R{0, s.size()}, {R{0, 5}, R{12, 2}}),
              QStringLiteral(" 워크숍  준비"));
    // Only the part inside the source text goes; overlapping ranges never delete beyond themselves.
    EXPECT_EQ(NoteScheduleParser::removingExpressions(s, R{3, 9}, {R{0, 5}}), QStringLiteral(" 워크숍 "));
    EXPECT_EQ(NoteScheduleParser::removingExpressions(QStringLiteral("abcdefghij"), R{0, 10}, {R{2, 4}, R{4, 4}}),
              QStringLiteral("abij"));
}

TEST(NoteScheduleParser, ReadsDaysInTheGivenCalendarsZone)
{
    const Calendar newYork = *Calendar::gregorian(QStringLiteral("America/New_York"));
    const Date saturday = *newYork.date(2026, 3, 7, 9);
    // 02:30 on 8 March does not exist there; 03:30 does, and the all-day event is 23 hours long.
    const auto events = NoteScheduleParser::events(memo(QStringLiteral("내일 2시 30분 산책, 3시 30분 커피. 내일 하루 종일")),
                                                   saturday, newYork, {});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].isAllDay);
    EXPECT_EQ(events[0].end.secondsSince(events[0].start), 23 * 3600);
    EXPECT_EQ(events[1].title, u"커피");
    EXPECT_EQ(events[1].start, newYork.date(2026, 3, 8, 3, 30));
    // A holiday is anchored in the zone of the calendar that read it.
    const auto holiday = NoteScheduleParser::events(memo(QStringLiteral("추석 당일")), saturday, newYork, {});
    ASSERT_EQ(holiday.size(), 1u);
    EXPECT_EQ(holiday[0].holidayAnchor->timeZoneIdentifier, u"America/New_York");
    EXPECT_EQ(holiday[0].start, newYork.date(2026, 9, 25));
}

TEST(NoteScheduleParser, ParsesOnSeveralThreadsAtOnceWithOneCalendar)
{
    // The first use on several threads at once also compiles the patterns only once.
    const Note note = memo(QStringLiteral("내일 오후 3시 회의. 내년 추석 당일 성묘. next fri 3-5pm review. 2주 뒤 점검"));
    std::vector<std::vector<NoteScheduleEvent>> results(4);
    std::vector<std::thread> threads;
    for (auto &result : results)
        threads.emplace_back([&] { result = NoteScheduleParser::events(note, reference(), seoul(), {}); });
    for (auto &t : threads)
        t.join();
    ASSERT_EQ(results[0].size(), 4u);
    for (const auto &result : results)
        EXPECT_EQ(result, results[0]);
}
