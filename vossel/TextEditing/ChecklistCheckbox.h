#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <array>
#include <optional>

class QPainter;

namespace vossel {

// One checklist checkbox: a thin ring for an open item, a filled ring with a check mark
// for a completed one.
namespace ChecklistCheckbox {

// The check mark's colour, taken from the skin at its first use and kept afterwards.
QColor checkmarkColor();
QRectF ringRect(const QRectF &box);
std::array<QPointF, 3> checkmarkPoints(const QRectF &box);
void draw(QPainter &painter, bool completed, const QColor &stroke, const std::optional<QColor> &background,
          const QRectF &box);
// The drawn box inside a checkbox square: for the 16-point square a circle sized after the
// font (82 %, to half points, 11 to 14); any other square is used whole.
QRectF boxInSquare(const QRectF &square, double checkboxSize, double fontSize);

} // namespace ChecklistCheckbox
} // namespace vossel
