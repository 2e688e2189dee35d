#include "VosselCore/Base/UUID.h"
#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace vossel::NoteCanvasMetrics {

using namespace CanvasRect;

namespace {

QRectF paddedRect(QPointF origin, QSizeF size)
{
    return QRectF(origin.x(), origin.y(), size.width() + 12, size.height() + 12);
}

bool hitsAny(const QRectF &rect, const std::vector<QRectF> &rects)
{
    return std::any_of(rects.begin(), rects.end(), [&](const QRectF &r) { return intersects(rect, r); });
}

double distanceSquared(QPointF a, QPointF b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

} // namespace

bool PlacementEntry::isCloser(QPointF a, QPointF b) const
{
    return distanceSquared(a, position) < distanceSquared(b, position);
}

bool isFree(const QRectF &rect, const std::vector<QRectF> &obstacles)
{
    return std::none_of(obstacles.begin(), obstacles.end(),
                        [&](const QRectF &o) { return intersects(grown(o, cardGap), rect); });
}

std::pair<double, double> gap(const QRectF &a, const QRectF &b)
{
    const double gx = std::max({minX(a) - maxX(b), minX(b) - maxX(a), 0.0});
    const double gy = std::max({minY(a) - maxY(b), minY(b) - maxY(a), 0.0});
    return {gx, gy};
}

QPointF slotOrigin(int index, int columns)
{
    const int c = std::max(columns, 1);
    const double x = 24 + double(index % c) * columnStep;
    const double y = 24 + double(index / c) * rowStep;
    auto fix = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, boardExtent) : 24.0; };
    return {fix(x), fix(y)};
}

int columnCount(double width)
{
    const double n = std::trunc((std::max(width, 0.0) - 48 + 24) / columnStep);
    return int(std::clamp(n, 1.0, 3.0));
}

std::vector<QRectF> occupiedRects(const std::vector<Note> &notes, const PositionMap &positions,
                                  const BoardContext &context)
{
    std::vector<QRectF> rects;
    for (const auto &note : notes) {
        auto it = positions.find(note.id);
        if (it != positions.end())
            rects.push_back(paddedRect(it->second, cardSize(note, context)));
    }
    return rects;
}

PositionMap positions(const std::vector<Note> &notes, int columns, const BoardContext &context,
                      const std::vector<QRectF> &extra)
{
    PositionMap result;
    std::vector<const Note *> placed;
    for (const auto &note : notes) {
        if (note.canvasPosition) {
            result[note.id] = sanitizedPosition(*note.canvasPosition);
            placed.push_back(&note);
        }
    }
    if (result.size() == notes.size())
        return result;

    std::vector<QRectF> occupied;
    occupied.reserve(placed.size() + extra.size());
    for (const Note *note : placed)
        occupied.push_back(paddedRect(sanitizedPosition(*note->canvasPosition), cardSize(*note, context)));
    for (const auto &r : extra)
        occupied.push_back(grown(r, 12));

    std::vector<const Note *> unplaced;
    for (const auto &note : notes)
        if (!note.canvasPosition)
            unplaced.push_back(&note);
    std::vector<std::pair<QString, const Note *>> keyed;
    keyed.reserve(unplaced.size());
    for (const Note *note : unplaced)
        keyed.emplace_back(uuidText(note->id), note);
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        if (a.second->createdAt != b.second->createdAt)
            return a.second->createdAt < b.second->createdAt;
        return a.first < b.first;
    });

    const int c = std::max(columns, 1);
    const int last = slotsPerColumn * c - 1;
    int k = 0;
    for (const auto &[text, note] : keyed) {
        const QSizeF size = cardSize(*note, context);
        QPointF s = slotOrigin(k, c);
        while (k < last && hitsAny(paddedRect(s, size), occupied)) {
            ++k;
            s = slotOrigin(k, c);
        }
        result[note->id] = s;
        occupied.push_back(paddedRect(s, size));
        k = std::min(k + 1, last);
    }
    return result;
}

