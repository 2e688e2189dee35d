#pragma once

#include "vossel/NoteEditor/NoteEditorFocus.h"

#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vossel {

// Card frames by memo, in document points.
using CanvasCardFrames = std::map<QUuid, QRectF>;

// Arrow steps between cards and the empty places beside them.
namespace CanvasArrowSteps {

// The classic virtual key codes 123 to 126 (left, right, down, up); any other gives none.
std::optional<CanvasArrow> arrow(std::uint16_t keyCode);
// The arrow of a Qt key, through the virtual key table.
std::optional<CanvasArrow> arrowForQtKey(int qtKey);

// The card to step to from `from` in the arrow's direction: the smallest distance along the
// arrow plus twice the cross offset; ties go to the smaller upper-case id.
std::optional<QUuid> nearestCard(CanvasArrow arrow, const QRectF &from, const CanvasCardFrames &among);
// The card whose middle is nearest the middle of `visible`; ties as above.
std::optional<QUuid> nearestToMiddle(const QRectF &visible, const CanvasCardFrames &among);

// Size of the empty place beside a card and its distance from the card.
inline constexpr double slotWidth = 240;
inline constexpr double slotHeight = 116;
inline constexpr double slotGap = 24;

// The 240 × 116 place 24 points beside `card`, when it lies (with a 24-point margin) on the
// board and clear of every other card and of the shelves.
std::optional<QRectF> emptySlot(const QRectF &card, CanvasArrow arrow, const std::vector<QRectF> &frames,
                                const std::vector<QRectF> &shelves, QSizeF boardSize);

} // namespace CanvasArrowSteps
} // namespace vossel
