#pragma once

#include "theme/Skin/VosselSkin.h"

namespace vossel {

// The colours and metrics of the active skin, read by every screen. Each is a plain read of
// the skin activated at start-up (or a constant).
namespace VosselTheme {

inline const VosselSkin &skin() { return VosselSkin::active(); }

inline const QColor &paper() { return skin().paper; }
inline const QColor &canvas() { return skin().canvas; }
inline const QColor &sidebar() { return skin().sidebar; }
inline const QColor &ink() { return skin().ink; }
inline const QColor &muted() { return skin().muted; }
inline const QColor &accent() { return skin().accent; }
inline const QColor &manualTag() { return skin().manualTag; }
inline const QColor &aiInk() { return skin().aiInk; }
inline const QColor &line() { return skin().line; }
inline const QColor &controlSurface() { return skin().controls.surface; }
inline const QColor &controlForeground() { return skin().controls.foreground; }
inline const QColor &controlBorder() { return skin().controls.border; }
inline const QColor &controlAccent() { return skin().controls.accent; }
inline const QColor &controlAccentForeground() { return skin().controls.accentForeground; }
// The accent foreground, under the name used for text and symbols on accent fills.
inline const QColor &onAccent() { return skin().controls.accentForeground; }
inline const QColor &progressTrack() { return skin().controls.progressTrack; }
inline const QColor &progressFill() { return skin().controls.progressFill; }
inline const QColor &danger() { return skin().controls.danger; }
inline double controlCornerRadius() { return skin().controls.cornerRadius; }
inline const QColor &raisedSurface() { return skin().raisedSurface; }
inline const QColor &selectedSurface() { return skin().selectedSurface; }
inline const QColor &highlightSurface() { return skin().highlightSurface; }
inline const QColor &highlightInk() { return skin().highlightInk; }
inline const QColor &warning() { return skin().warning; }
inline const QColor &shadow() { return skin().cardShadow; }
inline const QColor &selection() { return skin().selection; }
inline const QColor &selectionText() { return skin().selectionText; }
inline bool isDark() { return skin().isDark(); }
inline DLCSkinAppearance colorScheme() { return skin().colorScheme(); }

// White on a light skin, the sidebar on a dark one.
QColor tabSurface();
QColor secureCardAccent();
// The same on every skin.
const QColor &memoEditingAccent();
inline constexpr double thoughtConnectionDotDiameter = 10;
// What windows and panels the application makes set as their palette.
QPalette appearance();

} // namespace VosselTheme
} // namespace vossel
