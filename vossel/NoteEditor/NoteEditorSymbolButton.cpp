#include "vossel/NoteEditor/NoteEditorSymbolButton.h"

#include "theme/Skin/VosselTheme.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace vossel {

NoteEditorSymbolButton::NoteEditorSymbolButton(SymbolName symbol, double symbolSize, QSize frame, QWidget *parent)
    : QAbstractButton(parent), m_symbol(symbol), m_size(symbolSize), m_frame(frame), m_color(VosselTheme::muted())
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(frame);
}

void NoteEditorSymbolButton::setSymbol(SymbolName symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    update();
}

void NoteEditorSymbolButton::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void NoteEditorSymbolButton::setWeight(QFont::Weight weight)
{
    m_weight = weight;
    update();
}

void NoteEditorSymbolButton::setBacking(const QColor &color, double radius)
{
    m_backing = color;
    m_radius = radius;
    update();
}

void NoteEditorSymbolButton::setHelp(const QString &text)
{
    setToolTip(text);
    setAccessibleName(text);
}

void NoteEditorSymbolButton::mousePressEvent(QMouseEvent *event)
{
    m_pressPosition = event->position().toPoint();
    QAbstractButton::mousePressEvent(event);
}

void NoteEditorSymbolButton::mouseMoveEvent(QMouseEvent *event)
{
    if (dragData && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        setDown(false);
        auto *drag = new QDrag(this);
        drag->setMimeData(dragData());
        drag->setPixmap(QPixmap::fromImage(VosselSymbol::image(m_symbol, m_size, m_color)));
        drag->exec(Qt::CopyAction);
        return;
    }
    QAbstractButton::mouseMoveEvent(event);
}

void NoteEditorSymbolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.4);
    else if (isDown())
        painter.setOpacity(0.6);
    if (m_backing.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        painter.fillPath(path, m_backing);
    }
    VosselSymbol::paint(painter, m_symbol, QRectF(rect()), m_color, m_size, m_weight);
}

} // namespace vossel
