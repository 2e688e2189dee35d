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
