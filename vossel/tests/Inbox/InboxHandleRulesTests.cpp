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

namespace {

TEST(InboxHandleRules, TheNewestUnseenMemoIsRevealedElseTheNewestOfAll)
{
    const QUuid a("{00000000-0000-0000-0000-00000000000a}");
    const QUuid b("{00000000-0000-0000-0000-00000000000b}");
    const QUuid c("{00000000-0000-0000-0000-00000000000c}");
    const std::vector<InboxMemoStamp> memos{{a, 100}, {b, 200}, {c, 200}};
    EXPECT_EQ(newestUnseenNote(memos, 0), b) << "equal dates: the earlier in the list";
    EXPECT_EQ(newestUnseenNote(memos, 150), b);
    EXPECT_EQ(newestUnseenNote(memos, 200), std::nullopt);
    EXPECT_EQ(noteToReveal(memos, 200), c) << "none unseen: the larger id text";
    EXPECT_EQ(noteToReveal({}, 0), std::nullopt);
}

} // namespace
