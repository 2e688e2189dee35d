#include "CanvasViewTestSupport.h"

#include <QLineEdit>

namespace vossel::testing {
namespace {

class CanvasLiveRegions : public CanvasViewFixture
{
protected:
    QRectF frameOf(const QUuid &id) { return view->cardFramesByID().at(id); }
};

TEST_F(CanvasLiveRegions, FramesByIDFollowTheTableAndTheFirstDuplicateWins)
{
    EXPECT_EQ(frameOf(first), QRectF(100, 100, 240, 200));
    inputs.cardRegions.push_back(cardRegion(first, QRectF(900, 900, 240, 200)));
    push();
    EXPECT_EQ(frameOf(first), QRectF(100, 100, 240, 200));
    view->beginOrUpdateLiveMove(first, QPointF(10, 20));
    EXPECT_EQ(frameOf(first).topLeft(), QPointF(10, 20));
}

TEST_F(CanvasLiveRegions, ALiveMoveKeepsItsStartAcrossCardsAndRestoresTheLastCard)
{
    view->beginOrUpdateLiveMove(first, QPointF(150, 150));
    EXPECT_EQ(frameOf(first).topLeft(), QPointF(150, 150));
    view->beginOrUpdateLiveMove(second, QPointF(500, 500));
    view->beginOrUpdateLiveMove(second, QPointF(520, 520));
    // A full update keeps the card where the move has it.
    push();
    EXPECT_EQ(frameOf(second).topLeft(), QPointF(520, 520));
    view->endLiveMove(QPointF(0, 0), true);
    EXPECT_EQ(frameOf(second).topLeft(), QPointF(400, 100));
    const auto revision = view->documentView().cardRegionsRevision;
    view->endLiveMove(QPointF(10, 10), false);
    EXPECT_EQ(view->documentView().cardRegionsRevision, revision);
}

TEST_F(CanvasLiveRegions, MovingCardsToWhereTheyAreChangesNothing)
{
    const auto revision = view->documentView().cardRegionsRevision;
    view->moveCards({{first, QPointF(100, 100)}, {QUuid::createUuid(), QPointF(5, 5)}});
    EXPECT_EQ(view->documentView().cardRegionsRevision, revision);
    view->moveCards({{first, QPointF(120, 100)}, {third, QPointF(100, 600)}});
    EXPECT_EQ(view->documentView().cardRegionsRevision, revision + 2);
    EXPECT_EQ(frameOf(third).topLeft(), QPointF(100, 600));
}

TEST_F(CanvasLiveRegions, SyncingAFrameMovesItsRegionAndTakesTheNewRects)
{
    view->syncCardFrame(third, {QRectF(0, 0, 10, 10)}, QRectF(300, 700, 999, 999));
    EXPECT_EQ(frameOf(third), QRectF(300, 700, 240, 120));
    EXPECT_EQ(view->cardRects.size(), 1u);
}

TEST_F(CanvasLiveRegions, WritingInAnotherCanvasOfTheWindowCountsAsWriting)
{
    auto *other = new CanvasNativeScrollView(host.get(), clock);
    other->setGeometry(0, 0, 100, 100);
    CanvasScrollViewInputs otherInputs;
    otherInputs.documentSize = QSizeF(500, 500);
    other->setInputs(otherInputs);
    other->show();
    EXPECT_FALSE(view->isWritingActive());
    auto *field = new QLineEdit(other->viewport());
    field->show();
    field->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != field)
        GTEST_SKIP() << "the offscreen window did not take focus";
    EXPECT_TRUE(other->isWritingInCanvas());
    EXPECT_TRUE(view->isWritingActive());
}

} // namespace
} // namespace vossel::testing
