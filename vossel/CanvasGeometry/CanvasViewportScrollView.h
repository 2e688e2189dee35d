#pragma once

#include "vossel/CanvasGeometry/CanvasViewportInteractionTracker.h"

#include <QPointF>
#include <QRectF>
#include <functional>
#include <optional>

namespace vossel {

// What the viewport controller needs of the canvas's scroll view. The canvas view
// implements it; it must detach itself from the controller before it is destroyed.
class CanvasViewportScrollView
{
public:
    virtual ~CanvasViewportScrollView() = default;

    // The visible rect in document coordinates and the magnification.
    virtual QRectF documentVisibleRect() const = 0;
    virtual double magnification() const = 0;
    // Applies a magnification keeping the document point `center` in place.
    virtual void setMagnification(double magnification, QPointF center) = 0;
    virtual QRectF bounds() const = 0;
    // The document view's frame, none without a document view.
    virtual std::optional<QRectF> documentFrame() const = 0;
    virtual void layoutIfNeeded() {}
    // Jumps so that the visible rect starts at `origin` (finite values only).
    virtual void scrollToOrigin(QPointF origin) = 0;
    virtual void animateScroll(QPointF origin) = 0;
    virtual bool locksMagnification() const { return false; }
    virtual bool reduceMotion() const { return false; }
    // After a restoration: count a canvas transition and redraw the visible part.
    virtual void canvasTransitioned() {}
    virtual CanvasViewportInteractionTracker &viewportInteraction() = 0;

    // Called on every change of the visible rect, after the view's own updates.
    std::function<void()> viewportChanged;
    std::function<void(QRectF, double)> viewportActivity;
};

} // namespace vossel
