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

namespace {
double digitCell(const QFont &font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(d)));
    return widest;
}
} // namespace

double equalDigitsWidth(const QFont &font, const QString &text)
{
    return digitCell(font) * double(text.size());
}

void drawEqualDigits(QPainter &painter, const QRectF &rect, const QFont &font, const QString &text)
{
    const double cell = digitCell(font);
    painter.setFont(font);
    for (qsizetype i = 0; i < text.size(); ++i)
        painter.drawText(QRectF(rect.left() + cell * double(i), rect.top(), cell, rect.height()), Qt::AlignCenter,
                         QString(text[i]));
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
