// What the canvas derives on each pass beside the frame pass itself (displayed memos, live
// cards, the follow-up bar, the focus request, the next-slot key), and the change handlers
// that keep its state in step with the model.

#include "vossel/App/AppModel.h"
#include "vossel/Canvas/CanvasNotifications.h"
#include "vossel/Canvas/NoteCanvasView.h"

#include <QTimer>

namespace vossel {

std::vector<Note> NoteCanvasView::displayedNotes() const
{
    std::vector<Note> notes = notesShown();
    if (!inlineEditingID)
        return notes;
    const QUuid edited = *inlineEditingID;
    if (std::any_of(notes.begin(), notes.end(), [&](const Note &n) { return n.id == edited; }))
        return notes;
    // The memo being written stays on the canvas while a filter would drop it.
    const auto note = m_model.note(edited);
    if (note && !note->archivedAt && !m_model.shelfByNote.count(edited) && note->canvasID == effectiveCanvasID()
        && isInDietDay(*note))
        notes.push_back(*note);
    return notes;
}

std::optional<QUuid> NoteCanvasView::draggedCardID() const
{
    if (!cardState.dragSession.current || cardState.dragSession.current->id == selectedID())
        return std::nullopt;
    return cardState.dragSession.current->id;
}

std::set<QUuid> NoteCanvasView::liveCardIDs(const std::set<QUuid> &live, std::size_t displayedCount,
                                            const std::set<QUuid> &mounted, const std::vector<RegionFrame> &regions)
{
    std::set<QUuid> result = live;
    if (result.empty() || result.size() >= displayedCount)
        return result;
    // A card over a live card, directly or through earlier overlapping cards, is live too.
    std::vector<QRectF> collected;
    for (const RegionFrame &region : regions) {
        if (!mounted.count(region.id))
            continue;
        if (result.count(region.id)) {
            collected.push_back(region.frame);
            continue;
        }
        if (std::any_of(collected.begin(), collected.end(), [&](const QRectF &f) { return f.intersects(region.frame); })) {
            result.insert(region.id);
            collected.push_back(region.frame);
        }
    }
    return result;
}

std::optional<NoteCanvasView::FollowUpPlacement> NoteCanvasView::followUpPlacement(
    const std::vector<Note> &notes, const std::unordered_map<QUuid, QRectF> &frames) const
{
    const auto selected = selectedID();
    if (!m_model.store || !selected || heldFollowUpID == selected)
        return std::nullopt;
    const auto note = std::find_if(notes.begin(), notes.end(), [&](const Note &n) { return n.id == *selected; });
    if (note == notes.end() || !note->aiOrigin)
        return std::nullopt;
    const auto frame = frames.find(*selected);
    if (frame == frames.end())
        return std::nullopt;
    std::vector<QRectF> obstacles;
    for (const auto &[id, other] : frames)
        if (id != *selected)
            obstacles.push_back(other);
    return FollowUpPlacement{*selected, barFrame(frame->second, obstacles)};
}

std::optional<CanvasFocusRequest> NoteCanvasView::effectiveFocusRequest() const
{
    if (!focusRequest || !focusRequest->noteID || focusRequest->noteID->isNull())
        return focusRequest;
    for (const auto &[top, members] : m_model.cardStacks())
        if (std::find(members.begin(), members.end(), *focusRequest->noteID) != members.end())
            return std::nullopt;
    return focusRequest;
}

NoteCanvasView::NextNoteSlotKey NoteCanvasView::nextNoteSlotKey() const
{
    NextNoteSlotKey key;
    key.canvasID = effectiveCanvasID();
    key.notes = m_model.browserNotesRevision;
    key.count = m_board.valid && m_board.notesRevision == key.notes && m_board.canvasID == key.canvasID
        ? m_board.rects.size()
        : notesShown().size();
    key.selection = selectedID();
    key.editing = inlineEditingID;
    key.dragging = cardState.dragSession.current.has_value();
    key.board = boardSize();
    key.viewport = nextSlotViewportTick;
    key.arrowSlot = arrowSlot;
    key.canWrite = m_model.store != nullptr;
    return key;
}

bool NoteCanvasView::updateNextSlotMarker()
{
    const auto slot = nextSlotRect();
    // Slide to a marker first shown outside the visible area.
    const bool slides = slot && !shownNextSlot && !visibleRect.isEmpty() && !visibleRect.contains(*slot);
    if (slot != shownNextSlot)
        shownNextSlot = slot;
    return slides;
}

bool NoteCanvasView::showsEmptyState() const
{
    if (!displayedNotes().empty())
        return false;
    const bool hasShelves = m_model.canvasServices.shelfFrames
        && !m_model.canvasServices.shelfFrames(effectiveCanvasID()).empty();
    return !notesShown().empty() || !hasShelves;
}

// --- change handlers ---

std::set<QUuid> &NoteCanvasView::honouredInlineEditRequests()
{
    static std::set<QUuid> honoured;
    return honoured;
}

void NoteCanvasView::canvasWillHide(const QUuid &canvasID)
{
    if (canvasID == effectiveCanvasID())
        endInlineEditing();
}

void NoteCanvasView::runChangeHandlers()
{
    Watched now;
    now.seen = true;
    now.notesRevision = m_model.browserNotesRevision;
    now.cardStacksRevision = m_model.cardStacksRevision;
    now.canvasID = effectiveCanvasID();
    for (const MemoCanvas &canvas : m_model.canvases())
        now.canvases.push_back(canvas.id);
    now.selection = selectedID();
    now.focusRequest = focusRequest;
    now.inlineEditRequest = inlineEditRequest;
    now.dietDay = cardState.dietDayInterval;
    now.layoutInput = savedLayoutInput();
    const Watched before = std::exchange(m_watched, now);
    const bool initial = !before.seen;

    // A canvas shown for the first time gives its memos without a position a place.
    if (initial)
        placeUnplacedNotes(readerSize.width(), boardSize());
    if (!initial && (before.notesRevision != now.notesRevision || before.cardStacksRevision != now.cardStacksRevision))
        refreshTagHighlight();
    if (!initial && before.canvases != now.canvases) {
        // Sort entries and free layouts of canvases that no longer exist go with them.
        const std::set<QUuid> alive(now.canvases.begin(), now.canvases.end());
        std::erase_if(sortEntries, [&](const auto &entry) { return !alive.count(entry.first); });
        std::erase_if(freeLayoutSnapshots, [&](const auto &entry) { return !alive.count(entry.first); });
    }
    if (!initial && before.canvasID != now.canvasID) {
        clearTagHighlight();
        resetForCanvasSwitch(now.canvasID, visibleRect.isEmpty() ? 1000 : visibleRect.width(), boardSize());
    }
    if (!initial && before.dietDay != now.dietDay) {
        endInlineEditing();
        if (cardState.dragSession.current) {
            cardMotions.land(cardState.dragSession.current->id);
            cardState.dragSession.current.reset();
        }
        cardState.archiveDropTargeted = false;
    }
    if (initial || before.selection != now.selection) {
        cardMotions.select(now.selection);
        if (cardState.selectionRevealSuppressedID && cardState.selectionRevealSuppressedID != now.selection)
            cardState.selectionRevealSuppressedID.reset();
    }
    // A drag whose card left the canvas ends.
    if (cardState.dragSession.current && !m_board.order.count(cardState.dragSession.current->id) && m_board.valid
        && m_board.notesRevision == now.notesRevision) {
        cardMotions.land(cardState.dragSession.current->id);
        cardState.dragSession.current.reset();
    }
    if ((initial || before.focusRequest != now.focusRequest) && now.focusRequest && now.focusRequest->noteID) {
        // A stacked memo is brought out of its stack so that it can be shown.
        auto stacks = m_model.cardStacks();
        const QUuid noteID = now.focusRequest->noteID.value_or(QUuid());
        const auto stacked = std::find_if(stacks.begin(), stacks.end(), [&](const auto &stack) {
            return std::find(stack.second.begin(), stack.second.end(), noteID) != stack.second.end();
        });
        if (stacked != stacks.end()) {
            stacks.erase(stacked);
            m_model.cardStacks = std::move(stacks);
        }
    }
    // The next-slot marker follows its key.
    if (const NextNoteSlotKey key = nextNoteSlotKey(); key != m_lastSlotKey) {
        m_lastSlotKey = key;
        slidesToNextSlot = updateNextSlotMarker();
    }
    if ((initial || before.inlineEditRequest != now.inlineEditRequest) && now.inlineEditRequest
        && honouredInlineEditRequests().insert(now.inlineEditRequest->id).second) {
        const QUuid noteID = now.inlineEditRequest->noteID;
        QTimer::singleShot(0, this, [this, noteID] {
            if (hooks.beginEditingInPlace)
                hooks.beginEditingInPlace(noteID);
            else
                inlineEditRequestID = noteID;
        });
    }
}

} // namespace vossel
