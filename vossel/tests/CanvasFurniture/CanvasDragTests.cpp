#include "vossel/CanvasFurniture/CanvasBoardRegistry.h"
#include "vossel/CanvasFurniture/CanvasDragScroll.h"
#include "vossel/CanvasFurniture/CanvasForeignDragGhost.h"
#include "vossel/CanvasFurniture/CanvasMagnetGuideLayer.h"
#include "vossel/CanvasFurniture/CanvasNoteDragTick.h"

#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>

namespace vossel {
namespace {

using CanvasDragScroll::Cleared;
using CanvasDragScroll::Edges;

const QRectF visible(0, 0, 1000, 800);

TEST(CanvasDragScroll, VelocityTable)
{
    const Cleared all{Edges{15}, Edges{15}};
    struct Case
    {
        const char *name;
        QRectF card;
        QPointF pointer;
        double zoom;
        Cleared cleared;
        QPointF expected;
    };
    const Case cases[] = {
        {"zoom 0 never scrolls", QRectF(0, 0, 100, 100), QPointF(1, 1), 0, all, {0, 0}},
        {"empty card never scrolls", QRectF(0, 0, 0, 0), QPointF(1, 1), 1, all, {0, 0}},
        {"centred card is still", QRectF(400, 300, 200, 100), QPointF(500, 350), 1, all, {0, 0}},
        // pointer 10 deep in the right margin: overshoot 50, 60 + 6 × 50
        {"pointer in right margin", QRectF(400, 300, 200, 100), QPointF(982, 350), 1, all, {360, 0}},
        // card 4 past the left margin line (16): 60 + 6 × 4
        {"card past left margin", QRectF(12, 300, 200, 100), QPointF(300, 350), 1, all, {-84, 0}},
        // pointer depth saturates at 28: 60 + 6 × 140
        {"pointer speed saturates", QRectF(400, 300, 200, 100), QPointF(500, 805), 1, all, {0, 900}},
        {"card speed is capped", QRectF(400, 300, 200, 2000), QPointF(500, 350), 1, all, {0, 1200}},
        // zoom 0.5: margins double in document units, overshoot halves back to screen points
        {"zoom halves document reach", QRectF(400, 300, 200, 100), QPointF(964, 350), 0.5, all, {60 + 6 * 50, 0}},
    };
    for (const Case &c : cases) {
        Cleared cleared = c.cleared;
        const QPointF v = CanvasDragScroll::velocity(c.card, c.pointer, visible, c.zoom, cleared);
        EXPECT_NEAR(v.x(), c.expected.x(), 1e-9) << c.name;
        EXPECT_NEAR(v.y(), c.expected.y(), 1e-9) << c.name;
    }
}

TEST(CanvasDragScroll, ASideScrollsOnlyAfterItWasClearedOnce)
{
    Cleared cleared;
    // The card starts 5 pt from the left edge, the pointer well inside.
    QPointF v = CanvasDragScroll::velocity(QRectF(5, 300, 200, 100), QPointF(100, 350), visible, 1, cleared);
    EXPECT_EQ(v, QPointF(0, 0));
    EXPECT_FALSE(cleared.card.contains(Edges::left));
    EXPECT_TRUE(cleared.card.contains(Edges::right));
    // Once 16 pt inside, the left side counts; moving back 10 pt past the line scrolls.
    CanvasDragScroll::velocity(QRectF(16, 300, 200, 100), QPointF(100, 350), visible, 1, cleared);
    EXPECT_TRUE(cleared.card.contains(Edges::left));
    v = CanvasDragScroll::velocity(QRectF(6, 300, 200, 100), QPointF(100, 350), visible, 1, cleared);
    EXPECT_EQ(v, QPointF(-120, 0));
    // Sides are never taken back.
    CanvasDragScroll::velocity(QRectF(-500, 300, 200, 100), QPointF(100, 350), visible, 1, cleared);
    EXPECT_TRUE(cleared.card.contains(Edges::left));
}

TEST(CanvasMagnetGuideLayer, LineWidthAndTicksFollowTheZoom)
{
    EXPECT_DOUBLE_EQ(CanvasMagnetGuideLayer::guideLineWidth(0.5), 2);
    EXPECT_DOUBLE_EQ(CanvasMagnetGuideLayer::guideLineWidth(0.01), 20);
    const CanvasCardMagnet::Guide plain{QPointF(100, 0), QPointF(100, 50), false};
    const CanvasCardMagnet::Guide gap{QPointF(0, 0), QPointF(24, 0), true};
    const CanvasCardMagnet::Guide dot{QPointF(5, 5), QPointF(5, 5), false};
    EXPECT_EQ(CanvasMagnetGuideLayer::guidePath({plain}, 1).elementCount(), 8); // segment + 3 ticks
    EXPECT_EQ(CanvasMagnetGuideLayer::guidePath({gap}, 1).elementCount(), 2);
    EXPECT_LE(CanvasMagnetGuideLayer::guidePath({dot}, 1).elementCount(), 2); // no ticks
    // The first tick runs from 3w to 5w beyond `from`, away from `to`.
    const QPainterPath path = CanvasMagnetGuideLayer::guidePath({plain}, 0.5);
    EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(100, -6));
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(100, -10));
}

