// Where new cards go and how a canvas is arranged: the next memo slot, the slot an arrow
// key shows beside a card, the bar beside a card, and arranging a canvas in a sort order.

#include "vossel/App/AppModel.h"
#include "vossel/Canvas/FreeCanvasPlacement.h"
#include "vossel/Canvas/NoteCanvasView.h"
#include "vossel/CanvasGeometry/CardOriginClamp.h"

#include <cmath>

namespace vossel {

namespace {

constexpr double slotGap = 24;
constexpr double barHeight = 40;
constexpr double barGap = 8;

// Rows of slots with 24-point gaps from (24, 24) in an area of the given width: the first
// slot whose card keeps the gap to every obstacle.
QPointF rowSlot(const std::vector<QRectF> &obstacles, double areaWidth, QSizeF size)
{
    const double w = size.width(), h = size.height();
    const int columns = std::max(1, int(std::floor((areaWidth - slotGap) / (w + slotGap))));
    for (int row = 0; row < 4000; ++row)
        for (int column = 0; column < columns; ++column) {
            const QRectF slot(slotGap + column * (w + slotGap), slotGap + row * (h + slotGap), w, h);
            const QRectF reach = slot.adjusted(-FreeCanvasPlacement::fitInset, -FreeCanvasPlacement::fitInset,
                                               FreeCanvasPlacement::fitInset, FreeCanvasPlacement::fitInset);
            if (std::none_of(obstacles.begin(), obstacles.end(),
                             [&](const QRectF &o) { return FreeCanvasPlacement::overlaps(reach, o); }))
                return slot.topLeft();
        }
    return {slotGap, slotGap};
}

std::vector<QRectF> shelfFramesOf(const AppModel &model, const QUuid &canvasID)
{
    std::vector<QRectF> frames;
    if (model.canvasServices.shelfFrames)
        for (const auto &[id, frame] : model.canvasServices.shelfFrames(canvasID))
            frames.push_back(frame);
    return frames;
}

} // namespace

QPointF NoteCanvasView::firstVisibleSlot(const std::vector<QRectF> &obstacles, const std::optional<QRectF> &visible,
                                         QSizeF size)
{
    const QRectF area = visible && !visible->isEmpty() ? *visible : QRectF(0, 0, 1200, 800);
    const QPointF origin(std::max(area.x(), 0.0), std::max(area.y(), 0.0));
    std::vector<QRectF> moved;
    moved.reserve(obstacles.size());
    for (const QRectF &o : obstacles)
        moved.push_back(o.translated(-origin));
    return rowSlot(moved, area.right() - origin.x(), size) + origin;
}

QPointF NoteCanvasView::nextMemoSlot() const
{
    const QSizeF size = NoteCanvasMetrics::newMemoSize;
    const QSizeF board = boardSize();
    std::vector<QRectF> obstacles;
    std::optional<QRectF> selectedFrame;
    const auto selected = selectedID();
    for (const Note &note : notesShown()) {
        if (!note.canvasPosition)
            continue;
        const QRectF frame = cardFrame(note);
        obstacles.push_back(frame);
        if (selected && note.id == *selected)
            selectedFrame = frame;
    }
    for (const QRectF &shelf : shelfFramesOf(m_model, effectiveCanvasID()))
        obstacles.push_back(shelf);
    const std::optional<QRectF> visible = visibleRect.isEmpty() ? std::nullopt : std::optional(visibleRect);
    QPointF slot;
    if (selectedFrame && visible && selectedFrame->intersects(*visible)) {
        const auto beside = NoteCanvasMetrics::placementBeside(*selectedFrame, size, obstacles, *visible, board);
        if (beside.free) {
            slot = *beside.free;
        } else if (const auto near = NoteCanvasMetrics::freeSpot(beside.preferred + QPointF(120, 58), size, obstacles,
                                                                 board, 2400)) {
            slot = *near;
        } else {
            slot = NoteCanvasMetrics::firstFreeRect(obstacles, beside.preferred, size);
        }
    } else {
        slot = firstVisibleSlot(obstacles, visible, size);
        if (!(board.width() - slotGap >= slot.x() + size.width() && board.height() - slotGap >= slot.y() + size.height())) {
            const QPointF centre = visible ? visible->center() : QPointF(144, 82);
            if (const auto near = NoteCanvasMetrics::freeSpot(centre, size, obstacles, board, 2400))
                slot = *near;
            else
                slot = NoteCanvasMetrics::firstFreeRect(obstacles, centre - QPointF(120, 58), size);
        }
    }
    return NoteCanvasMetrics::settledOrigin(QRectF(slot, size), obstacles, board, 200);
}

std::optional<QRectF> NoteCanvasView::nextSlotRect() const
{
    if (!m_model.store || inlineEditingID || cardState.dragSession.current || cardState.dietDayInterval)
        return std::nullopt;
    // The main canvas shows a slot only for an arrow key's move into empty space.
    if (!hasCardsShown() || selectedID())
        return std::nullopt;
    return arrowSlot;
}

std::optional<QUuid> NoteCanvasView::createMemo(QPointF origin)
{
    if (!m_model.store)
        return std::nullopt;
    const QPointF clamped = clampedCardOrigin(origin, NoteCanvasMetrics::newMemoSize, boardSize());
    const auto note = m_model.createMemo(clamped, false, false);
    if (!note)
        return std::nullopt;
    m_model.canvasSelection.select(note->id);
    cardState.selectionRevealSuppressedID = note->id;
    rearrangeIfAutomatic(note->id);
    focusRequest = CanvasFocusRequest{QUuid::createUuid(), note->id, CanvasFocusPosition::revealIfOutside};
    // The user's setting decides where a new memo is written; anything unknown is the card.
    const auto destination = m_model.preferences->stringValue(AppModelCreation::newMemoDestinationKey);
    if (destination == rawValue(CanvasNewMemoDestination::window) && openNoteWindow) {
        selectNote(note->id, true);
        openNoteWindow(note->id);
    } else {
        inlineEditRequestID = note->id;
        if (hooks.beginEditingInPlace)
            hooks.beginEditingInPlace(note->id);
    }
    return note->id;
}

void NoteCanvasView::rearrangeIfAutomatic(const QUuid &id)
{
    const QUuid canvas = effectiveCanvasID();
    const auto entry = sortEntries.find(canvas);
    if (entry == sortEntries.end() || !automaticSortCanvasIDs.count(canvas))
        return;
    arrangeCanvas(entry->second, false);
    if (const auto note = m_model.note(id); note && note->canvasPosition)
        focusRequest = CanvasFocusRequest{QUuid::createUuid(), id, CanvasFocusPosition::revealIfOutside};
}

void NoteCanvasView::revealCreatedMemo(const QUuid &id)
{
    // A memo that completes after the user moved to another canvas leaves this one alone.
    if (m_model.selectedCanvasID() != effectiveCanvasID())
        return;
    cardState.selectionRevealSuppressedID = id;
    selectNote(id, true);
    rearrangeIfAutomatic(id);
}

bool NoteCanvasView::createMemoInNextSlot()
{
    if (!m_model.store || inlineEditingID || cardState.dragSession.current)
        return false;
    QPointF point;
    if (!selectedID() && arrowSlot)
        point = std::exchange(arrowSlot, std::nullopt)->topLeft();
    else
        point = nextMemoSlot();
    const auto created = createMemo(point);
    if (created) {
        // The slot's card comes into view by sliding.
        cardState.selectionRevealSuppressedID.reset();
        selectionRevealSlidesID = created;
    }
    return created.has_value();
}

std::optional<QRectF> NoteCanvasView::slotBeside(const QRectF &card, CanvasArrow arrow,
                                                 const std::unordered_map<QUuid, QRectF> &frames, QSizeF board) const
{
    const QSizeF size = NoteCanvasMetrics::newMemoSize;
    QPointF origin;
    switch (arrow) {
    case CanvasArrow::left: origin = {card.left() - slotGap - size.width(), card.top()}; break;
    case CanvasArrow::right: origin = {card.right() + slotGap, card.top()}; break;
    case CanvasArrow::up: origin = {card.left(), card.top() - slotGap - size.height()}; break;
    case CanvasArrow::down: origin = {card.left(), card.bottom() + slotGap}; break;
    }
    const QRectF candidate(origin, size);
    const QRectF grown = candidate.adjusted(-slotGap, -slotGap, slotGap, slotGap);
    if (!QRectF(QPointF(0, 0), board).contains(grown))
        return std::nullopt;
    for (const auto &[id, frame] : frames)
        if (frame != card && frame.intersects(grown))
            return std::nullopt;
    for (const QRectF &shelf : shelfFramesOf(m_model, effectiveCanvasID()))
        if (shelf.intersects(grown))
            return std::nullopt;
    return candidate;
}

QRectF NoteCanvasView::barFrame(const QRectF &card, const std::vector<QRectF> &obstacles)
{
    const QRectF below(card.left(), card.bottom() + barGap, card.width(), barHeight);
    const QRectF candidates[] = {
        below,
        QRectF(card.left(), card.top() - barGap - barHeight, card.width(), barHeight),
        QRectF(card.right() + barGap, card.bottom() - barHeight, card.width(), barHeight),
    };
    std::vector<QRectF> kept;
    for (const QRectF &c : candidates)
        if (c.x() >= 0 && c.y() >= 0)
            kept.push_back(c);
    if (kept.empty())
        return below;
    if (obstacles.empty())
        return kept.front();
    const QRectF *best = nullptr;
    double bestOverlap = 0;
    for (const QRectF &c : kept) {
        double overlap = 0;
        for (const QRectF &o : obstacles) {
            const QRectF i = c.intersected(o);
            if (!i.isEmpty())
                overlap += i.width() * i.height();
        }
        if (overlap == 0)
            return c;
        if (!best || overlap < bestOverlap) {
            best = &c;
            bestOverlap = overlap;
        }
    }
    return *best;
}

void NoteCanvasView::arrangeCanvas(NoteCanvasSortOrder order, bool asUserChoice)
{
    if (!m_model.store)
        return;
    const QSizeF board = boardSize();
    const std::vector<Note> shown = notesShown();
    // Locked cards stay where they are; the others flow around them.
    const std::set<QUuid> &locked = m_model.lockedCardIDs();
    std::vector<Note> moving;
    std::vector<QRectF> obstacles;
    std::vector<Note> lockedNotes;
    for (const Note &note : shown) {
        if (locked.count(note.id)) {
            lockedNotes.push_back(note);
            if (note.canvasPosition)
                obstacles.push_back(cardFrame(note));
        } else {
            moving.push_back(note);
        }
    }
    const auto layout =
        NoteCanvasMetrics::sortedLayout(moving, order, boardContext(), {}, obstacles, board.width(), board.height());
    ++climberRearrangementRevision;
    if (cardState.dragSession.current) {
        cardMotions.land(cardState.dragSession.current->id);
        cardState.dragSession.current.reset();
    }
    if (!layout.notePositions.empty())
        m_model.moveNotes(layout.notePositions);
    bool failed = false;
    for (const auto &[id, position] : layout.notePositions)
        failed = failed || m_model.saveErrors.count(id) > 0;
    // A memo that could not be saved in its new place keeps the canvas out of the sorted state.
    if (failed)
        sortEntries.erase(effectiveCanvasID());
    else
        sortEntries[effectiveCanvasID()] = order;
    // A choice of the user brings the first slot into view.
    if (asUserChoice)
        moveViewport(CanvasViewport{QPointF(0, 0), zoom});
}

} // namespace vossel
