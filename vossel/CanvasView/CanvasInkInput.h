#pragma once

#include <QPointF>
#include <optional>

namespace vossel {

// What the canvas view needs of the canvas's freehand ink: the drawing mode and the
// stroke calls of the pointer handlers. The ink session implements it.
class CanvasInkInput
{
public:
    virtual ~CanvasInkInput() = default;
    virtual bool drawingMode() const = 0;
    // Turning it off first ends a stroke in progress.
    virtual void setDrawingMode(bool on) = 0;
    // Whether strokes can be kept (the menu's "그리기" needs it).
    virtual bool canAdd() const = 0;
    virtual void beginStroke(QPointF point) = 0;
    virtual void continueStroke(QPointF point) = 0;
    virtual void endStroke(std::optional<QPointF> point) = 0;
};

} // namespace vossel
