#include "vossel/CanvasGeometry/CanvasCardRegion.h"

#include "vossel/CanvasGeometry/CanvasRect.h"

namespace vossel {

using namespace CanvasRect;

CanvasCardRegion CanvasCardRegion::moved(QPointF origin) const
{
    const QPointF delta(origin.x() - minX(frame), origin.y() - minY(frame));
    CanvasCardRegion r = *this;
    r.frame.translate(delta);
    for (auto *area : {&r.openFrame, &r.openWindowFrame, &r.secureKeyFrame, &r.secureSettingsFrame,
                       &r.positionPinFrame, &r.calendarDragFrame, &r.deleteFrame, &r.mediaFrame,
                       &r.interactiveMediaFrame, &r.footerFrame})
        if (*area)
            (*area)->translate(delta);
    for (auto &[action, rect] : r.footerActions)
        rect.translate(delta);
    return r;
}

std::optional<CanvasResizeAxis> CanvasCardRegion::resizeAxis(QPointF p) const
{
    if (!isResizable || height(frame) <= 24 || width(frame) <= 24)
        return std::nullopt;
    if (keepsAspect && contains(QRectF(maxX(frame) - 10, maxY(frame) - 10, 15, 15), p))
        return CanvasResizeAxis::corner;
    if (contains(QRectF(maxX(frame) - 5, minY(frame) + 10, 9, height(frame) - 20), p))
        return CanvasResizeAxis::right;
    if (keepsAspect && contains(QRectF(minX(frame) + 12, maxY(frame) - 4, width(frame) - 22, 8), p))
        return CanvasResizeAxis::bottom;
    return std::nullopt;
}

bool CanvasCardRegion::isFooterBlank(QPointF p) const
{
    if (!footerFrame || !contains(*footerFrame, p))
        return false;
    if ((calendarDragFrame && contains(*calendarDragFrame, p)) || (deleteFrame && contains(*deleteFrame, p)))
        return false;
    for (const auto &[action, rect] : footerActions)
        if (contains(rect, p))
            return false;
    return true;
}

std::set<QUuid> CanvasCardRegion::coveredIDs(const std::unordered_map<QUuid, QRectF> &overlays,
                                             const std::vector<CanvasCardRegion> &regions)
{
    std::set<QUuid> covered;
    if (overlays.empty() || regions.empty())
        return covered;
    std::vector<QRectF> above;
    above.reserve(regions.size());
    for (const auto &region : regions) {
        if (auto it = overlays.find(region.id); it != overlays.end()) {
            for (const auto &f : above) {
                if (intersects(it->second, f)) {
                    covered.insert(region.id);
                    break;
                }
            }
        }
        above.push_back(region.frame);
    }
    return covered;
}

const QCursor &CanvasCardRegion::cornerResizeCursor()
{
    static const QCursor cursor(Qt::SizeFDiagCursor);
    return cursor;
}

} // namespace vossel