TEST(CanvasMagnetGuideLayer, FadesOutAfterTheDelayAndNewGuidesCancelTheFade)
{
    auto clock = std::make_shared<ManualCanvasClock>();
    CanvasMagnetGuideLayer layer(clock);
    const std::vector<CanvasCardMagnet::Guide> guides{{QPointF(0, 0), QPointF(0, 100), false}};
    layer.showGuides(guides, true, 1);
    EXPECT_EQ(layer.opacity(), 1);
    clock->advance(0.59);
    EXPECT_EQ(layer.opacity(), 1);
    clock->advance(0.01 + 0.125);
    EXPECT_NEAR(layer.opacity(), 0.5, 0.07);
    clock->advance(0.2);
    EXPECT_EQ(layer.opacity(), 0);
    EXPECT_EQ(clock->pendingCount(), 0u);

    layer.showGuides(guides, true, 1);
    clock->advance(0.5);
    layer.showGuides(guides, false, 1); // a new drag step: no fade pending
    clock->advance(2);
    EXPECT_EQ(layer.opacity(), 1);
    layer.scheduleFade(0.6);
    layer.scheduleFade(0.6);
    EXPECT_EQ(clock->pendingCount(), 1u); // two fades in a row leave one
    layer.showGuides({}, true, 1);
    EXPECT_EQ(layer.opacity(), 0);
    EXPECT_EQ(clock->pendingCount(), 0u);
    layer.scheduleFade(0.6); // already invisible
    EXPECT_EQ(clock->pendingCount(), 0u);
}

// A scroll view double that records what the tick asks.
class RecordingHost : public CanvasDragScrollHost
{
public:
    bool autoscroll = true;
    std::optional<CanvasNativeNoteDrag> drag;
    std::optional<QPointF> window;
    bool archive = false;
    double zoom = 1;
    QPointF origin{0, 0};
    QPointF limit{5000, 5000};
    std::vector<std::pair<QUuid, QPointF>> reports;
    int timerStops = 0;

