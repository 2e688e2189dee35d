#include "vossel/NoteListSidebar/SidebarSearchBox.h"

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

} // namespace vossel
