#include "vossel/CanvasGeometry/CanvasPainting.h"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>

namespace vossel::CanvasPainting {

void drawTabularText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font, const QColor &color)
{
    const QFontMetricsF metrics(font);
    double digit = 0;
    for (QChar c = u'0'; c <= u'9'; c = QChar(c.unicode() + 1))
        digit = std::max(digit, metrics.horizontalAdvance(c));
    double total = 0;
    for (const QChar c : text)
        total += c.isDigit() ? digit : metrics.horizontalAdvance(c);
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    double x = rect.center().x() - total / 2;
    const double baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    for (const QChar c : text) {
        const double advance = c.isDigit() ? digit : metrics.horizontalAdvance(c);
        const double offset = c.isDigit() ? (digit - metrics.horizontalAdvance(c)) / 2 : 0;
        painter.drawText(QPointF(x + offset, baseline), QString(c));
        x += advance;
    }
    painter.restore();
}

void addShadow(QWidget *widget, const QColor &color, double radius, QPointF offset)
{
    auto *effect = new QGraphicsDropShadowEffect(widget);
    effect->setColor(color);
    effect->setBlurRadius(radius * 2);
    effect->setOffset(offset);
    widget->setGraphicsEffect(effect);
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

} // namespace vossel::CanvasPainting
