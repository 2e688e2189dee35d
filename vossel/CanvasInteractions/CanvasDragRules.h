#pragma once

#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/Note.h"

#include <QPointF>
#include <QRectF>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// Where a dragged card may land besides the canvas itself: pure rules over plain values.
namespace CanvasDragRules {

inline constexpr double archiveAreaSide = 132;
inline constexpr double archiveAreaInset = 12;

// The archive square: 132 × 132 points, 12 in from the canvas view's top right corner.
QRectF archiveArea(const QRectF &viewBounds);

// Whether the dragged memo may merge into the target. Secure cards, videos, archived memos
// and AI replies never merge; nor does a dragged PDF or file memo, or a target holding a
// file (the merge itself would refuse them, and the card would jump back).
bool canMerge(const std::optional<Note> &dragged, const std::optional<Note> &target, bool draggedHasVideo,
              bool targetHasVideo);

// The canvas a tab sends the card to: another canvas of the list that is not deleted.
std::optional<QUuid> tabTarget(const QUuid &candidate, const QUuid &shownCanvasID,
                               const std::vector<MemoCanvas> &canvases);

// Where a card dropped on another board lands: a fifth of its width (at most 40) left of
// the pointer and 14 above it, inside 0…100000.
QPointF foreignLandingOrigin(QPointF pointer, double cardWidth);

} // namespace CanvasDragRules
} // namespace vossel
