#include "vossel/CanvasFurniture/CanvasSecureCardRoom.h"

#include "vossel/CanvasGeometry/CardOriginClamp.h"

#include <algorithm>
#include <cmath>

namespace vossel::CanvasSecureCardRoom {

namespace {

constexpr double secureDefaultWidth = 240;
constexpr double secureDefaultHeight = 172;
constexpr double gapBelowObstacle = 24;

std::optional<QRectF> cardRect(const Note &note, const SizeOf &sizeOf, QSizeF boardSize)
{
    if (!note.canvasPosition)
        return std::nullopt;
    const QSizeF size = sizeOf(note);
    const QPointF origin = clampedCardOrigin(QPointF(note.canvasPosition->x, note.canvasPosition->y), size, boardSize);
    return QRectF(origin, size);
}

bool intersectsAny(const QRectF &r, const std::vector<QRectF> &list)
{
    return std::any_of(list.begin(), list.end(), [&](const QRectF &o) { return r.intersects(o); });
}

} // namespace

QSizeF relayoutCardSize(const Note &note, const std::unordered_map<QUuid, QSizeF> &settledSizes,
                        const SizeOf &otherSize)
{
    if (!note.isSecureCard())
        return otherSize(note);
    double width = secureDefaultWidth;
    if (note.canvasWidth && Note::canvasWidthRange.contains(*note.canvasWidth))
        width = *note.canvasWidth;
    double height = secureDefaultHeight;
    if (auto it = settledSizes.find(note.id); it != settledSizes.end()) {
        const double settled = it->second.height();
        if (std::isfinite(settled) && settled > 0)
            height = settled;
    }
    return {width, height};
}

std::map<QUuid, QPointF> layout(const std::vector<Note> &memos, const std::unordered_map<QUuid, QSizeF> &settledSizes,
                                const std::set<QUuid> &lockedIDs, const std::vector<QRectF> &shelfRects,
                                const SizeOf &sizeOf, QSizeF boardSize, const SizeOf &estimatedSize)
{
    std::vector<QRectF> grown;
    std::vector<QRectF> secure;
    std::vector<QRectF> locked;
    std::vector<const Note *> movable;
    for (const Note &note : memos) {
        if (!note.canvasPosition)
            continue;
        if (note.isSecureCard()) {
            const auto rect = cardRect(note, sizeOf, boardSize);
            secure.push_back(*rect);
            const auto settled = settledSizes.find(note.id);
            const double settledHeight = settled == settledSizes.end() ? 0 : settled->second.height();
            if (settledHeight > estimatedSize(note).height())
                grown.push_back(*rect);
        } else if (lockedIDs.count(note.id)) {
            locked.push_back(*cardRect(note, sizeOf, boardSize));
        } else {
            movable.push_back(&note);
        }
    }
    if (grown.empty())
        return {};

    std::sort(movable.begin(), movable.end(), [](const Note *a, const Note *b) {
        if (a->canvasPosition->y != b->canvasPosition->y)
            return a->canvasPosition->y < b->canvasPosition->y;
        if (a->canvasPosition->x != b->canvasPosition->x)
            return a->canvasPosition->x < b->canvasPosition->x;
        return uuidText(a->id) < uuidText(b->id);
    });

    std::map<QUuid, QPointF> result;
    std::vector<QRectF> placed;
    for (const Note *note : movable) {
        const QRectF r = *cardRect(*note, sizeOf, boardSize);
        if (!intersectsAny(r, grown) && !intersectsAny(r, placed))
            continue;
        std::vector<QRectF> obstacles = secure;
        obstacles.insert(obstacles.end(), shelfRects.begin(), shelfRects.end());
        obstacles.insert(obstacles.end(), locked.begin(), locked.end());
        obstacles.insert(obstacles.end(), placed.begin(), placed.end());

        double y = r.y();
        for (std::size_t pass = 0; pass < obstacles.size() + 1; ++pass) {
            const QRectF probe(r.x(), y, r.width(), r.height());
            std::optional<double> lowest;
            for (const QRectF &o : obstacles)
                if (probe.intersects(o))
                    lowest = std::max(lowest.value_or(o.bottom()), o.bottom());
            if (!lowest)
                break;
            y = *lowest + gapBelowObstacle;
        }
        const QPointF origin = clampedCardOrigin(QPointF(r.x(), y), r.size(), boardSize);
        const QRectF moved(origin, r.size());
        if (intersectsAny(moved, obstacles))
            continue;
        result[note->id] = origin;
        placed.push_back(moved);
    }
    return result;
}

Outcome makeRoom(const Situation &situation, const std::vector<Note> &memos,
                 const std::unordered_map<QUuid, QSizeF> &settledSizes, const std::set<QUuid> &lockedIDs,
                 const std::vector<QRectF> &shelfRects, const SizeOf &sizeOf, QSizeF boardSize,
                 const SizeOf &estimatedSize, const Actions &actions)
{
    if (!situation.storeOpen || situation.inlineEditing || situation.dragging || situation.resizing)
        return Outcome::nothing;
    if (!situation.dietDayMatches || situation.isSchedule)
        return Outcome::nothing;
    const bool anySettledSecure = std::any_of(memos.begin(), memos.end(), [&](const Note &n) {
        return n.isSecureCard() && settledSizes.count(n.id) > 0;
    });
    if (!anySettledSecure)
        return Outcome::nothing;
    if (situation.sortCheck && situation.sortsAutomatically) {
        if (actions.reapplySort)
            actions.reapplySort();
        return Outcome::resorted;
    }
    const auto origins = layout(memos, settledSizes, lockedIDs, shelfRects, sizeOf, boardSize, estimatedSize);
    if (origins.empty())
        return Outcome::nothing;
    if (actions.raiseRearrangement)
        actions.raiseRearrangement();
    std::map<QUuid, NoteCanvasPosition> positions;
    for (const auto &[id, origin] : origins)
        positions[id] = NoteCanvasPosition{origin.x(), origin.y()};
    if (actions.moveNotes)
        actions.moveNotes(positions);
    return Outcome::moved;
}

} // namespace vossel::CanvasSecureCardRoom
