#include "../CanvasGeometry/GeometryTestSupport.h"
#include "vossel/CanvasGeometry/CanvasCardVisibilityCache.h"

#include <limits>
#include <random>

using namespace vossel;
using namespace vossel::testing;

namespace {

const QRectF view(0, 0, 1000, 800);

TEST(CanvasCardVisibilityCache, MarginFollowsTheClampedZoom)
{
    struct Case
    {
        double zoom;
        double beyond;
        bool found;
    };
    const Case cases[] = {{1, 250, true}, {1, 260, false}, {0.5, 500, true}, {0.5, 520, false},
                          {0.1, 850, true}, {0.1, 860, false}, {2, 250, true}, {2, 260, false},
                          {std::numeric_limits<double>::quiet_NaN(), 250, true}};
    for (const auto &c : cases) {
        CanvasCardVisibilityCache cache;
        const std::unordered_map<QUuid, QRectF> frames{{idNumber(1), QRectF(1000 + c.beyond, 100, 200, 100)}};
        EXPECT_EQ(cache.cardIDs(frames, 1, {}, view, c.zoom).count(idNumber(1)) == 1, c.found) << c.zoom << " " << c.beyond;
    }
}

TEST(CanvasCardVisibilityCache, AlwaysWantedAndUnusableFrames)
{
    CanvasCardVisibilityCache cache;
    EXPECT_TRUE(cache.cardIDs({}, 1, {idNumber(1)}, view, 1).empty());
    const double inf = std::numeric_limits<double>::infinity();
    const std::unordered_map<QUuid, QRectF> frames{{idNumber(1), QRectF(50000, 50000, 100, 100)},
                                                   {idNumber(2), QRectF(10, 10, inf, 100)},
                                                   {idNumber(3), QRectF(10, 10, 0, 100)},
                                                   {idNumber(4), QRectF(-3000, 0, 3000.5, 100)}};
    const auto found = cache.cardIDs(frames, 2, {idNumber(1), idNumber(2), idNumber(9)}, view, 1);
    EXPECT_EQ(found, (std::set<QUuid>{idNumber(1), idNumber(4)})); // the wide card reaches in
    EXPECT_EQ(cache.cardIDs(frames, 2, {idNumber(1)}, QRectF(0, 0, inf, 10), 1), std::set<QUuid>{idNumber(1)});

    // The same revision keeps the old grid; a new one rebuilds.
    const std::unordered_map<QUuid, QRectF> moved{{idNumber(5), QRectF(10, 10, 100, 100)}};
    EXPECT_TRUE(cache.cardIDs(moved, 2, {}, view, 1).count(idNumber(4)));
    EXPECT_EQ(cache.cardIDs(moved, 3, {}, view, 1), std::set<QUuid>{idNumber(5)});
    EXPECT_EQ(cache.indexBuildCount, 3);
}

TEST(CanvasCardVisibilityCache, GridAnswersLikeAScan)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(0, 40000), size(50, 900);
    std::unordered_map<QUuid, QRectF> frames;
    for (int i = 0; i < 2000; ++i)
        frames[idNumber(i)] = QRectF(place(random), place(random), size(random), size(random));
    CanvasCardVisibilityCache cache;
    for (int q = 0; q < 50; ++q) {
        const QRectF v(place(random), place(random), 1400, 900);
        const double zoom = 0.3 + (q % 8) * 0.1;
        std::set<QUuid> expected;
        const QRectF r = v.adjusted(-256 / zoom, -256 / zoom, 256 / zoom, 256 / zoom);
        for (const auto &[id, f] : frames)
            if (std::max(f.left(), r.left()) < std::min(f.right(), r.right())
                && std::max(f.top(), r.top()) < std::min(f.bottom(), r.bottom()))
                expected.insert(id);
        EXPECT_EQ(cache.cardIDs(frames, 1, {}, v, zoom), expected) << q;
    }
    EXPECT_LT(cache.candidateCheckCount, 50 * 2000 / 4); // the grid looked at a fraction of the cards
}

} // namespace
