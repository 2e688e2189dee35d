#include "vossel/Canvas/NoteCanvasView.h"

#include "vossel/App/AppModel.h"
#include "vossel/CanvasGeometry/CanvasViewportSessions.h"

namespace vossel {

// --- resizing ---

void NoteCanvasView::handleCardWidthResize(const QUuid &id, CanvasNoteDragPhase phase, double width)
{
    auto store = [this, &id, width] {
        const CanvasGeometryResize next{id, width, std::nullopt};
        if (cardState.resize != next) {
            cardState.resize = next;
            invalidate();
        }
    };
    switch (phase) {
    case CanvasNoteDragPhase::began:
        if (interactions.releaseMediaLiveResize)
            interactions.releaseMediaLiveResize(false);
        if (interactions.beginMediaLiveResize)
            interactions.beginMediaLiveResize(id);
        store();
        selectNote(id, true);
        break;
    case CanvasNoteDragPhase::changed:
        store();
        break;
    case CanvasNoteDragPhase::ended:
        if (interactions.releaseMediaLiveResize)
            interactions.releaseMediaLiveResize(false);
        if (m_model.store)
            m_model.setCardWidth(width, id);
        cardState.resize.reset();
        invalidate();
        break;
    case CanvasNoteDragPhase::cancelled:
        if (interactions.releaseMediaLiveResize)
            interactions.releaseMediaLiveResize(true);
        cardState.resize.reset();
        invalidate();
        break;
    }
}

void NoteCanvasView::handleCardHeightResize(const QUuid &id, CanvasNoteDragPhase phase, double height)
{
    switch (phase) {
    case CanvasNoteDragPhase::began:
    case CanvasNoteDragPhase::changed: {
        const CanvasGeometryResize next{id, std::nullopt, height};
        if (cardState.resize != next) {
            cardState.resize = next;
            invalidate();
        }
        if (phase == CanvasNoteDragPhase::began && inlineEditingID != id)
            selectNote(id, true);
        refreshInlineEditorCap(id);
        break;
    }
    case CanvasNoteDragPhase::ended:
        if (const auto note = m_model.note(id); note && m_model.store) {
            const auto &geometry = cardState.inlineEditorGeometry;
            const double natural = geometry && geometry->id == id && geometry->wholeHeight > 0
                ? geometry->wholeHeight
                : cardFrame(*note).height();
            // Released at (or within 2 points of) the content's own height, the card grows
            // with its text again.
            m_model.setCardHeight(height >= natural - 2 ? std::nullopt : std::optional(height), id);
        }
        cardState.resize.reset();
        refreshInlineEditorCap(id);
        invalidate();
        break;
    case CanvasNoteDragPhase::cancelled:
        cardState.resize.reset();
        refreshInlineEditorCap(id);
        invalidate();
        break;
    }
}

// --- readings ---

std::map<QUuid, std::pair<int, NoteColor>> NoteCanvasView::cardStackBadges()
{
    std::map<QUuid, std::pair<int, NoteColor>> badges;
    // Stacks live on the library's canvas (the inbox keeps its own, not counted here yet).
    if (cardState.embeddedContext || m_model.cardStacks().empty())
        return badges;
    m_model.raisedCanvasNotes();
    const auto &counts = m_model.canvasCardStackCountsCache;
    if (counts.empty())
        return badges;
    for (const Note &note : notesShown())
        if (const auto found = counts.find(note.id); found != counts.end())
            badges[note.id] = {found->second + 1, note.color};
    return badges;
}

void NoteCanvasView::saveViewport()
{
    // Without a canvas on screen (or before it reported where it stands) there is nothing to keep.
    if (!viewportSessions || visibleRect.isEmpty())
        return;
    viewportSessions->save(CanvasViewport{visibleRect.topLeft(), zoom}, effectiveCanvasID());
}

} // namespace vossel
