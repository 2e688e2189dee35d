#pragma once

#include <QColor>
#include <QRectF>
#include <QUuid>

namespace vossel {

// One card's mark on the minimap.
struct CanvasMinimapMarker
{
    QUuid id;
    QRectF rect;
    QColor color;
    bool isSelected = false;
    friend bool operator==(const CanvasMinimapMarker &, const CanvasMinimapMarker &) = default;
};

} // namespace vossel
