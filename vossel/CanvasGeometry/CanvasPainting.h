#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace vossel::CanvasPainting {

// Text whose digits sit in equal cells (the widest digit's advance), centred in `rect`,
// standing in for monospaced digits.
void drawTabularText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font, const QColor &color);
// A soft drop shadow under the widget, as the floating canvas controls carry.
void addShadow(QWidget *widget, const QColor &color, double radius, QPointF offset);
QColor withAlpha(QColor color, double alpha);

} // namespace vossel::CanvasPainting
