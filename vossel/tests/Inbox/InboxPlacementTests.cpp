#include "vossel/Inbox/InboxPlacement.h"

#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::InboxPlacement;

namespace {

struct EdgeCase
{
    const char *name;
    QList<QRectF> frames;
    std::optional<int> mainIndex;
    std::optional<int> expected;
};

TEST(InboxPlacement, PicksTheRightMostScreenAndTheKeyScreenAmongEqualEdges)
{
    const QRectF left(0, 0, 1440, 900), right(1440, 0, 1920, 1080);
    const QRectF above(0, -900, 1440, 900), below(0.5, 900, 1439.5, 900);
    const std::vector<EdgeCase> cases{
        {"no screens", {}, std::nullopt, std::nullopt},
        {"one screen", {left}, 0, 0},
        {"side by side, key on the left", {left, right}, 0, 1},
        {"side by side, key on the right", {left, right}, 1, 1},
        {"stacked, key below", {above, left}, 1, 1},
        {"stacked, key above", {above, left}, 0, 0},
        {"stacked, no key screen: the first", {above, left}, std::nullopt, 0},
        {"edges within one point count as equal", {left, below}, 1, 1},
    };
    for (const EdgeCase &c : cases)
        EXPECT_EQ(edgeScreenIndex(Side::right, c.frames, c.mainIndex), c.expected) << c.name;
    EXPECT_EQ(edgeScreenIndex(Side::left, {left, right}, 1), 0);
    EXPECT_EQ(edgeScreenWidth(Side::right, {left, right}, 0), 1920);
    EXPECT_EQ(edgeScreenWidth(Side::right, {}, std::nullopt), 1440);
}

TEST(InboxPlacement, WidthIsClampedBetweenTheMinimumAndTheScreenMaximum)
{
    const QRectF wide(0, 0, 1440, 875), narrow(0, 0, 300, 875);
    struct Case
    {
        std::optional<double> dragged;
        bool pinned;
        std::optional<QRectF> visible;
        double expected;
    };
    const std::vector<Case> cases{
        {std::nullopt, false, wide, 288},
        {500, false, wide, 500},
        {5000, false, wide, 1152},
        {500, false, narrow, 288},
        {100, false, wide, 288},
        {100, true, wide, 100},
        {10, true, wide, 60},
        {5000, false, std::nullopt, 1120},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(effectiveWidth(c.dragged, c.pinned, c.visible), c.expected)
            << c.dragged.value_or(-1) << " pinned " << c.pinned;
    EXPECT_DOUBLE_EQ(maximumWidth(wide), 1152);
    EXPECT_DOUBLE_EQ(maximumWidth(narrow), 288);
}

TEST(InboxPlacement, UnpinningRestoresTheDefaultWidthOnlyBelowIt)
{
    const QRectF screen(0, 0, 1440, 875);
    EXPECT_TRUE(unpinResetsWidth(100, screen));
    EXPECT_FALSE(unpinResetsWidth(400, screen));
    EXPECT_FALSE(unpinResetsWidth(std::nullopt, screen));
}

TEST(InboxPlacement, FramesOfPanelAndHandleFollowTheVisibleFrame)
{
    const QRectF visible(0, 25, 1440, 875);
    EXPECT_EQ(openPanelFrame(visible, 288), QRectF(1152, 43, 288, 839));
    EXPECT_EQ(parkedPanelFrame(visible, 288), QRectF(1440, 43, 288, 839));
    // Fraction 0.45 from the top of the usable height.
    EXPECT_EQ(handleFrame(visible, 288, false, 0.45), QRectF(1422, 25 + 0.45 * 789, 18, 86));
    EXPECT_EQ(handleFrame(visible, 288, true, 0.45), QRectF(1134, 25 + 0.45 * 789, 18, 86));
    EXPECT_EQ(handleFrame(visible, 288, false, 0.08).top(), 25 + 0.08 * 789);
}

TEST(InboxPlacement, HandleFractionIsClampedAndFollowsThePointersCentre)
{
    EXPECT_DOUBLE_EQ(clampedHandleFraction(0.0), 0.08);
    EXPECT_DOUBLE_EQ(clampedHandleFraction(1.0), 0.92);
    EXPECT_DOUBLE_EQ(clampedHandleFraction(0.5), 0.5);
    EXPECT_DOUBLE_EQ(clampedHandleFraction(std::nan("")), 0.45);
    const QRectF visible(0, 0, 1000, 886);
    // The pointer at the middle of the travel puts the handle's centre there.
    EXPECT_DOUBLE_EQ(handleFractionForPointer(443, visible), 0.5);
    EXPECT_DOUBLE_EQ(handleFractionForPointer(0, visible), 0.08);
    EXPECT_DOUBLE_EQ(handleFractionForPointer(5000, visible), 0.92);
    // A screen lower than the handle does not divide by zero.
    EXPECT_DOUBLE_EQ(handleFractionForPointer(40, QRectF(0, 0, 100, 50)), 0.08);
}

TEST(InboxPlacement, TheParkedPanelFadesWhenAnotherScreenLiesBeyondTheEdge)
{
    const QRectF main(0, 0, 1440, 900), beside(1440, 0, 1920, 1080), far(1440, 2000, 100, 100);
    const QRectF parked = parkedPanelFrame(main, 288);
    EXPECT_TRUE(overlapsOtherScreen(parked, {main, beside}, main));
    EXPECT_FALSE(overlapsOtherScreen(parked, {main, far}, main));
    EXPECT_FALSE(overlapsOtherScreen(parked, {main}, main));
    EXPECT_TRUE(overlapsOtherScreen(QRectF(10, 10, 5, 5), {main}, std::nullopt));
}

TEST(InboxPlacement, CanvasIsTwiceTheScreenAndOneScreenAboveTheContent)
{
    EXPECT_DOUBLE_EQ(canvasHeight(900, 1500, 0), 2400);
    EXPECT_DOUBLE_EQ(canvasHeight(900, 300, 0), 1800);
    EXPECT_DOUBLE_EQ(canvasHeight(900, 1500, 100), 2500);
    EXPECT_DOUBLE_EQ(canvasHeight(900.25, 0, 0), 1801);
    EXPECT_DOUBLE_EQ(roundHalfAway(2.5), 3);
    EXPECT_DOUBLE_EQ(roundHalfAway(-2.5), -3);
}

TEST(InboxPlacement, TheHandleFollowsAnOpenPanelInsideTheVisibleFrame)
{
    const QRectF visible(0, 0, 1440, 900);
    const QRectF handle(1422, 300, 18, 86);
    EXPECT_EQ(followedHandleOrigin(QRectF(1152, 18, 288, 864), handle, visible), QPointF(1134, 300));
    EXPECT_EQ(followedHandleOrigin(QRectF(1440, 18, 288, 864), handle, visible), std::nullopt);
    EXPECT_EQ(followedHandleOrigin(QRectF(1440.2, 18, 0, 864), handle, visible), std::nullopt);
}

} // namespace
