#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <optional>

namespace vossel {

// Rectangle rules of the canvas, kept in one place because Qt's differ at the edges:
// edges are read from the standardized rect, containment is [min, max), two rects
// intersect only with a positive area, and an intersection of disjoint rects is null
// (no value) rather than an empty rect at some corner.
namespace CanvasRect {

inline double minX(const QRectF &r) { return std::min(r.x(), r.x() + r.width()); }
inline double maxX(const QRectF &r) { return std::max(r.x(), r.x() + r.width()); }
inline double minY(const QRectF &r) { return std::min(r.y(), r.y() + r.height()); }
inline double maxY(const QRectF &r) { return std::max(r.y(), r.y() + r.height()); }
inline double midX(const QRectF &r) { return (minX(r) + maxX(r)) / 2; }
inline double midY(const QRectF &r) { return (minY(r) + maxY(r)) / 2; }
inline double width(const QRectF &r) { return std::abs(r.width()); }
inline double height(const QRectF &r) { return std::abs(r.height()); }

inline QRectF standardized(const QRectF &r) { return QRectF(minX(r), minY(r), width(r), height(r)); }
inline QRectF make(QPointF origin, QSizeF size) { return QRectF(origin, size); }

// Zero width or height; a rect with no area at all.
inline bool isEmpty(const QRectF &r) { return r.width() == 0 || r.height() == 0 || std::isnan(r.width()) || std::isnan(r.height()); }

// Every edge moved outwards by g (inwards for a negative g).
inline QRectF grown(const QRectF &r, double g)
{
    return QRectF(minX(r) - g, minY(r) - g, width(r) + 2 * g, height(r) + 2 * g);
}

inline bool contains(const QRectF &r, QPointF p)
{
    return p.x() >= minX(r) && p.x() < maxX(r) && p.y() >= minY(r) && p.y() < maxY(r);
}

// True only when the two overlap with a positive area: touching rects do not intersect.
inline bool intersects(const QRectF &a, const QRectF &b)
{
    return std::max(minX(a), minX(b)) < std::min(maxX(a), maxX(b))
        && std::max(minY(a), minY(b)) < std::min(maxY(a), maxY(b));
}

// The common part; none when the rects are apart. Touching rects give a zero-width rect.
inline std::optional<QRectF> intersection(const QRectF &a, const QRectF &b)
{
    const double x0 = std::max(minX(a), minX(b));
    const double x1 = std::min(maxX(a), maxX(b));
    const double y0 = std::max(minY(a), minY(b));
    const double y1 = std::min(maxY(a), maxY(b));
    if (x0 > x1 || y0 > y1)
        return std::nullopt;
    return QRectF(x0, y0, x1 - x0, y1 - y0);
}

inline QRectF united(const QRectF &a, const QRectF &b)
{
    const double x0 = std::min(minX(a), minX(b));
    const double y0 = std::min(minY(a), minY(b));
    return QRectF(x0, y0, std::max(maxX(a), maxX(b)) - x0, std::max(maxY(a), maxY(b)) - y0);
}

// Bit-for-bit equality; QRectF's own == is fuzzy.
inline bool exactlyEqual(const QRectF &a, const QRectF &b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

inline bool isFinite(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

} // namespace CanvasRect
} // namespace vossel
