#pragma once

#include "vossel/CanvasFurniture/CanvasDragScroll.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <optional>

namespace vossel {

// The card drag a canvas scroll view keeps while the user holds a memo card.
struct CanvasNativeNoteDrag
{
    QUuid id;
    // The card control that began the drag; requests naming another owner are ignored.
    std::optional<QUuid> owner;
    QPointF origin;
    QPointF grabOffset;
    QPointF windowPoint;
    QPointF position;
    bool moved = false;
    QSizeF size;
    CanvasDragScroll::Cleared cleared;
    friend bool operator==(const CanvasNativeNoteDrag &, const CanvasNativeNoteDrag &) = default;
};

// What one drag-scroll tick needs of the scroll view that runs it.
class CanvasDragScrollHost
{
public:
    virtual ~CanvasDragScrollHost() = default;
    virtual bool scrollsUnderHeldCard() const = 0;
    virtual std::optional<CanvasNativeNoteDrag> &noteDrag() = 0;
    // The pointer's latest location in window coordinates.
    virtual std::optional<QPointF> noteDragWindowPoint() const = 0;
    virtual bool hasDocumentView() const = 0;
    // A window point in the scroll view's own coordinates (y down), and its bounds there.
    virtual QPointF viewPoint(QPointF windowPoint) const = 0;
    virtual QRectF viewBounds() const = 0;
    virtual bool archiveDropVisible() const = 0;
    virtual QPointF documentPoint(QPointF windowPoint) const = 0;
    virtual QRectF documentVisibleRect() const = 0;
    virtual double magnification() const = 0;
    // The visible document origin, and an immediate scroll to a new one.
    virtual QPointF clipOrigin() const = 0;
    virtual void scrollToOrigin(QPointF origin) = 0;
    // The card moved under the pointer while the canvas scrolled: the `changed` phase.
    virtual void reportDragChanged(const QUuid &id, QPointF position) = 0;
    virtual void stopDragScrollTimer() = 0;
};

namespace CanvasNoteDragTick {

enum class Outcome {
    stopped,        // no card held any more: the timer was stopped
    idle,           // nothing to do this tick (not moved yet, autoscroll off, no pointer)
    outside,        // the pointer is not over this canvas
    overArchive,    // the pointer rests over the archive zone
    still,          // the velocity is zero
    atLimit,        // the canvas is already at its scroll limit
    scrolled,       // scrolled and reported the card's new origin
};

inline constexpr double interval = 1.0 / 60;

// One tick of the 1/60 s drag-scroll timer: scrolls the canvas under a card held near an
// edge and keeps the card under the pointer while the canvas moves.
Outcome run(CanvasDragScrollHost &host);

// The card origin limit without the board: a finite value clamped to 0…100000, else 24.
double clampedPosition(double value);

} // namespace CanvasNoteDragTick
} // namespace vossel
