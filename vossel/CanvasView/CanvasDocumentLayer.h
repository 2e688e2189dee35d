#pragma once

#include <QPainter>
#include <QRectF>

namespace vossel {

// One painted layer of the canvas document (drop zones, guides, threads, shelves …),
// drawn in document coordinates with the painter already scaled by the zoom.
class CanvasDocumentLayer
{
public:
    virtual ~CanvasDocumentLayer() = default;
    virtual void paint(QPainter &painter, const QRectF &visibleRect, double zoom) = 0;
};

} // namespace vossel