    bool scrollsUnderHeldCard() const override { return autoscroll; }
    std::optional<CanvasNativeNoteDrag> &noteDrag() override { return drag; }
    std::optional<QPointF> noteDragWindowPoint() const override { return window; }
    bool hasDocumentView() const override { return true; }
    QPointF viewPoint(QPointF w) const override { return w; }
    QRectF viewBounds() const override { return QRectF(0, 0, 1000, 800); }
    bool archiveDropVisible() const override { return archive; }
    QPointF documentPoint(QPointF w) const override { return origin + w / zoom; }
    QRectF documentVisibleRect() const override { return QRectF(origin, QSizeF(1000, 800) / zoom); }
    double magnification() const override { return zoom; }
    QPointF clipOrigin() const override { return origin; }
    void scrollToOrigin(QPointF o) override
    {
        origin = QPointF(std::clamp(o.x(), 0.0, limit.x()), std::clamp(o.y(), 0.0, limit.y()));
    }
    void reportDragChanged(const QUuid &id, QPointF p) override { reports.emplace_back(id, p); }
    void stopDragScrollTimer() override { ++timerStops; }
};

CanvasNativeNoteDrag heldCard(QPointF position)
{
    CanvasNativeNoteDrag drag;
    drag.id = QUuid::createUuid();
    drag.position = position;
    drag.size = QSizeF(200, 100);
    drag.grabOffset = QPointF(20, 10);
    drag.moved = true;
    drag.cleared = Cleared{Edges{15}, Edges{15}};
    return drag;
}

TEST(CanvasNoteDragTick, ScrollsUnderTheHeldCardAndKeepsItUnderThePointer)
{
    RecordingHost host;
    host.origin = QPointF(100, 100);
    host.drag = heldCard(QPointF(1060, 400));
    host.window = QPointF(982, 350); // 10 pt into the right margin
    EXPECT_EQ(CanvasNoteDragTick::run(host), CanvasNoteDragTick::Outcome::scrolled);
    EXPECT_NEAR(host.origin.x(), 100 + (60 + 6 * 176) / 60.0, 1e-9); // the card reaches 176 past the margin
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].second, host.documentPoint(*host.window) - QPointF(20, 10));
}

TEST(CanvasNoteDragTick, QuietTicks)
{
    using O = CanvasNoteDragTick::Outcome;
    {
        RecordingHost host; // the pointer rests over the archive zone square at the edge
        host.archive = true;
        host.drag = heldCard(QPointF(850, 20));
        host.window = QPointF(980, 20);
        EXPECT_EQ(CanvasNoteDragTick::run(host), O::overArchive);
        EXPECT_TRUE(host.reports.empty());
    }
    {
        RecordingHost host; // already at the limit: no position, no report
        host.origin = host.limit;
        host.drag = heldCard(QPointF(5900, 400) + host.limit);
        host.window = QPointF(995, 350);
        EXPECT_EQ(CanvasNoteDragTick::run(host), O::atLimit);
        EXPECT_TRUE(host.reports.empty());
    }
    {
        RecordingHost host; // the pointer is over another window
        host.drag = heldCard(QPointF(100, 100));
        host.window = QPointF(1200, 100);
        EXPECT_EQ(CanvasNoteDragTick::run(host), O::outside);
    }
    {
        RecordingHost host; // not past the threshold yet
        host.drag = heldCard(QPointF(990, 100));
        host.drag->moved = false;
        host.window = QPointF(995, 100);
        EXPECT_EQ(CanvasNoteDragTick::run(host), O::idle);
        EXPECT_EQ(host.timerStops, 0);
        host.drag.reset(); // the record went: the timer stops itself
        EXPECT_EQ(CanvasNoteDragTick::run(host), O::stopped);
        EXPECT_EQ(host.timerStops, 1);
    }
}

TEST(CanvasNoteDragTick, ScrollFactorFloorsTheZoomAndPositionsAreClamped)
{
    RecordingHost host;
    host.zoom = 0.01;
    host.origin = QPointF(1000, 1000);
    host.drag = heldCard(QPointF(0, 0));
    host.drag->cleared = Cleared{Edges{}, Edges{15}};
    host.window = QPointF(999, 400); // 27 deep into the right margin
    ASSERT_EQ(CanvasNoteDragTick::run(host), CanvasNoteDragTick::Outcome::scrolled);
    // 0.01 × 5 × min(2800, 2700) = 135 overshoot → 870 pt/s; factor (1/60) / 0.05
    EXPECT_NEAR(host.origin.x(), 1000 + 870 * (1.0 / 60) / 0.05, 1e-6);
    struct Case
    {
        double in, out;
    };
    for (const Case c : {Case{250000, 100000}, Case{-8, 0}, Case{std::nan(""), 24}, Case{INFINITY, 24}})
        EXPECT_EQ(CanvasNoteDragTick::clampedPosition(c.in), c.out) << c.in;
}

