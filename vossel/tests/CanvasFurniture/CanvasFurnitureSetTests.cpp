#include "theme/Skin/VosselTheme.h"
#include "vossel/Canvas/CanvasNativeScrollView.h"
#include "vossel/CanvasFurniture/CanvasBoardRegistry.h"
#include "vossel/CanvasFurniture/CanvasFurnitureSet.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <gtest/gtest.h>

namespace vossel {
namespace {

class FurnitureSetTest : public ::testing::Test
{
protected:
    std::shared_ptr<ManualCanvasClock> clock = std::make_shared<ManualCanvasClock>();
    std::unique_ptr<QWidget> host;
    CanvasNativeScrollView *view = nullptr;
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();

    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(1600, 1000);
        view = new CanvasNativeScrollView(host.get(), clock);
        view->setGeometry(0, 0, 1600, 1000);
        CanvasScrollViewInputs inputs;
        inputs.documentSize = QSizeF(3600, 2400);
        for (const auto &[id, frame] : {std::pair{first, QRectF(100, 100, 240, 160)}, std::pair{second, QRectF(400, 100, 240, 160)}}) {
            CanvasCardRegion region;
            region.id = id;
            region.frame = frame;
            inputs.cardRegions.push_back(region);
            inputs.cardRects.push_back(frame);
        }
        host->show();
        view->setInputs(inputs);
        QApplication::processEvents();
    }
    QImage grab() { return view->viewport()->grab().toImage(); }
};

TEST_F(FurnitureSetTest, EveryScrollViewCarriesItsFurnitureOnce)
{
    CanvasFurnitureSet *set = CanvasFurnitureSet::of(view);
    ASSERT_TRUE(set);
    EXPECT_EQ(&CanvasFurnitureSet::install(*view), set);
    EXPECT_TRUE(CanvasBoardRegistry::shared().contains(view));
    EXPECT_TRUE(view->documentView().layer(CanvasDocumentView::Layer::mergeTarget));
}

TEST_F(FurnitureSetTest, TheArchiveZoneShowsWhileTheViewOffersTheArchiveDrop)
{
    const QRgb canvas = VosselTheme::canvas().rgb();
    QImage image = grab();
    const int right = image.width() / int(image.devicePixelRatio());
    const QPoint inZone(right - 12 - 66, 12 + 4); // near the zone's top edge, inside
    EXPECT_EQ(image.pixelColor(inZone).rgb(), canvas);
    view->setArchiveDrop(true, false, QStringLiteral("기본 캔버스"));
    image = grab();
    EXPECT_NE(image.pixelColor(inZone).rgb(), canvas);
    EXPECT_EQ(image.pixelColor(QPoint(right - 5, 150)).rgb(), canvas); // outside the square
    EXPECT_EQ(CanvasFurnitureSet::of(view)->archiveDropZone().frame().size(), QSizeF(132, 132));
    view->setArchiveDrop(true, true, QStringLiteral("기본 캔버스"));
    grab();
    EXPECT_TRUE(CanvasFurnitureSet::of(view)->archiveDropZone().targeted());
    QDir().mkpath(QStringLiteral("furniture-grabs"));
    CanvasFurnitureSet::of(view)->mergeTarget().show(QStringLiteral("장보기"), VosselTheme::paper(),
                                                   QRectF(400, 100, 240, 160), view->magnification());
    ASSERT_TRUE(grab().save(QStringLiteral("furniture-grabs/scroll-view-targeted.png")));
}

TEST_F(FurnitureSetTest, ALinkDropOnAnotherCardLinksTheTwoMemos)
{
    CanvasFurnitureSet &set = *CanvasFurnitureSet::of(view);
    std::vector<std::pair<QUuid, QUuid>> links;
    set.noteLinkDrop().holdsMemo = [&](const QUuid &id) { return id == first || id == second; };
    set.noteLinkDrop().onLinkNotes = [&](const QUuid &a, const QUuid &b) {
        links.emplace_back(a, b);
        return true;
    };
    std::unique_ptr<QMimeData> data(CanvasNoteLinkDrop::makeMimeData(first));
    const QPointF onSecond = view->viewportPoint(QPointF(450, 150));
    QDragEnterEvent enter(onSecond.toPoint(), Qt::LinkAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(onSecond, Qt::LinkAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], std::pair(first, second));
}

} // namespace
} // namespace vossel

