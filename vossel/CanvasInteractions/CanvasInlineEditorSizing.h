#pragma once

#include "VosselCore/Note/Note.h"
#include "vossel/CanvasGeometry/CanvasGeometryCache.h"

#include <QSizeF>
#include <optional>

namespace vossel {

// The size of a card while it is edited in place, and the rule that removes a memo left
// empty when the editing ends. Plain values: the canvas supplies the screen and the memo.
namespace CanvasInlineEditorSizing {

inline constexpr double minimumWidth = 240;
inline constexpr double maximumWidth = 960;
inline constexpr double textInset = 28;
inline constexpr double captionExtra = 23;
inline constexpr double leastTextHeight = 116;
inline constexpr double fileStripHeight = 78;
inline constexpr double dietExtra = 11;
inline constexpr double secureCardHeight = 172;
inline constexpr double dietSummaryHeight = 44;
inline constexpr double unmeasuredTextHeight = 93;
inline constexpr double screenShare = 0.8;
inline constexpr double leastCap = 140;

// The card width: the memo's own width when it lies in 240…960, else 240.
double cardWidth(const Note &note);
// A text card's size from the measured height of its text.
QSizeF textCardSize(const Note &note, double measuredTextHeight, bool isDietMemo);
// A text card's size estimated from its text preview height `previewHeight`.
QSizeF estimatedTextCardSize(const Note &note, double previewHeight, bool hasSaveError, bool isDietMemo);
// The screen part of the height limit: 80 % of the visible height, at least 140; no limit
// without a usable screen.
double screenHeightCap(std::optional<double> visibleHeight);
// The height limit of a card: a recorded height resize, else its stored height, each no
// taller than the screen allows.
double heightCap(double screenCap, std::optional<double> resizedHeight, std::optional<double> canvasHeight);
// A text card's geometry with its height limited to `cap`.
CanvasInlineEditorGeometry limited(const QUuid &id, QSizeF size, double cap, bool isDietMemo);
// A media card's geometry: caption height (not finite counts as 0) above the media.
CanvasInlineEditorGeometry mediaGeometry(const QUuid &id, QSizeF media, double captionHeight, double singleLine);

// Whether finishing the editing removes the memo: no images, PDF or file, an empty title,
// and a body of nothing but checklist boxes and white space with at least one box, or (with
// `deleteIfEmpty`) an empty body.
bool isLeftEmpty(const Note &note, bool deleteIfEmpty);

} // namespace CanvasInlineEditorSizing
} // namespace vossel
