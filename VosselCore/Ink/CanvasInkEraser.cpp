#include "VosselCore/Ink/CanvasInkEraser.h"

#include "VosselCore/Base/UUID.h"

#include <algorithm>
#include <cmath>

namespace vossel {
namespace {

struct Box
{
    double minX, minY, maxX, maxY;

    Box grown(double d) const { return {minX - d, minY - d, maxX + d, maxY + d}; }
    bool intersects(const Box &o) const
    {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
    bool contains(const CanvasInkPoint &p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

Box boundingBox(const std::vector<CanvasInkPoint> &points)
{
    Box b{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const auto &p : points) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

Box spanned(const CanvasInkPoint &a, const CanvasInkPoint &b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

struct Trail
{
    const std::vector<CanvasInkPoint> &points;
    Box search;

    bool reaches(const CanvasInkPoint &p, double hit) const
    {
        if (!search.contains(p))
            return false;
        if (points.size() == 1)
            return std::hypot(p.x - points[0].x, p.y - points[0].y) <= hit;
        for (size_t i = 1; i < points.size(); ++i) {
            const auto &a = points[i - 1];
            const auto &b = points[i];
            if (!spanned(a, b).grown(hit).contains(p))
                continue;
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double lengthSquared = dx * dx + dy * dy;
            double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
            t = std::clamp(t, 0.0, 1.0);
            if (std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) <= hit)
                return true;
        }
        return false;
    }
};

void appendUnlessLast(std::vector<CanvasInkPoint> &piece, const CanvasInkPoint &p)
{
    if (piece.empty() || !(piece.back() == p))
        piece.push_back(p);
}

// Runs of at most 4096 points overlapping by one, each a new stroke of the cut one's group.
void emitPiece(const CanvasInkStroke &source, const std::vector<CanvasInkPoint> &piece, std::vector<CanvasInkStroke> &out)
{
    const size_t last = piece.size() - 1;
    const size_t span = size_t(CanvasInkStroke::maximumPoints) - 1;
    for (size_t start = 0; start < last; start += span) {
        const size_t end = std::min(start + span, last);
        CanvasInkStroke stroke;
        stroke.id = newUUID();
        stroke.groupID = source.groupKey();
        stroke.order = source.order;
        stroke.points.assign(piece.begin() + std::ptrdiff_t(start), piece.begin() + std::ptrdiff_t(end) + 1);
        stroke.style = source.style;
        out.push_back(std::move(stroke));
    }
}

void eraseOne(const CanvasInkStroke &stroke, const Trail &trail, double eraserRadius, double step,
              std::vector<CanvasInkStroke> &out)
{
    const auto &p = stroke.points;
    if (p.empty() || !boundingBox(p).grown(1).intersects(trail.search)) {
        out.push_back(stroke);
        return;
    }
    const double hit = stroke.style.width * widthFactor(stroke.style.tool) * 0.5 + eraserRadius;
    if (p.size() == 1) {
        if (!trail.reaches(p[0], hit))
            out.push_back(stroke);
        return;
    }

    std::vector<std::vector<CanvasInkPoint>> finished;
    std::vector<CanvasInkPoint> current;
    bool kept = true;
    bool erased = false;
    if (trail.reaches(p[0], hit)) {
        kept = false;
        erased = true;
    } else {
        current.push_back(p[0]);
    }
    auto closePiece = [&] {
        if (current.size() >= 2)
            finished.push_back(std::move(current));
        current.clear();
    };

    for (size_t i = 1; i < p.size(); ++i) {
        const auto &a = p[i - 1];
        const auto &b = p[i];
        if (!spanned(a, b).grown(1).intersects(trail.search)) {
            if (!kept)
                current = {a};
            appendUnlessLast(current, b);
            kept = true;
            continue;
        }
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const int k = int(std::clamp(std::ceil(length / step), 1.0, 8192.0));
        CanvasInkPoint previous = a;
        for (int j = 1; j <= k; ++j) {
            const double f = double(j) / double(k);
            const CanvasInkPoint v = j == k ? b : CanvasInkPoint{a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)};
            if (trail.reaches(v, hit)) {
                erased = true;
                if (kept) {
                    appendUnlessLast(current, previous);
                    closePiece();
                }
                current.clear();
                kept = false;
            } else if (!kept) {
                current = {v};
                kept = true;
            } else if (j == k) {
                appendUnlessLast(current, v);
            }
            previous = v;
        }
    }
    closePiece();

    if (!erased) {
        out.push_back(stroke);
        return;
    }
    for (const auto &piece : finished)
        emitPiece(stroke, piece, out);
}

} // namespace

std::vector<CanvasInkStroke> CanvasInkEraser::erase(const std::vector<CanvasInkStroke> &strokes, const CanvasInkStroke &eraser)
{
    if (eraser.style.tool != CanvasInkTool::eraser || eraser.points.empty())
        return strokes;
    const double radius = eraser.style.width * widthFactor(CanvasInkTool::eraser) * 0.5;
    const Trail trail{eraser.points, boundingBox(eraser.points).grown(22 + radius)};
    const double step = std::clamp(radius * 0.45, 1.0, 3.0);
    std::vector<CanvasInkStroke> out;
    out.reserve(strokes.size() + 1);
    for (const auto &stroke : strokes)
        eraseOne(stroke, trail, radius, step, out);
    return out;
}

} // namespace vossel
