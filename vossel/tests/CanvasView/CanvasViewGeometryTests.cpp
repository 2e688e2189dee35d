#include "vossel/CanvasView/CanvasFooterHelp.h"
#include "vossel/CanvasView/CanvasHitTesting.h"
#include "vossel/CanvasView/CanvasViewGeometry.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace vossel {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(CanvasViewGeometry, RevealMovesOnlyAsFarAsTheCardNeeds)
{
    const QRectF visible(0, 0, 1000, 800);
    const struct
    {
        QPointF card;
        std::optional<QPointF> origin;
    } cases[] = {
        {{1200, 100}, QPointF(440, 0)},
        {{-300, 100}, QPointF(-300, 0)},
        {{-100, 100}, std::nullopt}, // partly visible on the left: no correction
        {{100, 900}, QPointF(0, 216)},
        {{100, 100}, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto origin = CanvasViewGeometry::revealOrigin(QRectF(c.card, QSizeF(240, 116)), visible, 1000, 1);
        EXPECT_EQ(origin, c.origin) << c.card.x() << "," << c.card.y();
    }
}

TEST(CanvasViewGeometry, RevealWidthFollowsTheClampedZoomAndTheVisibleWidth)
{
    // At 0.2 the usable width is 300 / 0.3 = 1000, still within the 1200 visible.
    const auto origin = CanvasViewGeometry::revealOrigin(QRectF(1100, 0, 240, 100), QRectF(0, 0, 1200, 800), 300, 0.2);
    ASSERT_TRUE(origin);
    EXPECT_DOUBLE_EQ(origin->x(), 340);
    EXPECT_FALSE(CanvasViewGeometry::revealOrigin(QRectF(0, 0, 0, 0), QRectF(0, 0, 100, 100), 100, 1));
    EXPECT_FALSE(CanvasViewGeometry::revealOrigin(QRectF(nan, 0, 10, 10), QRectF(0, 0, 100, 100), 100, 1));
}

TEST(CanvasViewGeometry, EmptyDocumentIsSixByFourVisibleHeights)
{
    EXPECT_EQ(CanvasViewGeometry::emptyDocumentSize(700), QSizeF(4200, 2800));
    EXPECT_EQ(CanvasViewGeometry::emptyDocumentSize(0), QSizeF(3600, 2400));
    EXPECT_EQ(CanvasViewGeometry::emptyDocumentSize(nan), QSizeF(3600, 2400));
}

TEST(CanvasViewGeometry, FirstCardIsTopmostThenLeftmostThenEarliest)
{
    EXPECT_EQ(CanvasViewGeometry::firstCardFrame({QRectF(100, 50, 10, 10), QRectF(20, 50, 10, 10)}),
              QRectF(20, 50, 10, 10));
    EXPECT_EQ(CanvasViewGeometry::firstCardFrame({QRectF(0, 60, 10, 10), QRectF(500, 10, 10, 10)}),
              QRectF(500, 10, 10, 10));
    EXPECT_EQ(CanvasViewGeometry::firstCardFrame({QRectF(0, 0, 0, 10), QRectF(inf, 0, 5, 5)}), std::nullopt);
}

TEST(CanvasViewGeometry, DocumentDistanceClampsTheZoom)
{
    EXPECT_EQ(CanvasViewGeometry::documentDistance(QPointF(30, 3), 0.1), QPointF(100, 10));
    EXPECT_EQ(CanvasViewGeometry::documentDistance(QPointF(30, 3), nan), QPointF(30, 3));
    EXPECT_EQ(CanvasViewGeometry::documentDistance(QPointF(inf, 4), 0.5), QPointF(0, 8));
}

TEST(CanvasViewGeometry, WidthResizeRoundsToFourPointStepsWithinRange)
{
    const struct
    {
        double raw;
        double width;
    } cases[] = {{238.5, 240}, {961, 960}, {245.9, 244}, {246, 248}, {nan, 240}, {2000, 960}};
    for (const auto &c : cases)
        EXPECT_EQ(CanvasViewGeometry::resizedWidth(0, c.raw, 0, CanvasResizeAxis::right), c.width) << c.raw;
}

TEST(CanvasViewGeometry, AspectCardsGrowByTheirBottomAndCorner)
{
    // 203 points down on the bottom strip make the card 360 points wider.
    EXPECT_EQ(CanvasViewGeometry::resizedWidth(300, 0, 203, CanvasResizeAxis::bottom), 660);
    // On the corner the larger travel wins: 100 across against 20 × 360/203 ≈ 35.5 down.
    EXPECT_EQ(CanvasViewGeometry::resizedWidth(300, 100, 20, CanvasResizeAxis::corner), 400);
    EXPECT_EQ(CanvasViewGeometry::resizedWidth(300, 10, 203, CanvasResizeAxis::corner), 660);
}

TEST(CanvasViewGeometry, HeightResizeAndDragPositionsStayInRange)
{
    EXPECT_EQ(CanvasViewGeometry::resizedHeight(200, 1.9), 200);
    EXPECT_EQ(CanvasViewGeometry::resizedHeight(200, 2), 204);
    EXPECT_EQ(CanvasViewGeometry::resizedHeight(200, -500), 120);
    EXPECT_EQ(CanvasViewGeometry::resizedHeight(200, 9000), 4000);
    EXPECT_EQ(CanvasViewGeometry::clampedCardPosition(-40), 0);
    EXPECT_EQ(CanvasViewGeometry::clampedCardPosition(200000), 100000);
    EXPECT_EQ(CanvasViewGeometry::clampedCardPosition(nan), 24);
}

CanvasCardRegion region(QRectF frame, bool secureSettings = false, bool pin = false)
{
    CanvasCardRegion r;
    r.id = QUuid::createUuid();
    r.frame = frame;
    r.isResizable = true;
    if (secureSettings)
        r.secureSettingsFrame = QRectF(frame.right() - 60, frame.top(), 20, 20);
    if (pin)
        r.positionPinFrame = QRectF(frame.right() - 80, frame.top(), 20, 20);
    return r;
}

TEST(CanvasHitTesting, TitleStripLeavesRoomForTheHeaderButtons)
{
    const struct
    {
        double width;
        bool secure;
        bool pin;
        double strip;
    } cases[] = {{240, false, false, 206}, {240, true, false, 178}, {240, false, true, 184},
                 {240, true, true, 156},   {60, true, true, 0}};
    for (const auto &c : cases) {
        const QRectF strip = CanvasHitTesting::titleStrip(region(QRectF(10, 20, c.width, 200), c.secure, c.pin));
        EXPECT_EQ(strip, QRectF(10, 20, c.strip, 36)) << c.width << c.secure << c.pin;
    }
}

TEST(CanvasHitTesting, ResizeHandlesReachPastTheEdgeButNotBehindAFrontCard)
{
    const CanvasCardRegion card = region(QRectF(100, 100, 240, 200));
    // 2 points right of the edge is still the right strip.
    const auto target = CanvasHitTesting::widthResizeTarget({card}, QPointF(342, 200));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->second, CanvasResizeAxis::right);
    EXPECT_FALSE(CanvasHitTesting::widthResizeTarget({card}, QPointF(200, 200)));
    // A card in front, covering the handle, hides it.
    const CanvasCardRegion front = region(QRectF(330, 150, 240, 200));
    EXPECT_FALSE(CanvasHitTesting::widthResizeTarget({front, card}, QPointF(338, 200)));
    CanvasCardRegion tall = region(QRectF(0, 0, 240, 300));
    tall.isHeightResizable = true;
    EXPECT_EQ(CanvasHitTesting::heightResizeTarget({tall}, QPointF(100, 302)), 0u);
    EXPECT_FALSE(CanvasHitTesting::heightResizeTarget({tall}, QPointF(100, 200)));
}

