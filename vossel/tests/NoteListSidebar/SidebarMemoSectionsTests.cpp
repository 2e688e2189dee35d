#include "vossel/App/ModelCalendar.h"
#include "vossel/NoteListSidebar/SidebarMemoSections.h"

#include "VosselCore/Base/UUID.h"

#include <gtest/gtest.h>

using namespace vossel;
namespace S = vossel::SidebarMemoSections;

namespace {

const ModelCalendar calendar(QStringLiteral("ko_KR"), QStringLiteral("Asia/Seoul"));
const Date now = calendar.startOfDate(2026, 12, 18).addingSeconds(15 * 3600);

QUuid rowID(int n)
{
    return *parseUUID(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

SidebarMemoRow row(int n, Date at, bool pinned = false)
{
    return SidebarMemoRow{rowID(n), QStringLiteral("memo %1").arg(n), QString(), at, pinned, false};
}

std::vector<SidebarMemoRow> day(int first, int count, Date at)
{
    std::vector<SidebarMemoRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(row(first + i, at));
    return rows;
}

} // namespace

TEST(SidebarMemoSections, APartlyShownDayCountsTheWholeDay)
{
    const auto rows = day(1, 25, now);
    const auto sections = S::sections(rows, 10, calendar, now);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].title, QStringLiteral("오늘"));
    EXPECT_EQ(sections[0].rows.size(), 10u);
    EXPECT_EQ(sections[0].headerNumber(), 25);
    EXPECT_EQ(S::sections(rows, 30, calendar, now)[0].totalOverride, std::nullopt);
    EXPECT_TRUE(S::sections(rows, 0, calendar, now).empty());
}

TEST(SidebarMemoSections, PinnedRowsComeInTheirOwnSection)
{
    std::vector<SidebarMemoRow> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(row(i, now, true));
    const auto today = day(10, 9, now);
    rows.insert(rows.end(), today.begin(), today.end());
    const auto sections = S::sections(rows, 10, calendar, now);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].id, QStringLiteral("pinned"));
    EXPECT_EQ(sections[0].title, QStringLiteral("고정됨"));
    EXPECT_EQ(sections[0].headerNumber(), 3);
    EXPECT_EQ(sections[1].rows.size(), 7u);
    EXPECT_EQ(sections[1].headerNumber(), 9);
}

TEST(SidebarMemoSections, TheLookAheadStopsAtAnotherDay)
{
    const Date yesterday = calendar.addingDays(now, -1);
    std::vector<SidebarMemoRow> rows = day(1, 2, yesterday);
    const auto older = day(10, 3, calendar.addingDays(now, -5));
    rows.insert(rows.end(), older.begin(), older.end());
    const auto sections = S::sections(rows, 2, calendar, now);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].title, QStringLiteral("어제"));
    EXPECT_EQ(sections[0].totalOverride, std::nullopt);
}

TEST(SidebarMemoSections, DayTitlesAndKeys)
{
    const Date start = calendar.startOfDay(now);
    EXPECT_EQ(S::sectionKey(row(1, start), calendar), S::sectionKey(row(2, start.addingSeconds(86399)), calendar));
    EXPECT_EQ(S::sectionKey(row(1, start), calendar), QString::number(qint64(start.secondsSince2001())));
    const QString thisYear = S::dayTitle(calendar.addingDays(start, -3), now, calendar);
    const QString lastYear = S::dayTitle(calendar.startOfDate(2025, 3, 2), now, calendar);
    EXPECT_FALSE(thisYear.contains(QStringLiteral("2026")));
    EXPECT_TRUE(lastYear.contains(QStringLiteral("2025")));
    EXPECT_NE(thisYear, QStringLiteral("어제"));
}

TEST(SidebarMemoSections, TheLinkedMemoPagesIntoView)
{
    const auto rows = day(1, 40, now);
    struct Case
    {
        std::optional<int> index;
        int shown;
        int expected;
    };
    for (const Case &c : {Case{23, 10, 30}, Case{9, 10, 10}, Case{30, 10, 40}, Case{std::nullopt, 10, 10}}) {
        const std::optional<QUuid> linked = c.index ? std::optional(rows[size_t(*c.index)].id) : std::optional(rowID(999));
        EXPECT_EQ(S::shownCountRevealing(rows, linked, c.shown), c.expected);
    }
}

TEST(SidebarMemoSections, SearchWordsAreMarkedIgnoringCaseAndDiacritics)
{
    using Ranges = std::vector<std::pair<qsizetype, qsizetype>>;
    struct Case
    {
        QString preview;
        QString highlight;
        Ranges expected;
    };
    const QString combining = QString(QChar(0x0301));
    for (const Case &c : {
             Case{"Cafe notes, café", "#CAFE", Ranges{{0, 4}, {12, 4}}},
             Case{"회의록 회의", "회의", Ranges{{0, 2}, {4, 2}}},
             Case{"회의 운동", "#회의 운동", Ranges{{0, 2}, {3, 2}}},
             Case{"anything", "#", Ranges{}},
             Case{"anything", "   ", Ranges{}},
             // A lone combining mark matches with no length: nothing is marked and the
             // search ends instead of looping.
             Case{"e" + combining + "x", combining, Ranges{}},
         }) {
        EXPECT_EQ(S::highlightRanges(c.preview, c.highlight), c.expected) << c.preview.toStdString();
    }
}
