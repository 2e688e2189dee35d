#pragma once

#include "vossel/CardFaces/CanvasCardFacesView.h"
#include "vossel/CardFaces/CanvasCardHoverCursor.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace vossel {

// The widget layer that paints a canvas's card faces over the document and gives hover
// feedback; it never takes clicks (the canvas hit-tests its region table).
class CanvasCardFacesWidget : public QWidget
{
    Q_OBJECT
public:
    CanvasCardFacesWidget(CanvasCardFacesView &faces, QWidget *parent = nullptr);

    // Document point shown at the widget's origin, and the zoom.
    void setViewport(QPointF documentOrigin, double zoom);
    QPointF toDocument(QPointF widgetPoint) const { return m_origin + widgetPoint / m_zoom; }

    // What the hover decision reads of the canvas; none: only the card rules run.
    CanvasHoverSurface *surface = nullptr;
    bool hasScrollView = false;
    bool drawingMode = false;
    // The resting pointer for a refresh after a mouse-up; unset: the cursor position.
    std::function<std::optional<QPointF>()> restingPointer;

    CanvasHoverCursor hoverCursor() const { return m_hoverCursor; }
    void setHoverCursor(CanvasHoverCursor cursor);
    void refreshHoverCursor();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *) override;

private:
    CanvasHoverCursor decide(QPointF widgetPoint) const;

    CanvasCardFacesView &m_faces;
    QPointF m_origin;
    double m_zoom = 1;
    CanvasHoverCursor m_hoverCursor = CanvasHoverCursor::arrow;
};

} // namespace vossel
