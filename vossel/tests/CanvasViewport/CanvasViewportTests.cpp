#include "../CanvasGeometry/GeometryTestSupport.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/CanvasGeometry/CanvasViewportController.h"
#include "vossel/CanvasGeometry/CanvasViewportOwner.h"
#include "vossel/CanvasGeometry/CanvasViewportSessions.h"

#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

// A scroll view of a 1000 × 800 screen over a 10000-point document.
class FakeScrollView final : public CanvasViewportScrollView
{
public:
    explicit FakeScrollView(std::shared_ptr<CanvasClock> clock) : tracker(std::move(clock)) {}
    QPointF origin;
    double zoom = 1;
    QSizeF screen{1000, 800};
    bool locked = false;
    int animated = 0;
    CanvasViewportInteractionTracker tracker;

    QRectF documentVisibleRect() const override
    {
        return QRectF(origin, QSizeF(screen.width() / zoom, screen.height() / zoom));
    }
    double magnification() const override { return zoom; }
    void setMagnification(double m, QPointF center) override
    {
        origin = center - (center - origin) * (zoom / m);
        zoom = m;
        clampOrigin();
        if (viewportChanged)
            viewportChanged();
    }
    QRectF bounds() const override { return QRectF(QPointF(), screen); }
    std::optional<QRectF> documentFrame() const override { return QRectF(0, 0, 10000, 10000); }
    void scrollToOrigin(QPointF o) override
    {
        origin = o;
        clampOrigin();
        if (viewportChanged)
            viewportChanged();
    }
    void animateScroll(QPointF o) override
    {
        ++animated;
        scrollToOrigin(o);
    }
    bool locksMagnification() const override { return locked; }
    CanvasViewportInteractionTracker &viewportInteraction() override { return tracker; }

private:
    void clampOrigin()
    {
        origin.setX(std::max(origin.x(), 0.0));
        origin.setY(std::max(origin.y(), 0.0));
    }
};

class ViewportTest : public ::testing::Test
{
protected:
    std::shared_ptr<ManualCanvasClock> clock = std::make_shared<ManualCanvasClock>();
    FakeScrollView view{clock};
    CanvasViewportController controller{clock};
    void TearDown() override { controller.detach(&view); }
};

