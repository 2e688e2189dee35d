#include "vossel/Inbox/InboxColumn.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {

TEST(InboxColumnSlot, FindsTheFirstGapThatHoldsTheGrownCard)
{
    struct Case
    {
        const char *name;
        QSizeF size;
        QList<QRectF> occupied;
        QPointF expected;
    };
    const QRectF upper(24, 24, 240, 100), lower(24, 224, 240, 100);
    const std::vector<Case> cases{
        {"empty canvas", {240, 116}, {}, {24, 24}},
        {"below one card", {240, 116}, {QRectF(24, 24, 240, 200)}, {24, 240}},
        {"fits between two cards", {240, 60}, {upper, lower}, {24, 140}},
        {"too high for the gap", {240, 80}, {upper, lower}, {24, 340}},
        {"objects right of the band never block", {240, 116}, {QRectF(300, 0, 100, 1000)}, {24, 24}},
        {"objects left of the band never block", {240, 116}, {QRectF(-200, 0, 209, 1000)}, {24, 24}},
        {"an object just inside the band blocks", {240, 116}, {QRectF(-200, 0, 210, 1000)}, {24, 1016}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(inboxColumnSlot(c.size, c.occupied, 16), c.expected) << c.name;
}

TEST(CanvasAreaSlot, FillsARowFromLeftToRightBeforeMovingDown)
{
    const QSizeF card(240, 116);
    EXPECT_EQ(canvasAreaSlot(card, {}, 1200, 24), QPointF(24, 24));
    const QRectF first(24, 24, 240, 116);
    EXPECT_EQ(canvasAreaSlot(card, {first}, 1200, 24), QPointF(288, 24));
    // A row full up to the area's width moves the card below.
    const QRectF second(288, 24, 240, 116), third(552, 24, 240, 116), fourth(816, 24, 240, 116);
    EXPECT_EQ(canvasAreaSlot(card, {first, second, third, fourth}, 1200, 24), QPointF(24, 164));
    // A card wider than the area still gets x = 24.
    EXPECT_EQ(canvasAreaSlot(QSizeF(2000, 100), {}, 1200, 24), QPointF(24, 24));
}

TEST(StackInboxColumn, StacksCardsAndJumpsOverLockedCards)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    auto origins = stackInboxColumn({{a, {240, 140}}, {b, {240, 200}}, {c, {240, 116}}}, {}, 16);
    EXPECT_EQ(origins[a], QPointF(24, 24));
    EXPECT_EQ(origins[b], QPointF(24, 180));
    EXPECT_EQ(origins[c], QPointF(24, 396));

    origins = stackInboxColumn({{a, {240, 100}}, {b, {240, 120}}}, {QRectF(24, 150, 240, 100)}, 16);
    EXPECT_EQ(origins[a], QPointF(24, 24));
    EXPECT_EQ(origins[b], QPointF(24, 266));
}

} // namespace

namespace {

TEST(ArrangeInboxColumn, OrdersByCreationAndWritesOnlyRealMoves)
{
    const QUuid a("{00000000-0000-0000-0000-00000000000a}");
    const QUuid b("{00000000-0000-0000-0000-00000000000b}");
    const QUuid c("{00000000-0000-0000-0000-00000000000c}");
    // Created 9:10, 9:00 and 9:05: the column runs 9:00, 9:05, 9:10.
    auto result = arrangeInboxColumn({{a, 910, {240, 116}, QPointF(24, 396.4), false},
                                      {b, 900, {240, 140}, std::nullopt, false},
                                      {c, 905, {240, 200}, QPointF(24, 179.5), false}});
    EXPECT_EQ(result.frames[b], QRectF(24, 24, 240, 140));
    EXPECT_EQ(result.frames[c], QRectF(24, 180, 240, 200));
    EXPECT_EQ(result.frames[a], QRectF(24, 396, 240, 116));
    EXPECT_DOUBLE_EQ(result.bottom, 512);
    EXPECT_EQ(result.positionChanges.size(), 2u) << "0.4 off stays, 0.5 off and missing are written";
    EXPECT_TRUE(result.positionChanges.count(b));
    EXPECT_TRUE(result.positionChanges.count(c));
}

TEST(ArrangeInboxColumn, LockedCardsStayAndWithoutAPositionNeitherBlockNorShow)
{
    const QUuid first = QUuid::createUuid(), second = QUuid::createUuid();
    const QUuid locked = QUuid::createUuid(), lost = QUuid::createUuid();
    auto result = arrangeInboxColumn({{first, 1, {240, 100}, std::nullopt, false},
                                      {second, 2, {240, 120}, std::nullopt, false},
                                      {locked, 0, {240, 100}, QPointF(24, 150), true},
                                      {lost, 0, {240, 100}, std::nullopt, true}});
    EXPECT_EQ(result.frames[second].top(), 266);
    EXPECT_EQ(result.frames[locked], QRectF(24, 150, 240, 100));
    EXPECT_FALSE(result.frames.count(lost));
    EXPECT_FALSE(result.positionChanges.count(locked));
}

TEST(ArrangeInboxColumn, EqualDatesAreOrderedByIdText)
{
    const QUuid low("{00000000-0000-0000-0000-000000000001}");
    const QUuid high("{00000000-0000-0000-0000-000000000002}");
    auto result = arrangeInboxColumn({{high, 5, {240, 116}, std::nullopt, false}, {low, 5, {240, 116}, std::nullopt, false}});
    EXPECT_LT(result.frames[low].top(), result.frames[high].top());
}

} // namespace
