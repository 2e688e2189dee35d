#include "VosselCore/Base/Calendar.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Schedule/HolidayScheduleExpressions.h"

#include "VosselCore/tests/Schedule/ScheduleTestSupport.h"

#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::HolidayScheduleExpressions;

namespace {

const Calendar &seoul()
{
    static const Calendar calendar = *Calendar::gregorian(QStringLiteral("Asia/Seoul"));
    return calendar;
}

QString describe(const ScheduleExpressions::Day &d)
{
    QString out = d.key + u'@' + QString::number(d.range.location) + u'+' + QString::number(d.range.length);
    if (d.date) {
        const auto c = *seoul().components(*d.date);
        out += QString::asprintf("=%04lld-%02lld-%02lld", (long long)c.year, (long long)c.month, (long long)c.day);
    }
    return out;
}

std::vector<QString> holidayDays(const QString &sentence, Date at, const CandidateGroups &groups = {})
{
    std::vector<QString> out;
    for (const auto &e : expressions(sentence))
        out.push_back(describe(day(e, sentence, groups, at, seoul())));
    return out;
}

NoteScheduleEvent anchoredEvent(const QString &id, const QString &source, const QString &title,
                                const NoteHolidayAnchor &anchor)
{
    const Date start = *anchor.date();
    return NoteScheduleEvent{id, QUuid(), title, source, start, start.addingSeconds(86400), true, anchor,
                             std::nullopt, false, std::nullopt};
}

NoteHolidayAnchor chuseokNext(std::int64_t referenceYear)
{
    return *KoreanHolidayCalendar::anchor(KoreanHoliday::chuseok, QStringLiteral("next"), referenceYear,
                                          QStringLiteral("Asia/Seoul"));
}

} // namespace

TEST(HolidayScheduleExpressions, ReadsPhrasesOffsetsAndYears)
{
    const Date in2026 = *seoul().date(2026, 3, 4, 9);
    struct Case { const char *text; std::vector<const char *> days; };
    const Case cases[] = {
        {"추석", {"holiday:unresolved@0+2"}},
        {"추석에", {"holiday:unresolved@0+3"}},
        {"추석 연휴", {"holiday:unresolved@0+5"}},
        {"설날 전", {"holiday:unresolved@0+4"}},
        {"추석 당일", {"holiday:KR/chuseok:implicit:0@0+5=2026-09-25"}},
        {"추석 전날", {"holiday:KR/chuseok:implicit:-1@0+5=2026-09-24"}},
        {"추석 다음 날", {"holiday:KR/chuseok:implicit:1@0+7=2026-09-26"}},
        {"설날 3일 전", {"holiday:KR/seollal:implicit:-3@0+7=2026-02-14"}},
        {"설날3일후에는 모임", {"holiday:KR/seollal:implicit:3@0+7=2026-02-20"}},
        {"설날 3일쯤", {"holiday:unresolved@0+6"}},
        {"설날 3일 후 무렵", {"holiday:unresolved@0+10"}},
        {"설날 400일 후", {"holiday:unresolved@0+9"}},
        {"올해 추석 당일", {"holiday:KR/chuseok:current:0@0+8=2026-09-25"}},
        {"내년 설날 당일", {"holiday:KR/seollal:next:0@0+8=2027-02-07"}},
        {"작년 추석 당일", {"holiday:KR/chuseok:previous:0@0+8=2025-10-06"}},
        {"2024년 추석 당일", {"holiday:KR/chuseok:year:2024:0@0+11=2024-09-17"}},
        {"이번 추석 당일", {"holiday:unresolved@0+8"}},
        {"2026 추석 당일", {"holiday:unresolved@0+10"}},
        {"올해의 추석 당일", {"holiday:unresolved@0+9"}},
        {"한가위 당일", {"holiday:KR/chuseok:implicit:0@0+6=2026-09-25"}},
        // Year words glued to a word before them are not taken; the holiday word alone only
        // when something else stands before it.
        {"가내년 추석 당일", {"holiday:KR/chuseok:implicit:0@4+5=2026-09-25"}},
        {"가추석 당일", {}},
    };
    for (const Case &c : cases) {
        std::vector<QString> expected;
        for (const char *d : c.days)
            expected.push_back(QString::fromUtf8(d));
        EXPECT_EQ(holidayDays(QString::fromUtf8(c.text), in2026), expected) << c.text;
    }
    // 2028 has no table row: the key keeps the binding and offset, without a date.
    const Date in2027 = *seoul().date(2027, 3, 4, 9);
    EXPECT_EQ(holidayDays(QStringLiteral("내년 추석 당일"), in2027),
              std::vector<QString>{QStringLiteral("holiday:KR/chuseok:next:0@0+8")});
}

TEST(HolidayScheduleExpressions, ReadsAtMostOneHundredPhrases)
{
    const QString sentence = QStringLiteral("추석 ").repeated(120);
    EXPECT_EQ(expressions(sentence).size(), 100u);
}