TEST_F(ViewportTest, InteractionTrackerCombinesSourcesAndFallsBack)
{
    std::vector<bool> changes;
    view.tracker.onChange = [&](bool v) { changes.push_back(v); };
    view.tracker.setWheel(true);
    view.tracker.setWheel(true);
    view.tracker.setWheel(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    changes.clear();
    for (int i = 0; i < 5; ++i) { // phase-less events 50 ms apart
        view.tracker.setWheel(true);
        view.tracker.armWheelFallback();
        clock->advance(0.05);
    }
    EXPECT_TRUE(view.tracker.isInteracting());
    clock->advance(0.04);
    EXPECT_FALSE(view.tracker.isInteracting());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    changes.clear();
    view.tracker.setMagnification(true);
    view.tracker.pan = true;
    view.tracker.refresh();
    view.tracker.setMagnification(false);
    EXPECT_TRUE(view.tracker.isInteracting());
    view.tracker.armMagnificationFallback();
    view.tracker.reset();
    clock->advance(1);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ViewportTest, ZoomStepsAndClamp)
{
    controller.attach(&view);
    view.zoom = 0.3;
    const double expected[] = {0.375, 0.46875, 0.5859375};
    for (double e : expected) {
        controller.zoomIn();
        EXPECT_DOUBLE_EQ(view.zoom, e);
    }
    view.zoom = 0.9;
    controller.zoomIn();
    EXPECT_EQ(view.zoom, 1.0);
    view.zoom = 0.35;
    controller.zoomOut();
    EXPECT_EQ(view.zoom, 0.3);
    controller.setZoom(nan);
    EXPECT_EQ(view.zoom, 1.0);
    view.locked = true;
    controller.setZoom(0.5);
    EXPECT_EQ(view.zoom, 1.0);
}

TEST_F(ViewportTest, ZoomAnchors)
{
    controller.attach(&view);
    controller.setZoom(0.5); // at the document corner: the corner stays
    EXPECT_EQ(view.origin, QPointF(0, 0));

    view.zoom = 1;
    view.origin = QPointF(3000, 3000);
    controller.clearZoomAnchor();
    controller.setZoom(0.5); // in the middle: the centre stays
    EXPECT_EQ(view.documentVisibleRect().center(), QPointF(3500, 3400));

    view.origin = QPointF(2000, 2000); // the user scrolled: the next step keeps the corner
    controller.zoomIn();
    EXPECT_EQ(view.origin, QPointF(2000, 2000));
    EXPECT_EQ(controller.zoomAnchorMode(), CanvasViewportController::ZoomAnchorMode::topLeading);
}

TEST_F(ViewportTest, PublicationIsThrottledAndHeldDuringSmallPans)
{
    controller.attach(&view);
    clock->runDue();
    EXPECT_EQ(controller.visibleRect(), QRectF(0, 0, 1000, 800));
    view.scrollToOrigin(QPointF(10, 0));
    clock->runDue();
    EXPECT_EQ(controller.viewport().origin, QPointF(0, 0)); // not before 1/30 s
    clock->advance(1.0 / 30);
    EXPECT_EQ(controller.viewport().origin, QPointF(10, 0));

    view.tracker.pan = true;
    view.tracker.refresh();
    view.scrollToOrigin(QPointF(40, 0));
    clock->advance(0.1);
    EXPECT_EQ(controller.viewport().origin, QPointF(10, 0));
    view.scrollToOrigin(QPointF(60, 0));
    clock->advance(0.1);
    EXPECT_EQ(controller.viewport().origin, QPointF(60, 0));
}

TEST_F(ViewportTest, NavigationModes)
{
    controller.attach(&view);
    clock->runDue();
    const QRectF card(5000, 5000, 240, 116);
    controller.navigate(card, CanvasFocusPosition::center);
    controller.navigate(QRectF(3000, 3000, 10, 10), CanvasFocusPosition::center); // the later request wins
    clock->runDue();
    EXPECT_EQ(view.documentVisibleRect().center(), QPointF(3005, 3005));

    controller.navigate(card, CanvasFocusPosition::center);
    controller.navigate(std::nullopt, CanvasFocusPosition::center); // cancels the queued one
    clock->runDue();
    EXPECT_EQ(view.documentVisibleRect().center(), QPointF(3005, 3005));

    view.origin = QPointF(4800, 4800);
    controller.navigate(QRectF(5700, 5000, 240, 116), CanvasFocusPosition::revealIfOutside); // partly visible
    clock->runDue();
    EXPECT_EQ(view.animated, 0);
    controller.navigate(QRectF(6000, 5000, 240, 116), CanvasFocusPosition::revealIfOutside);
    clock->runDue();
    EXPECT_EQ(view.origin, QPointF(6000 + 64 - 1000, 4800));

    view.origin = QPointF(4800, 4800);
    CanvasViewportController::NavigationMode inbox{CanvasViewportController::NavigationMode::Kind::inboxReveal, {}, true};
    controller.navigate(QRectF(4810, 4900, 240, 116), inbox); // inside, within the margin
    clock->runDue();
    EXPECT_EQ(view.origin, QPointF(4800, 4800));
    inbox.onlyIfCut = false;
    controller.navigate(QRectF(4810, 4900, 240, 116), inbox);
    clock->runDue();
    EXPECT_EQ(view.origin, QPointF(4786, 4800));
}

TEST_F(ViewportTest, RestorationThenNavigationAndSavable)
{
    controller.restore(CanvasViewport{QPointF(2000, 1000), 0.5}, idNumber(1));
    controller.navigate(QRectF(7000, 7000, 100, 100), CanvasFocusPosition::center);
    EXPECT_FALSE(controller.savableViewport());
    controller.attach(&view);
    clock->runDue();
    EXPECT_EQ(view.zoom, 0.5);
    EXPECT_EQ(view.documentVisibleRect().center(), QPointF(7050, 7050)); // the reveal wins
    const auto savable = controller.savableViewport();
    ASSERT_TRUE(savable);
    EXPECT_EQ(savable->first, idNumber(1));

    // A stale restoration after a detach and attach is applied by the new attach only.
    controller.navigate(std::nullopt, CanvasFocusPosition::center);
    controller.restore(CanvasViewport{QPointF(100, 100), 1}, idNumber(2));
    controller.detach(&view);
    controller.attach(&view);
    clock->runDue();
    EXPECT_EQ(view.origin, QPointF(100, 100));
    EXPECT_EQ(controller.savableViewport()->first, idNumber(2));
}

TEST_F(ViewportTest, RelayAndImageTracker)
{
    int viewports = 0, rects = 0, publications = 0;
    CanvasViewportRelay relay(controller, [&] { ++viewports; }, [&] { ++rects; }, [&] { ++publications; });
    EXPECT_EQ(rects, 1);
    controller.attach(&view);
    EXPECT_EQ(rects, 2);
    clock->runDue();
    view.screen = QSizeF(1200, 800); // a resize: same origin and zoom
    view.viewportChanged();
    clock->advance(1);
    EXPECT_EQ(viewports, 0);
    EXPECT_EQ(rects, 4);
    EXPECT_EQ(publications, 2);

    view.screen = QSizeF(1000, 800);
    CanvasVisibleImageTracker images;
    int notices = 0;
    auto watch = images.objectWillChange.subscribe([&] { ++notices; });
    images.observe(controller);
    view.scrollToOrigin(QPointF(500, 0));
    clock->advance(1);
    EXPECT_EQ(notices, 0); // no candidates: nothing to tell
    images.candidates = {{idNumber(1), QRectF(1800, 100, 100, 100)}, {idNumber(2), QRectF(1830, 400, 100, 100)}};
    view.scrollToOrigin(QPointF(700, 0)); // visible to x 1700: one card 100 beyond, one 130
    clock->advance(1);
    EXPECT_EQ(images.shown, std::set<QUuid>{idNumber(1)});
    EXPECT_EQ(images.visibleIDs(QRectF(0, 0, 1720, 800)), (std::set<QUuid>{idNumber(1), idNumber(2)}));
    EXPECT_EQ(notices, 1);
}

class SessionsTest : public ::testing::Test
{
protected:
    std::shared_ptr<ManualCanvasClock> clock = std::make_shared<ManualCanvasClock>();
    std::shared_ptr<InMemoryUserDefaults> defaults = std::make_shared<InMemoryUserDefaults>();
    const QString folder = QStringLiteral("/data/vossel");

    QVariantMap origins() const
    {
        return defaults->dictionaryValue(CanvasViewportSessions::originKeyPrefix + CanvasViewportSessions::digestText(folder))
            .value_or(QVariantMap());
    }
    QVariantMap zooms() const
    {
        return defaults->dictionaryValue(CanvasViewportSessions::zoomKeyPrefix + CanvasViewportSessions::digestText(folder))
            .value_or(QVariantMap());
    }
};

TEST_F(SessionsTest, KeysNameTheCleanedFolder)
{
    CanvasViewportSessions sessions(folder, defaults, clock);
    EXPECT_EQ(*sessions.zoomKey(), QStringLiteral("Ostrel.canvasZoom.") + CanvasViewportSessions::digestText(folder));
    EXPECT_EQ(CanvasViewportSessions::digestText(QStringLiteral("/data/./x/../vossel/")),
              CanvasViewportSessions::digestText(folder));
    EXPECT_NE(CanvasViewportSessions::digestText(QStringLiteral("/data/other")), CanvasViewportSessions::digestText(folder));
    EXPECT_EQ(CanvasViewportSessions::digestText(folder).size(), 64);
    EXPECT_EQ(CanvasViewportSessions::digestText(folder), CanvasViewportSessions::digestText(folder).toLower());
}

TEST_F(SessionsTest, OriginsRoundAndReadBackClamped)
{
    {
        CanvasViewportSessions sessions(folder, defaults, clock);
        sessions.save(CanvasViewport{QPointF(10.5, -3.5), 0.1}, idNumber(1));
        EXPECT_EQ(sessions.savedViewport(idNumber(1))->origin, QPointF(10.5, -3.5));
        EXPECT_EQ(sessions.savedViewport(idNumber(1))->zoom, 0.3);
        clock->advance(1);
        EXPECT_EQ(origins().value(uuidText(idNumber(1))).toList(), (QVariantList{11.0, -4.0}));
        sessions.save(CanvasViewport{QPointF(0, 0), nan}, idNumber(2));
    }
    CanvasViewportSessions reopened(folder, defaults, clock);
    EXPECT_EQ(*reopened.savedViewport(idNumber(1)), (CanvasViewport{QPointF(11, 0), 0.3}));
    EXPECT_EQ(reopened.savedViewport(idNumber(2))->zoom, 1.0);
    EXPECT_FALSE(reopened.savedViewport(idNumber(3)));
}

TEST_F(SessionsTest, ZoomWritesAreSpacedAndOriginsDebounced)
{
    CanvasViewportSessions sessions(folder, defaults, clock);
    sessions.save(CanvasViewport{QPointF(0, 0), 0.5}, idNumber(1));
    EXPECT_EQ(zooms().value(uuidText(idNumber(1))).toDouble(), 0.5); // at once
    clock->advance(0.4);
    sessions.save(CanvasViewport{QPointF(0, 0), 0.6}, idNumber(1));
    EXPECT_EQ(zooms().value(uuidText(idNumber(1))).toDouble(), 0.5);
    clock->advance(1.0);
    EXPECT_EQ(zooms().value(uuidText(idNumber(1))).toDouble(), 0.6);

    for (int i = 0; i < 20; ++i) {
        sessions.save(CanvasViewport{QPointF(100 + i, 0), 0.6}, idNumber(1));
        clock->advance(0.1);
    }
    EXPECT_NE(origins().value(uuidText(idNumber(1))).toList().value(0).toDouble(), 119.0);
    clock->advance(1);
    EXPECT_EQ(origins().value(uuidText(idNumber(1))).toList().value(0).toDouble(), 119.0);
}

TEST_F(SessionsTest, ClosingWithinASecondOfAScrollKeepsThePlace)
{
    {
        CanvasViewportSessions sessions(folder, defaults, clock);
        sessions.save(CanvasViewport{QPointF(300, 400), 1}, idNumber(1));
        clock->advance(0.2);
    }
    EXPECT_EQ(origins().value(uuidText(idNumber(1))).toList(), (QVariantList{300.0, 400.0}));
}

TEST_F(SessionsTest, SecondWindowReadsTheFirstsChangesAndPruneWrites)
{
    CanvasViewportSessions first(folder, defaults, clock);
    first.save(CanvasViewport{QPointF(50, 60), 1}, idNumber(1));
    first.save(CanvasViewport{QPointF(70, 80), 1}, idNumber(2));
    CanvasViewportSessions second(folder, defaults, clock);
    EXPECT_EQ(second.savedViewport(idNumber(1))->origin, QPointF(50, 60));

    second.prune({idNumber(2)});
    EXPECT_FALSE(origins().contains(uuidText(idNumber(1))));
    EXPECT_TRUE(origins().contains(uuidText(idNumber(2))));
    EXPECT_FALSE(zooms().contains(uuidText(idNumber(1))));

    CanvasViewportSessions memoryOnly(std::nullopt, defaults, clock);
    memoryOnly.save(CanvasViewport{QPointF(1, 2), 1}, idNumber(5));
    EXPECT_EQ(memoryOnly.savedViewport(idNumber(5))->origin, QPointF(1, 2));
    EXPECT_FALSE(memoryOnly.zoomKey());
}

} // namespace
