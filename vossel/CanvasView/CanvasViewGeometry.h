#pragma once

#include "vossel/CanvasGeometry/CanvasCardRegion.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace vossel {

// Small geometry rules of the canvas view: card reveal, first card, empty document, pointer
// distances and card resizing. Pure functions.
namespace CanvasViewGeometry {

inline constexpr double minimumCardWidth = 240;
inline constexpr double maximumCardWidth = 960;
inline constexpr double minimumCardHeight = 120;
inline constexpr double maximumCardHeight = 4000;
inline constexpr double sizeStep = 4;
// A card that keeps its aspect grows this much wider per point of height.
inline constexpr double aspectWidthFactor = 360.0 / 203.0;
inline constexpr double maximumCardPosition = 100000;

bool isFiniteRect(const QRectF &rect);
// Pointer travel on screen as document distance: zoom clamped to 0.3...1 (1 when not
// finite); a component that is not finite counts 0.
QPointF documentDistance(QPointF windowDistance, double zoom);
// The visible origin that brings the card into view with the smallest scroll; none when no
// scroll is needed or the input is unusable.
std::optional<QPointF> revealOrigin(const QRectF &card, const QRectF &visible, double viewWidth, double magnification);
// Six by four times the visible height; 3600 x 2400 without a usable height.
QSizeF emptyDocumentSize(double viewHeight);
// The topmost, then leftmost, then earliest finite, non-empty rectangle.
std::optional<QRectF> firstCardFrame(const std::vector<QRectF> &rects);

// Width of a width resize from the start width and the pointer travel in document points
// (dy positive downward), rounded to 4-point steps within 240...960.
double resizedWidth(double startWidth, double dx, double dy, CanvasResizeAxis axis);
// Height of a height resize, in 4-point steps within 120...4000.
double resizedHeight(double startHeight, double dy);
// A dragged card's origin on one axis: within 0...100000, 24 when not finite.
double clampedCardPosition(double value);

} // namespace CanvasViewGeometry
} // namespace vossel
