#include "vossel/CanvasFurniture/NoteCanvasReactions.h"

#include "vossel/CanvasGeometry/CardOriginClamp.h"

#include <algorithm>

namespace vossel::NoteCanvasReactions {

QPointF linkedNoteOrigin(QPointF dropPoint, double zoom)
{
    const double d = 7 / std::max(zoom, 0.05);
    return {dropPoint.x() - d, dropPoint.y() - d};
}

bool showsEmptyState(std::size_t shownCardCount, std::size_t canvasMemoCount, std::size_t shelfCount,
                     const Embedding &embedding)
{
    if (shownCardCount > 0)
        return false;
    if (canvasMemoCount == 0 && shelfCount > 0)
        return false;
    return !embedding.isInbox && !embedding.isSchedule;
}

bool showsMinimapOverlay(const Embedding &embedding) { return !embedding.isInbox && !embedding.isSchedule; }

bool showsMinimap(const Embedding &embedding, bool minimapVisible)
{
    return showsMinimapOverlay(embedding) && minimapVisible;
}

bool showsClimberStones(const Embedding &embedding) { return !embedding.isEmbedded; }

bool showsSortControls(const Embedding &embedding) { return !embedding.isInbox && !embedding.isSchedule; }

void consumeSelectionRevealSuppression(std::optional<QUuid> &suppressed, const QUuid &id)
{
    if (suppressed == id)
        suppressed.reset();
}

bool dropArrowSlot(std::optional<QRectF> &arrowSlot)
{
    if (!arrowSlot)
        return false;
    arrowSlot.reset();
    return true;
}

std::optional<CanvasViewport> viewportToRestore(const std::optional<QUuid> &controllerCanvasID,
                                                const QUuid &effectiveCanvasID,
                                                const std::optional<CanvasViewport> &saved,
                                                const std::optional<CanvasViewport> &initial)
{
    if (controllerCanvasID == effectiveCanvasID)
        return std::nullopt;
    if (saved)
        return saved;
    if (initial)
        return initial;
    return CanvasViewport{QPointF(0, 0), 1.0};
}

bool canvasWillHideEndsEditing(const QVariant &object, const QUuid &effectiveCanvasID)
{
    if (!object.isValid() || object.metaType() != QMetaType::fromType<QUuid>())
        return false;
    return object.value<QUuid>() == effectiveCanvasID;
}

DayTarget dayChangeTarget(const std::vector<QUuid> &capturedOrder, const std::optional<Note> &currentFirst,
                          QSizeF cardSize, const std::unordered_map<QUuid, QRectF> &capturedFrames, QSizeF boardSize)
{
    if (capturedOrder.empty() || !currentFirst)
        return {emptyDayRect, true};
    if (currentFirst->canvasPosition) {
        const QPointF origin = clampedCardOrigin(
            QPointF(currentFirst->canvasPosition->x, currentFirst->canvasPosition->y), cardSize, boardSize);
        return {QRectF(origin, cardSize), false};
    }
    if (const auto frame = capturedFrames.find(currentFirst->id); frame != capturedFrames.end())
        return {frame->second, false};
    return {std::nullopt, false};
}

bool settledSizesChanged(const std::vector<QUuid> &canvasMemos, const std::unordered_map<QUuid, QSizeF> &before,
                         const std::unordered_map<QUuid, QSizeF> &after)
{
    for (const QUuid &id : canvasMemos) {
        const auto a = before.find(id);
        const auto b = after.find(id);
        const bool inBefore = a != before.end();
        const bool inAfter = b != after.end();
        if (inBefore != inAfter)
            return true;
        if (inBefore && (a->second.width() != b->second.width() || a->second.height() != b->second.height()))
            return true;
    }
    return false;
}

QPointF dietPhotoOrigin(QPointF point, QSizeF boardSize)
{
    return clampedCardOrigin(point + QPointF(-24, -11.6), QSizeF(240, 116), boardSize);
}

NoteCanvasSortOrder nextSortOrder(CanvasSortMode mode, const std::optional<NoteCanvasSortOrder> &current)
{
    if (mode == CanvasSortMode::title) {
        if (current == NoteCanvasSortOrder::title)
            return NoteCanvasSortOrder::titleReversed;
        return NoteCanvasSortOrder::title;
    }
    if (current == NoteCanvasSortOrder::creation)
        return NoteCanvasSortOrder::creationNewest;
    return NoteCanvasSortOrder::creation;
}

QString cardCountText(qint64 count) { return QStringLiteral("카드 %1개").arg(count); }

bool mediaShouldKeepPlaying(const std::optional<Note> &note, const QUuid &selectedCanvasID,
                            LibraryDestination destination)
{
    if (!note || note->archivedAt)
        return false;
    if (note->canvasID == selectedCanvasID)
        return destination != LibraryDestination::canvas;
    return true;
}

} // namespace vossel::NoteCanvasReactions

namespace vossel::NoteCanvasReactions {

bool selectionChanged(CanvasCardMotionStore &motions, const std::optional<QUuid> &from, const std::optional<QUuid> &to,
                      std::optional<QUuid> &revealSuppressedID, std::optional<QUuid> &revealSlidesID)
{
    motions.select(to);
    if (!to || motions.group().count(*to) == 0)
        motions.setGroup({});
    if (revealSuppressedID && revealSuppressedID != to)
        revealSuppressedID.reset();
    if (revealSlidesID && revealSlidesID != to)
        revealSlidesID.reset();
    return from != to && to.has_value();
}

std::set<QUuid> keptCardIDs(const std::vector<QUuid> &displayed, const std::optional<QUuid> &inlineEditingID)
{
    std::set<QUuid> kept(displayed.begin(), displayed.end());
    if (inlineEditingID)
        kept.insert(*inlineEditingID);
    return kept;
}

} // namespace vossel::NoteCanvasReactions
