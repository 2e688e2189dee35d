#include "vossel/Canvas/FreeCanvasPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <queue>
#include <unordered_map>

namespace vossel::FreeCanvasPlacement {

namespace {

// Rectangles bucketed on a square grid, so that a fit test looks at the neighbours only.
class RectGrid
{
public:
    explicit RectGrid(const std::vector<QRectF> &rects) : m_rects(rects)
    {
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (!usable(rects[i])) {
                m_unbucketed.push_back(i);
                continue;
            }
            forCells(rects[i], [&](std::int64_t key) { m_cells[key].push_back(i); });
        }
    }

    bool anyOverlap(const QRectF &probe)
    {
        ++m_stamp;
        if (m_seen.size() != m_rects.size())
            m_seen.assign(m_rects.size(), 0);
        for (std::size_t i : m_unbucketed) {
            if (overlaps(m_rects[i], probe))
                return true;
        }
        if (!usable(probe)) {
            for (const auto &r : m_rects) {
                if (overlaps(r, probe))
                    return true;
            }
            return false;
        }
        bool found = false;
        forCells(probe, [&](std::int64_t key) {
            if (found)
                return;
            const auto it = m_cells.find(key);
            if (it == m_cells.end())
                return;
            for (std::size_t i : it->second) {
                if (m_seen[i] == m_stamp)
                    continue;
                m_seen[i] = m_stamp;
                if (overlaps(m_rects[i], probe)) {
                    found = true;
                    return;
                }
            }
        });
        return found;
    }

private:
    static constexpr double cell = 512;
    // Huge or odd rectangles are tested one by one rather than bucketed.
    static bool usable(const QRectF &r)
    {
        return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right())
            && std::isfinite(r.bottom()) && std::abs(r.left()) < 1e7 && std::abs(r.top()) < 1e7 && r.width() < 65536
            && r.height() < 65536 && r.width() >= 0 && r.height() >= 0;
    }
    template<typename F>
    static void forCells(const QRectF &r, F &&f)
    {
        const auto x0 = static_cast<std::int64_t>(std::floor(r.left() / cell));
        const auto x1 = static_cast<std::int64_t>(std::floor(r.right() / cell));
        const auto y0 = static_cast<std::int64_t>(std::floor(r.top() / cell));
        const auto y1 = static_cast<std::int64_t>(std::floor(r.bottom() / cell));
        for (auto x = x0; x <= x1; ++x) {
            for (auto y = y0; y <= y1; ++y)
                f((x << 32) ^ (y & 0xffffffff));
        }
    }

    const std::vector<QRectF> &m_rects;
    std::vector<std::size_t> m_unbucketed;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> m_cells;
    std::vector<std::uint32_t> m_seen;
    std::uint32_t m_stamp = 0;
};

// The candidate values of one axis, nearest to the preferred value first (ties: smaller
// value first), each at least the margin.
std::vector<double> axisCandidates(double preferred, std::vector<double> values)
{
    std::erase_if(values, [](double v) { return !(v >= gap); });
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    std::stable_sort(values.begin(), values.end(), [&](double a, double b) {
        return std::abs(a - preferred) < std::abs(b - preferred);
    });
    return values;
}

} // namespace

bool overlaps(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom()
        && a.width() > 0 && a.height() > 0 && b.width() > 0 && b.height() > 0;
}

double clampedCoordinate(double value)
{
    if (!std::isfinite(value))
        return gap;
    return std::clamp(value, 0.0, 100000.0);
}

QPointF freePosition(const std::vector<QRectF> &avoid, QSizeF size, QPointF preferred)
{
    const double px = std::isfinite(preferred.x()) ? std::max(preferred.x(), gap) : gap;
    const double py = std::isfinite(preferred.y()) ? std::max(preferred.y(), gap) : gap;
    RectGrid grid(avoid);
    const auto fits = [&](double x, double y) {
        const QRectF probe(x - fitInset, y - fitInset, size.width() + 2 * fitInset, size.height() + 2 * fitInset);
        return !grid.anyOverlap(probe);
    };
    if (fits(px, py))
        return {px, py};

    std::vector<double> xValues{px, gap};
    std::vector<double> yValues{py, gap};
    double lowest = -std::numeric_limits<double>::infinity();
    for (const auto &r : avoid) {
        xValues.push_back(r.right() + gap);
        xValues.push_back(r.left());
        yValues.push_back(r.bottom() + gap);
        yValues.push_back(r.top());
        lowest = std::max(lowest, r.bottom());
    }
    const auto xs = axisCandidates(px, std::move(xValues));
    const auto ys = axisCandidates(py, std::move(yValues));

    // Pairs come out by distance, then x rank, then y rank: every pair's lattice
    // predecessors rank lower, so the frontier of the heap always holds the next pair.
    struct Entry
    {
        double distance;
        std::size_t i;
        std::size_t j;
        bool operator>(const Entry &o) const
        {
            if (distance != o.distance)
                return distance > o.distance;
            if (i != o.i)
                return i > o.i;
            return j > o.j;
        }
    };
    const auto distance = [&](std::size_t i, std::size_t j) { return std::hypot(xs[i] - px, ys[j] - py); };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
    if (!xs.empty() && !ys.empty())
        heap.push({distance(0, 0), 0, 0});
    while (!heap.empty()) {
        const Entry e = heap.top();
        heap.pop();
        if (fits(xs[e.i], ys[e.j]))
            return {xs[e.i], ys[e.j]};
        if (e.j == 0 && e.i + 1 < xs.size())
            heap.push({distance(e.i + 1, 0), e.i + 1, 0});
        if (e.j + 1 < ys.size())
            heap.push({distance(e.i, e.j + 1), e.i, e.j + 1});
    }
    return {gap, (std::isfinite(lowest) ? lowest : 0) + gap};
}

} // namespace vossel::FreeCanvasPlacement
