#include "../CanvasGeometry/GeometryTestSupport.h"
#include "theme/Skin/NoteColorTheme.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/tests/QtTestApplication.h"
#include "vossel/CanvasGeometry/CanvasMinimapGeometry.h"
#include "vossel/CanvasGeometry/CanvasMinimapView.h"
#include "vossel/CanvasGeometry/CanvasOffscreenIndicatorOverlay.h"
#include "vossel/CanvasGeometry/CanvasZoomControls.h"

#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

// Saves what the widget shows over the canvas colour; hosted in a parent so that its
// shadow effect is drawn as it is on screen.
void savePNG(QWidget &widget, const QString &name)
{
    QWidget host;
    host.resize(widget.size() + QSize(24, 24));
    QPalette palette;
    palette.setColor(QPalette::Window, VosselTheme::canvas());
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    QWidget *oldParent = widget.parentWidget();
    widget.setParent(&host);
    widget.move(12, 12);
    widget.show();
    QDir().mkpath(QStringLiteral("canvas-widgets"));
    host.grab().save(QStringLiteral("canvas-widgets/%1.png").arg(name));
    widget.setParent(oldParent);
}

TEST(CanvasZoomControls, PercentAndLimits)
{
    struct Case
    {
        double zoom;
        int percent;
        bool canZoomOut;
        bool canZoomIn;
    };
    const Case cases[] = {{0.3, 30, false, true},   {0.30005, 30, false, true}, {1.0, 100, true, false},
                          {0.99995, 100, true, false}, {0.375, 38, true, true},  {0.5859375, 59, true, true},
                          {std::numeric_limits<double>::quiet_NaN(), 100, true, true}, {0.1, 30, false, true}};
    CanvasZoomControls bar;
    for (const auto &c : cases) {
        bar.setZoom(c.zoom);
        EXPECT_EQ(CanvasZoomControls::percent(c.zoom), c.percent) << c.zoom;
        EXPECT_EQ(bar.zoomOutButton()->isEnabled(), c.canZoomOut) << c.zoom;
        EXPECT_EQ(bar.zoomInButton()->isEnabled(), c.canZoomIn) << c.zoom;
        const QString shown = QString::number(c.percent) + QLatin1Char('%');
        EXPECT_EQ(bar.toolTip(), QStringLiteral("확대 비율 ") + shown);
        EXPECT_EQ(bar.percentLabel()->accessibleName(), QStringLiteral("캔버스 확대 비율 ") + shown);
    }
    int outs = 0, ins = 0;
    bar.onZoomOut = [&] { ++outs; };
    bar.onZoomIn = [&] { ++ins; };
    bar.setZoom(0.5);
    bar.zoomOutButton()->click();
    bar.zoomInButton()->click();
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(ins, 1);
    EXPECT_EQ(bar.size(), QSize(132, 40));
    EXPECT_EQ(bar.findChild<QWidget *>(QStringLiteral("canvas-zoom-percent")), bar.percentLabel());

    bar.setZoom(0.3);
    savePNG(bar, QStringLiteral("zoom-30"));
    bar.setZoom(1.0);
    savePNG(bar, QStringLiteral("zoom-100"));
}

TEST(CanvasMinimapGeometry, WorldAndProjection)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(sanitizedCanvasRect(QRectF(0, 0, inf, 10)), QRectF(0, 0, 3600, 2400));
    EXPECT_EQ(sanitizedCanvasRect(QRectF(10, 10, 0, 10)), QRectF(0, 0, 3600, 2400));
    EXPECT_EQ(minimapWorldRect(QRectF(0, 0, 1000, 4000), 1), QRectF(-1500, 0, 4000, 4000));
    EXPECT_EQ(minimapWorldRect(QRectF(0, 0, 8000, 1000), 1), QRectF(0, 3000.0 / 6 - 1333.3333333333333 + 1000.0 / 2 - 500,
                                                                     8000, 8000.0 / 3));
    const auto p = minimapProjection(QRectF(0, 0, 3600, 2400), QSizeF(124, 124.0 / 1.5), 0);
    EXPECT_NEAR(p.map.width(), 124, 1e-9);
    EXPECT_NEAR(p.map.height(), 124.0 / 1.5, 1e-9);
    EXPECT_EQ(worldPoint(QPointF(-50, 500), p), QPointF(0, 2400)); // clamped into the world
    EXPECT_NEAR(worldPoint(QPointF(62, 41.333333), p).x(), 1800, 1e-3);
}

