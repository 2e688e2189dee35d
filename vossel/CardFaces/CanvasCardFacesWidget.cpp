#include "vossel/CardFaces/CanvasCardFacesWidget.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace vossel {

CanvasCardFacesWidget::CanvasCardFacesWidget(CanvasCardFacesView &faces, QWidget *parent) : QWidget(parent), m_faces(faces)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CanvasCardFacesWidget::setViewport(QPointF documentOrigin, double zoom)
{
    m_origin = documentOrigin;
    m_zoom = zoom > 0 ? zoom : 1;
    update();
}

void CanvasCardFacesWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(m_zoom, m_zoom);
    p.translate(-m_origin);
    const QRectF visible(m_origin, QSizeF(width() / m_zoom, height() / m_zoom));
    m_faces.paint(p, visible, m_zoom, devicePixelRatioF());
}

CanvasHoverCursor CanvasCardFacesWidget::decide(QPointF widgetPoint) const
{
    if (!surface)
        return CanvasHoverCursor::arrow;
    return CanvasCardHoverCursor::decide(*surface, hasScrollView, widgetPoint, toDocument(widgetPoint));
}

void CanvasCardFacesWidget::setHoverCursor(CanvasHoverCursor cursor)
{
    m_hoverCursor = cursor;
    setCursor(CanvasCardHoverCursor::cursor(cursor));
}

void CanvasCardFacesWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (drawingMode || event->buttons() != Qt::NoButton)
        return QWidget::mouseMoveEvent(event);
    const auto c = decide(event->position());
    if (c != m_hoverCursor)
        setHoverCursor(c);
    event->ignore(); // the canvas below still gets the move
}

void CanvasCardFacesWidget::leaveEvent(QEvent *)
{
    if (m_hoverCursor != CanvasHoverCursor::arrow)
        setHoverCursor(CanvasHoverCursor::arrow);
}

void CanvasCardFacesWidget::refreshHoverCursor()
{
    if (drawingMode)
        return;
    std::optional<QPointF> pointer;
    if (restingPointer) {
        pointer = restingPointer();
    } else if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        const QPointF local = mapFromGlobal(QCursor::pos());
        if (rect().contains(local.toPoint()))
            pointer = local;
    }
    if (!pointer)
        return;
    const auto c = decide(*pointer);
    if (c == CanvasHoverCursor::create || m_hoverCursor == CanvasHoverCursor::create)
        setHoverCursor(c);
}

} // namespace vossel
