#include "../CanvasGeometry/GeometryTestSupport.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/tests/QtTestApplication.h"
#include "vossel/CardFaces/CanvasCardFacesView.h"

#include <QDir>

using namespace vossel;
using namespace vossel::testing;

namespace {

std::vector<CanvasCardFace> facesOf(int count, int first = 0)
{
    std::vector<CanvasCardFace> faces;
    for (int i = first; i < first + count; ++i) {
        CanvasCardFace f;
        f.id = idNumber(i);
        f.frame = QRectF((i % 20) * 260, (i / 20) * 160, 240, 140);
        f.title.title = QStringLiteral("메모 %1").arg(i);
        faces.push_back(f);
    }
    return faces;
}

TEST(CanvasCardFacesView, UpdatesOnlyOnChangeAndPoolsLeavingCards)
{
    CanvasCardMotionStore motions;
    CanvasCardFacesView view;
    const auto faces = facesOf(400);
    view.update(faces, motions);
    EXPECT_EQ(view.faceBuildCount, 400);
    EXPECT_EQ(view.updateCount, 1);
    view.update(faces, motions);
    EXPECT_EQ(view.updateCount, 1);

    view.update({}, motions); // 400 leave with an empty pool: 300 pooled, 100 dropped
    EXPECT_EQ(view.spareCount(), 300u);
    EXPECT_EQ(view.attachedCount(), 300u); // the spares stay attached, hidden; 100 left the tree

    view.update(facesOf(10, 1000), motions);
    EXPECT_EQ(view.faceBuildCount, 400); // reused from the pool
    EXPECT_EQ(view.spareCount(), 290u);
}

TEST(CanvasCardFacesView, FirstFaceIsFrontmostAndLiftedCardsLandOnTop)
{
    CanvasCardMotionStore motions;
    CanvasCardFacesView view;
    auto faces = facesOf(3);
    view.update(faces, motions);
    EXPECT_EQ(view.order(), (std::vector<QUuid>{idNumber(2), idNumber(1), idNumber(0)}));
    std::reverse(faces.begin(), faces.end());
    view.update(faces, motions);
    EXPECT_EQ(view.order(), (std::vector<QUuid>{idNumber(0), idNumber(1), idNumber(2)}));

    motions.lift(idNumber(0), QPointF(900, 900));
    EXPECT_EQ(view.liftedIDs(), std::vector<QUuid>{idNumber(0)});
    EXPECT_EQ(view.faceView(idNumber(0))->frame().topLeft(), QPointF(900, 900));
    EXPECT_EQ(view.order(), (std::vector<QUuid>{idNumber(1), idNumber(2)}));
    motions.land(idNumber(0));
    EXPECT_TRUE(view.liftedIDs().empty());
    EXPECT_EQ(view.order().back(), idNumber(0));
    // The dropped card waits where it was let go until the model has moved it.
    EXPECT_EQ(view.faceView(idNumber(0))->frame().topLeft(), QPointF(900, 900));
    faces[2].frame.moveTopLeft(QPointF(900, 900));
    view.update(faces, motions);
    EXPECT_EQ(view.faceView(idNumber(0))->frame().topLeft(), QPointF(900, 900));

    // A lifted card that leaves the list is dropped, not pooled.
    motions.lift(idNumber(1), QPointF(1, 1));
    view.update({faces[0], faces[2]}, motions);
    EXPECT_EQ(view.spareCount(), 0u);
}

TEST(CanvasCardFacesView, DimmingArchivePreviewAndSetFrame)
{
    CanvasCardMotionStore motions;
    CanvasCardFacesView view;
    const auto faces = facesOf(2);
    view.update(faces, motions);
    motions.setLitIDs(std::set<QUuid>{idNumber(0)});
    EXPECT_EQ(view.faceView(idNumber(1))->alpha(), 0.28);
    EXPECT_EQ(view.faceView(idNumber(0))->alpha(), 1);
    motions.lift(idNumber(0), QPointF(5, 5));
    motions.motion(idNumber(0))->isArchivePreview = true;
    EXPECT_EQ(view.faceView(idNumber(0))->alpha(), 0);
    EXPECT_EQ(view.faceView(idNumber(0))->accessibilityIdentifier(), QStringLiteral("canvas-note-") + uuidText(idNumber(0)));

    view.setFrame(QRectF(0, 0, 300, 200), idNumber(1));
    EXPECT_EQ(view.faceView(idNumber(1))->frame(), QRectF(0, 0, 300, 200));
    view.setFrame(QRectF(0, 0, 300, 200), idNumber(77)); // ignored
}

TEST(CanvasCardFacesView, PaintsComposedFacesOncePerLook)
{
    CanvasTextPreviewLayout::setEngine(nullptr);
    CanvasCardMotionStore motions;
    CanvasCardFacesView view;
    view.update(facesOf(40), motions);
    QImage image(1200, 500, QImage::Format_ARGB32_Premultiplied);
    image.fill(VosselTheme::canvas());
    QPainter p(&image);
    view.paint(p, QRectF(0, 0, 1200, 500), 1, 1);
    const auto composed = view.composeCount;
    EXPECT_GT(composed, 0);
    view.paint(p, QRectF(0, 0, 1200, 500), 1, 1);
    EXPECT_EQ(view.composeCount, composed); // reused
    p.end();
    QDir().mkpath(QStringLiteral("card-faces"));
    image.save(QStringLiteral("card-faces/faces-view.png"));

    QImage far(1200, 500, QImage::Format_ARGB32_Premultiplied);
    far.fill(VosselTheme::canvas());
    QPainter q(&far);
    q.scale(0.2, 0.2);
    view.paint(q, QRectF(0, 0, 6000, 2500), 0.2, 1);
    EXPECT_EQ(view.composeCount, composed); // far out: plain shapes
}

} // namespace

