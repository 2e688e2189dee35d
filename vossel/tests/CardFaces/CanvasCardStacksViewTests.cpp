#include "theme/Skin/NoteColorTheme.h"
#include "vossel/CardFaces/CanvasCardStacksView.h"

#include <gtest/gtest.h>

using namespace vossel;

TEST(CanvasCardStacksView, PilesShowSheetsAndACountBadge)
{
    const QRectF card(100, 100, 240, 116);
    const auto two = CanvasCardStacksView::sheets({2, NoteColor::sky}, card);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0].frame, card.translated(5, 5));
    const auto three = CanvasCardStacksView::sheets({3, NoteColor::sky}, card);
    ASSERT_EQ(three.size(), 2u);
    EXPECT_EQ(three[0].frame, card.translated(10, 10)); // the farthest first, and darker
    EXPECT_EQ(three[1].frame, card.translated(5, 5));
    EXPECT_LT(three[0].fill.lightnessF(), three[1].fill.lightnessF());
    EXPECT_LT(three[1].fill.lightnessF(), fill(NoteColor::sky).lightnessF());

    CanvasCardStacksView badges(CanvasCardStacksView::Part::badges);
    badges.resize(800, 600);
    const QUuid top = QUuid::createUuid();
    badges.update({{top, {3, NoteColor::paper}}}, {{top, card}});
    ASSERT_TRUE(badges.badgeFrames().count(top));
    const QRectF badge = badges.badgeFrames().at(top);
    EXPECT_DOUBLE_EQ(badge.right(), card.right() + 6); // hangs 6 past the right edge
    EXPECT_DOUBLE_EQ(badge.top(), card.top() + 8.5);
    EXPECT_EQ(badge.height(), 19);
    EXPECT_EQ(CanvasCardStacksView::badgeText(3), QStringLiteral("3장"));
    EXPECT_GT(CanvasCardStacksView::badgeWidth(12), CanvasCardStacksView::badgeWidth(3));
    EXPECT_EQ(CanvasCardStacksView::badgeAccessibilityLabel(3), QStringLiteral("연결 메모 3장 더미, 제목을 두 번 클릭하면 펼쳐요"));
    EXPECT_TRUE(badges.testAttribute(Qt::WA_TransparentForMouseEvents)); // clicks reach the canvas
}

TEST(CanvasCardStacksView, OnlyChangedStacksAreDrawnAgainAndVisibilityFollowsTheCanvas)
{
    CanvasCardStacksView badges(CanvasCardStacksView::Part::badges);
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    std::map<QUuid, CanvasCardStack> stacks{{a, {2, NoteColor::paper}}, {b, {4, NoteColor::mint}}};
    std::map<QUuid, QRectF> frames{{a, QRectF(0, 0, 240, 116)}, {b, QRectF(400, 0, 240, 116)}};
    badges.update(stacks, frames);
    EXPECT_EQ(badges.buildCount(), 2);
    const int revision = badges.badgeRevision();
    badges.update(stacks, frames);
    EXPECT_EQ(badges.buildCount(), 2); // nothing changed, nothing drawn
    EXPECT_EQ(badges.badgeRevision(), revision);
    frames[a].translate(1, 0);
    badges.update(stacks, frames);
    EXPECT_EQ(badges.buildCount(), 3); // a one-point move draws that stack again
    frames.erase(b); // a stack without a frame is not drawn
    badges.update(stacks, frames);
    EXPECT_FALSE(badges.isDrawn(b));
    EXPECT_FALSE(badges.badgeFrames().count(b));

    EXPECT_EQ(badges.opacity(a), 1);
    badges.setLitIDs(std::set<QUuid>{b});
    EXPECT_EQ(badges.opacity(a), CanvasCardStacksView::dimmedOpacity);
    badges.setLitIDs(std::nullopt);
    badges.setMovingCover(badges.badgeFrames().at(a), std::nullopt);
    EXPECT_EQ(badges.opacity(a), 0);
    badges.setMovingCover(badges.badgeFrames().at(a), a); // the moved card's own badge stays
    EXPECT_EQ(badges.opacity(a), 1);
    badges.setMovingCover(std::nullopt, std::nullopt);
    badges.setHeldID(a);
    EXPECT_EQ(badges.opacity(a), 0);
}
