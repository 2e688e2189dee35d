#include "vossel/Inbox/InboxPlacement.h"

#include <algorithm>
#include <cmath>

namespace vossel::InboxPlacement {

std::optional<int> edgeScreenIndex(Side side, const QList<QRectF> &frames,
                                   std::optional<int> mainIndex)
{
    if (frames.isEmpty())
        return std::nullopt;
    auto edge = [side](const QRectF &frame) {
        return side == Side::right ? frame.right() : frame.left();
    };
    double extreme = edge(frames.first());
    for (const QRectF &frame : frames)
        extreme = side == Side::right ? std::max(extreme, edge(frame)) : std::min(extreme, edge(frame));
    std::optional<int> first;
    for (int index = 0; index < frames.size(); ++index) {
        if (std::abs(edge(frames[index]) - extreme) > 1)
            continue;
        if (mainIndex && *mainIndex == index)
            return index;
        if (!first)
            first = index;
    }
    return first;
}

double edgeScreenWidth(Side side, const QList<QRectF> &frames, std::optional<int> mainIndex)
{
    const auto index = edgeScreenIndex(side, frames, mainIndex);
    return index ? frames[*index].width() : noScreenEdgeWidth;
}

bool overlapsOtherScreen(const QRectF &frame, const QList<QRectF> &frames,
                         std::optional<QRectF> targetFrame)
{
    for (const QRectF &screen : frames) {
        if (targetFrame && screen == *targetFrame)
            continue;
        if (screen.intersects(frame))
            return true;
    }
    return false;
}

double minimumWidth(bool pinned)
{
    return pinned ? pinnedMinimumWidth : defaultWidth;
}

double maximumWidth(std::optional<QRectF> visibleFrame)
{
    if (!visibleFrame)
        return noScreenMaximumWidth;
    return std::max(0.8 * visibleFrame->width(), defaultWidth);
}

double effectiveWidth(std::optional<double> draggedWidth, bool pinned,
                      std::optional<QRectF> visibleFrame)
{
    const double stored = draggedWidth.value_or(defaultWidth);
    return std::min(std::max(minimumWidth(pinned), stored), maximumWidth(visibleFrame));
}

bool unpinResetsWidth(std::optional<double> draggedWidth, std::optional<QRectF> visibleFrame)
{
    return effectiveWidth(draggedWidth, true, visibleFrame) < defaultWidth;
}

QRectF openPanelFrame(const QRectF &visibleFrame, double width)
{
    return QRectF(visibleFrame.right() - width, visibleFrame.top() + verticalInset, width,
                  visibleFrame.height() - 2 * verticalInset);
}

QRectF parkedPanelFrame(const QRectF &visibleFrame, double width)
{
    return QRectF(visibleFrame.right(), visibleFrame.top() + verticalInset, width,
                  visibleFrame.height() - 2 * verticalInset);
}

QRectF handleFrame(const QRectF &visibleFrame, double width, bool open, double fraction)
{
    const double x = visibleFrame.right() - (open ? width : 0) - handleWidth;
    const double y = visibleFrame.top() + fraction * (visibleFrame.height() - handleHeight);
    return QRectF(x, y, handleWidth, handleHeight);
}

double clampedHandleFraction(double fraction)
{
    if (!std::isfinite(fraction))
        return defaultHandleFraction;
    return std::clamp(fraction, minimumHandleFraction, maximumHandleFraction);
}

double handleFractionForPointer(double pointerY, const QRectF &visibleFrame)
{
    const double travel = std::max(visibleFrame.height() - handleHeight, 1.0);
    return clampedHandleFraction((pointerY - visibleFrame.top() - handleHeight / 2) / travel);
}

double roundHalfAway(double value)
{
    return std::round(value);
}

double canvasHeight(double screenHeight, double contentBottom, double tipAllowance)
{
    return std::max(roundHalfAway(2 * screenHeight),
                    roundHalfAway(contentBottom + tipAllowance + screenHeight));
}

double derivedCanvasHeight(double screenHeight, double contentBottom)
{
    return canvasHeight(screenHeight, contentBottom, 0);
}

std::optional<QPointF> followedHandleOrigin(const QRectF &panelFrame, const QRectF &handle,
                                            const QRectF &visibleFrame)
{
    const double targetX = panelFrame.left() - handleWidth;
    if (std::abs(handle.left() - targetX) <= 0.5)
        return std::nullopt;
    if (panelFrame.left() < visibleFrame.left() - 1 || panelFrame.right() > visibleFrame.right() + 1)
        return std::nullopt;
    return QPointF(targetX, handle.top());
}

} // namespace vossel::InboxPlacement