QPointF firstFreeRect(const std::vector<QRectF> &rects, QPointF start, QSizeF size)
{
    std::vector<QRectF> obstacles;
    obstacles.reserve(rects.size());
    for (const auto &r : rects)
        obstacles.push_back(grown(r, 12));
    const double w = size.width();
    const double h = size.height();
    const QPointF m(std::max(boardExtent - w, 0.0), std::max(boardExtent - h, 0.0));
    const QPointF p(std::clamp(start.x(), 0.0, m.x()), std::clamp(start.y(), 0.0, m.y()));
    for (int j = 0; j < 40; ++j) {
        const double x = std::min(p.x() + j * (w + 24), m.x());
        double y = p.y();
        for (int n = 0; n < 200; ++n) {
            const QRectF candidate = grown(QRectF(x, y, w, h), 12);
            double lowest = -std::numeric_limits<double>::infinity();
            bool hit = false;
            for (const auto &o : obstacles) {
                if (intersects(candidate, o)) {
                    hit = true;
                    lowest = std::max(lowest, maxY(o));
                }
            }
            if (!hit)
                return {x, y};
            y = lowest + 12;
            if (y > m.y() || y > p.y() + 4000)
                break;
        }
    }
    return p;
}

BesidePlacement placementBeside(const QRectF &anchor, QSizeF size, const std::vector<QRectF> &obstacles,
                                const QRectF &visibleRect, QSizeF boardSize)
{
    const double w = size.width();
    const double h = size.height();
    std::vector<QRectF> others;
    for (const auto &r : obstacles)
        if (r != anchor)
            others.push_back(r);
    double rightLimit = maxX(visibleRect);
    double bottomLimit = maxY(visibleRect);
    for (const auto &r : others) {
        if (maxX(r) > maxX(anchor) && maxY(r) > minY(anchor) - 24 && minY(r) < minY(anchor) + h + 24)
            rightLimit = std::min(rightLimit, minX(r));
        if (maxY(r) > maxY(anchor) && maxX(r) > minX(anchor) - 24 && minX(r) < minX(anchor) + w + 24)
            bottomLimit = std::min(bottomLimit, minY(r));
    }
    const QPointF right(maxX(anchor) + 24, minY(anchor));
    const QPointF below(minX(anchor), maxY(anchor) + 24);
    std::vector<QPointF> order = bottomLimit - maxY(anchor) > rightLimit - maxX(anchor)
        ? std::vector<QPointF>{below, right}
        : std::vector<QPointF>{right, below};
    BesidePlacement result{order.front(), std::nullopt};
    const double lx = std::min(boardSize.width(), boardExtent);
    const double ly = std::min(boardSize.height(), boardExtent);
    for (const auto &p : order) {
        const QRectF r(p, size);
        if (minX(r) < 0 || minY(r) < 0 || maxX(r) > lx || maxY(r) > ly)
            continue;
        const QRectF g = grown(r, 12);
        if (std::none_of(others.begin(), others.end(), [&](const QRectF &o) { return intersects(g, grown(o, 12)); })) {
            result.free = p;
            break;
        }
    }
    return result;
}

std::optional<QPointF> freeSpot(QPointF c, QSizeF size, const std::vector<QRectF> &rects, QSizeF boardSize,
                                double radius)
{
    const double w = size.width();
    const double h = size.height();
    const double mx = std::max(std::min(boardSize.width(), boardExtent) - w, 0.0);
    const double my = std::max(std::min(boardSize.height(), boardExtent) - h, 0.0);
    std::vector<QRectF> nearRects;
    std::vector<QRectF> obstacles;
    for (const auto &r : rects) {
        const double dx = std::abs(midX(r) - c.x());
        const double dy = std::abs(midY(r) - c.y());
        if (dx < radius && dy < radius)
            nearRects.push_back(r);
        if (dx < 2 * radius && dy < 2 * radius)
            obstacles.push_back(grown(r, 12));
    }
    std::vector<double> xs{std::min(std::max(c.x() - w / 2, 0.0), mx)};
    std::vector<double> ys{std::min(std::max(c.y() - h / 2, 0.0), my)};
    auto add = [](std::vector<double> &list, double v, double limit) {
        if (v >= 0 && v <= limit && std::find(list.begin(), list.end(), v) == list.end())
            list.push_back(v);
    };
    for (const auto &r : nearRects) {
        add(xs, minX(r), mx);
        add(xs, maxX(r) + 24, mx);
        add(xs, minX(r) - 24 - w, mx);
        add(ys, minY(r), my);
        add(ys, maxY(r) + 24, my);
        add(ys, minY(r) - 24 - h, my);
    }
    struct Candidate
    {
        double d;
        double x;
        double y;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(xs.size() * ys.size());
    for (double x : xs)
        for (double y : ys)
            candidates.push_back({distanceSquared(QPointF(x + w / 2, y + h / 2), c), x, y});
    std::sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        if (a.d != b.d)
            return a.d < b.d;
        if (a.y != b.y)
            return a.y < b.y;
        return a.x < b.x;
    });
    for (const auto &cand : candidates)
        if (!hitsAny(grown(QRectF(cand.x, cand.y, w, h), 12), obstacles))
            return QPointF(cand.x, cand.y);
    return std::nullopt;
}

