#include "VosselCore/Base/UUID.h"
#include "theme/tests/QtTestApplication.h"
#include "vossel/CanvasInk/CanvasInkLayer.h"
#include "vossel/CanvasInk/CanvasInkPaletteView.h"
#include "vossel/CanvasInk/CanvasInkSession.h"

#include <QButtonGroup>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QMouseEvent>

using namespace vossel;

namespace {

CanvasInkStroke strokeAt(std::vector<CanvasInkPoint> points, CanvasInkTool tool = CanvasInkTool::pen)
{
    CanvasInkStroke s;
    s.id = newUUID();
    s.order = 1;
    s.points = std::move(points);
    s.style.tool = tool;
    return s;
}

// A canvas stand-in: a widget with an ink layer, recording what it was asked to repaint.
class FakeBoard : public CanvasInkBoard
{
public:
    FakeBoard()
    {
        window.resize(800, 600);
        layer.setNeedsDisplay = [this](const QRectF &r) { dirty.push_back(r); };
        layer.visibleRect = [] { return QRectF(0, 0, 800, 600); };
    }
    CanvasInkLayer *inkLayer() override { return &layer; }
    QWidget *boardWidget() override { return &window; }
    void endInlineEditing() override { ++endedEditing; }

    QWidget window;
    CanvasInkLayer layer;
    std::vector<QRectF> dirty;
    int endedEditing = 0;
};

const QUuid canvasA = *parseUUID(u"AAAAAAAA-0000-0000-0000-000000000001");
const QUuid canvasB = *parseUUID(u"AAAAAAAA-0000-0000-0000-000000000002");

} // namespace

TEST(CanvasInkView, DraftsDropTinyStepsAndStopAtTheStrokeLimit)
{
    CanvasInkView view;
    view.now = [] { return 1234.5; };
    view.beginDraft({10, 10}, CanvasInkStyle{});
    view.extendDraft({11, 10}); // under 1.5 pt
    EXPECT_EQ(view.draft.size(), 1u);
    for (int i = 1; i < 5000; ++i)
        view.extendDraft({10 + 2.0 * i, 10});
    const auto stroke = view.finishDraft();
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->points.size(), 4096u);
    EXPECT_EQ(stroke->order, 1234.5);
    EXPECT_FALSE(stroke->groupID);
    EXPECT_TRUE(view.draft.empty());
    EXPECT_FALSE(view.finishDraft());
}

TEST(CanvasInkView, AppendingOrUndoingOneStrokeRepaintsOnlyItsArea)
{
    CanvasInkView view;
    std::vector<QRectF> dirty;
    view.setNeedsDisplay = [&](const QRectF &r) { dirty.push_back(r); };
    view.visibleRect = [] { return QRectF(0, 0, 1000, 1000); };
    const auto a = strokeAt({{10, 10}, {20, 20}});
    const auto b = strokeAt({{100, 100}, {120, 100}});
    view.display({a}, canvasA);
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_EQ(dirty.back(), QRectF(0, 0, 1000, 1000));

    view.display({a}, canvasA); // the same list again: nothing
    EXPECT_EQ(dirty.size(), 1u);

    view.display({a, b}, canvasA);
    ASSERT_EQ(dirty.size(), 2u);
    const double pad = 2.8 * 0.5 + 3;
    EXPECT_EQ(dirty.back(), QRectF(100 - pad, 100 - pad, 20 + 2 * pad, 2 * pad));
    EXPECT_EQ(view.paths.size(), 2u);

    view.display({a}, canvasA); // undo of the last stroke
    EXPECT_EQ(dirty.back(), QRectF(100 - pad, 100 - pad, 20 + 2 * pad, 2 * pad));
    EXPECT_EQ(view.paths.size(), 1u);

    view.display({a}, canvasB); // another canvas: rebuilt
    EXPECT_EQ(dirty.back(), QRectF(0, 0, 1000, 1000));
    view.display({}, canvasB);
    view.display({a, b, strokeAt({{5, 5}})}, canvasB); // more than one: rebuilt
    EXPECT_EQ(dirty.back(), QRectF(0, 0, 1000, 1000));
    EXPECT_EQ(view.paths.size(), 3u);
}

