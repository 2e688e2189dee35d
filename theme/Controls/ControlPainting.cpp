#include "theme/Controls/ControlPainting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace vossel::ControlPainting {

QPainterPath roundedRect(const QRectF &rect, double radius)
{
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(rect, r, r);
    return path;
}

QPainterPath capsule(const QRectF &rect)
{
    return roundedRect(rect, rect.height() / 2);
}

void fillAndStrokeInside(QPainter &painter, const QRectF &rect, double radius, const QColor &fill,
                         const QColor &stroke, double lineWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (fill.alpha() > 0)
        painter.fillPath(roundedRect(rect, radius), fill);
    if (stroke.alpha() > 0 && lineWidth > 0) {
        const double inset = lineWidth / 2;
        painter.setPen(QPen(stroke, lineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedRect(rect.adjusted(inset, inset, -inset, -inset), radius - inset));
    }
    painter.restore();
}

QColor faded(QColor color, double factor)
{
    color.setAlphaF(float(color.alphaF() * factor));
    return color;
}

double enabledOpacity(const QWidget *widget, double disabled)
{
    return widget->isEnabled() ? 1.0 : disabled;
}

QString elided(const QFont &font, const QString &text, double width)
{
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}

double textWidth(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

double lineHeight(const QFont &font)
{
    return QFontMetricsF(font).height();
}

void setIdentity(QWidget *widget, const QString &identifier, const QString &label, const QString &hint)
{
    widget->setObjectName(identifier);
    if (!label.isNull())
        widget->setAccessibleName(label);
    if (!hint.isNull())
        widget->setAccessibleDescription(hint);
}

} // namespace vossel::ControlPainting
