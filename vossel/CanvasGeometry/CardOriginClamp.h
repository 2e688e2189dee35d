#pragma once

#include <QPointF>
#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace vossel {

// The one clamp every path that places or moves a card passes its origin through: inside
// the positive quadrant, the 100000-point extent and the board. A coordinate that is not
// finite becomes 24; a size that is not finite or negative counts as 0.
inline QPointF clampedCardOrigin(QPointF origin, QSizeF cardSize, QSizeF boardSize)
{
    auto position = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 100000.0) : 24.0; };
    auto extent = [](double v) { return std::isfinite(v) && v >= 0 ? v : 0.0; };
    const double x = std::min(std::max(extent(boardSize.width()) - extent(cardSize.width()), 0.0), position(origin.x()));
    const double y = std::min(std::max(extent(boardSize.height()) - extent(cardSize.height()), 0.0), position(origin.y()));
    return {x, y};
}

} // namespace vossel
