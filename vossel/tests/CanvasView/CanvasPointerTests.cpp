#include "CanvasViewTestSupport.h"

#include "vossel/CanvasView/CanvasInkInput.h"

#include <QMenu>

namespace vossel::testing {
namespace {

using Calls = std::vector<std::string>;

class CanvasPointer : public CanvasViewFixture
{
};

TEST_F(CanvasPointer, QuickClickOnBlankCanvasCreatesAMemoThereAndAHeldPressNone)
{
    press(QPointF(600, 450));
    clock->advance(0.2);
    release(QPointF(600, 450));
    EXPECT_EQ(screen.take(), (Calls{"endEditing", "blank", "create 600,450"}));

    clock->advance(2);
    press(QPointF(600, 450));
    clock->advance(0.41);
    release(QPointF(600, 450));
    EXPECT_EQ(screen.take(), (Calls{"endEditing", "blank"}));
}

TEST_F(CanvasPointer, TwoPointsOfTravelStillClickButThreePan)
{
    view->scrollToOrigin(QPointF(100, 100));
    press(QPointF(600, 450));
    move(QPointF(602, 450));
    release(QPointF(602, 450));
    EXPECT_EQ(screen.take(), (Calls{"endEditing", "blank", "create 700,550"}));

    clock->advance(2);
    const QPointF before = view->documentVisibleRect().topLeft();
    press(QPointF(600, 450));
    move(QPointF(640, 470));
    release(QPointF(600, 450));
    EXPECT_TRUE(screen.take().empty());
    EXPECT_EQ(view->documentVisibleRect().topLeft(), before - QPointF(40, 20));
    EXPECT_FALSE(view->isPanning());
}

TEST_F(CanvasPointer, PanFollowsThePointerAtTheZoomAndRaisesTheInteraction)
{
    view->setMagnification(0.5, QPointF(0, 0));
    view->scrollToOrigin(QPointF(400, 400));
    std::vector<bool> interaction;
    view->viewportInteractionChanged = [&](bool on) { interaction.push_back(on); };
    press(QPointF(600, 450));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ClosedHandCursor);
    move(QPointF(580, 440));
    EXPECT_EQ(view->documentVisibleRect().topLeft(), QPointF(440, 420));
    release(QPointF(580, 440));
    EXPECT_EQ(interaction, (std::vector<bool>{true, false}));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CanvasPointer, DoubleClickOnBlankCanvasWithoutCreateShowsTheMenuAtTheFirstPress)
{
    view->onCreateNote = nullptr;
    press(QPointF(700, 500));
    release(QPointF(700, 500));
    clock->advance(0.1);
    press(QPointF(700, 500));
    release(QPointF(700, 500));
    EXPECT_EQ(screen.take(), (Calls{"endEditing", "blank", "endEditing", "blank", "menu 700,500"}));
    ASSERT_TRUE(shownMenu);
    EXPECT_EQ(shownMenu->actions().front()->text(), QStringLiteral("메모 생성"));
}

TEST_F(CanvasPointer, ClickInTheArchiveZoneOpensTheArchiveAndCreatesNothing)
{
    inputs.archiveDropVisible = true;
    push();
    const QRectF zone = view->archiveZoneRect();
    EXPECT_EQ(zone, QRectF(view->viewport()->width() - 12 - 132, 12, 132, 132));
    click(zone.center());
    EXPECT_EQ(screen.take(), (Calls{"endEditing", "archive"}));
}

TEST_F(CanvasPointer, TitleDragReportsBeganChangedEndedAndEscapeCancelsAtTheStart)
{
    press(QPointF(150, 110));
    move(QPointF(151, 111));
    move(QPointF(170, 130));
    move(QPointF(200, 150));
    release(QPointF(200, 150));
    EXPECT_EQ(screen.take(), (Calls{"drag first began 100,100", "drag first changed 120,120",
                                    "drag first changed 150,140", "drag first ended 150,140", "endEditing"}));

    clock->advance(2);
    press(QPointF(450, 110));
    move(QPointF(500, 160));
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(screen.take(), (Calls{"drag second began 400,100", "drag second changed 450,150",
                                    "drag second cancelled 400,100"}));
    EXPECT_FALSE(view->isDraggingCard());
}

TEST_F(CanvasPointer, CardPressWithoutTravelEndsAtTheOriginAndBodyPressesDoNothing)
{
    click(QPointF(150, 110));
    EXPECT_EQ(screen.take(), (Calls{"drag first began 100,100", "drag first ended 100,100", "endEditing"}));
    clock->advance(2);
    press(QPointF(200, 200));
    move(QPointF(260, 260));
    release(QPointF(260, 260));
    EXPECT_TRUE(screen.take().empty());
    EXPECT_EQ(view->documentVisibleRect().topLeft(), QPointF(0, 0));
}

TEST_F(CanvasPointer, DraggedCardsStopAtTheDocumentEdge)
{
    press(QPointF(150, 110));
    move(QPointF(10, 5));
    release(QPointF(10, 5));
    EXPECT_EQ(screen.take(), (Calls{"drag first began 100,100", "drag first changed 0,0", "drag first ended 0,0",
                                    "endEditing"}));
}

TEST_F(CanvasPointer, DoubleClickOnTheTitleStripOpensTheTitle)
{
    click(QPointF(150, 110));
    clock->advance(0.1);
    click(QPointF(150, 110));
    const Calls calls = screen.take();
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "title first"), calls.end());
}

