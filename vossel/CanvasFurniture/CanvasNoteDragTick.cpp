#include "vossel/CanvasFurniture/CanvasNoteDragTick.h"

#include "vossel/CanvasFurniture/CanvasArchiveDropZone.h"

#include <algorithm>
#include <cmath>

namespace vossel::CanvasNoteDragTick {

double clampedPosition(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 100000.0) : 24.0; }

Outcome run(CanvasDragScrollHost &host)
{
    const auto stopUnlessHeld = [&host](Outcome outcome) {
        if (!host.noteDrag()) {
            host.stopDragScrollTimer();
            return Outcome::stopped;
        }
        return outcome;
    };
    if (!host.scrollsUnderHeldCard())
        return stopUnlessHeld(Outcome::idle);
    if (!host.noteDrag() || !host.noteDrag()->moved)
        return stopUnlessHeld(Outcome::idle);
    const auto windowPoint = host.noteDragWindowPoint();
    if (!windowPoint || !host.hasDocumentView())
        return stopUnlessHeld(Outcome::idle);

    const QPointF local = host.viewPoint(*windowPoint);
    const QRectF bounds = host.viewBounds();
    if (!bounds.contains(local))
        return Outcome::outside;
    if (host.archiveDropVisible()) {
        const QRectF zone(bounds.right() - CanvasArchiveDropZone::margin - CanvasArchiveDropZone::side,
                          bounds.top() + CanvasArchiveDropZone::margin, CanvasArchiveDropZone::side,
                          CanvasArchiveDropZone::side);
        if (zone.contains(local))
            return Outcome::overArchive;
    }

    CanvasNativeNoteDrag &drag = *host.noteDrag();
    const double zoom = host.magnification();
    CanvasDragScroll::Cleared cleared = drag.cleared;
    const QPointF v = CanvasDragScroll::velocity(QRectF(drag.position, drag.size), host.documentPoint(*windowPoint),
                                                 host.documentVisibleRect(), zoom, cleared);
    if (!(cleared == drag.cleared))
        drag.cleared = cleared;
    if (v.x() == 0 && v.y() == 0)
        return Outcome::still;

    const double factor = interval / std::max(zoom, 0.05);
    const QPointF before = host.clipOrigin();
    host.scrollToOrigin(before + v * factor);
    if (host.clipOrigin() == before)
        return Outcome::atLimit;

    auto &again = host.noteDrag();
    if (!again)
        return Outcome::idle;
    const QPointF pointer = host.documentPoint(*windowPoint) - again->grabOffset;
    again->position = QPointF(clampedPosition(pointer.x()), clampedPosition(pointer.y()));
    host.reportDragChanged(again->id, again->position);
    return Outcome::scrolled;
}

} // namespace vossel::CanvasNoteDragTick
