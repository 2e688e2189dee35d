#include "../CanvasGeometry/GeometryTestSupport.h"
#include "vossel/CanvasGeometry/CanvasOffscreenTargetCache.h"

#include <limits>
#include <random>

using namespace vossel;
using namespace vossel::testing;

namespace {

using Direction = CanvasOffscreenDirection;
const QRectF view(1000, 1000, 800, 600); // mid (1400, 1300)

TEST(CanvasOffscreenTargets, TargetRule)
{
    EXPECT_TRUE(CanvasOffscreenTargetMetrics::targets({}, view).empty());
    EXPECT_TRUE(CanvasOffscreenTargetMetrics::targets({{idNumber(1), QRectF(1100, 1100, 10, 10)}}, view).empty());

    // Touching the left edge from outside counts; nearer edge beats a better cross distance.
    auto t = CanvasOffscreenTargetMetrics::targets(
        {{idNumber(1), QRectF(800, 0, 200, 50)}, {idNumber(2), QRectF(500, 1280, 200, 40)}}, view);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], (CanvasOffscreenTarget{Direction::left, idNumber(1), QRectF(800, 0, 200, 50)}));
    EXPECT_EQ(t[1].direction, Direction::top); // the same card is also above the view

    // Equal edges and cross distances: the smaller id text.
    t = CanvasOffscreenTargetMetrics::targets(
        {{idNumber(5), QRectF(700, 1240, 200, 40)}, {idNumber(4), QRectF(700, 1320, 200, 40)}}, view);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].noteID, idNumber(4));

    t = CanvasOffscreenTargetMetrics::targets(
        {{idNumber(1), QRectF(2000, 1300, 10, 10)}, {idNumber(2), QRectF(1300, 1700, 10, 10)},
         {idNumber(3), QRectF(0, 1300, 10, 10)}}, view);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].direction, Direction::left);
    EXPECT_EQ(t[1].direction, Direction::right);
    EXPECT_EQ(t[2].direction, Direction::bottom);
    EXPECT_EQ(parseRawValue<Direction>(u"bottom"), Direction::bottom);
    EXPECT_FALSE(parseRawValue<Direction>(u"up"));
}

TEST(CanvasOffscreenTargets, CacheRevisionsAndIndex)
{
    CanvasOffscreenTargetCache cache;
    const std::unordered_map<QUuid, QRectF> frames{{idNumber(1), QRectF(0, 0, 10, 10)}};
    const std::unordered_map<QUuid, QRectF> other{{idNumber(2), QRectF(5000, 5000, 10, 10)}};
    EXPECT_EQ(cache.targets(frames, 2, view).size(), 2u);
    EXPECT_EQ(cache.indexBuildCount, 0); // the first rect after new frames is scanned
    cache.targets(frames, 2, view);
    EXPECT_EQ(cache.computationCount, 1);
    cache.targets(frames, 2, view.translated(1, 0));
    EXPECT_EQ(cache.indexBuildCount, 1);
    cache.targets(frames, 2, view.translated(2, 0));
    EXPECT_EQ(cache.indexBuildCount, 1);

    EXPECT_EQ(cache.targets(other, 1, view.translated(3, 0)).front().noteID, idNumber(1)); // older revision: kept
    cache.update(other, 1); // update takes any other revision
    EXPECT_EQ(cache.targets(other, 1, view).front().noteID, idNumber(2));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(cache.targets(other, 1, QRectF(0, 0, 0, 100)).empty());
    EXPECT_TRUE(cache.targets(other, 1, QRectF(nan, 0, 10, 100)).empty());
}

TEST(CanvasOffscreenTargets, IndexEqualsScan)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(0, 6000);
    std::uniform_int_distribution<int> snap(0, 30);
    std::unordered_map<QUuid, QRectF> frames;
    for (int i = 0; i < 400; ++i) // coarse positions so that edges and centres tie often
        frames[idNumber(i)] = QRectF(snap(random) * 200, snap(random) * 200, 240, 116 + (i % 3) * 40);
    CanvasOffscreenTargetCache cache;
    for (int q = 0; q < 200; ++q) {
        const QRectF v(place(random), place(random), 1200, 800);
        EXPECT_EQ(cache.targets(frames, 1, v), CanvasOffscreenTargetMetrics::targets(frames, v)) << q;
    }
    EXPECT_EQ(cache.indexBuildCount, 1);
}

} // namespace