TEST(CanvasMinimapView, DrawsAndCentres)
{
    CanvasMinimapView minimap;
    std::vector<CanvasMinimapMarker> markers;
    const NoteColor colours[] = {NoteColor::butter, NoteColor::sage, NoteColor::sky, NoteColor::rose};
    for (int i = 0; i < 12; ++i)
        markers.push_back({idNumber(i), QRectF(200 + (i % 4) * 700, 200 + (i / 4) * 600, 240, 116), fill(colours[i % 4]),
                           i == 5});
    markers.push_back({idNumber(99), QRectF(0, 0, std::numeric_limits<double>::infinity(), 1), Qt::red, false});
    minimap.setContent(markers, QRectF(600, 400, 1400, 900), QRectF(0, 0, 3600, 2400));
    EXPECT_EQ(minimap.map()->accessibleDescription(), QStringLiteral("메모 13개, 테두리는 현재 보는 영역"));
    std::vector<QPointF> centred;
    minimap.centerOn = [&](QPointF p) { centred.push_back(p); };
    minimap.map()->moveView(-1, 0);
    ASSERT_EQ(centred.size(), 1u);
    EXPECT_EQ(centred[0], QPointF(1300 - 0.8 * 1400, 850));
    int toggles = 0;
    minimap.onTogglePin = [&] { ++toggles; };
    minimap.pinButton()->click();
    EXPECT_EQ(toggles, 1);
    savePNG(minimap, QStringLiteral("minimap"));
    minimap.setPinned(true);
    EXPECT_EQ(minimap.pinButton()->toolTip(), QStringLiteral("미니맵 고정 풀기"));
    savePNG(minimap, QStringLiteral("minimap-pinned"));
}

TEST(CanvasMinimapHoverTracker, ShowsOnHoverAndHidesAfterADelay)
{
    auto clock = std::make_shared<ManualCanvasClock>();
    bool buttonDown = false;
    CanvasMinimapHoverTracker tracker(clock, [&] { return buttonDown; });
    ObjectWillChange owner;
    Published<bool> visible{&owner, false}, pinned{&owner, false};
    const CanvasMinimapHoverTracker::Flags flags{&visible, &pinned};

    tracker.zoomControlsHoverChanged(true, flags);
    EXPECT_TRUE(visible());
    tracker.zoomControlsHoverChanged(false, flags);
    clock->advance(0.1);
    tracker.minimapHoverChanged(true, flags); // reached the map in time
    clock->advance(0.5);
    EXPECT_TRUE(visible());
    tracker.minimapHoverChanged(false, flags);
    buttonDown = true;
    clock->advance(0.3);
    EXPECT_TRUE(visible()); // a drag may be under way
    buttonDown = false;
    clock->advance(0.2);
    EXPECT_FALSE(visible());

    tracker.togglePin(flags);
    EXPECT_TRUE(pinned() && visible());
    tracker.minimapHoverChanged(true, flags);
    tracker.togglePin(flags); // unpinning hides at once
    EXPECT_FALSE(pinned() || visible());
}

