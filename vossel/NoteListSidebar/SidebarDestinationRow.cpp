#include "vossel/NoteListSidebar/SidebarDestinationRow.h"

#include "theme/Skin/VosselSkin.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>

namespace vossel {

SidebarDestinationRow::SidebarDestinationRow(QString title, QString systemImage, QWidget *parent)
    : QAbstractButton(parent)
    , m_systemImage(std::move(systemImage))
{
    setText(title);
    setToolTip(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(rowHeight);
}

void SidebarDestinationRow::setSystemImage(const QString &name)
{
    if (name != m_systemImage) {
        m_systemImage = name;
        update();
    }
}

void SidebarDestinationRow::setCount(qint64 count)
{
    if (count != m_count) {
        m_count = count;
        update();
    }
}

void SidebarDestinationRow::setSelected(bool selected)
{
    if (selected != m_selected) {
        m_selected = selected;
        setCheckable(true);
        setChecked(selected); // the selected trait for assistive technology
        setCheckable(false);
        update();
    }
}

QSize SidebarDestinationRow::sizeHint() const
{
    return {200, rowHeight};
}

void SidebarDestinationRow::enterEvent(QEnterEvent *event)
{
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarDestinationRow::leaveEvent(QEvent *event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SidebarDestinationRow::paintEvent(QPaintEvent *)
{
    const VosselSkin &skin = VosselSkin::active();
    const QColor selectedInk = VosselSkin::active().controls.accentForeground;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 7, 7);
    if (m_selected) {
        painter.fillPath(shape, skin.accent);
    } else if (m_hovering) {
        QColor fill = skin.accent;
        fill.setAlphaF(0.075f);
        painter.fillPath(shape, fill);
    }
    const QColor ink = m_selected ? selectedInk : skin.accent;
    const QRectF inner = QRectF(rect()).adjusted(8, 0, -8, 0);
    const QRectF symbol(inner.left(), inner.top(), 15, inner.height());
    VosselSymbol::paintNamed(painter, m_systemImage, symbol, ink, 11.5, QFont::Medium);

    const QFont numberFont = VosselFont::system(11);
    const QString number = QString::number(m_count);
    const double numberWidth = std::max(12.0, QFontMetricsF(numberFont).horizontalAdvance(number));
    QColor numberColor = m_selected ? selectedInk : skin.muted;
    numberColor.setAlphaF(0.82f);
    painter.setFont(numberFont);
    painter.setPen(numberColor);
    painter.drawText(QRectF(inner.right() - numberWidth, inner.top(), numberWidth, inner.height()),
                     Qt::AlignRight | Qt::AlignVCenter, number);

    const QFont titleFont = VosselFont::system(12.5, m_selected ? QFont::DemiBold : QFont::Medium);
    const QRectF title(symbol.right() + 8, inner.top(), inner.right() - numberWidth - 3 - 8 - (symbol.right() + 8),
                       inner.height());
    painter.setFont(titleFont);
    painter.setPen(ink);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(text(), Qt::ElideRight, title.width()));
}

} // namespace vossel
