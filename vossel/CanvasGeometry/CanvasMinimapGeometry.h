#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace vossel {

// The rect standardized when it is finite and not empty, else the default world
// (0, 0, 3600, 2400).
QRectF sanitizedCanvasRect(const QRectF &rect);
// The sanitized world grown around its centre to an aspect between `minimumAspect` and 3.
QRectF minimapWorldRect(const QRectF &rect, double minimumAspect);

struct MinimapProjection
{
    QRectF world;
    QRectF map;
    double scale = 1;
};
// Where the world lands in a drawing area of `size`: centred, aspect kept.
MinimapProjection minimapProjection(const QRectF &world, QSizeF size, double inset);
// The canvas point under a map point, clamped into the world.
QPointF worldPoint(QPointF mapPoint, const MinimapProjection &projection);

} // namespace vossel
