#pragma once

#include <QPointF>
#include <QRectF>

namespace vossel {

// Autoscroll while a card is held near the border of the visible canvas: which sides the
// card and the pointer have been clear of, and the speed that follows.
namespace CanvasDragScroll {

// Sides of the visible rectangle (y grows downward).
struct Edges
{
    int rawValue = 0;

    static constexpr int top = 1;
    static constexpr int bottom = 2;
    static constexpr int left = 4;
    static constexpr int right = 8;

    bool contains(int side) const { return (rawValue & side) == side; }
    void insert(int side) { rawValue |= side; }
    bool isEmpty() const { return rawValue == 0; }
    friend bool operator==(const Edges &, const Edges &) = default;
};

// The sides the dragged card and the pointer have each been clear of at least once since
// the drag began; sides are only ever added.
struct Cleared
{
    Edges card;
    Edges pointer;
    friend bool operator==(const Cleared &, const Cleared &) = default;
};

// Card margin and pointer margin, in screen points.
inline constexpr double cardMargin = 16;
inline constexpr double pointerMargin = 28;
inline constexpr double maximumSpeed = 1200;

// The autoscroll velocity in screen points per second (positive to the right and down).
// A side scrolls only after the card or pointer has once been clear of it, so a drag that
// starts inside a margin does not run off at once.
QPointF velocity(const QRectF &card, QPointF pointer, const QRectF &visible, double zoom, Cleared &cleared);

} // namespace CanvasDragScroll
} // namespace vossel
