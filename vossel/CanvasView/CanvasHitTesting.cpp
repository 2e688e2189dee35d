#include "vossel/CanvasView/CanvasHitTesting.h"

#include "vossel/CanvasGeometry/CanvasRect.h"

#include <algorithm>

namespace vossel::CanvasHitTesting {

using namespace CanvasRect;

QRectF titleStrip(const CanvasCardRegion &region)
{
    double w = region.frame.width() - 34;
    if (region.secureSettingsFrame)
        w -= 28;
    if (region.positionPinFrame)
        w -= 22;
    return QRectF(region.frame.left(), region.frame.top(), std::max(0.0, w), titleStripHeight);
}

std::optional<std::size_t> firstRegion(const std::vector<CanvasCardRegion> &regions, QPointF point)
{
    for (std::size_t i = 0; i < regions.size(); ++i)
        if (contains(regions[i].frame, point))
            return i;
    return std::nullopt;
}

namespace {

bool offersWidthHandles(const CanvasCardRegion &r)
{
    return r.isResizable && r.frame.height() > 24 && r.frame.width() > 24;
}

bool inWidthHandles(const CanvasCardRegion &r, QPointF p)
{
    if (!offersWidthHandles(r))
        return false;
    const QRectF &f = r.frame;
    if (r.keepsAspect && contains(QRectF(maxX(f) - 10, maxY(f) - 10, 15, 15), p))
        return true;
    if (contains(QRectF(maxX(f) - 5, minY(f) + 10, 9, f.height() - 20), p))
        return true;
    return r.keepsAspect && contains(QRectF(minX(f) + 12, maxY(f) - 4, f.width() - 22, 8), p);
}

} // namespace

std::optional<std::pair<std::size_t, CanvasResizeAxis>> widthResizeTarget(const std::vector<CanvasCardRegion> &regions,
                                                                          QPointF point)
{
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const CanvasCardRegion &r = regions[i];
        if (!contains(r.frame, point) && !inWidthHandles(r, point))
            continue;
        if (const auto axis = r.resizeAxis(point))
            return std::pair(i, *axis);
        return std::nullopt;
    }
    return std::nullopt;
}

bool offersHeightHandles(const CanvasCardRegion &region)
{
    return region.isHeightResizable && region.frame.width() > 24;
}

QRectF heightHandle(const CanvasCardRegion &r)
{
    return QRectF(minX(r.frame) + 12, maxY(r.frame) - 4, r.frame.width() - 24, 8);
}

std::optional<std::size_t> heightResizeTarget(const std::vector<CanvasCardRegion> &regions, QPointF point)
{
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const CanvasCardRegion &r = regions[i];
        const bool inHandle = offersHeightHandles(r) && contains(heightHandle(r), point);
        if (!contains(r.frame, point) && !inHandle)
            continue;
        return inHandle ? std::optional(i) : std::nullopt;
    }
    return std::nullopt;
}

bool isDragZone(const CanvasCardRegion &region, QPointF point)
{
    return contains(titleStrip(region), point) || region.isFooterBlank(point);
}

Receiver route(const std::vector<CanvasCardRegion> &regions, const std::vector<QRectF> &cardRects,
               const std::vector<QRectF> &inputPassRects, QPointF p, const RouteInput &in)
{
    using Event = RouteInput::Event;
    const bool leftPress = in.event == Event::leftPress;
    if (in.drawingMode && leftPress)
        return Receiver::canvas;
    for (const QRectF &rect : inputPassRects)
        if (contains(rect, p))
            return Receiver::passThrough;
    const auto anyCard = [&] {
        return std::any_of(cardRects.begin(), cardRects.end(), [&](const QRectF &r) { return contains(r, p); });
    };
    if (in.event == Event::contextClick && anyCard())
        return Receiver::card;
    if (leftPress) {
        if (in.hasNoteResize && widthResizeTarget(regions, p))
            return Receiver::canvas;
        if (in.hasNoteHeightResize && heightResizeTarget(regions, p))
            return Receiver::canvas;
    }
    if (const auto index = firstRegion(regions, p)) {
        const CanvasCardRegion &r = regions[*index];
        if (in.event != Event::contextClick && in.controlAt && in.controlAt(r, p))
            return Receiver::control;
        const bool pointerEvent = in.event == Event::leftPress || in.event == Event::leftDrag
                                  || in.event == Event::leftRelease;
        if (pointerEvent && in.inlineEditingNoteID == r.id)
            return Receiver::editor;
        if (in.hasNoteDrag && isDragZone(r, p))
            return Receiver::canvas;
    }
    return anyCard() ? Receiver::card : Receiver::canvas;
}

} // namespace vossel::CanvasHitTesting
