#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <optional>

namespace vossel {

// Where the inbox panel and its handle stand, as pure functions of the screens' frames.
// Frames are Qt global coordinates (y grows downwards); F is a screen's geometry() and V
// its availableGeometry(). A handle fraction of 0 puts the handle at the top.
namespace InboxPlacement {

enum class Side { left, right };

inline constexpr double defaultWidth = 288;
inline constexpr double pinnedMinimumWidth = 60;
inline constexpr double noScreenMaximumWidth = 1120;
inline constexpr double verticalInset = 18;
inline constexpr double handleWidth = 18;
inline constexpr double handleHeight = 86;
inline constexpr double defaultHandleFraction = 0.45;
inline constexpr double minimumHandleFraction = 0.08;
inline constexpr double maximumHandleFraction = 0.92;
inline constexpr double slideDuration = 0.26;
inline constexpr double fadeDuration = 0.18;
inline constexpr double noScreenHeight = 900;
inline constexpr double noScreenEdgeWidth = 1440;
inline constexpr double tipSpacing = 12;

// The screen on the given edge: the one whose edge lies within 1 point of the extreme,
// preferring the main (key) screen among equals; none without frames.
std::optional<int> edgeScreenIndex(Side side, const QList<QRectF> &frames,
                                   std::optional<int> mainIndex);
// The width of the edge screen's full frame; 1440 without one.
double edgeScreenWidth(Side side, const QList<QRectF> &frames, std::optional<int> mainIndex);
// Whether `frame` meets any screen but the target (every screen counts without a target).
bool overlapsOtherScreen(const QRectF &frame, const QList<QRectF> &frames,
                         std::optional<QRectF> targetFrame);

double minimumWidth(bool pinned);
// The larger of 0.8 × V's width and 288; 1120 without a screen.
double maximumWidth(std::optional<QRectF> visibleFrame);
// The stored (dragged) width, or 288, clamped between the minimum and the maximum.
double effectiveWidth(std::optional<double> draggedWidth, bool pinned,
                      std::optional<QRectF> visibleFrame);
// Whether unpinning must forget the dragged width (it was narrower than 288 while pinned).
bool unpinResetsWidth(std::optional<double> draggedWidth, std::optional<QRectF> visibleFrame);

QRectF openPanelFrame(const QRectF &visibleFrame, double width);
// The closed panel waits just beyond the right edge of the visible area.
QRectF parkedPanelFrame(const QRectF &visibleFrame, double width);
QRectF handleFrame(const QRectF &visibleFrame, double width, bool open, double fraction);

double clampedHandleFraction(double fraction);
// The fraction that puts the handle's centre at the pointer's height.
double handleFractionForPointer(double pointerY, const QRectF &visibleFrame);

// Rounds halves away from zero.
double roundHalfAway(double value);
// The inbox canvas document's height: at least twice the screen and one screen more than
// the content (and the tip block when shown).
double canvasHeight(double screenHeight, double contentBottom, double tipAllowance);
// The height that decides whether a new content bottom is published.
double derivedCanvasHeight(double screenHeight, double contentBottom);

// Whether the bottom-of-panel handle should move when the panel moved to `panelFrame`.
std::optional<QPointF> followedHandleOrigin(const QRectF &panelFrame, const QRectF &handleFrame,
                                            const QRectF &visibleFrame);

} // namespace InboxPlacement
} // namespace vossel
