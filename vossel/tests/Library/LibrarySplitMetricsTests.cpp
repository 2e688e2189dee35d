#include "vossel/Library/LibrarySplitMetrics.h"

#include <gtest/gtest.h>

#include <limits>

namespace vossel {
namespace {

struct SplitCase
{
    const char *name;
    LibrarySplitInputs inputs;
    double sidebar, board, centre, boardSpace;
};

LibrarySplitInputs inputs(double width, bool sidebar, bool board, BoardSidebarMode mode = BoardSidebarMode::calendar,
                          double scale = 1.0, double fraction = 0.25)
{
    LibrarySplitInputs in;
    in.width = width;
    in.noteSidebarVisible = sidebar;
    in.calendarVisible = board;
    in.boardSidebarMode = mode;
    in.sidebarWidthScale = scale;
    in.calendarWidthFraction = fraction;
    return in;
}

TEST(LibrarySplitMetrics, ColumnWidthsFollowTheWindowAndTheChoices)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    auto memos = inputs(1000, true, true);
    memos.libraryDestination = LibraryDestination::memos;
    auto memosToday = memos;
    memosToday.todayBrowse = true;
    auto boardDrag = inputs(1000, true, true);
    boardDrag.splitDrag = LibrarySplitDrag{300, 250, std::nullopt};
    auto sidebarDrag = inputs(1400, true, true);
    sidebarDrag.sidebarDrag = LibrarySplitDrag{208, 300, 222.0};

    const SplitCase cases[] = {
        {"both open, calendar", inputs(1000, true, true), 208, 196, 580, 776},
        {"minimum window, wide sidebar, today", inputs(980, true, true, BoardSidebarMode::today, 2.0, 0.7), 416, 228,
         320, 548},
        {"today minimum yields to the centre", inputs(724, true, true, BoardSidebarMode::today, 1.0, 0), 208, 180, 320,
         500},
        {"board only", inputs(1000, false, true), 0, 248, 744, 992},
        {"canvas only", inputs(1000, false, false), 0, 0, 1000, 1000},
        {"memo browser hides the board", memos, 208, 0, 784, 784},
        {"a Today browse keeps it", memosToday, 208, 196, 580, 776},
        {"board drag wins over the fraction", boardDrag, 208, 250, 526, 776},
        {"sidebar drag holds the board", sidebarDrag, 300, 222, 862, 1084},
        {"scale and fraction not finite", inputs(1000, true, true, BoardSidebarMode::calendar, nan, inf), 208, 196,
         580, 776},
        {"width not a number", inputs(nan, true, true), 0, 0, 0, 0},
        {"negative width", inputs(-50, true, false), 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = LibrarySplitMetrics::compute(c.inputs);
        EXPECT_DOUBLE_EQ(m.sidebarWidth, c.sidebar);
        EXPECT_DOUBLE_EQ(m.boardWidth, c.board);
        EXPECT_DOUBLE_EQ(m.centerWidth, c.centre);
        EXPECT_DOUBLE_EQ(m.boardSpace, c.boardSpace);
    }
}

TEST(LibrarySplitMetrics, BoardClampKeepsTheCentreBeforeTheMinimum)
{
    EXPECT_DOUBLE_EQ(LibrarySplitMetrics::boardPanelWidth(0, 500, 280), 180);
    EXPECT_DOUBLE_EQ(LibrarySplitMetrics::boardPanelWidth(200, 776, 196), 200);
    EXPECT_DOUBLE_EQ(LibrarySplitMetrics::boardPanelWidth(1000, 776, 196), 456);
    EXPECT_DOUBLE_EQ(LibrarySplitMetrics::boardPanelWidth(std::numeric_limits<double>::quiet_NaN(), 776, 196), 196);
    EXPECT_DOUBLE_EQ(LibrarySplitMetrics::boardPanelWidth(300, -1, 196), 0);
}

TEST(LibraryColumnFrames, TheTargetLayoutAtTheEndAndTheSlideOnTheWay)
{
    LibrarySplitInputs both;
    both.width = 1000;
    both.calendarVisible = true;
    const auto open = LibrarySplitMetrics::compute(both);
    LibrarySplitInputs none = both;
    none.noteSidebarVisible = false;
    none.calendarVisible = false;
    const auto closed = LibrarySplitMetrics::compute(none);

    const auto rest = LibraryColumnFrames::between(closed, open, 1, 1000);
    EXPECT_TRUE(rest.sidebarShown && rest.boardShown);
    EXPECT_EQ(rest.sidebarX, 0);
    EXPECT_EQ(rest.centreX, 216);
    EXPECT_EQ(rest.centreWidth, 580);
    EXPECT_EQ(rest.rightDividerX, 796);
    EXPECT_EQ(rest.boardX, 804);
    EXPECT_EQ(rest.boardWidth, 196);

    const auto start = LibraryColumnFrames::between(closed, open, 0, 1000);
    EXPECT_FALSE(start.sidebarShown || start.boardShown);
    EXPECT_EQ(start.centreWidth, 1000);
    const auto half = LibraryColumnFrames::between(open, closed, 0.5, 1000);
    EXPECT_EQ(half.sidebarX, -108);
    EXPECT_EQ(half.sidebarWidth, 208);
    EXPECT_EQ(half.boardX, 1000 - 102 + 8);
    EXPECT_EQ(half.centreWidth, 1000 - 108 - 102);
}

} // namespace
} // namespace vossel