#include "vossel/CardFaces/CanvasCardFacesWidget.h"

namespace {

class BlankCanvas final : public CanvasHoverSurface
{
public:
    bool createsNotes() const override { return true; }
};

TEST(CanvasCardFacesWidget, PaintsAndFollowsTheRestingPointer)
{
    CanvasCardMotionStore motions;
    CanvasCardFacesView faces;
    faces.update(facesOf(6), motions);
    CanvasCardFacesWidget widget(faces);
    widget.resize(800, 360);
    widget.setViewport(QPointF(0, 0), 1);
    BlankCanvas canvas;
    widget.surface = &canvas;
    widget.hasScrollView = true;
    widget.restingPointer = [] { return std::optional<QPointF>(QPointF(700, 340)); };
    widget.refreshHoverCursor();
    EXPECT_EQ(widget.hoverCursor(), CanvasHoverCursor::create);
    widget.drawingMode = true;
    widget.restingPointer = [] { return std::optional<QPointF>(QPointF(5, 5)); };
    widget.refreshHoverCursor();
    EXPECT_EQ(widget.hoverCursor(), CanvasHoverCursor::create); // no feedback while drawing
    QDir().mkpath(QStringLiteral("card-faces"));
    EXPECT_TRUE(widget.grab().save(QStringLiteral("card-faces/faces-widget.png")));
}

} // namespace

namespace {

TEST(CanvasCardFacesView, AnalyzingCardsAnimate)
{
    auto clock = std::make_shared<ManualCanvasClock>();
    CanvasCardMotionStore motions;
    CanvasCardFacesView view(clock);
    auto faces = facesOf(2);
    view.update(faces, motions);
    EXPECT_FALSE(view.hasAnimatingFaces());
    faces[1].dietSummary = CanvasDietMealSummary::analyzing;
    faces[1].frame.setHeight(127);
    view.update(faces, motions);
    EXPECT_TRUE(view.hasAnimatingFaces());
    QImage a(600, 200, QImage::Format_ARGB32_Premultiplied), b = a;
    a.fill(Qt::white);
    b.fill(Qt::white);
    QPainter pa(&a);
    view.paint(pa, QRectF(0, 0, 600, 200), 1, 1);
    pa.end();
    clock->advance(0.45);
    QPainter pb(&b);
    view.paint(pb, QRectF(0, 0, 600, 200), 1, 1);
    pb.end();
    EXPECT_NE(a, b); // the dots moved
}

} // namespace
