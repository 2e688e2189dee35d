#include "vossel/CanvasInk/CanvasInkLayer.h"

#include "theme/Skin/VosselTheme.h"

namespace vossel {

void CanvasInkLayer::showInk(const QUuid &canvasID, const std::vector<CanvasInkStroke> &strokes)
{
    if (strokes.empty() && !inkView && !drawingMode)
        return;
    if (!inkView) {
        inkView = std::make_unique<CanvasInkView>();
        inkView->setNeedsDisplay = [this](const QRectF &r) {
            if (setNeedsDisplay)
                setNeedsDisplay(r);
        };
        inkView->visibleRect = [this] { return visibleRect ? visibleRect() : QRectF(); };
    }
    inkView->display(strokes, canvasID);
}

std::optional<QCursor> CanvasInkLayer::cursor() const
{
    if (!drawingMode)
        return std::nullopt;
    if (drawingCursorActive)
        return drawingCursor;
    return QCursor(Qt::ArrowCursor);
}

void CanvasInkLayer::paint(QPainter &painter, const QRectF &visibleRect, double)
{
    if (inkView)
        inkView->draw(painter, visibleRect, VosselTheme::accent());
}

void CanvasInkLayer::notifyCursor() const
{
    if (cursorChanged)
        cursorChanged();
}

void CanvasInkLayer::setDrawingMode(bool on)
{
    if (drawingMode == on)
        return;
    drawingMode = on;
    notifyCursor();
}

void CanvasInkLayer::setDrawingCursor(const QCursor &cursor)
{
    drawingCursor = cursor;
    notifyCursor();
}

void CanvasInkLayer::setDrawingCursorActive(bool active)
{
    if (drawingCursorActive == active)
        return;
    drawingCursorActive = active;
    notifyCursor();
}

} // namespace vossel
