#pragma once

#include <QPointF>
#include <algorithm>
#include <cmath>

namespace vossel {

// Where a canvas is looked at: the document origin of the visible rect and the zoom.
struct CanvasViewport
{
    QPointF origin;
    double zoom = 1;
    friend bool operator==(const CanvasViewport &a, const CanvasViewport &b)
    {
        return a.origin.x() == b.origin.x() && a.origin.y() == b.origin.y() && a.zoom == b.zoom;
    }
};

inline constexpr double minimumCanvasZoom = 0.3;
inline constexpr double maximumCanvasZoom = 1.0;

// The canvas zoom rule: not finite gives 1.0, anything else 0.3...1.0; a scroll view with
// locked magnification shows 1.0.
inline double clampedCanvasZoom(double zoom, bool locksMagnification = false)
{
    if (locksMagnification || !std::isfinite(zoom))
        return 1.0;
    return std::clamp(zoom, minimumCanvasZoom, maximumCanvasZoom);
}

} // namespace vossel