TEST(CanvasBoardRegistry, FindsTheShownCanvasUnderThePointerAndHoldsViewsWeakly)
{
    auto &registry = CanvasBoardRegistry::shared();
    QWidget window;
    window.setGeometry(100, 100, 400, 300);
    auto *layout = new QVBoxLayout(&window);
    auto *a = new QWidget;
    auto *b = new QWidget;
    layout->addWidget(a);
    layout->addWidget(b);
    const QUuid canvasA = QUuid::createUuid();
    registry.add(a, [canvasA] { return std::optional(canvasA); });
    registry.add(b, [] { return std::optional<QUuid>(); }); // shows no canvas
    registry.add(a, [] { return std::optional<QUuid>(); }); // added once
    EXPECT_TRUE(registry.boards(&window).empty());          // not shown yet
    window.show();
    EXPECT_EQ(registry.boards(&window).size(), 2u);
    EXPECT_TRUE(registry.boards(nullptr).empty());

    registry.topWindowAt = [&](QPoint) -> QWidget * { return &window; };
    const QPoint onA = a->mapToGlobal(a->rect().center());
    const QPoint onB = b->mapToGlobal(b->rect().center());
    auto any = [](const QUuid &) { return true; };
    EXPECT_EQ(registry.board(onA, nullptr, any), a);
    EXPECT_EQ(registry.board(onA, a, any), nullptr);  // the dragging canvas itself
    EXPECT_EQ(registry.board(onB, nullptr, any), nullptr); // no canvas id
    EXPECT_EQ(registry.board(onA, nullptr, [](const QUuid &) { return false; }), nullptr);
    registry.topWindowAt = [](QPoint) -> QWidget * { return nullptr; }; // another window on top
    EXPECT_EQ(registry.board(onA, nullptr, any), nullptr);
    a->hide();
    registry.topWindowAt = [&](QPoint) -> QWidget * { return &window; };
    EXPECT_EQ(registry.board(onA, nullptr, any), nullptr);
    delete a;
    EXPECT_FALSE(registry.contains(a));
}

TEST(CanvasForeignDragGhost, RebuildsOnlyForNewContentAndFollowsThePointer)
{
    auto &ghost = CanvasForeignDragGhost::shared();
    ghost.show(QString(), 1, QPoint(500, 400));
    ASSERT_TRUE(ghost.panel());
    EXPECT_EQ(ghost.panel()->size(), QSize(170, 56));
    EXPECT_EQ(ghost.panel()->pos(), QPoint(466, 386));
    const auto *view = ghost.panel()->findChild<CanvasForeignDragGhostView *>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->shownTitle(), QStringLiteral("메모"));
    const int builds = ghost.contentBuildCount();
    ghost.show(QString(), 1, QPoint(520, 420));
    EXPECT_EQ(ghost.contentBuildCount(), builds); // only moved
    EXPECT_EQ(ghost.panel()->pos(), QPoint(486, 406));
    ghost.show(QStringLiteral("장보기"), 3, QPoint(520, 420));
    EXPECT_EQ(ghost.contentBuildCount(), builds + 1);
    EXPECT_TRUE(ghost.panel()->testAttribute(Qt::WA_TransparentForMouseEvents));
    ghost.hide();
    EXPECT_FALSE(ghost.panel()->isVisible());
    EXPECT_FALSE(ghost.shown());
}

} // namespace
} // namespace vossel
