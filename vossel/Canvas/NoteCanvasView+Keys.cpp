#include "vossel/Canvas/NoteCanvasView.h"

#include "vossel/App/AppModel.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace vossel {

std::optional<QSizeF> NoteCanvasView::interactionBoardSize() const
{
    if (cardState.embeddedContext && cardState.embeddedContext->boardSize)
        return cardState.embeddedContext->boardSize;
    return boardSize();
}

std::optional<QRectF> NoteCanvasView::newMemoPlace(QSizeF) const
{
    if (cardState.dragSession.current)
        return std::nullopt;
    // The inbox marks its place from its own layout, which the inbox panel owns.
    if (cardState.embeddedContext && cardState.embeddedContext->isInbox)
        return std::nullopt;
    return nextSlotRect();
}

bool NoteCanvasView::moveSelection(CanvasArrow arrow, const CanvasCardFrames &frames)
{
    // The inline editor and a drag keep the arrow keys.
    if (inlineEditingID || cardState.dragSession.current)
        return false;
    if (frames.empty())
        return false;
    const auto selected = selectedID();
    const auto selectedFrame = selected ? frames.find(*selected) : frames.end();
    if (selected && selectedFrame != frames.end()) {
        const QRectF from = selectedFrame->second;
        CanvasCardFrames others = frames;
        others.erase(*selected);
        if (cardState.embeddedContext && cardState.embeddedContext->isInbox) {
            if (const auto next = CanvasArrowSteps::nearestCard(arrow, from, others)) {
                selectNote(*next, true);
                return true;
            }
            if (arrow != CanvasArrow::down)
                return true;
            const auto board = interactionBoardSize();
            if (!board)
                return true;
            arrowSlot.reset();
            m_model.canvasSelection.select(std::nullopt);
            m_model.canvasSelection.placePicked.setIfChanged(true);
            const auto place = newMemoPlace(*board);
            if (!place)
                return true;
            if (interactions.setInboxPlaceBottom)
                interactions.setInboxPlaceBottom(place->bottom());
            if (interactions.revealInInbox) {
                QPointer<NoteCanvasView> self(this);
                const QRectF rect = *place;
                QTimer::singleShot(0, this, [self, rect] {
                    if (self && self->interactions.revealInInbox)
                        self->interactions.revealInInbox(rect);
                });
            }
            return true;
        }
        if (const auto board = interactionBoardSize()) {
            std::vector<QRectF> all;
            all.reserve(frames.size());
            for (const auto &entry : frames)
                all.push_back(entry.second);
            std::vector<QRectF> shelves;
            if (m_model.canvasServices.shelfFrames)
                for (const auto &shelf : m_model.canvasServices.shelfFrames(effectiveCanvasID()))
                    shelves.push_back(shelf.second);
            if (const auto slot = CanvasArrowSteps::emptySlot(from, arrow, all, shelves, *board)) {
                m_model.canvasSelection.select(std::nullopt);
                arrowSlot = slot;
                if (interactions.navigateTo)
                    interactions.navigateTo(*slot);
                invalidate();
                return true;
            }
        }
        if (const auto next = CanvasArrowSteps::nearestCard(arrow, from, others))
            selectNote(*next, true);
        return true;
    }
    if (!selected) {
        const auto board = interactionBoardSize();
        const auto place = board ? newMemoPlace(*board) : std::nullopt;
        if (place && !notesShown().empty()) {
            const auto next = CanvasArrowSteps::nearestCard(arrow, *place, frames);
            if (next) {
                arrowSlot.reset();
                selectNote(*next, true);
                invalidate();
            }
            return true;
        }
    }
    // Nothing to step from: the card nearest the middle of the view.
    if (const auto nearest = CanvasArrowSteps::nearestToMiddle(visibleRect, frames))
        selectNote(*nearest, true);
    return true;
}

void NoteCanvasView::activateSelection()
{
    const auto selected = selectedID();
    if (!selected) {
        const auto board = interactionBoardSize();
        if (!board || !newMemoPlace(*board) || !arrowSlot)
            return;
        // A memo written with Return into the marked place opens in place at once.
        const auto made = createMemo(std::exchange(arrowSlot, std::nullopt)->topLeft());
        if (!made)
            return;
        openCard(*made);
        if (inlineEditingID == made)
            cardState.typedNoteID = made;
        return;
    }
    const auto note = m_model.note(*selected);
    if (!note || note->archivedAt || !isLiveOnThisCanvas(*note))
        return;
    if (!m_model.store || (cardState.dragSession.current && cardState.dragSession.current->id == *selected)) {
        openCard(*selected);
        return;
    }
    if (note->aiOrigin) {
        if (interactions.focusFollowUp)
            interactions.focusFollowUp(*selected, QUuid::createUuid());
        return;
    }
    openCard(*selected);
}

// --- selection history ---

bool NoteCanvasView::isGoneNote(const QUuid &id) const
{
    return !m_model.note(id).has_value();
}

bool NoteCanvasView::isLiveOnCanvas(const QUuid &id) const
{
    const auto note = m_model.note(id);
    return note && isLiveOnThisCanvas(*note);
}

void NoteCanvasView::recordSelectionChange(const std::optional<QUuid> &previous, const std::optional<QUuid> &next)
{
    if (previous) {
        std::erase(cardState.selectionHistory, *previous);
        cardState.selectionHistory.push_back(*previous);
        if (cardState.selectionHistory.size() > cardState.selectionHistoryLimit)
            cardState.selectionHistory.erase(cardState.selectionHistory.begin(),
                                   cardState.selectionHistory.end() - std::ptrdiff_t(cardState.selectionHistoryLimit));
    }
    if (next || !previous)
        return;
    const bool discarded = interactions.isInDiscardFolder && interactions.isInDiscardFolder(*previous);
    if (!isGoneNote(*previous) && !discarded)
        return;
    if (cardState.embeddedContext && cardState.embeddedContext->isInbox)
        return;
    std::erase_if(cardState.selectionHistory, [this](const QUuid &id) { return isGoneNote(id); });
    for (auto it = cardState.selectionHistory.rbegin(); it != cardState.selectionHistory.rend(); ++it) {
        if (!isLiveOnCanvas(*it))
            continue;
        // The fallback neither scrolls to the card nor changes the selected goal.
        cardState.selectionRevealSuppressedID = *it;
        selectNote(*it, false);
        return;
    }
}

} // namespace vossel
