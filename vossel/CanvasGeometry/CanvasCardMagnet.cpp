#include "vossel/CanvasGeometry/CanvasCardMagnet.h"

#include "vossel/CanvasGeometry/CanvasRect.h"

#include <algorithm>
#include <cmath>

namespace vossel::CanvasCardMagnet {

using namespace CanvasRect;

namespace {

bool overlapsFrame(const QRectF &frame, const QRectF &other)
{
    const auto common = intersection(frame, other);
    return common && common->width() >= 1 && common->height() >= 1;
}

bool liesOn(Side side, const QRectF &frame, const QRectF &n)
{
    switch (side) {
    case Side::above: return midY(n) < midY(frame) && minX(n) < maxX(frame) && minX(frame) < maxX(n);
    case Side::below: return midY(n) > midY(frame) && minX(n) < maxX(frame) && minX(frame) < maxX(n);
    case Side::left: return midX(n) < midX(frame) && minY(n) < maxY(frame) && minY(frame) < maxY(n);
    case Side::right: return midX(n) > midX(frame) && minY(n) < maxY(frame) && minY(frame) < maxY(n);
    }
    return false;
}

double gapOn(Side side, const QRectF &frame, const QRectF &n)
{
    double g = 0;
    switch (side) {
    case Side::above: g = minY(frame) - maxY(n); break;
    case Side::below: g = minY(n) - maxY(frame); break;
    case Side::left: g = minX(frame) - maxX(n); break;
    case Side::right: g = minX(n) - maxX(frame); break;
    }
    return std::max(g, 0.0);
}

double edgeValue(Edge edge, const QRectF &r)
{
    switch (edge) {
    case Edge::minX: return minX(r);
    case Edge::minY: return minY(r);
    case Edge::maxX: return maxX(r);
    case Edge::maxY: return maxY(r);
    }
    return 0;
}

} // namespace

std::vector<QRectF> facingNeighbours(Side side, const QRectF &frame, const std::vector<QRectF> &neighbours)
{
    std::vector<std::pair<QRectF, double>> kept;
    for (const auto &n : neighbours) {
        if (isEmpty(n) || overlapsFrame(frame, n) || !liesOn(side, frame, n))
            continue;
        kept.emplace_back(n, gapOn(side, frame, n));
    }
    std::vector<QRectF> band;
    if (kept.empty())
        return band;
    double smallest = kept.front().second;
    for (const auto &k : kept)
        smallest = std::min(smallest, k.second);
    for (const auto &k : kept)
        if (k.second <= smallest + 24)
            band.push_back(k.first);
    return band;
}

std::optional<Match> edgeMatch(Edge edge, const QRectF &frame, const std::vector<QRectF> &neighbours, double tolerance)
{
    const double e = edgeValue(edge, frame);
    const bool vertical = edge == Edge::minX || edge == Edge::maxX;
    const Side sides[2] = {vertical ? Side::above : Side::left, vertical ? Side::below : Side::right};
    std::optional<Match> best;
    double bestDistance = 0;
    for (Side side : sides) {
        for (const auto &n : facingNeighbours(side, frame, neighbours)) {
            const double line = edgeValue(edge, n);
            const double d = std::abs(line - e);
            if (d > tolerance)
                continue;
            if (!best || d < bestDistance) {
                best = Match{line, n, side};
                bestDistance = d;
            }
        }
    }
    return best;
}

Guide alignmentGuide(Edge edge, Side side, const QRectF &reference, double length)
{
    if (edge == Edge::minX || edge == Edge::maxX) {
        const double x = edgeValue(edge, reference);
        if (side == Side::above)
            return {QPointF(x, maxY(reference)), QPointF(x, maxY(reference) - length), false};
        return {QPointF(x, minY(reference)), QPointF(x, minY(reference) + length), false};
    }
    const double y = edgeValue(edge, reference);
    if (side == Side::left)
        return {QPointF(maxX(reference), y), QPointF(maxX(reference) - length, y), false};
    return {QPointF(minX(reference), y), QPointF(minX(reference) + length, y), false};
}

std::optional<Candidate> nearestCandidate(const std::vector<Candidate> &candidates, double coordinate, double tolerance)
{
    std::optional<Candidate> best;
    double bestDistance = 0;
    for (const auto &c : candidates) {
        const double d = std::abs(c.value - coordinate);
        if (d > tolerance)
            continue;
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

Snap snap(const QRectF &frame, const std::vector<QRectF> &neighbours, double tolerance, double guideLength)
{
    std::vector<Candidate> xs;
    if (auto m = edgeMatch(Edge::minX, frame, neighbours, tolerance))
        xs.push_back({m->line, alignmentGuide(Edge::minX, m->side, m->reference, guideLength)});
    auto yMid = [&](const QRectF &n) { return (std::max(minY(n), minY(frame)) + std::min(maxY(n), maxY(frame))) / 2; };
    auto xMid = [&](const QRectF &n) { return (std::max(minX(n), minX(frame)) + std::min(maxX(n), maxX(frame))) / 2; };
    for (const auto &n : facingNeighbours(Side::left, frame, neighbours))
        xs.push_back({maxX(n) + 24, {QPointF(maxX(n), yMid(n)), QPointF(maxX(n) + 24, yMid(n)), true}});
    for (const auto &n : facingNeighbours(Side::right, frame, neighbours))
        xs.push_back({minX(n) - 24 - width(frame), {QPointF(minX(n) - 24, yMid(n)), QPointF(minX(n), yMid(n)), true}});

    std::vector<Candidate> ys;
    if (auto m = edgeMatch(Edge::minY, frame, neighbours, tolerance))
        ys.push_back({m->line, alignmentGuide(Edge::minY, m->side, m->reference, guideLength)});
    if (auto m = edgeMatch(Edge::maxY, frame, neighbours, tolerance))
        ys.push_back({m->line - height(frame), alignmentGuide(Edge::maxY, m->side, m->reference, guideLength)});
    for (const auto &n : facingNeighbours(Side::above, frame, neighbours))
        ys.push_back({maxY(n) + 24, {QPointF(xMid(n), maxY(n)), QPointF(xMid(n), maxY(n) + 24), true}});
    for (const auto &n : facingNeighbours(Side::below, frame, neighbours))
        ys.push_back({minY(n) - 24 - height(frame), {QPointF(xMid(n), minY(n) - 24), QPointF(xMid(n), minY(n)), true}});

    return {nearestCandidate(xs, minX(frame), tolerance), nearestCandidate(ys, minY(frame), tolerance)};
}

} // namespace vossel::CanvasCardMagnet
