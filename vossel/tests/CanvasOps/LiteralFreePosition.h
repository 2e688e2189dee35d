#pragma once

// The free-position search written candidate by candidate as the rule states it, in the
// same tie order as the real one: the reference that tests and the benchmark compare with.

#include "vossel/Canvas/FreeCanvasPlacement.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vossel::testing {

inline QPointF literalFreePosition(const std::vector<QRectF> &avoid, QSizeF size, QPointF preferred)
{
    using namespace FreeCanvasPlacement;
    const QPointF p(std::max(preferred.x(), gap), std::max(preferred.y(), gap));
    const auto fits = [&](QPointF q) {
        const QRectF probe(q.x() - fitInset, q.y() - fitInset, size.width() + 2 * fitInset,
                           size.height() + 2 * fitInset);
        return std::none_of(avoid.begin(), avoid.end(), [&](const QRectF &r) { return overlaps(r, probe); });
    };
    if (fits(p))
        return p;
    std::vector<double> xs{p.x(), gap}, ys{p.y(), gap};
    double lowest = 0;
    for (const auto &r : avoid) {
        xs.push_back(r.right() + gap);
        xs.push_back(r.left());
        ys.push_back(r.bottom() + gap);
        ys.push_back(r.top());
        lowest = std::max(lowest, r.bottom());
    }
    const auto rank = [](std::vector<double> v, double c) {
        std::erase_if(v, [](double a) { return a < gap; });
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        std::stable_sort(v.begin(), v.end(), [&](double a, double b) { return std::abs(a - c) < std::abs(b - c); });
        return v;
    };
    xs = rank(xs, p.x());
    ys = rank(ys, p.y());
    struct Candidate
    {
        double d;
        std::size_t i, j;
    };
    std::vector<Candidate> all;
    for (std::size_t i = 0; i < xs.size(); ++i)
        for (std::size_t j = 0; j < ys.size(); ++j)
            all.push_back({std::hypot(xs[i] - p.x(), ys[j] - p.y()), i, j});
    std::stable_sort(all.begin(), all.end(), [](const Candidate &a, const Candidate &b) {
        return a.d != b.d ? a.d < b.d : (a.i != b.i ? a.i < b.i : a.j < b.j);
    });
    for (const auto &c : all) {
        if (fits({xs[c.i], ys[c.j]}))
            return {xs[c.i], ys[c.j]};
    }
    return {gap, lowest + gap};
}

} // namespace vossel::testing
