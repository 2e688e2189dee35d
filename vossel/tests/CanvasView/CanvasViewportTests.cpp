#include "CanvasViewTestSupport.h"

#include "vossel/CanvasGeometry/CanvasViewportController.h"
#include "vossel/CanvasView/CanvasInkInput.h"
#include "vossel/CanvasView/CanvasScrollViewCoordinator.h"

#include <QMenu>
#include <QMimeData>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <limits>

namespace vossel::testing {
namespace {

using Calls = std::vector<std::string>;

class CanvasScroll : public CanvasViewFixture
{
};

TEST_F(CanvasScroll, ScrollToOriginStopsAtTheLimitAndReportsARepeatDirectly)
{
    std::vector<QRectF> reports;
    int changes = 0;
    view->viewportActivity = [&](QRectF rect, double) { reports.push_back(rect); };
    view->viewportChanged = [&] { ++changes; };
    view->scrollToOrigin(QPointF(5000, 5000));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].topLeft(), QPointF(3000 - view->viewport()->width(), 2000 - view->viewport()->height()));
    view->scrollToOrigin(QPointF(5000, 5000));
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(changes, 2);
    view->scrollToOrigin(QPointF(std::numeric_limits<double>::quiet_NaN(), 0));
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(CanvasScroll, LockedOriginAndMagnificationHold)
{
    std::vector<QRectF> reports;
    view->viewportActivity = [&](QRectF rect, double) { reports.push_back(rect); };
    view->locksHorizontalOrigin = true;
    view->scrollToOrigin(QPointF(40, 0));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].left(), 0);
    view->locksMagnificationFlag = true;
    view->setMagnification(0.5, QPointF(100, 100));
    EXPECT_EQ(view->magnification(), 1.0);
}

TEST_F(CanvasScroll, MagnificationKeepsTheCentreAndCountsRedrawsAboveAMillionth)
{
    view->scrollToOrigin(QPointF(1000, 800));
    const QPointF centre(1400, 1100);
    const QPointF onScreen = view->viewportPoint(centre);
    view->setMagnification(0.5, centre);
    EXPECT_NEAR(view->viewportPoint(centre).x(), onScreen.x(), 1);
    EXPECT_NEAR(view->viewportPoint(centre).y(), onScreen.y(), 1);
    EXPECT_EQ(view->documentView().magnificationInvalidationCount, 1);
    view->setMagnification(0.5 + 5e-7, centre);
    EXPECT_EQ(view->documentView().magnificationInvalidationCount, 1);
    view->setMagnification(0.1, centre);
    EXPECT_EQ(view->magnification(), 0.3);
}

