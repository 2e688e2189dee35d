#include "vossel/TextEditing/ChecklistCheckbox.h"

#include "vossel/TextEditing/TextEditingColors.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vossel::ChecklistCheckbox {

QColor checkmarkColor()
{
    static const QColor colour = textEditingColor(TextEditingColor::accentForeground);
    return colour;
}

QRectF ringRect(const QRectF &box)
{
    return box.adjusted(0.75, 0.75, -0.75, -0.75);
}

std::array<QPointF, 3> checkmarkPoints(const QRectF &b)
{
    const qreal w = b.width(), h = b.height();
    return {QPointF(b.left() + 0.23 * w, b.top() + 0.51 * h), QPointF(b.left() + 0.43 * w, b.top() + 0.71 * h),
            QPointF(b.left() + 0.78 * w, b.top() + 0.29 * h)};
}

void draw(QPainter &painter, bool completed, const QColor &stroke, const std::optional<QColor> &background,
          const QRectF &box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (background)
        painter.fillRect(box, *background);
    QPainterPath ring;
    ring.addEllipse(ringRect(box));
    painter.setPen(QPen(stroke, 1.5));
    if (completed) {
        painter.fillPath(ring, stroke);
        painter.drawPath(ring);
        const auto points = checkmarkPoints(box);
        QPainterPath mark(points[0]);
        mark.lineTo(points[1]);
        mark.lineTo(points[2]);
        painter.setPen(QPen(checkmarkColor(), 1.75, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(mark);
    } else {
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(ring);
    }
    painter.restore();
}

QRectF boxInSquare(const QRectF &square, double checkboxSize, double fontSize)
{
    if (checkboxSize != 16)
        return square;
    double d = std::round(fontSize * 0.82 * 2) / 2; // halves away from zero
    d = d < 11 ? 11 : std::min(d, 14.0);
    return QRectF(square.center().x() - d / 2, square.center().y() - d / 2, d, d);
}

} // namespace vossel::ChecklistCheckbox
