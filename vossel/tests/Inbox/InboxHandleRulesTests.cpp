#include "vossel/Inbox/InboxHandleRules.h"

#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::InboxHandleRules;

namespace {

TEST(InboxHandleRules, FourPointsMakeADragAndFewerAClick)
{
    const QPointF press(100, 100);
    EXPECT_EQ(chooseAxis(press, {103, 97}, true), std::nullopt);
    EXPECT_EQ(chooseAxis(press, {104, 100}, true), DragAxis::horizontal);
    EXPECT_EQ(chooseAxis(press, {100, 104}, false), DragAxis::move);
}

TEST(InboxHandleRules, WidthDragsShrinkWhileDraggingAndCloseOrClampOnRelease)
{
    const QRectF screen(0, 0, 1440, 875);
    struct Case
    {
        double candidate;
        bool pinned;
        double live;
        bool closes;
        double released;
    };
    const std::vector<Case> cases{
        {100, false, 100, true, 288},
        {100, true, 100, false, 100},
        {200, false, 200, false, 288},
        {5000, false, 1152, false, 1152},
        {0, false, 1, true, 288},
        {29, true, 29, true, 60},
        {143, false, 143, true, 288},
        {144, false, 144, false, 288},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(liveWidth(c.candidate, c.pinned, screen), c.live) << c.candidate;
        EXPECT_EQ(releaseCloses(c.candidate, c.pinned), c.closes) << c.candidate;
        EXPECT_DOUBLE_EQ(releasedWidth(c.candidate, c.pinned, screen), c.released) << c.candidate;
    }
}

TEST(InboxHandleRules, OuterWallsAreTheDesktopsOuterEdgesWithinReach)
{
    const QList<QRectF> frames{QRectF(0, 0, 1440, 900), QRectF(1440, 0, 1920, 1080)};
    EXPECT_EQ(outerWall({10, 300}, frames, 60), InboxPlacement::Side::left);
    EXPECT_EQ(outerWall({3350, 1000}, frames, 60), InboxPlacement::Side::right);
    EXPECT_EQ(outerWall({1400, 300}, frames, 60), std::nullopt) << "the inner edge is no wall";
    EXPECT_EQ(outerWall({-50, 300}, frames, 60), InboxPlacement::Side::left);
    EXPECT_EQ(outerWall({-70, 300}, frames, 60), std::nullopt);
    EXPECT_EQ(outerWall({10, 300}, {}, 60), std::nullopt);
}

TEST(InboxHandleRules, BadgeTextCapsAtNineHundredNinetyNine)
{
    EXPECT_EQ(badgeText(0), QString());
    EXPECT_EQ(badgeText(1), QStringLiteral("1"));
    EXPECT_EQ(badgeText(999), QStringLiteral("999"));
    EXPECT_EQ(badgeText(1000), QStringLiteral("999+"));
}

} // namespace