TEST_F(CanvasPointer, WidthResizeStepsByFourWithinRangeAndCancelsToTheStart)
{
    // Right strip of the first card (max x 340).
    press(QPointF(341, 200));
    move(QPointF(363, 200)); // 262 rounds to 264
    move(QPointF(1200, 200));
    move(QPointF(10, 200));
    release(QPointF(10, 200));
    EXPECT_EQ(screen.take(), (Calls{"width first began 240", "width first changed 264", "width first changed 960",
                                    "width first changed 240", "width first ended 240"}));
    clock->advance(2);
    press(QPointF(341, 200));
    move(QPointF(381, 200));
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(screen.take(), (Calls{"width first began 240", "width first changed 280", "width first cancelled 240"}));
}

TEST_F(CanvasPointer, WidthResizeSnapsToANeighbourEdgeWithAGuide)
{
    // A neighbour below the first card whose right edge is at 352.
    inputs.cardRegions.push_back(cardRegion(QUuid::createUuid(), QRectF(100, 330, 252, 60)));
    inputs.cardRects.push_back(QRectF(100, 330, 252, 60));
    push();
    view->setMagnification(0.5, QPointF(0, 0));
    // At zoom 0.5 the first card's right edge (340) is at viewport x 170; travel 4 = 8 points.
    press(QPointF(170.5, 100));
    move(QPointF(174.5, 100));
    EXPECT_EQ(screen.take(), (Calls{"width first began 240", "width first changed 252"}));
    ASSERT_EQ(view->documentView().magnetGuides().size(), 1u);
    EXPECT_EQ(view->documentView().magnetGuides()[0].from.x(), 352);
    EXPECT_EQ(std::abs(view->documentView().magnetGuides()[0].to.y() - view->documentView().magnetGuides()[0].from.y()), 28);
    release(QPointF(174.5, 100));
    clock->advance(0.6);
    EXPECT_TRUE(view->documentView().magnetGuides().empty());
}

TEST_F(CanvasPointer, ARightClickOnBlankCanvasOffersTheMenuAndOnACardNone)
{
    QContextMenuEvent blank(QContextMenuEvent::Mouse, QPoint(700, 500), view->viewport()->mapToGlobal(QPoint(700, 500)));
    QApplication::sendEvent(view->viewport(), &blank);
    EXPECT_EQ(screen.take(), (Calls{"menu 700,500"}));
    QContextMenuEvent onCard(QContextMenuEvent::Mouse, QPoint(150, 150), view->viewport()->mapToGlobal(QPoint(150, 150)));
    QApplication::sendEvent(view->viewport(), &onCard);
    EXPECT_TRUE(screen.take().empty());
}

} // namespace
} // namespace vossel::testing

namespace vossel::testing {
namespace {

// A player or editor laid over a card; it counts the presses it gets.
class RecordingChild : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

TEST_F(CanvasPointer, AWidgetOverACardTakesItsBodyButTheTitleStripStillDragsTheCard)
{
    auto *child = new RecordingChild(view->viewport());
    child->setGeometry(400, 100, 240, 200);
    child->show();
    QApplication::processEvents();
    QTest::mousePress(child, Qt::LeftButton, {}, QPoint(50, 100));
    QTest::mouseRelease(child, Qt::LeftButton, {}, QPoint(50, 100));
    EXPECT_EQ(child->presses, 1);
    EXPECT_TRUE(screen.take().empty());
    clock->advance(2);
    QTest::mousePress(child, Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mouseMove(child, QPoint(90, 40));
    QTest::mouseRelease(child, Qt::LeftButton, {}, QPoint(90, 40));
    EXPECT_EQ(child->presses, 1);
    EXPECT_EQ(screen.take(), (Calls{"drag second began 400,100", "drag second changed 440,130",
                                    "drag second ended 440,130", "endEditing"}));
}

TEST_F(CanvasPointer, HoverShowsTheResizeCursorOverAHandle)
{
    QTest::mouseMove(view->viewport(), QPoint(341, 200));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(view->viewport(), QPoint(700, 500));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
} // namespace vossel::testing

namespace vossel::testing {
namespace {

TEST_F(CanvasPointer, InDrawingModeAPressDrawsAStrokeInsteadOfDraggingOrPanning)
{
    std::vector<CanvasInkStroke> added;
    inputs.canvasID = QUuid::createUuid();
    inputs.onAddInk = [&](const CanvasInkStroke &stroke) {
        added.push_back(stroke);
        return true;
    };
    push();
    view->ink->setDrawingMode(true);
    press(QPointF(150, 110));
    move(QPointF(200, 160));
    move(QPointF(260, 200));
    release(QPointF(260, 200));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_GE(added[0].points.size(), 2u);
    EXPECT_EQ(screen.take(), (Calls{"endEditing"}));
    EXPECT_EQ(view->documentVisibleRect().topLeft(), QPointF(0, 0));
    // Escape leaves drawing mode before anything else.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->ink->drawingMode());
}

} // namespace
} // namespace vossel::testing

namespace vossel::testing {
namespace {

TEST_F(CanvasPointer, APressAfterALostReleaseFirstCancelsTheOldMove)
{
    press(QPointF(150, 110));
    move(QPointF(200, 160));
    // The release never arrived; the next press starts from idle.
    clock->advance(2);
    press(QPointF(700, 500));
    release(QPointF(700, 500));
    EXPECT_EQ(screen.take(), (Calls{"drag first began 100,100", "drag first changed 150,150",
                                    "drag first cancelled 100,100", "endEditing", "blank", "create 700,500"}));
}

} // namespace
} // namespace vossel::testing
