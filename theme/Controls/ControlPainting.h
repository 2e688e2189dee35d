#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace vossel {

// Drawing and identity shared by the application's own controls.
namespace ControlPainting {

// A rounded rectangle; radii are clamped to half the shorter side, so a radius of half the
// height gives a capsule.
QPainterPath roundedRect(const QRectF &rect, double radius);
QPainterPath capsule(const QRectF &rect);
// Fills the shape and strokes `lineWidth` inside its edge (the shape inset by half the
// line), so the border never enlarges the control.
void fillAndStrokeInside(QPainter &painter, const QRectF &rect, double radius, const QColor &fill,
                         const QColor &stroke, double lineWidth);
// The colour with its opacity multiplied.
QColor faded(QColor color, double factor);
// The opacity a control draws at: 1 while enabled (its ancestors too), else `disabled`.
double enabledOpacity(const QWidget *widget, double disabled);
// One line of text elided at its end to `width`.
QString elided(const QFont &font, const QString &text, double width);
// The width of one line of text.
double textWidth(const QFont &font, const QString &text);
// Digits of equal width: Qt 6.4 cannot switch on tabular figures, so each character takes
// a cell as wide as the font's widest digit.
double equalDigitsWidth(const QFont &font, const QString &text);
// Draws `text` so, starting at the left of `rect`, vertically centred.
void drawEqualDigits(QPainter &painter, const QRectF &rect, const QFont &font, const QString &text);
// The height of one line of text in that font.
double lineHeight(const QFont &font);

// A caller's identifier → objectName, label → accessibleName, hint → accessibleDescription.
void setIdentity(QWidget *widget, const QString &identifier, const QString &label = {}, const QString &hint = {});

} // namespace ControlPainting
} // namespace vossel
