#pragma once

#include "vossel/CanvasInk/CanvasInkView.h"
#include "vossel/CanvasView/CanvasDocumentLayer.h"

#include <QCursor>
#include <functional>
#include <memory>
#include <optional>

namespace vossel {

// What the canvas document keeps of ink: the ink view, made on first need, and the drawing
// mode's cursor state. The document paints `inkView` just above its archive zone and below
// the cards, and shows `cursor()` over its whole area when it has one.
class CanvasInkLayer : public CanvasDocumentLayer
{
public:
    bool drawingMode = false;
    QCursor drawingCursor;
    bool drawingCursorActive = false;
    std::unique_ptr<CanvasInkView> inkView;

    // Wired by the document: repaint a document rectangle, its visible rectangle, and
    // re-read cursor() after a change.
    std::function<void(const QRectF &)> setNeedsDisplay;
    std::function<QRectF()> visibleRect;
    std::function<void()> cursorChanged;

    // Shows a canvas's strokes. A canvas without ink gets no ink view until drawing starts.
    void showInk(const QUuid &canvasID, const std::vector<CanvasInkStroke> &strokes);
    // The drawing cursor while the button is held, the arrow while drawing otherwise, and
    // nothing (the document's own cursor) outside drawing mode.
    std::optional<QCursor> cursor() const;

    void setDrawingMode(bool on);
    // Paints the ink view, in the skin's accent where a stroke asks for it.
    void paint(QPainter &painter, const QRectF &visibleRect, double zoom) override;
    void setDrawingCursor(const QCursor &cursor);
    void setDrawingCursorActive(bool active);

private:
    void notifyCursor() const;
};

} // namespace vossel