TEST(CanvasInkView, ColoursFollowRgbaThenEraserThenPalette)
{
    const QColor accent(10, 200, 30);
    CanvasInkStyle style;
    EXPECT_EQ(CanvasInkView::strokeColor(style, accent), accent);
    style.tool = CanvasInkTool::highlighter;
    style.color = CanvasInkColor::red;
    const QColor red = CanvasInkView::strokeColor(style, accent);
    EXPECT_NEAR(red.redF(), 0.83, 0.01);
    EXPECT_NEAR(red.alphaF(), 0.34, 0.01);
    style.rgba = std::vector<double>{0, 0, 1, 0.5};
    const QColor explicitBlue = CanvasInkView::strokeColor(style, accent);
    EXPECT_NEAR(explicitBlue.blueF(), 1, 0.01);
    EXPECT_NEAR(explicitBlue.alphaF(), 0.5 * 0.34, 0.01);
    style.rgba.reset();
    style.tool = CanvasInkTool::eraser;
    EXPECT_NEAR(CanvasInkView::strokeColor(style, accent).alphaF(), 0.45, 0.01);
}

TEST(CanvasInkView, AClickDrawsARoundDotOfTheLineWidth)
{
    CanvasInkView view;
    CanvasInkStyle style;
    style.width = 10;
    style.color = CanvasInkColor::charcoal;
    auto dot = strokeAt({{20, 20}});
    dot.style = style;
    view.display({dot}, canvasA);
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.draw(painter, QRectF(0, 0, 40, 40), Qt::green);
    painter.end();
    EXPECT_LT(qGray(image.pixel(20, 20)), 80);
    EXPECT_LT(qGray(image.pixel(20, 16)), 80); // 4 pt away: inside the 5-pt radius
    EXPECT_EQ(image.pixel(20, 27), qRgb(255, 255, 255));
}

TEST(CanvasInkLayer, CanvasWithoutInkGetsNoViewUntilDrawing)
{
    CanvasInkLayer layer;
    layer.showInk(canvasA, {});
    EXPECT_FALSE(layer.inkView);
    EXPECT_FALSE(layer.cursor());
    layer.setDrawingMode(true);
    layer.showInk(canvasA, {});
    ASSERT_TRUE(layer.inkView);
    EXPECT_EQ(layer.cursor()->shape(), Qt::ArrowCursor);
    layer.setDrawingCursor(CanvasInkSession::eraserCursor());
    layer.setDrawingCursorActive(true);
    EXPECT_EQ(layer.cursor()->shape(), Qt::BitmapCursor);
    EXPECT_EQ(layer.cursor()->hotSpot(), QPoint(12, 12));
}

class CanvasInkSessionTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        session.confirmClear = [this] { return confirm; };
        session.onAdd = [this](const CanvasInkStroke &s) {
            added.push_back(s);
            return accept;
        };
        session.onUndo = [this] {
            ++undos;
            return accept;
        };
        session.onReplace = [this](const std::vector<CanvasInkStroke> &list) {
            replaced.push_back(list);
            return accept;
        };
        session.load({}, canvasA);
    }

    void draw(std::vector<QPointF> points)
    {
        session.pointerDown(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            session.pointerDragged(points[i]);
        session.buttonHeld = false;
        session.endStroke(std::nullopt);
        session.updateHeldCursor();
    }

    FakeBoard board;
    CanvasInkSession session{&board};
    std::vector<CanvasInkStroke> added;
    std::vector<std::vector<CanvasInkStroke>> replaced;
    int undos = 0;
    bool accept = true;
    bool confirm = false;
};