TEST(CanvasOffscreenIndicatorOverlay, OneButtonPerTarget)
{
    CanvasOffscreenIndicatorOverlay overlay;
    overlay.resize(400, 300);
    overlay.setTargets({});
    EXPECT_TRUE(overlay.findChildren<CanvasSymbolButton *>().isEmpty());
    const CanvasOffscreenTarget left{CanvasOffscreenDirection::left, idNumber(1), QRectF(0, 0, 10, 10)};
    const CanvasOffscreenTarget top{CanvasOffscreenDirection::top, idNumber(2), QRectF(0, 0, 10, 10)};
    const CanvasOffscreenTarget right{CanvasOffscreenDirection::right, idNumber(3), QRectF(0, 0, 10, 10)};
    const CanvasOffscreenTarget bottom{CanvasOffscreenDirection::bottom, idNumber(4), QRectF(0, 0, 10, 10)};
    overlay.setTargets({left, bottom});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto buttons = overlay.findChildren<CanvasSymbolButton *>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_TRUE(overlay.findChild<QWidget *>(QStringLiteral("canvas-offscreen-left")));
    EXPECT_TRUE(overlay.findChild<QWidget *>(QStringLiteral("canvas-offscreen-bottom")));

    std::vector<CanvasOffscreenTarget> activated;
    overlay.onActivate = [&](const CanvasOffscreenTarget &t) { activated.push_back(t); };
    overlay.setTargets({left, top, right, bottom});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *topButton = overlay.findChild<CanvasSymbolButton *>(QStringLiteral("canvas-offscreen-top"));
    ASSERT_TRUE(topButton);
    EXPECT_EQ(topButton->geometry(), QRect(185, 10, 30, 30));
    topButton->click();
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(activated[0], top);
    EXPECT_EQ(overlay.findChild<QWidget *>(QStringLiteral("canvas-offscreen-right"))->accessibleName(),
              QStringLiteral("오른쪽 화면 밖 메모로 이동"));
    savePNG(overlay, QStringLiteral("edge-indicators"));
}

TEST(ConfirmDestructiveAction, ReturnCancelsAndTheDestructiveButtonConfirms)
{
    auto answer = [](bool pressReturn) {
        QTimer::singleShot(0, [pressReturn] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            if (pressReturn) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(box, &press);
            } else {
                for (auto *b : box->buttons())
                    if (box->buttonRole(b) == QMessageBox::DestructiveRole)
                        b->click();
            }
        });
        return confirmDestructiveAction(QStringLiteral("캔버스를 삭제할까요?"), QStringLiteral("메모도 함께 삭제됩니다."),
                                        QStringLiteral("삭제"));
    };
    EXPECT_FALSE(answer(true));
    EXPECT_TRUE(answer(false));
}

} // namespace

#include "vossel/CanvasGeometry/CanvasViewportLeaves.h"

namespace {

TEST(CanvasViewportLeaves, FollowTheController)
{
    auto clock = std::make_shared<ManualCanvasClock>();
    CanvasViewportController controller(clock);
    CanvasZoomControlsLeaf zoom(controller);
    controller.viewport = CanvasViewport{QPointF(0, 0), 0.375};
    EXPECT_EQ(zoom.percentLabel()->accessibleName(), QStringLiteral("캔버스 확대 비율 38%"));

    CanvasOffscreenTargetCache cache;
    auto frozen = std::make_shared<CanvasFrozenOffscreen>();
    CanvasOffscreenIndicatorLeaf indicators(controller, cache, frozen);
    indicators.resize(400, 300);
    controller.visibleRect = QRectF(1000, 1000, 800, 600);
    indicators.setFrames({{idNumber(1), QRectF(0, 1200, 100, 100)}}, 1, false);
    ASSERT_EQ(indicators.targets().size(), 1u);
    EXPECT_EQ(frozen->offscreenTargets->size(), 1u);
    indicators.setFrames({{idNumber(1), QRectF(0, 1200, 100, 100)}}, 1, true); // frozen from here on
    controller.visibleRect = QRectF(-2000, 1000, 800, 600);                    // the card is now to the right
    EXPECT_EQ(indicators.targets().front().direction, CanvasOffscreenDirection::left);

    CanvasMinimapLeaf minimap(controller);
    minimap.setMarkers({}, QRectF(0, 0, 3600, 2400));
    EXPECT_EQ(minimap.map()->viewport, QRectF(-2000, 1000, 800, 600));
    EXPECT_TRUE(minimap.map()->performAccessibilityAction(QStringLiteral("아래로 이동")));
    EXPECT_FALSE(minimap.map()->performAccessibilityAction(QStringLiteral("옆으로")));
}

} // namespace
