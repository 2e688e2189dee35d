#include "GeometryTestSupport.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

#include <limits>

using namespace vossel;
using namespace vossel::testing;
namespace M = vossel::NoteCanvasMetrics;

namespace {

class PlacementTest : public GeometryTest
{
};

const QSizeF board(100000, 100000);

TEST_F(PlacementTest, SlotsAndColumns)
{
    EXPECT_EQ(M::slotOrigin(0, 3), QPointF(24, 24));
    EXPECT_EQ(M::slotOrigin(3, 3), QPointF(24, 164));
    EXPECT_EQ(M::slotOrigin(5, 3), QPointF(552, 164));
    EXPECT_EQ(M::slotOrigin(400000, 1), QPointF(24, 100000));
    const std::pair<double, int> widths[] = {{0, 1}, {551, 1}, {552, 2}, {815, 2}, {816, 3}, {5000, 3}, {-40, 1}};
    for (const auto &[w, n] : widths)
        EXPECT_EQ(M::columnCount(w), n) << w;
}

TEST_F(PlacementTest, FreeTestAndGap)
{
    const QRectF obstacle(0, 0, 100, 100);
    EXPECT_TRUE(M::isFree(QRectF(124, 0, 50, 50), {obstacle}));  // exactly 24 away
    EXPECT_FALSE(M::isFree(QRectF(123, 0, 50, 50), {obstacle}));
    EXPECT_EQ(M::gap(QRectF(0, 0, 10, 10), QRectF(30, 5, 10, 10)), std::make_pair(20.0, 0.0));
    EXPECT_EQ(M::gap(QRectF(0, 50, 10, 10), QRectF(5, 0, 10, 10)), std::make_pair(0.0, 40.0));
}

TEST_F(PlacementTest, DefaultLayoutSanitisesStoredAndSlotsTheRest)
{
    Note low = memo(1, NoteCanvasPosition{-5, std::numeric_limits<double>::quiet_NaN()});
    Note far = memo(2, NoteCanvasPosition{200000, 50});
    auto placed = M::positions({low, far}, 3, {});
    EXPECT_EQ(placed.at(low.id), QPointF(0, 24));
    EXPECT_EQ(placed.at(far.id), QPointF(100000, 50));

    // Unplaced cards fill one column by creation date, then id text.
    Note a = memo(12), b = memo(11), c = memo(3);
    a.createdAt = b.createdAt = Date{5};
    const auto column = M::positions({a, b, c}, 1, {});
    EXPECT_EQ(column.at(c.id), QPointF(24, 24));
    EXPECT_EQ(column.at(b.id), QPointF(24, 164));
    EXPECT_EQ(column.at(a.id), QPointF(24, 304));
}

TEST_F(PlacementTest, DefaultLayoutSkipsOccupiedSlotsAndNeverGoesBack)
{
    Note tall = memo(1);
    tall.body = QStringLiteral("1\n2\n3\n4\n5"); // 177 high: its padded rect reaches y 213
    Note next = memo(2);
    Note blocker = memo(3, NoteCanvasPosition{24, 24});
    blocker.createdAt = Date{0};
    auto layout = M::positions({tall, next}, 1, {});
    EXPECT_EQ(layout.at(tall.id), QPointF(24, 24));
    EXPECT_EQ(layout.at(next.id), QPointF(24, 304));
    layout = M::positions({blocker, tall, next}, 1, {});
    EXPECT_EQ(layout.at(tall.id), QPointF(24, 164));
    EXPECT_EQ(layout.at(next.id), QPointF(24, 444));
    // An extra occupied rect is grown by 12 before the test.
    layout = M::positions({next}, 1, {}, {QRectF(24, 164 + 128 + 12, 10, 10)});
    EXPECT_EQ(layout.at(next.id), QPointF(24, 24));
    layout = M::positions({next}, 1, {}, {QRectF(24, 100, 10, 10)});
    EXPECT_EQ(layout.at(next.id), QPointF(24, 164));
}

TEST_F(PlacementTest, FirstFreeRectClampsAndStepsBelowObstacles)
{
    EXPECT_EQ(M::firstFreeRect({}, QPointF(-10, 200000), QSizeF(240, 116)), QPointF(0, 99884));
    EXPECT_EQ(M::firstFreeRect({QRectF(0, 0, 240, 116)}, QPointF(0, 0), QSizeF(240, 116)), QPointF(0, 140));
    // A column that runs past 4000 points moves to the next column.
    std::vector<QRectF> wall;
    for (int i = 0; i < 50; ++i)
        wall.emplace_back(0, i * 100, 100, 100);
    EXPECT_EQ(M::firstFreeRect(wall, QPointF(0, 0), QSizeF(100, 50)), QPointF(124, 0));
}

TEST_F(PlacementTest, PlacementBesidePrefersTheRoomierSide)
{
    const QRectF anchor(100, 100, 240, 116);
    const QSizeF size(240, 116);
    auto beside = M::placementBeside(anchor, size, {anchor}, QRectF(-1100, -1100, 2640, 2516), board);
    EXPECT_EQ(beside.preferred, QPointF(364, 100)); // equal room: right first
    EXPECT_EQ(beside.free, QPointF(364, 100));

    const QRectF rightNeighbour(400, 100, 240, 116);
    beside = M::placementBeside(anchor, size, {anchor, rightNeighbour}, QRectF(-1100, -1100, 2640, 2516), board);
    EXPECT_EQ(beside.preferred, QPointF(100, 240));
    EXPECT_EQ(beside.free, QPointF(100, 240));

    beside = M::placementBeside(anchor, size, {anchor}, QRectF(-1100, -1100, 2640, 2516), QSizeF(400, 300));
    EXPECT_EQ(beside.preferred, QPointF(364, 100));
    EXPECT_FALSE(beside.free);
}

TEST_F(PlacementTest, FreeSpotNearAPoint)
{
    EXPECT_EQ(M::freeSpot(QPointF(500, 500), QSizeF(100, 100), {}, board, 300), QPointF(450, 450));
    const QRectF middle(400, 400, 200, 200);
    const auto spot = M::freeSpot(QPointF(500, 500), QSizeF(100, 100), {middle}, board, 300);
    ASSERT_TRUE(spot);
    EXPECT_FALSE(QRectF(*spot, QSizeF(100, 100)).adjusted(-12, -12, 12, 12).intersects(middle.adjusted(-12, -12, 12, 12)));
}

TEST_F(PlacementTest, SettlingAlignsWithTheNearestNeighbour)
{
    const QRectF neighbour(100, 100, 240, 116);
    const QSizeF size(240, 116);
    EXPECT_EQ(M::settledOrigin(QRectF(QPointF(110, 246), size), {neighbour}, board, 200), QPointF(100, 246));
    EXPECT_EQ(M::settledOrigin(QRectF(QPointF(100, 246), size), {neighbour}, board, 200), QPointF(100, 246));
    EXPECT_EQ(M::settledOrigin(QRectF(QPointF(110, 600), size), {neighbour}, board, 200), QPointF(110, 600));
    EXPECT_EQ(M::settledOrigin(QRectF(QPointF(110, 600), size), {}, board, 200), QPointF(110, 600));
    // Beside the neighbour: the top edge is tried first.
    EXPECT_EQ(M::settledOrigin(QRectF(QPointF(370, 120), size), {neighbour}, board, 200), QPointF(370, 100));
}

TEST_F(PlacementTest, PackingFillsFromTheCorner)
{
    const auto origins = M::packedOrigins({QSizeF(240, 116), QSizeF(240, 116)}, {}, 2000, 2000);
    ASSERT_EQ(origins.size(), 2u);
    EXPECT_EQ(origins[0], QPointF(24, 24));
    EXPECT_EQ(origins[1], QPointF(24, 164));
    EXPECT_TRUE(M::packedOrigins({}, {}, 100, 100).empty());
    // A card wider than the area still takes the first column.
    EXPECT_EQ(M::packedOrigins({QSizeF(5000, 100)}, {}, 300, 300).front(), QPointF(24, 24));
    // Something to avoid at the corner pushes the card beyond it.
    EXPECT_EQ(M::packedOrigins({QSizeF(100, 100)}, {QRectF(0, 0, 200, 200)}, 300, 2000).front(), QPointF(24, 224));
}

TEST_F(PlacementTest, NextFreePositionGoesBesideTheAnchor)
{
    const QSizeF size(240, 116);
    EXPECT_EQ(M::nextFreePosition({}, std::nullopt, {}, size), QPointF(24, 24));
    Note archived = memo(1, NoteCanvasPosition{500, 500});
    archived.archivedAt = Date{3};
    EXPECT_EQ(M::nextFreePosition({archived}, std::nullopt, {}, size), QPointF(24, 24));

    Note one = memo(1, NoteCanvasPosition{24, 24});
    EXPECT_EQ(M::nextFreePosition({one}, std::nullopt, {}, size), QPointF(24, 164));

    // Without a live anchor the most recent memo anchors; equal dates: the larger id text.
    Note a = memo(1, NoteCanvasPosition{24, 24});
    Note b = memo(2, NoteCanvasPosition{1000, 24});
    a.updatedAt = b.updatedAt = Date{10};
    a.createdAt = b.createdAt = Date{1};
    EXPECT_EQ(M::nextFreePosition({a, b}, idNumber(99), {}, size), QPointF(1000, 164));
    EXPECT_EQ(M::nextFreePosition({a, b}, std::nullopt, {}, size), QPointF(1000, 164));
    EXPECT_EQ(M::nextFreePosition({a, b}, a.id, {}, size), QPointF(24, 164));

    // An unplaced memo is avoided in every column layout.
    Note unplaced = memo(3);
    const QPointF p = M::nextFreePosition({one, unplaced}, one.id, {}, size);
    EXPECT_TRUE(M::isFree(QRectF(p, size), {QRectF(24, 24, 240, 116), QRectF(24, 164, 240, 116), QRectF(288, 24, 240, 116)}));
}

TEST_F(PlacementTest, NextFreePositionFallsBackToTheAnchorWhenNothingFits)
{
    Note one = memo(1, NoteCanvasPosition{24, 24});
    EXPECT_EQ(M::nextFreePosition({one}, one.id, {}, QSizeF(100000, 100000)), QPointF(24, 24));
    // A video memo of the known set is measured 360 wide.
    Note video = memo(2, NoteCanvasPosition{24, 24});
    EXPECT_EQ(M::nextFreePosition({video}, video.id, {video.id}, QSizeF(240, 116)), QPointF(24, 24 + 273 + 24));
}

} // namespace

#include "vossel/CanvasGeometry/NoteCanvasLayout.h"

namespace {

TEST(NoteCanvasLayout, DocumentGrowsPastTheFarthestCard)
{
    const NoteCanvasLayout layout{QSizeF(3600, 2400)};
    EXPECT_EQ(layout.sizeThatFits({}), QSizeF(3600, 2400));
    EXPECT_EQ(layout.sizeThatFits({{QPointF(3500, 100), QSizeF(240, 116)}, {QPointF(10, 2500), QSizeF(360, 273)}}),
              QSizeF(3764, 2797));
    EXPECT_EQ(NoteCanvasLayout::placement(QPointF(5, 5), {QPointF(10, 20), QSizeF(1, 1)}), QPointF(15, 25));
}

} // namespace