TEST_F(CanvasInkSessionTest, EnteringShowsThePaletteAndStrokesEnableUndoAndClear)
{
    session.setDrawingMode(true);
    ASSERT_TRUE(session.palette());
    EXPECT_TRUE(board.layer.drawingMode);
    ASSERT_TRUE(board.layer.inkView);
    EXPECT_FALSE(session.palette()->undoButton->isEnabled());
    EXPECT_FALSE(session.palette()->clearButton->isEnabled());

    session.pointerDown({10, 10});
    EXPECT_TRUE(board.layer.drawingCursorActive);
    EXPECT_EQ(board.endedEditing, 1);
    session.pointerDragged({30, 10});
    session.buttonHeld = false;
    session.endStroke(QPointF(50, 10));
    session.updateHeldCursor();
    EXPECT_FALSE(board.layer.drawingCursorActive);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].points.size(), 3u);
    EXPECT_EQ(session.strokes.size(), 1u);
    EXPECT_EQ(board.layer.inkView->paths.size(), 1u);
    EXPECT_TRUE(session.palette()->undoButton->isEnabled());
    EXPECT_TRUE(session.palette()->clearButton->isEnabled());
}

TEST_F(CanvasInkSessionTest, RefusedChangesLeaveListAndViewAlone)
{
    session.setDrawingMode(true);
    accept = false;
    draw({{10, 10}, {40, 10}});
    EXPECT_EQ(added.size(), 1u);
    EXPECT_TRUE(session.strokes.empty());
    EXPECT_TRUE(board.layer.inkView->paths.empty());
    EXPECT_TRUE(board.layer.inkView->draft.empty());

    // Outside drawing mode, a press draws nothing.
    session.setDrawingMode(false);
    accept = true;
    draw({{10, 10}, {40, 10}});
    EXPECT_EQ(added.size(), 1u);
}

TEST_F(CanvasInkSessionTest, APressWhileADraftIsOpenStartsNoSecondDraft)
{
    session.setDrawingMode(true);
    session.pointerDown({10, 10});
    session.pointerDragged({30, 10});
    session.pointerDown({300, 300});
    EXPECT_EQ(board.layer.inkView->draft.front(), (CanvasInkPoint{10, 10}));
    session.windowResignedKey(); // ends the stroke there
    EXPECT_EQ(added.size(), 1u);
    EXPECT_FALSE(session.buttonHeld);
}

TEST_F(CanvasInkSessionTest, EraserTouchingNothingCallsNothingAndACutReplaces)
{
    session.setDrawingMode(true);
    draw({{0, 100}, {100, 100}, {200, 100}});
    CanvasInkStyle eraser;
    eraser.tool = CanvasInkTool::eraser;
    session.styleChanged(eraser);
    draw({{500, 500}, {520, 520}});
    EXPECT_TRUE(replaced.empty());
    draw({{100, 50}, {100, 150}});
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(session.strokes.size(), 2u);
    EXPECT_EQ(session.strokes[0].groupID, added[0].id);

    // Undo removes the whole group that is last.
    session.undo();
    EXPECT_EQ(undos, 1);
    EXPECT_TRUE(session.strokes.empty());
}

TEST_F(CanvasInkSessionTest, UndoRemovesOnlyTheLastOfThreeAndClearAsksFirst)
{
    session.setDrawingMode(true);
    for (double y : {10.0, 40.0, 70.0})
        draw({{10, y}, {60, y}});
    session.undo();
    ASSERT_EQ(session.strokes.size(), 2u);
    EXPECT_EQ(session.strokes[1].id, added[1].id);

    session.clear();
    EXPECT_EQ(session.strokes.size(), 2u);
    confirm = true;
    session.clear();
    EXPECT_TRUE(session.strokes.empty());
    EXPECT_EQ(replaced.back(), std::vector<CanvasInkStroke>{});
    EXPECT_FALSE(session.palette()->clearButton->isEnabled());
}

TEST_F(CanvasInkSessionTest, TheClearAlertKeepsEverythingOnCancel)
{
    session.confirmClear = nullptr;
    board.window.show();
    session.setDrawingMode(true);
    draw({{10, 10}, {60, 10}});
    session.clear();
    auto *alert = board.window.findChild<QMessageBox *>(QStringLiteral("canvas-ink-clear-alert"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), QStringLiteral("이 캔버스의 그림을 모두 지울까요?"));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("그린 선이 모두 삭제됩니다."));
    const auto buttons = alert->buttons();
    ASSERT_EQ(buttons.size(), 2);
    QAbstractButton *cancel = nullptr;
    QAbstractButton *clearAll = nullptr;
    for (auto *b : buttons)
        (b->text() == QStringLiteral("취소") ? cancel : clearAll) = b;
    ASSERT_TRUE(cancel && clearAll);
    EXPECT_EQ(clearAll->text(), QStringLiteral("모두 지우기"));
    cancel->click();
    EXPECT_EQ(session.strokes.size(), 1u);

    session.clear();
    alert = nullptr;
    for (auto *box : board.window.findChildren<QMessageBox *>(QStringLiteral("canvas-ink-clear-alert")))
        if (box->isVisible())
            alert = box;
    ASSERT_TRUE(alert);
    for (auto *b : alert->buttons())
        if (b->text() == QStringLiteral("모두 지우기"))
            b->click();
    EXPECT_TRUE(session.strokes.empty());
}