TEST(HolidayScheduleExpressions, PreviousAnchorsDecideTheYear)
{
    const Date in2027 = *seoul().date(2027, 3, 4, 9);
    const QString sentence = QStringLiteral("내년 추석 당일 성묘");

    // One anchor for the group: it holds whatever the reference date.
    const auto unique = candidateGroups({anchoredEvent(QStringLiteral("a"), sentence, QStringLiteral("성묘"), chuseokNext(2026))});
    ASSERT_EQ(unique.size(), 1u);
    EXPECT_TRUE(unique.begin()->second.uniqueAnchor);
    EXPECT_EQ(holidayDays(sentence, in2027, unique),
              std::vector<QString>{QStringLiteral("holiday:KR/chuseok:next:0@0+8=2027-09-15")});

    // Two anchors: the candidate written in the same sentence wins.
    NoteHolidayAnchor other = chuseokNext(2025); // next of 2025 is 2026
    const auto split = candidateGroups({
        anchoredEvent(QStringLiteral("x"), QStringLiteral("내년 추석 당일 여행"), QStringLiteral("여행"), other),
        anchoredEvent(QStringLiteral("y"), QStringLiteral("  내년   추석 당일 성묘 "), QStringLiteral("다른 제목"),
                      chuseokNext(2026)),
    });
    ASSERT_EQ(split.begin()->second.candidates.size(), 2u);
    EXPECT_EQ(holidayDays(sentence, in2027, split),
              std::vector<QString>{QStringLiteral("holiday:KR/chuseok:next:0@0+8=2027-09-15")});
    // By title: "여행" names the other one.
    EXPECT_EQ(holidayDays(QStringLiteral("내년 추석 당일 3시 여행"), in2027, split),
              std::vector<QString>{QStringLiteral("holiday:KR/chuseok:next:0@0+8=2026-09-25")});
    // No list agrees on one anchor: no date.
    EXPECT_EQ(holidayDays(QStringLiteral("내년 추석 당일 산책"), in2027, split),
              std::vector<QString>{QStringLiteral("holiday:KR/chuseok:next:0@0+8")});
    // By id: the parsed-event id of this day key decides when the texts do not.
    const auto byID = candidateGroups({
        anchoredEvent(QStringLiteral("m:schedule:holiday:KR/chuseok:next:0:all-day:0"), QStringLiteral("옛 문장"),
                      QStringLiteral("옛"), other),
        anchoredEvent(QStringLiteral("m:schedule:holiday:KR/chuseok:next:1:all-day:0"), QStringLiteral("옛 문장 2"),
                      QStringLiteral("옛 2"), chuseokNext(2026)),
    });
    EXPECT_EQ(holidayDays(QStringLiteral("내년 추석 당일 산책"), in2027, byID),
              std::vector<QString>{QStringLiteral("holiday:KR/chuseok:next:0@0+8=2026-09-25")});
}

TEST(HolidayScheduleExpressions, CandidateGroupsSkipUnusableEvents)
{
    const NoteHolidayAnchor good = chuseokNext(2026);
    NoteScheduleEvent tooLong = anchoredEvent(QStringLiteral("a"), {}, {}, good);
    tooLong.end = tooLong.start.addingSeconds(172801);
    NoteScheduleEvent backwards = anchoredEvent(QStringLiteral("b"), {}, {}, good);
    backwards.end = backwards.start;
    NoteHolidayAnchor stale = good;
    stale.providerVersion = QStringLiteral("kr-almanac-2027-v0");
    const NoteScheduleEvent invalid = anchoredEvent(QStringLiteral("c"), {}, {}, good);
    NoteScheduleEvent invalidAnchor = invalid;
    invalidAnchor.holidayAnchor = stale;
    NoteScheduleEvent none = anchoredEvent(QStringLiteral("d"), {}, {}, good);
    none.holidayAnchor.reset();
    EXPECT_TRUE(candidateGroups({tooLong, backwards, invalidAnchor, none}).empty());

    NoteScheduleEvent twoDays = anchoredEvent(QStringLiteral("e"), {}, {}, good);
    twoDays.end = twoDays.start.addingSeconds(172800);
    const auto groups = candidateGroups({twoDays});
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups.begin()->first, QStringLiteral("KR/chuseok:next"));

    // Only the first 100 events count.
    std::vector<NoteScheduleEvent> many(100, none);
    many.push_back(twoDays);
    EXPECT_TRUE(candidateGroups(many).empty());
}

TEST(HolidayScheduleExpressions, YearBindings)
{
    struct Case { std::optional<const char *> words; std::optional<const char *> binding; };
    const Case cases[] = {
        {std::nullopt, "implicit"}, {"올해 ", "current"},   {"내 년", "next"},        {"작년", "previous"},
        {"2026년", "year:2026"},    {"0999년", "year:999"}, {"0000년", std::nullopt}, {"2026", std::nullopt},
        {"재작년", std::nullopt},   {"내년도", std::nullopt}, {"올해 의", std::nullopt}, {"올해 내년", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto words = c.words ? std::optional<QString>(QString::fromUtf8(*c.words)) : std::nullopt;
        const auto expected = c.binding ? std::optional<QString>(QString::fromUtf8(*c.binding)) : std::nullopt;
        EXPECT_EQ(yearBinding(words), expected) << c.words.value_or("(none)");
    }
}
