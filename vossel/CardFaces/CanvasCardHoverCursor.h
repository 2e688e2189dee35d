#pragma once

#include "vossel/CanvasGeometry/CanvasCardRegion.h"

#include <QColor>
#include <QCursor>
#include <QPointF>
#include <QRectF>
#include <QUuid>
#include <optional>
#include <utility>

namespace vossel {

// The cursor the pointer shows over the canvas.
enum class CanvasHoverCursor { arrow = 0, openHand, text, resize, resizeHeight, resizeCorner, link, create, pim };

// What the hover decision reads of the canvas's scroll view and document. The canvas view
// implements it; everything has a plain default.
class CanvasHoverSurface
{
public:
    virtual ~CanvasHoverSurface() = default;
    // The window hit-tests the point to a view outside the canvas's scroll view.
    virtual bool isOutsideCanvas(QPointF) const { return false; }
    virtual bool typingGameContains(QPointF) const { return false; }
    virtual std::optional<QRectF> followUpBarRect() const { return std::nullopt; }
    virtual bool climberAt(QPointF) const { return false; }
    virtual std::optional<std::pair<CanvasCardRegion, CanvasResizeAxis>> resizeHit(QPointF) const { return std::nullopt; }
    virtual bool resizesHeight() const { return false; }
    virtual std::optional<CanvasCardRegion> heightResizeHit(QPointF) const { return std::nullopt; }
    virtual std::optional<CanvasCardRegion> cardRegion(QPointF) const { return std::nullopt; }
    virtual bool hasLiveFace(const QUuid &) const { return true; }
    virtual bool hasEditingOwner(const QUuid &) const { return false; }
    virtual std::optional<QUuid> selectedNoteID() const { return std::nullopt; }
    virtual std::optional<QUuid> inlineEditingNoteID() const { return std::nullopt; }
    virtual bool commandHeld() const { return false; }
    virtual bool linkAt(const QUuid &, QPointF) const { return false; }
    virtual bool archiveDropVisible() const { return false; }
    // The scroll view's bounds and the window point in its coordinates (flipped).
    virtual QRectF scrollBounds() const { return {}; }
    virtual QPointF toScrollView(QPointF window) const { return window; }
    virtual bool createsNotes() const { return false; }
    virtual bool shelfAt(QPointF) const { return false; }
    virtual bool isEditingText() const { return false; }
};

namespace CanvasCardHoverCursor {

// The first rule that matches decides; `window` is the pointer in window coordinates and
// `point` the same in document coordinates. Without a scroll view only the card rules run.
CanvasHoverCursor decide(const CanvasHoverSurface &surface, bool hasScrollView, QPointF window, QPointF point);
// The memo-creation cursor: a 32 × 32 plus badge in the warm red, hot spot (9, 9).
const QCursor &createCursor();
QCursor cursor(CanvasHoverCursor hover);

} // namespace CanvasCardHoverCursor
} // namespace vossel
