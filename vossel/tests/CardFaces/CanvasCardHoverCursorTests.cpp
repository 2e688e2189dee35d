#include "../CanvasGeometry/GeometryTestSupport.h"
#include "theme/tests/QtTestApplication.h"
#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CardFaces/CanvasCardHoverCursor.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

class Surface final : public CanvasHoverSurface
{
public:
    std::optional<CanvasCardRegion> region;
    bool creates = true;
    bool editing = false;
    bool liveFace = true;
    bool link = false;
    bool command = false;
    bool archive = false;
    std::optional<std::pair<CanvasCardRegion, CanvasResizeAxis>> resize;
    std::optional<CanvasCardRegion> cardRegion(QPointF p) const override
    {
        return region && CanvasRect::contains(region->frame, p) ? region : std::nullopt;
    }
    std::optional<std::pair<CanvasCardRegion, CanvasResizeAxis>> resizeHit(QPointF) const override { return resize; }
    bool createsNotes() const override { return creates; }
    bool isEditingText() const override { return editing; }
    bool hasLiveFace(const QUuid &) const override { return liveFace; }
    bool linkAt(const QUuid &, QPointF) const override { return link; }
    bool commandHeld() const override { return command; }
    bool archiveDropVisible() const override { return archive; }
    QRectF scrollBounds() const override { return QRectF(0, 0, 1000, 800); }
};

TEST(CanvasCardHoverCursor, Rules)
{
    Surface s;
    using C = CanvasHoverCursor;
    EXPECT_EQ(CanvasCardHoverCursor::decide(s, true, {500, 500}, {500, 500}), C::create);
    s.editing = true;
    EXPECT_EQ(CanvasCardHoverCursor::decide(s, true, {500, 500}, {500, 500}), C::arrow);
    s.archive = true;
    EXPECT_EQ(CanvasCardHoverCursor::decide(s, true, {900, 50}, {900, 50}), C::link);

    CanvasCardRegion r;
    r.id = idNumber(1);
    r.frame = QRectF(100, 100, 240, 160);
    r.openFrame = QRectF(100, 137, 240, 90);
    s.region = r;
    EXPECT_EQ(CanvasCardHoverCursor::decide(s, true, {150, 110}, {150, 110}), C::openHand);
    EXPECT_EQ(CanvasCardHoverCursor::decide(s, true, {320, 110}, {320, 110}), C::arrow); // trailing glyph
    s.link = true;
    EXPECT_EQ(CanvasCardHoverCursor::decide(s, true, {150, 150}, {150, 150}), C::arrow); // not selected
    s.command = true;
    EXPECT_EQ(CanvasCardHoverCursor::decide(s, true, {150, 150}, {150, 150}), C::link);
    s.resize = std::make_pair(r, CanvasResizeAxis::corner);
    EXPECT_EQ(CanvasCardHoverCursor::decide(s, true, {150, 150}, {150, 150}), C::resizeCorner);
    EXPECT_EQ(CanvasCardHoverCursor::cursor(C::create).hotSpot(), QPoint(9, 9));
    EXPECT_EQ(CanvasCardHoverCursor::createCursor().pixmap().size(), QSize(32, 32));
}

} // namespace

#include "vossel/CardFaces/CanvasCardFaceAccessible.h"

namespace {

TEST(CanvasCardFaceAccessibleElement, ExposesTheButton)
{
    QWidget host;
    host.resize(800, 600);
    int presses = 0;
    CanvasCardFaceAccessibilityButton button{QStringLiteral("회의 삭제"), QStringLiteral("canvas-delete-x"), {},
                                             QRectF(206, 4, 28, 28), CanvasCardFaceAccessibilityButton::Role::button,
                                             [&] { ++presses; }};
    CanvasCardFaceAccessibleElement element(&host, button, [](QRectF r) { return r.translated(100, 100); });
    EXPECT_EQ(element.text(QAccessible::Name), QStringLiteral("회의 삭제"));
    EXPECT_EQ(element.text(QAccessible::UserText), QStringLiteral("canvas-delete-x"));
    EXPECT_EQ(element.role(), QAccessible::Button);
    EXPECT_EQ(element.rect().size(), QSize(28, 28));
    element.doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1);
}

} // namespace