TEST_F(CanvasInkSessionTest, LeavingStoresTheStrokeInProgressAndRemembersThePalettePlace)
{
    board.window.show();
    session.setDrawingMode(true);
    ASSERT_TRUE(session.panel());
    session.palette()->onMove(QPoint(33, 44));
    session.pointerDown({10, 10});
    session.pointerDragged({40, 10});
    session.setDrawingMode(false);
    EXPECT_EQ(added.size(), 1u);
    EXPECT_FALSE(session.palette());
    EXPECT_FALSE(board.layer.drawingMode);
    EXPECT_EQ(session.paletteOrigin, QPoint(33, 44));
    session.setDrawingMode(true);
    EXPECT_EQ(session.panel()->pos(), QPoint(33, 44));

    // "완료" leaves drawing mode.
    session.palette()->findChild<QPushButton *>(QStringLiteral("canvas-ink-close"))->click();
    EXPECT_FALSE(session.drawingMode());
}

TEST(CanvasInkPaletteView, LabelsSwatchesAndWidthRounding)
{
    CanvasInkPaletteView palette;
    std::vector<CanvasInkStyle> reported;
    palette.onStyleChanged = [&](const CanvasInkStyle &s) { reported.push_back(s); };
    EXPECT_EQ(palette.thicknessLabel->text(), QStringLiteral("2.8 pt"));

    palette.style.width = 4;
    palette.tools->button(3)->click();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.back().tool, CanvasInkTool::eraser);
    EXPECT_EQ(palette.widthTitle->text(), QStringLiteral("크기"));
    EXPECT_EQ(palette.thicknessLabel->text(), QStringLiteral("22 pt"));
    palette.tools->button(0)->click();
    EXPECT_EQ(palette.widthTitle->text(), QStringLiteral("굵기"));
    EXPECT_EQ(palette.thicknessLabel->text(), QStringLiteral("4.0 pt"));

    palette.thickness->setValue(746);
    EXPECT_EQ(reported.back().width, 7.5);

    palette.swatches[2]->click();
    EXPECT_EQ(reported.back().color, CanvasInkColor::red);
    for (auto *swatch : palette.swatches)
        EXPECT_EQ(swatch->isChosen, swatch == palette.swatches[2]);
    EXPECT_EQ(palette.swatches[2]->accessibleName(), QStringLiteral("빨강"));

    EXPECT_FALSE(palette.undoButton->isEnabled());
    palette.setHasInk(true);
    EXPECT_TRUE(palette.undoButton->isEnabled() && palette.clearButton->isEnabled());

    QDir().mkpath(QStringLiteral("canvas-ink"));
    palette.grab().save(QStringLiteral("canvas-ink/palette.png"));
}

TEST(CanvasInkPaletteView, DraggingTheStripMovesThePanelByThePointer)
{
    QWidget panel;
    panel.resize(260, 198);
    CanvasInkPaletteView palette(&panel);
    panel.show();
    std::vector<QPoint> moves;
    palette.onDragOrigin = [] { return QPoint(100, 200); };
    palette.onMove = [&](QPoint p) { moves.push_back(p); };
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, palette.mapToGlobal(at), button, held, {});
        QApplication::sendEvent(&palette, &event);
    };
    send(QEvent::MouseButtonPress, {20, 10}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {50, 30}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {50, 30}, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], QPoint(130, 220));
    EXPECT_FALSE(palette.dragOrigin);
}