TEST_F(CanvasScroll, AWheelWithoutPhasesRaisesTheInteractionFor80Milliseconds)
{
    std::vector<bool> interaction;
    view->viewportInteractionChanged = [&](bool on) { interaction.push_back(on); };
    QWheelEvent wheel(QPointF(300, 300), view->viewport()->mapToGlobal(QPointF(300, 300)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(interaction, (std::vector<bool>{true}));
    EXPECT_GT(view->documentVisibleRect().top(), 0);
    // No zooming by wheel, whatever the modifiers.
    EXPECT_EQ(view->magnification(), 1.0);
    clock->advance(0.079);
    EXPECT_EQ(interaction.size(), 1u);
    clock->advance(0.002);
    EXPECT_EQ(interaction, (std::vector<bool>{true, false}));
}

TEST_F(CanvasScroll, TrackpadPhasesEndTheInteractionAndMomentumKeepsItLowered)
{
    std::vector<bool> interaction;
    view->viewportInteractionChanged = [&](bool on) { interaction.push_back(on); };
    const auto wheel = [&](Qt::ScrollPhase phase) {
        QWheelEvent event(QPointF(300, 300), view->viewport()->mapToGlobal(QPointF(300, 300)), QPoint(0, -10),
                          QPoint(0, -30), Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(view->viewport(), &event);
    };
    wheel(Qt::ScrollBegin);
    wheel(Qt::ScrollUpdate);
    wheel(Qt::ScrollEnd);
    wheel(Qt::ScrollMomentum);
    clock->advance(1);
    EXPECT_EQ(interaction, (std::vector<bool>{true, false}));
}

TEST_F(CanvasScroll, PinchZoomsWithinLimitsUnlessLocked)
{
    const auto pinch = [&](Qt::NativeGestureType type, double value) {
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, QPointF(400, 300),
                                  QPointF(400, 300), view->viewport()->mapToGlobal(QPointF(400, 300)), value,
                                  QPointF(), 0);
        QApplication::sendEvent(view->viewport(), &event);
    };
    pinch(Qt::BeginNativeGesture, 0);
    pinch(Qt::ZoomNativeGesture, -0.5);
    EXPECT_DOUBLE_EQ(view->magnification(), 0.5);
    pinch(Qt::ZoomNativeGesture, -0.9);
    EXPECT_DOUBLE_EQ(view->magnification(), 0.3);
    pinch(Qt::EndNativeGesture, 0);
    EXPECT_FALSE(view->viewportInteraction().isInteracting());
    view->locksMagnificationFlag = true;
    pinch(Qt::ZoomNativeGesture, 1);
    EXPECT_DOUBLE_EQ(view->magnification(), 0.3);
    EXPECT_FALSE(view->viewportInteraction().isInteracting());
}

TEST_F(CanvasScroll, AnimatedScrollJumpsOnlyWhenMotionIsReduced)
{
    view->reducesMotion = false;
    view->animateScroll(QPointF(300, 300));
    EXPECT_TRUE(view->isScrollAnimating());
    view->reducesMotion = true;
    view->animateScroll(QPointF(100, 50));
    EXPECT_EQ(view->documentVisibleRect().topLeft(), QPointF(100, 50));
}

// --- bridge ---

class CanvasBridge : public CanvasViewFixture
{
protected:
    void SetUp() override
    {
        CanvasViewFixture::SetUp();
        controller = std::make_unique<CanvasViewportController>(clock);
        inputs.controller = controller.get();
        inputs.canvasID = canvasA;
        inputs.hasRegionRevision = true;
        inputs.regionRevision = 1;
        push();
        clock->advance(1);
    }
    void TearDown() override
    {
        host.reset();
        controller.reset();
    }

    std::unique_ptr<CanvasViewportController> controller;
    QUuid canvasA = QUuid::createUuid();
    QUuid canvasB = QUuid::createUuid();
};

TEST_F(CanvasBridge, RegionsArePushedOnlyWhenTheirRevisionOrTheCanvasChanges)
{
    const auto regionsBefore = view->nativeRegionUpdateCount;
    push();
    EXPECT_EQ(view->nativeRegionUpdateCount, regionsBefore);
    inputs.regionRevision = 2;
    push();
    EXPECT_EQ(view->nativeRegionUpdateCount, regionsBefore + 1);
    inputs.hasRegionRevision = false;
    push();
    push();
    EXPECT_EQ(view->nativeRegionUpdateCount, regionsBefore + 3);
    EXPECT_EQ(view->boardUpdateCount, 6);
}

TEST_F(CanvasBridge, FrozenContentKeepsRegionsUntilTheCanvasChanges)
{
    const auto regionsBefore = view->nativeRegionUpdateCount;
    const auto transitionsBefore = view->documentView().canvasTransitionInvalidationCount;
    inputs.freezesContent = true;
    inputs.regionRevision = 9;
    inputs.cardRegions.pop_back();
    push();
    EXPECT_EQ(view->nativeRegionUpdateCount, regionsBefore);
    EXPECT_EQ(view->cardRegions().size(), 3u);
    EXPECT_FALSE(view->followsBoardUpdates);
    inputs.canvasID = canvasB;
    push();
    EXPECT_EQ(view->nativeRegionUpdateCount, regionsBefore + 1);
    EXPECT_EQ(view->cardRegions().size(), 2u);
    EXPECT_EQ(view->documentView().canvasTransitionInvalidationCount, transitionsBefore + 1);
}

TEST_F(CanvasBridge, SelectingAnOffscreenCardRevealsItButASuppressedOneOnlyConsumes)
{
    inputs.cardRegions.push_back(cardRegion(QUuid::createUuid(), QRectF(2000, 1500, 240, 200)));
    const QUuid far = inputs.cardRegions.back().id;
    inputs.cardRects.push_back(inputs.cardRegions.back().frame);
    inputs.regionRevision = 2;
    std::vector<QUuid> consumed;
    inputs.onConsumeSelectionRevealSuppression = [&](const QUuid &id) { consumed.push_back(id); };
    inputs.selectionRevealSuppressedID = far;
    inputs.selectedCardID = far;
    push();
    clock->advance(0.1);
    EXPECT_EQ(view->documentVisibleRect().topLeft(), QPointF(0, 0));
    EXPECT_EQ(consumed, std::vector<QUuid>{far});

    inputs.selectedCardID.reset();
    push();
    inputs.selectionRevealSuppressedID.reset();
    inputs.selectedCardID = far;
    push();
    clock->advance(0.1);
    EXPECT_TRUE(view->documentVisibleRect().contains(QRectF(2000, 1500, 240, 200)));
}

TEST_F(CanvasBridge, AFocusRequestActsOncePerIdAndWithoutANoteTargetsTheFirstCard)
{
    inputs.focusRequest = CanvasFocusRequest{QUuid::createUuid(), std::nullopt, CanvasFocusPosition::topLeading};
    view->scrollToOrigin(QPointF(1000, 1000));
    push();
    clock->advance(0.1);
    // The first card in reading order is the first (100, 100), 24 points in from the corner.
    EXPECT_EQ(view->documentVisibleRect().topLeft(), QPointF(76, 76));
    view->scrollToOrigin(QPointF(1000, 1000));
    inputs.focusRequest->noteID = third;
    push();
    clock->advance(0.1);
    EXPECT_EQ(view->documentVisibleRect().topLeft(), QPointF(1000, 1000));
}

TEST_F(CanvasBridge, DismantlingHandsTheLastViewportBackOnce)
{
    std::vector<CanvasViewport> dismantled;
    inputs.onDismantleViewport = [&](const CanvasViewport &viewport) { dismantled.push_back(viewport); };
    push();
    view->setMagnification(0.5, QPointF(0, 0));
    view->scrollToOrigin(QPointF(300, 200));
    view->coordinator().dismantle(*view);
    view->coordinator().dismantle(*view);
    ASSERT_EQ(dismantled.size(), 1u);
    EXPECT_EQ(dismantled[0].origin, QPointF(300, 200));
    EXPECT_EQ(dismantled[0].zoom, 0.5);
    EXPECT_FALSE(view->onCreateNote);
}

// --- blank-canvas menu ---

struct RecordingInk : CanvasInkInput
{
    bool drawing = false;
    bool drawingMode() const override { return drawing; }
    void setDrawingMode(bool on) override { drawing = on; }
    bool canAdd() const override { return true; }
    void beginStroke(QPointF) override {}
    void continueStroke(QPointF) override {}
    void endStroke(std::optional<QPointF>) override {}
};

std::vector<std::string> describe(const QMenu &menu)
{
    std::vector<std::string> lines;
    for (const QAction *action : menu.actions()) {
        if (action->isSeparator() && action->text().isEmpty()) {
            lines.push_back("---");
            continue;
        }
        std::string line = action->text().toStdString();
        if (action->isSeparator())
            line = "[" + line + "]";
        if (!action->isEnabled())
            line += " (off)";
        if (action->isChecked())
            line += " (on)";
        if (action->menu())
            line += " >" + std::to_string(action->menu()->actions().size());
        lines.push_back(line);
    }
    return lines;
}

TEST_F(CanvasScroll, BlankCanvasMenuListsItsItemsWithTheirStates)
{
    const QUuid canvasFolder = QUuid::createUuid();
    std::unique_ptr<QMenu> bare(view->blankCanvasMenu(QPointF(10, 20)));
    view->clipboardHasImage = [] { return false; };
    bare.reset(view->blankCanvasMenu(QPointF(10, 20)));
    EXPECT_EQ(describe(*bare), (Calls{"메모 생성", "보안 카드 생성 (off)", "---", "[메모 정렬]",
                                      "생성일 순 · 오래된 순 (off)", "이름순 · 가나다순 (off)",
                                      "자동 정렬 · 먼저 기준 선택 (off)", "---", "책장 생성 (off)",
                                      "유튜브 넣기 (off)", "그리기 (off)", "PDF 첨부… (off)", "---",
                                      "모두 보관함으로 보내기 (off)", "모두 삭제하기 (off)"}));

    RecordingInk ink;
    ink.drawing = true;
    view->ink = &ink;
    view->clipboardHasImage = [] { return true; };
    view->onInsertImage = [&](QPointF p) { screen.record("image " + RecordingScreen::point(p)); };
    view->onSortNotes = [&](NoteCanvasSortOrder order) { screen.record("sort " + std::to_string(int(order))); };
    view->onToggleAutomaticSort = [] {};
    view->sortOrder = NoteCanvasSortOrder::titleReversed;
    view->automaticallySorts = true;
    view->bulkNoteCount = 3;
    view->onArchiveAll = [&](const QUuid &id) { screen.record(id == canvasFolder ? "archiveAll folder" : "archiveAll ?"); };
    view->onDeleteAll = [] {};
    view->archiveFolders = {{canvasFolder, QStringLiteral("보관")}, {QUuid::createUuid(), QStringLiteral("옛 메모")}};
    std::unique_ptr<QMenu> full(view->blankCanvasMenu(QPointF(10, 20)));
    EXPECT_EQ(describe(*full), (Calls{"메모 생성", "보안 카드 생성 (off)", "---", "[메모 정렬]",
                                      "생성일 순 · 오래된 순", "이름순 · 가나다순 (on)", "자동 정렬 · 이름순 (on)",
                                      "---", "책장 생성 (off)", "유튜브 넣기 (off)", "그리기 끝내기 (on)",
                                      "이미지 넣기", "PDF 첨부… (off)", "---", "모두 보관함으로 보내기 >2",
                                      "모두 삭제하기"}));
    full->actions()[4]->trigger();
    full->actions()[11]->trigger();
    full->actions()[14]->menu()->actions()[0]->trigger();
    full->actions()[10]->trigger();
    EXPECT_FALSE(ink.drawing);
    EXPECT_EQ(screen.take(), (Calls{"sort 0", "image 10,20", "archiveAll folder"}));
    view->ink = nullptr;
}

} // namespace
} // namespace vossel::testing
