#include "vossel/CanvasGeometry/CanvasMinimapGeometry.h"

#include "vossel/CanvasGeometry/CanvasRect.h"

#include <cmath>

namespace vossel {

using namespace CanvasRect;

QRectF sanitizedCanvasRect(const QRectF &rect)
{
    const QRectF r = standardized(rect);
    if (isFinite(r) && std::isfinite(maxX(r)) && std::isfinite(maxY(r)) && !isEmpty(r))
        return r;
    return QRectF(0, 0, 3600, 2400);
}

QRectF minimapWorldRect(const QRectF &rect, double minimumAspect)
{
    const QRectF r = sanitizedCanvasRect(rect);
    const double a = std::min(std::max(width(r) / height(r), minimumAspect), 3.0);
    const double w = std::max(width(r), height(r) * a);
    const double h = std::max(height(r), width(r) / a);
    return QRectF(midX(r) - w / 2, midY(r) - h / 2, w, h);
}

MinimapProjection minimapProjection(const QRectF &worldRect, QSizeF size, double inset)
{
    const QRectF world = sanitizedCanvasRect(worldRect);
    const double w = std::isfinite(size.width()) && size.width() >= 1 ? size.width() : 1;
    const double h = std::isfinite(size.height()) && size.height() >= 1 ? size.height() : 1;
    double in = std::isfinite(inset) ? std::max(inset, 0.0) : 7;
    in = std::max(0.0, std::min(in, (std::min(w, h) - 1) / 2));
    const double scale = std::min((w - 2 * in) / width(world), (h - 2 * in) / height(world));
    const QSizeF mapSize(width(world) * scale, height(world) * scale);
    return {world, QRectF(QPointF((w - mapSize.width()) / 2, (h - mapSize.height()) / 2), mapSize), scale};
}

QPointF worldPoint(QPointF p, const MinimapProjection &projection)
{
    const QRectF &map = projection.map;
    const QRectF &world = projection.world;
    const double px = std::isfinite(p.x()) ? p.x() : midX(map);
    const double py = std::isfinite(p.y()) ? p.y() : midY(map);
    const double x = minX(world) + (px - minX(map)) / projection.scale;
    const double y = minY(world) + (py - minY(map)) / projection.scale;
    return {std::clamp(x, minX(world), maxX(world)), std::clamp(y, minY(world), maxY(world))};
}

} // namespace vossel