QPointF settledOrigin(const QRectF &card, const std::vector<QRectF> &rects, QSizeF boardSize, double maxDistance)
{
    const double x = minX(card);
    const double y = minY(card);
    const double w = width(card);
    const double h = height(card);
    if (rects.empty())
        return {x, y};
    const QRectF *nearest = nullptr;
    double best = 0;
    for (const auto &r : rects) {
        const auto [gx, gy] = gap(r, card);
        const double d = gx * gx + gy * gy;
        if (!nearest || d < best || (d == best && (minY(r) < minY(*nearest) || (minY(r) == minY(*nearest) && minX(r) < minX(*nearest))))) {
            nearest = &r;
            best = d;
        }
    }
    const auto [gx, gy] = gap(*nearest, card);
    if (std::max(gx, gy) > maxDistance)
        return {x, y};
    const QPointF leftAligned(minX(*nearest), y);
    const QPointF topAligned(x, minY(*nearest));
    const std::vector<QPointF> candidates = gx < gy ? std::vector<QPointF>{leftAligned, topAligned}
                                                    : std::vector<QPointF>{topAligned, leftAligned};
    const double lx = std::min(boardSize.width(), boardExtent);
    const double ly = std::min(boardSize.height(), boardExtent);
    std::vector<QRectF> obstacles;
    obstacles.reserve(rects.size());
    for (const auto &r : rects)
        obstacles.push_back(grown(r, 12));
    for (const auto &p : candidates) {
        if (p == QPointF(x, y))
            continue;
        if (std::abs(p.x() - x) + std::abs(p.y() - y) > maxDistance)
            continue;
        if (p.x() < 0 || p.y() < 0 || p.x() + w > lx || p.y() + h > ly)
            continue;
        if (!hitsAny(grown(QRectF(p.x(), p.y(), w, h), 12), obstacles))
            return p;
    }
    return {x, y};
}

std::vector<QPointF> packedOrigins(const std::vector<QSizeF> &sizes, const std::vector<QRectF> &avoiding,
                                   double width, double height)
{
    std::vector<QPointF> result;
    if (sizes.empty())
        return result;
    constexpr double largest = std::numeric_limits<double>::max();
    const double lx = std::isfinite(width) ? std::max(width - 24, 24.0) : largest;
    const double ly = std::isfinite(height) ? std::max(height - 24, 24.0) : largest;
    std::vector<QRectF> occupied = avoiding;
    std::set<double> xs{24};
    std::set<double> ys{24};
    for (const auto &r : occupied) {
        xs.insert(maxX(r) + 24);
        ys.insert(maxY(r) + 24);
    }
    for (const auto &size : sizes) {
        const double w = size.width();
        const double h = size.height();
        std::optional<QPointF> best;
        double bestDistance = largest;
        for (double x : xs) {
            if (!(x == 24 || x + w <= lx))
                continue;
            for (double y : ys) {
                if (!(y == 24 || y + h <= ly))
                    continue;
                const double d = std::hypot(x - 24, y - 24);
                if (d < bestDistance && !hitsAny(grown(QRectF(x, y, w, h), 23.5), occupied)) {
                    best = QPointF(x, y);
                    bestDistance = d;
                }
            }
        }
        if (!best) {
            if (occupied.empty()) {
                best = QPointF(24, 24);
            } else {
                double lowest = -largest;
                for (const auto &r : occupied)
                    lowest = std::max(lowest, maxY(r));
                best = QPointF(24, lowest + 24);
            }
        }
        occupied.push_back(QRectF(*best, size));
        xs.insert(best->x() + w + 24);
        ys.insert(best->y() + h + 24);
        result.push_back(*best);
    }
    return result;
}

} // namespace vossel::NoteCanvasMetrics
