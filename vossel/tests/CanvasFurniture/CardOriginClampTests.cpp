#include "vossel/CanvasGeometry/CardOriginClamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vossel {
namespace {

TEST(CardOriginClamp, WorkedExamples)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QSizeF card(240, 116);
    const QSizeF board(3600, 2400);
    struct Case
    {
        const char *name;
        QPointF origin;
        QSizeF card;
        QSizeF board;
        QPointF expected;
    };
    const Case cases[] = {
        {"negative x", {-50, 30}, card, board, {0, 30}},
        {"past the bottom right", {3500, 2350}, card, board, {3360, 2284}},
        {"not-a-number x", {nan, 10}, card, board, {24, 10}},
        {"infinite y", {10, inf}, card, board, {10, 24}},
        {"beyond the extent", {250000, 5}, card, QSizeF(300000, 2400), {100000, 5}},
        {"card wider than the board", {500, 5}, QSizeF(4000, 116), board, {0, 5}},
        {"card size not a number", {3590, 2390}, QSizeF(nan, nan), board, {3590, 2390}},
        {"no board", {500, 500}, card, QSizeF(0, 0), {0, 0}},
        {"negative board", {500, 500}, card, QSizeF(-10, inf), {0, 0}},
    };
    for (const Case &c : cases) {
        const QPointF got = clampedCardOrigin(c.origin, c.card, c.board);
        EXPECT_EQ(got.x(), c.expected.x()) << c.name;
        EXPECT_EQ(got.y(), c.expected.y()) << c.name;
    }
}

} // namespace
} // namespace vossel
