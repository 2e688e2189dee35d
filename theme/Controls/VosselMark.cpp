#include "theme/Controls/VosselMark.h"

#include "theme/Controls/ControlPainting.h"
#include "theme/Skin/VosselTheme.h"

#include <QPainter>
#include <cmath>

namespace vossel {

VosselMark::VosselMark(double size, QWidget *parent) : QWidget(parent), m_size(size)
{
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
    // Decoration: nothing for assistive technology to read.
    setAccessibleName(QString());
    setFocusPolicy(Qt::NoFocus);
}

void VosselMark::paint(QPainter &painter, QPointF origin, double s)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);
    painter.fillPath(ControlPainting::roundedRect(QRectF(0, 0, s, s), cornerFraction * s), VosselTheme::accent());

    const QColor paper = VosselTheme::paper();
    QPen pen(paper, strokeFraction * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    const double a = 0.31 * s, b = 0.69 * s, mid = 0.5 * s;
    painter.drawLine(QPointF(a, a), QPointF(a, b));
    painter.drawLine(QPointF(b, a), QPointF(b, b));
    painter.drawLine(QPointF(a, mid), QPointF(b, mid));

    painter.setPen(Qt::NoPen);
    const QColor gold = srgb(0.92, 0.80, 0.46);
    for (QPointF p : {QPointF(a, a), QPointF(b, a), QPointF(a, b), QPointF(b, b)}) {
        const double ring = ringFraction * s / 2, centre = goldFraction * s / 2;
        painter.setBrush(paper);
        painter.drawEllipse(p, ring, ring);
        painter.setBrush(gold);
        painter.drawEllipse(p, centre, centre);
    }
    painter.restore();
}

void VosselMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QPointF(0, 0), m_size);
}

} // namespace vossel
