#include "vossel/Canvas/CanvasNativeScrollView.h"

#include "theme/Skin/VosselSkin.h"
#include "vossel/CanvasGeometry/CanvasCardMotionStore.h"
#include "vossel/CardFaces/CanvasCardFacePainter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QLineF>
#include <algorithm>
#include <cmath>

namespace vossel {

namespace {
constexpr double dragThreshold = 3;
}

CanvasNativeScrollView::CanvasNativeScrollView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("note-canvas"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(24);
    verticalScrollBar()->setSingleStep(24);
}

void CanvasNativeScrollView::setInputs(CanvasScrollViewInputs inputs)
{
    m_inputs = std::move(inputs);
    updateScrollBars();
    if (m_inputs.viewportGeneration != m_appliedViewportGeneration) {
        m_appliedViewportGeneration = m_inputs.viewportGeneration;
        m_zoom = std::clamp(m_inputs.initialViewport.zoom, minimumZoom, maximumZoom);
        updateScrollBars();
        scrollToDocumentPoint(m_inputs.initialViewport.origin);
        reportViewport();
    }
    viewport()->update();
}

QPointF CanvasNativeScrollView::documentPoint(QPointF p) const
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()) / m_zoom + p / m_zoom;
}

QRectF CanvasNativeScrollView::documentVisibleRect() const
{
    return QRectF(documentPoint(QPointF(0, 0)), QSizeF(viewport()->size()) / m_zoom);
}

std::optional<QUuid> CanvasNativeScrollView::cardAt(QPointF point) const
{
    const auto &faces = m_inputs.cardFaces;
    for (auto it = faces.rbegin(); it != faces.rend(); ++it)
        if (it->frame.contains(point))
            return it->id;
    return std::nullopt;
}

void CanvasNativeScrollView::scrollToDocumentPoint(QPointF topLeft)
{
    horizontalScrollBar()->setValue(qRound(topLeft.x() * m_zoom));
    verticalScrollBar()->setValue(qRound(topLeft.y() * m_zoom));
}

void CanvasNativeScrollView::setMagnification(double zoom, QPointF anchor)
{
    zoom = std::clamp(zoom, minimumZoom, maximumZoom);
    if (zoom == m_zoom)
        return;
    const QPointF fixed = documentPoint(anchor);
    m_zoom = zoom;
    updateScrollBars();
    scrollToDocumentPoint(fixed - anchor / m_zoom);
    viewport()->update();
    reportViewport();
}

void CanvasNativeScrollView::updateScrollBars()
{
    const QSizeF document = m_inputs.documentSize * m_zoom;
    horizontalScrollBar()->setRange(0, std::max(0, qRound(document.width()) - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, qRound(document.height()) - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
}

void CanvasNativeScrollView::reportViewport()
{
    if (m_inputs.onViewportActivity)
        m_inputs.onViewportActivity(documentVisibleRect(), m_zoom);
}

void CanvasNativeScrollView::paintEvent(QPaintEvent *)
{
    const VosselSkin &skin = VosselSkin::active();
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), skin.canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF visible = documentVisibleRect();
    p.scale(m_zoom, m_zoom);
    p.translate(-visible.topLeft());
    for (const CanvasCardFace &face : m_inputs.cardFaces) {
        QRectF frame = face.frame;
        if (m_drag && m_drag->moved && m_drag->id == face.id)
            frame.moveTopLeft(m_drag->originalOrigin + m_drag->offset);
        if (!frame.adjusted(-24, -24, 24, 24).intersects(visible))
            continue;
        CanvasCardLook look;
        if (m_inputs.cardMotions) {
            look.isSelected = m_inputs.selectedCardID == face.id || m_inputs.cardMotions->group().count(face.id);
        } else {
            look.isSelected = m_inputs.selectedCardID == face.id;
        }
        look.isLifted = m_drag && m_drag->moved && m_drag->id == face.id;
        p.save();
        p.translate(frame.topLeft());
        CanvasCardFacePainter::paint(p, face, look, m_zoom);
        p.restore();
    }
}

void CanvasNativeScrollView::mousePressEvent(QMouseEvent *event)
{
    ++s_eventNumber;
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF point = documentPoint(event->position());
    const auto id = cardAt(point);
    if (!id) {
        if (m_inputs.onBlankCanvasClick)
            m_inputs.onBlankCanvasClick();
        return;
    }
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    if (m_inputs.cardPressed)
        m_inputs.cardPressed(*id, shift, s_eventNumber);
    for (const auto &face : m_inputs.cardFaces)
        if (face.id == *id)
            m_drag = Drag{*id, point, face.frame.topLeft(), {}, false};
}

void CanvasNativeScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF offset = documentPoint(event->position()) - m_drag->pressDocument;
    if (!m_drag->moved && QLineF(QPointF(), offset * m_zoom).length() < dragThreshold)
        return;
    m_drag->moved = true;
    m_drag->offset = offset;
    viewport()->update();
}

void CanvasNativeScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    ++s_eventNumber;
    if (!m_drag || event->button() != Qt::LeftButton)
        return;
    const Drag drag = *m_drag;
    m_drag.reset();
    if (drag.moved && m_inputs.applyDropInPlace)
        m_inputs.applyDropInPlace(drag.id, drag.originalOrigin + drag.offset);
    viewport()->update();
}

void CanvasNativeScrollView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF point = documentPoint(event->position());
    if (const auto id = cardAt(point)) {
        if (m_inputs.onNoteTitleDoubleClick)
            m_inputs.onNoteTitleDoubleClick(*id);
        return;
    }
    if (m_inputs.onCreateNote)
        m_inputs.onCreateNote(point);
}

void CanvasNativeScrollView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        const double steps = event->angleDelta().y() / 120.0;
        setMagnification(m_zoom * std::pow(1.1, steps), event->position());
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void CanvasNativeScrollView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && m_inputs.onDeleteSelectedNote) {
        m_inputs.onDeleteSelectedNote();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_inputs.onOpenSelectedNoteWindow
        && m_inputs.selectedCardID) {
        m_inputs.onOpenSelectedNoteWindow();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CanvasNativeScrollView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    reportViewport();
}

void CanvasNativeScrollView::scrollContentsBy(int, int)
{
    viewport()->update();
    reportViewport();
}

} // namespace vossel
