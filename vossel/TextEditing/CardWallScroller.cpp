#include "vossel/TextEditing/CardWallScroller.h"

#include "vossel/TextEditing/TextEditingColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>

namespace vossel {

CardWallScroller::CardWallScroller(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QRectF CardWallScroller::barRect(const QRectF &knob, double width, double wallInset)
{
    const double x = width - wallInset;
    return QRectF(x - 3, knob.top() + 2, 3, std::max(knob.height() - 4, 3.0));
}

void CardWallScroller::paintEvent(QPaintEvent *)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect knob = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    if (knob.height() <= 0)
        return;
    QColor colour = textEditingColor(TextEditingColor::muted);
    colour.setAlphaF(0.55f);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bar;
    bar.addRoundedRect(barRect(knob, width(), wallInset), 1.5, 1.5);
    painter.fillPath(bar, colour);
}

} // namespace vossel
