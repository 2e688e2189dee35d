#include "vossel/CanvasInteractions/CanvasArrowSteps.h"

#include "VosselCore/Base/UUID.h"
#include "vossel/Shell/VirtualKeyTable.h"

#include <cmath>

namespace vossel::CanvasArrowSteps {

namespace {

// Ties between equally good cards go to the smaller canonical (upper-case) id.
bool winsTie(const QUuid &candidate, const QUuid &best)
{
    return uuidText(candidate) < uuidText(best);
}

} // namespace

std::optional<CanvasArrow> arrow(std::uint16_t keyCode)
{
    switch (keyCode) {
    case 123:
        return CanvasArrow::left;
    case 124:
        return CanvasArrow::right;
    case 125:
        return CanvasArrow::down;
    case 126:
        return CanvasArrow::up;
    default:
        return std::nullopt;
    }
}

std::optional<CanvasArrow> arrowForQtKey(int qtKey)
{
    const auto entry = VirtualKeyTable::byQtKey(qtKey);
    return entry ? arrow(entry->keyCode) : std::nullopt;
}

std::optional<QUuid> nearestCard(CanvasArrow direction, const QRectF &from, const CanvasCardFrames &among)
{
    std::optional<QUuid> best;
    double bestScore = 0;
    for (const auto &[id, frame] : among) {
        const double dx = frame.center().x() - from.center().x();
        const double dy = frame.center().y() - from.center().y();
        double primary = 0, cross = 0;
        switch (direction) {
        case CanvasArrow::left:
            primary = -dx, cross = dy;
            break;
        case CanvasArrow::right:
            primary = dx, cross = dy;
            break;
        case CanvasArrow::up:
            primary = -dy, cross = dx;
            break;
        case CanvasArrow::down:
            primary = dy, cross = dx;
            break;
        }
        if (!(primary > 1.0))
            continue;
        const double score = primary + 2.0 * std::abs(cross);
        if (!best || score < bestScore || (score == bestScore && winsTie(id, *best))) {
            best = id;
            bestScore = score;
        }
    }
    return best;
}

std::optional<QUuid> nearestToMiddle(const QRectF &visible, const CanvasCardFrames &among)
{
    std::optional<QUuid> best;
    double bestDistance = 0;
    for (const auto &[id, frame] : among) {
        const double distance =
            std::hypot(frame.center().x() - visible.center().x(), frame.center().y() - visible.center().y());
        if (!best || distance < bestDistance || (distance == bestDistance && winsTie(id, *best))) {
            best = id;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<QRectF> emptySlot(const QRectF &card, CanvasArrow direction, const std::vector<QRectF> &frames,
                                const std::vector<QRectF> &shelves, QSizeF boardSize)
{
    QPointF origin;
    switch (direction) {
    case CanvasArrow::right:
        origin = {card.right() + slotGap, card.top()};
        break;
    case CanvasArrow::left:
        origin = {card.left() - slotWidth - slotGap, card.top()};
        break;
    case CanvasArrow::up:
        origin = {card.left(), card.top() - slotHeight - slotGap};
        break;
    case CanvasArrow::down:
        origin = {card.left(), card.bottom() + slotGap};
        break;
    }
    const QRectF slot(origin, QSizeF(slotWidth, slotHeight));
    const QRectF margin = slot.adjusted(-slotGap, -slotGap, slotGap, slotGap);
    const QRectF board(0, 0, boardSize.width(), boardSize.height());
    if (!board.contains(margin))
        return std::nullopt;
    for (const QRectF &frame : frames)
        if (frame != card && margin.intersects(frame))
            return std::nullopt;
    for (const QRectF &shelf : shelves)
        if (margin.intersects(shelf))
            return std::nullopt;
    return slot;
}

} // namespace vossel::CanvasArrowSteps
