// The free-position search against the rule written candidate by candidate, side by side:
// first both must answer the same point on 1,000 random canvases, then both are timed on a
// crowded canvas of 1,000 cards.

#include "vossel/Canvas/FreeCanvasPlacement.h"
#include "vossel/tests/CanvasOps/LiteralFreePosition.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>

using namespace vossel;

namespace {

struct Canvas
{
    std::vector<QRectF> cards;
    QPointF preferred;
    QSizeF size;
};

// Cards of 240 × 116 to 480 × 300 scattered over a board, the preferred point among them.
Canvas randomCanvas(std::mt19937 &random, int count, double extent)
{
    std::uniform_real_distribution<double> place(0, extent);
    std::uniform_real_distribution<double> width(240, 480);
    std::uniform_real_distribution<double> height(116, 300);
    Canvas canvas;
    for (int i = 0; i < count; ++i)
        canvas.cards.emplace_back(std::round(place(random)), std::round(place(random)), std::round(width(random)),
                                  std::round(height(random)));
    canvas.preferred = QPointF(place(random), place(random));
    canvas.size = QSizeF(240, 116);
    return canvas;
}

void checkSamePoints()
{
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> count(0, 120);
    for (int i = 0; i < 1000; ++i) {
        const Canvas c = randomCanvas(random, count(random), 3000);
        const QPointF fast = FreeCanvasPlacement::freePosition(c.cards, c.size, c.preferred);
        const QPointF literal = testing::literalFreePosition(c.cards, c.size, c.preferred);
        if (fast != literal) {
            std::fprintf(stderr, "canvas %d: %g,%g against %g,%g\n", i, fast.x(), fast.y(), literal.x(), literal.y());
            std::exit(1);
        }
    }
    std::fprintf(stderr, "same point on 1000 random canvases\n");
}

const Canvas &crowded()
{
    static const Canvas canvas = [] {
        std::mt19937 random(1000);
        return randomCanvas(random, 1000, 9000);
    }();
    return canvas;
}

void BM_FreeCanvasPosition(benchmark::State &state)
{
    const Canvas &c = crowded();
    for (auto _ : state)
        benchmark::DoNotOptimize(FreeCanvasPlacement::freePosition(c.cards, c.size, c.preferred));
}
BENCHMARK(BM_FreeCanvasPosition)->Unit(benchmark::kMicrosecond);

void BM_FreeCanvasPositionLiteral(benchmark::State &state)
{
    const Canvas &c = crowded();
    for (auto _ : state)
        benchmark::DoNotOptimize(testing::literalFreePosition(c.cards, c.size, c.preferred));
}
BENCHMARK(BM_FreeCanvasPositionLiteral)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    checkSamePoints();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
