#include "vossel/CardFaces/CanvasCardTextScroll.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace vossel;

namespace {
CanvasScrollingPreview preview(double layoutHeight, double visibleHeight)
{
    CanvasScrollingPreview p;
    p.layout.text = QStringLiteral("긴 메모");
    p.layout.height = layoutHeight;
    p.noteID = QUuid::createUuid();
    p.textWidth = 212;
    p.visibleHeight = visibleHeight;
    return p;
}
} // namespace

TEST(CanvasScrollingPreview, IndicatorAndFadeFollowTheOffset)
{
    const auto tall = preview(300, 120);
    EXPECT_EQ(tall.maximumOffset(), 180);
    EXPECT_DOUBLE_EQ(tall.indicatorRect(0).height(), 48);
    EXPECT_DOUBLE_EQ(tall.indicatorRect(90).top(), 36);
    EXPECT_DOUBLE_EQ(tall.indicatorRect(0).left(), 212 - 3 + 12.5);
    EXPECT_TRUE(tall.showsFade(178));
    EXPECT_FALSE(tall.showsFade(179.5)); // within a point of the end
    EXPECT_NEAR(preview(130, 120).indicatorRect(0).height(), 110.77, 0.01);
    const auto shortText = preview(100, 120);
    EXPECT_EQ(shortText.maximumOffset(), 0);
    EXPECT_FALSE(shortText.showsFade(0));
    EXPECT_GE(preview(5000, 40).indicatorRect(0).height(), 16);

    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    tall.paint(painter, QPointF(14, 20), 90, 1); // draws without a cached face
}

TEST(CanvasCardTextScroll, TheCardTakesWheelStepsUntilItsTextReachesAnEnd)
{
    CanvasCardTextScroll::clearRegistry();
    const auto card = preview(300, 120);
    EXPECT_FALSE(CanvasCardTextScroll::handleScrollWheel({-1, false, false}, card.noteID)); // never shown
    CanvasCardTextScroll &scroll = CanvasCardTextScroll::scroll(card.noteID);
    card.didAppear(scroll);
    EXPECT_FALSE(CanvasCardTextScroll::handleScrollWheel({+1, false, false}, card.noteID)); // at the top
    EXPECT_TRUE(CanvasCardTextScroll::handleScrollWheel({-1, false, false}, card.noteID));
    EXPECT_EQ(scroll.offset(), 14); // one wheel line
    EXPECT_TRUE(CanvasCardTextScroll::handleScrollWheel({0, true, true}, card.noteID)); // momentum mid-text
    EXPECT_TRUE(CanvasCardTextScroll::handleScrollWheel({-500, true, false}, card.noteID));
    EXPECT_EQ(scroll.offset(), 180);
    EXPECT_FALSE(CanvasCardTextScroll::handleScrollWheel({-5, true, false}, card.noteID)); // at the bottom
    EXPECT_FALSE(CanvasCardTextScroll::handleScrollWheel({0, true, true}, card.noteID));

    auto roomier = card;
    roomier.visibleHeight = 200; // a taller card lowers the offset to the new maximum
    roomier.maximumDidChange(scroll);
    EXPECT_EQ(scroll.offset(), 100);
    CanvasScrollingPreview::didDisappear(scroll);
    EXPECT_FALSE(CanvasCardTextScroll::handleScrollWheel({-1, false, false}, card.noteID)); // off screen
    EXPECT_EQ(&CanvasCardTextScroll::scroll(card.noteID), &scroll); // the position is kept
}

TEST(CanvasCardTextScroll, PastFourHundredOnlyShownOverflowingCardsStay)
{
    CanvasCardTextScroll::clearRegistry();
    const QUuid shown = QUuid::createUuid();
    CanvasCardTextScroll::scroll(shown).maximumOffset = 50;
    for (int i = 0; i < 399; ++i)
        CanvasCardTextScroll::scroll(QUuid::createUuid());
    EXPECT_EQ(CanvasCardTextScroll::registrySize(), 400);
    const QUuid newest = QUuid::createUuid();
    CanvasCardTextScroll::scroll(newest);
    EXPECT_EQ(CanvasCardTextScroll::registrySize(), 2); // the shown card and the new one
    EXPECT_EQ(CanvasCardTextScroll::scroll(shown).maximumOffset, 50);
    CanvasCardTextScroll::clearRegistry();
}
