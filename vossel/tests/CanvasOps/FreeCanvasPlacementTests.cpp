#include "vossel/Canvas/FreeCanvasPlacement.h"
#include "vossel/tests/CanvasOps/LiteralFreePosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace vossel;
using namespace vossel::FreeCanvasPlacement;
using vossel::testing::literalFreePosition;

namespace {

const QSizeF card(240, 116);

} // namespace

TEST(FreeCanvasPlacement, FindsTheNearestPointThatKeepsTheGap)
{
    struct Case
    {
        const char *name;
        std::vector<QRectF> avoid;
        QPointF preferred;
        QPointF expected;
    };
    const std::vector<Case> cases = {
        {"empty canvas raises to the margin", {}, {10, 300}, {24, 300}},
        {"not finite counts as the margin", {}, {NAN, INFINITY}, {24, 24}},
        {"below is nearer than beside", {QRectF(24, 24, 240, 116)}, {24, 24}, {24, 164}},
        {"a same-day card counts 44 taller", {QRectF(24, 24, 240, 160)}, {24, 24}, {24, 208}},
        {"24 points apart fits", {QRectF(24, 24, 240, 116)}, {288, 24}, {288, 24}},
        {"23 points apart does not", {QRectF(24, 24, 240, 116)}, {287, 24}, {288, 24}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(freePosition(c.avoid, card, c.preferred), c.expected) << c.name;
}

TEST(FreeCanvasPlacement, AnswersWhatTheRuleAnswersOnRandomCanvases)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(0, 2000);
    std::uniform_real_distribution<double> extent(40, 400);
    std::uniform_int_distribution<int> count(0, 40);
    for (int canvas = 0; canvas < 300; ++canvas) {
        std::vector<QRectF> avoid;
        const int n = count(random);
        for (int i = 0; i < n; ++i) {
            // Snapped coordinates make ties between candidates common.
            avoid.emplace_back(std::round(place(random) / 8) * 8, std::round(place(random) / 8) * 8,
                               std::round(extent(random)), std::round(extent(random)));
        }
        const QPointF preferred(place(random) / 2, place(random) / 2);
        const QSizeF size(std::round(extent(random)), std::round(extent(random)));
        ASSERT_EQ(freePosition(avoid, size, preferred), literalFreePosition(avoid, size, preferred))
            << "canvas " << canvas;
    }
}

TEST(FreeCanvasPlacement, WidenedShelfPushesItsNeighboursInACascade)
{
    // A shelf at x 24, 200 wide, widened by 10; a card 24 points right of its old edge, a
    // second card 24 points right of the first, a pinned shelf and a card above out of reach.
    const QRectF widened(24, 24, 210, 168);
    std::vector<PlacedItem<int>> items = {
        {1, QRectF(248, 24, 240, 116)},
        {2, QRectF(512, 24, 240, 116)},
        {3, QRectF(248, 400, 300, 168)},
        {4, QRectF(248, -300, 240, 116)},
    };
    auto moved = pushAside(widened, items, std::set<int>{});
    EXPECT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved.at(1).left(), 258);
    EXPECT_EQ(moved.at(2).left(), 522);

    items[0].frame = QRectF(240, 24, 240, 116);
    moved = pushAside(QRectF(24, 24, 300, 168), items, std::set<int>{1});
    EXPECT_FALSE(moved.contains(1)) << "a pinned shelf stays where it is even when covered";
}

TEST(FreeCanvasPlacement, ComputedCoordinatesStayOnTheCanvas)
{
    EXPECT_EQ(clampedCoordinate(NAN), 24);
    EXPECT_EQ(clampedCoordinate(-3), 0);
    EXPECT_EQ(clampedCoordinate(200000), 100000);
    EXPECT_EQ(clampedCoordinate(512.5), 512.5);
}
