#include "vossel/CanvasView/CanvasViewGeometry.h"

#include <algorithm>
#include <cmath>

namespace vossel::CanvasViewGeometry {

bool isFiniteRect(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height())
           && std::isfinite(r.x() + r.width()) && std::isfinite(r.y() + r.height());
}

QPointF documentDistance(QPointF d, double zoom)
{
    const double z = std::isfinite(zoom) ? std::clamp(zoom, 0.3, 1.0) : 1.0;
    const double x = std::isfinite(d.x()) ? d.x() : 0;
    const double y = std::isfinite(d.y()) ? d.y() : 0;
    return QPointF(x / z, y / z);
}

namespace {

// One axis of the reveal: the new minimum for a card [lo, hi] in a window starting at
// `start` of length `span`.
double revealAxis(double lo, double hi, double start, double span)
{
    if (hi - lo <= span) {
        if (hi > start + span)
            return hi - span;
        if (hi <= start)
            return lo;
        return start;
    }
    if (lo < start || hi > start + span)
        return (lo + hi - span) * 0.5;
    return start;
}

} // namespace

std::optional<QPointF> revealOrigin(const QRectF &card, const QRectF &visible, double viewWidth, double magnification)
{
    if (!isFiniteRect(card) || card.isEmpty() || !isFiniteRect(visible) || visible.isEmpty())
        return std::nullopt;
    double w = std::max(viewWidth, 1.0);
    if (std::isfinite(magnification))
        w /= std::clamp(magnification, 0.3, 1.0);
    w = std::min(w, visible.width());
    const double x = revealAxis(card.left(), card.right(), visible.left(), w);
    double y = visible.top();
    if (!(card.bottom() > visible.top() && card.top() < visible.bottom()))
        y = revealAxis(card.top(), card.bottom(), visible.top(), visible.height());
    if (std::abs(x - visible.left()) > 0.01 || std::abs(y - visible.top()) > 0.01)
        return QPointF(x, y);
    return std::nullopt;
}

QSizeF emptyDocumentSize(double viewHeight)
{
    if (std::isfinite(viewHeight) && viewHeight > 0) {
        const double s = 4 * viewHeight;
        if (std::isfinite(s) && std::isfinite(1.5 * s))
            return QSizeF(1.5 * s, s);
    }
    return QSizeF(3600, 2400);
}

std::optional<QRectF> firstCardFrame(const std::vector<QRectF> &rects)
{
    std::optional<QRectF> best;
    for (const QRectF &r : rects) {
        if (!isFiniteRect(r) || r.isEmpty())
            continue;
        if (!best || r.top() < best->top() || (r.top() == best->top() && r.left() < best->left()))
            best = r;
    }
    return best;
}

namespace {

// Halves away from zero, as std::round does.
double stepped(double value) { return std::round(value / sizeStep) * sizeStep; }

} // namespace

double resizedWidth(double startWidth, double dx, double dy, CanvasResizeAxis axis)
{
    double delta = dx;
    if (axis == CanvasResizeAxis::bottom)
        delta = dy * aspectWidthFactor;
    else if (axis == CanvasResizeAxis::corner)
        delta = std::abs(dy * aspectWidthFactor) > std::abs(dx) ? dy * aspectWidthFactor : dx;
    double raw = startWidth + delta;
    if (std::isnan(raw) || raw < minimumCardWidth)
        raw = minimumCardWidth;
    raw = std::min(raw, maximumCardWidth);
    return std::clamp(stepped(raw), minimumCardWidth, maximumCardWidth);
}

double resizedHeight(double startHeight, double dy)
{
    const double h = stepped(startHeight + dy);
    if (std::isnan(h))
        return minimumCardHeight;
    return std::clamp(h, minimumCardHeight, maximumCardHeight);
}

double clampedCardPosition(double value)
{
    if (!std::isfinite(value))
        return 24;
    return std::clamp(value, 0.0, maximumCardPosition);
}

} // namespace vossel::CanvasViewGeometry
