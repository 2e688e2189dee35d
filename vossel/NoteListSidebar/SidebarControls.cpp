#include "vossel/NoteListSidebar/SidebarControls.h"

#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"

#include <QPainter>
#include <QPainterPath>

namespace vossel {

void SidebarSearchBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.35, 0.35, -0.35, -0.35), m_radius, m_radius);
    painter.fillPath(shape, faded(VosselTheme::paper(), 0.72));
    painter.setPen(QPen(faded(VosselTheme::line(), 0.65), 0.7));
    painter.drawPath(shape);
    VosselSymbol::paint(painter, u"magnifyingglass", QRectF(m_glyphInset, 0, 12, height()), VosselTheme::muted(),
                        m_glyphSize, QFont::Medium);
}

SidebarSymbolButton::SidebarSymbolButton(QString symbol, double size, QFont::Weight weight, QSize box, QWidget *parent)
    : QAbstractButton(parent)
    , color(VosselTheme::muted())
    , m_symbol(std::move(symbol))
    , m_size(size)
    , m_weight(weight)
{
    setFixedSize(box);
    setCursor(Qt::PointingHandCursor);
}

void SidebarSymbolButton::setSymbol(const QString &symbol)
{
    m_symbol = symbol;
    update();
}

void SidebarSymbolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    VosselSymbol::paintNamed(painter, m_symbol, QRectF(rect()), color, m_size, m_weight);
}

} // namespace vossel
