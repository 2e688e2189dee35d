#include "vossel/Library/CanvasCalendarDivider.h"

#include "theme/Skin/VosselSkin.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vossel {

CanvasCalendarDivider::CanvasCalendarDivider(const QString &identifier, const QString &accessibleName, bool showsGrip,
                               QWidget *parent)
    : QWidget(parent), m_showsGrip(showsGrip)
{
    setObjectName(identifier);
    setAccessibleName(accessibleName);
    setFixedWidth(width);
    setCursor(Qt::SplitHCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void CanvasCalendarDivider::paintEvent(QPaintEvent *)
{
    const VosselSkin &skin = VosselSkin::active();
    QPainter p(this);
    p.fillRect(rect(), skin.canvas);
    const double x = width / 2.0;
    p.setPen(QPen(m_hovered || m_dragStartX ? skin.accent : skin.line, 1));
    p.drawLine(QPointF(x, 0), QPointF(x, height()));
    if (m_showsGrip) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_hovered ? skin.accent : skin.muted);
        p.drawRoundedRect(QRectF(x - 2, height() / 2.0 - 14, 4, 28), 2, 2);
    }
}

void CanvasCalendarDivider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragStartX = event->globalPosition().x();
}

void CanvasCalendarDivider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragStartX && onChanged)
        onChanged(event->globalPosition().x() - *m_dragStartX);
}

void CanvasCalendarDivider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragStartX)
        return;
    const double t = event->globalPosition().x() - *m_dragStartX;
    m_dragStartX.reset();
    if (onEnded)
        onEnded(t);
    update();
}

void CanvasCalendarDivider::mouseDoubleClickEvent(QMouseEvent *)
{
    m_dragStartX.reset();
    if (onReset)
        onReset();
}

void CanvasCalendarDivider::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && onAdjust)
        onAdjust(event->key() == Qt::Key_Left ? -keyStep : keyStep);
    else
        QWidget::keyPressEvent(event);
}

void CanvasCalendarDivider::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void CanvasCalendarDivider::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

} // namespace vossel