namespace vossel {
namespace {

TEST_F(FurnitureSetTest, DragGuidesAreDrawnByTheGuideLayerAndFadeOut)
{
    CanvasMagnetGuideLayer &guides = CanvasFurnitureSet::of(view)->magnetGuides();
    view->documentView().showMagnetGuides({{QPointF(100, 50), QPointF(100, 90), false}}, false, 1);
    EXPECT_EQ(guides.opacity(), 1);
    EXPECT_FALSE(guides.path().isEmpty());
    view->documentView().fadeMagnetGuides();
    clock->advance(0.6 + 0.25 + 0.05);
    EXPECT_EQ(guides.opacity(), 0);
}

} // namespace
} // namespace vossel

namespace vossel {
namespace {

class DragScrollTest : public FurnitureSetTest
{
protected:
    std::vector<std::pair<QPointF, CanvasNoteDragPhase>> reports;
    void SetUp() override
    {
        FurnitureSetTest::SetUp();
        CanvasScrollViewInputs inputs = view->inputs();
        inputs.scrollsUnderHeldCard = true;
        inputs.onNoteDrag = [this](const QUuid &, QPointF p, CanvasNoteDragPhase phase) { reports.emplace_back(p, phase); };
        view->setInputs(inputs);
    }
};

TEST_F(DragScrollTest, ACardHeldAtTheRightEdgeScrollsTheCanvasAndStaysUnderThePointer)
{
    const QPointF press = view->viewportPoint(QPointF(200, 180));
    ASSERT_TRUE(view->beginNativeNoteDrag(first, std::nullopt, press));
    const double right = view->viewport()->width();
    const QPointF held(right - 10, 180); // 18 pt into the 28 pt pointer margin
    view->updateNativeNoteDrag(held, std::nullopt);
    const double before = view->documentVisibleRect().left();
    reports.clear();
    clock->advance(1.0 / 60);
    EXPECT_GT(view->documentVisibleRect().left(), before);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().second, CanvasNoteDragPhase::changed);
    // The card's origin follows the pointer over the moved canvas.
    EXPECT_NEAR(reports.back().first.x(), view->documentPoint(held).x() - (200 - 100), 1e-6);
    view->endNativeNoteDrag(held, std::nullopt);
    const double after = view->documentVisibleRect().left();
    clock->advance(1);
    EXPECT_EQ(view->documentVisibleRect().left(), after); // the timer stopped with the drag
}

TEST_F(DragScrollTest, TheArchiveZoneStopsTheScroll)
{
    view->setArchiveDrop(true, false, QString());
    ASSERT_TRUE(view->beginNativeNoteDrag(first, std::nullopt, view->viewportPoint(QPointF(200, 180))));
    const QRectF zone = view->archiveZoneRect();
    const QPointF overZone(zone.right() - 4, zone.top() + 4); // at the edge, over the zone
    view->updateNativeNoteDrag(overZone, std::nullopt);
    const QRectF before = view->documentVisibleRect();
    clock->advance(0.5);
    EXPECT_EQ(view->documentVisibleRect(), before);
    view->cancelNativeNoteDrag(std::nullopt);
}

} // namespace
} // namespace vossel

namespace vossel {
namespace {

TEST_F(DragScrollTest, MiniaturesFollowTheHeldCardsPointer)
{
    CanvasFurnitureSet &set = *CanvasFurnitureSet::of(view);
    ASSERT_TRUE(view->beginNativeNoteDrag(first, std::nullopt, view->viewportPoint(QPointF(200, 180))));
    // Over the second card: the merge target's miniature sits at the pointer.
    const QPointF onSecond = view->viewportPoint(QPointF(520, 180));
    view->updateNativeNoteDrag(onSecond, std::nullopt);
    set.mergeTarget().show(QStringLiteral("a"), Qt::yellow, QRectF(400, 100, 240, 160), view->magnification());
    grab();
    EXPECT_EQ(set.mergeTarget().preview()->frame.center(), QPointF(520, 180));
    // Over the archive zone: the zone's miniature follows.
    view->setArchiveDrop(true, true, QString());
    set.archiveDropZone().showPreview(QStringLiteral("a"), Qt::yellow);
    const QRectF zone = view->archiveZoneRect();
    view->updateNativeNoteDrag(zone.topLeft() + QPointF(10, 10), std::nullopt);
    grab();
    const QRectF mini = set.archiveDropZone().preview()->frame;
    EXPECT_EQ(mini.topLeft(), set.archiveDropZone().frame().topLeft() + QPointF(5, 5));
    view->cancelNativeNoteDrag(std::nullopt);
}

} // namespace
} // namespace vossel