TEST(CanvasHitTesting, RoutesEachPointToOneReceiver)
{
    using R = CanvasHitTesting::Receiver;
    using E = CanvasHitTesting::RouteInput::Event;
    CanvasCardRegion card = region(QRectF(100, 100, 240, 200));
    card.footerFrame = QRectF(100, 270, 240, 30);
    card.deleteFrame = QRectF(300, 270, 30, 30);
    const std::vector<CanvasCardRegion> regions{card};
    const std::vector<QRectF> rects{card.frame};
    const struct
    {
        const char *name;
        QPointF point;
        E event;
        bool drawing;
        std::vector<QRectF> pass;
        R receiver;
    } cases[] = {
        {"blank", {50, 50}, E::leftPress, false, {}, R::canvas},
        {"title strip", {150, 110}, E::leftPress, false, {}, R::canvas},
        {"body", {150, 200}, E::leftPress, false, {}, R::card},
        {"blank footer", {150, 280}, E::leftPress, false, {}, R::canvas},
        {"delete button", {310, 280}, E::leftPress, false, {}, R::card},
        {"right edge", {341, 200}, E::leftPress, false, {}, R::canvas},
        {"context click on title", {150, 110}, E::contextClick, false, {}, R::card},
        {"drawing over a card", {150, 200}, E::leftPress, true, {}, R::canvas},
        {"pass-through over a card", {150, 110}, E::leftPress, false, {QRectF(140, 100, 50, 50)}, R::passThrough},
    };
    for (const auto &c : cases) {
        CanvasHitTesting::RouteInput input;
        input.event = c.event;
        input.drawingMode = c.drawing;
        input.hasNoteResize = input.hasNoteDrag = true;
        EXPECT_EQ(CanvasHitTesting::route(regions, rects, c.pass, c.point, input), c.receiver) << c.name;
    }
}

TEST(CanvasFooterHelp, ReportsOnlyChangesOfTheHoveredItem)
{
    CanvasFooterHelp help;
    std::vector<std::pair<std::optional<QString>, std::optional<QUuid>>> calls;
    help.onChange = [&](const auto &text, const auto &id) { calls.emplace_back(text, id); };
    const QUuid id = QUuid::createUuid();
    const QString key = id.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral("-tags");
    help.update(CanvasFooterHelp::Item{QStringLiteral("태그"), QRectF(), key});
    help.update(CanvasFooterHelp::Item{QStringLiteral("태그"), QRectF(1, 1, 1, 1), key});
    help.update(CanvasFooterHelp::Item{QStringLiteral("연결"), QRectF(), QStringLiteral("not-a-uuid-key")});
    help.clear();
    help.clear();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].second, id);
    EXPECT_EQ(calls[1].first, QStringLiteral("연결"));
    EXPECT_EQ(calls[1].second, std::nullopt);
    EXPECT_EQ(calls[2].first, std::nullopt);
}

} // namespace
} // namespace vossel
