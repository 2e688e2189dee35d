// Card size estimates, layout frames, the placement of memos without a position and the
// card count of the shown canvas.

#include "VosselCore/Base/UnicodeText.h"
#include "vossel/App/AppModel.h"
#include "vossel/Canvas/NoteCanvasView.h"
#include "vossel/CanvasGeometry/CanvasViewportSessions.h"
#include "vossel/CanvasGeometry/CardOriginClamp.h"

#include <cmath>

namespace vossel {

bool NoteCanvasView::isInDietDay(const Note &note) const
{
    const auto &day = cardState.dietDayInterval;
    return !day || (!(note.createdAt < day->first) && note.createdAt < day->second);
}

QSizeF NoteCanvasView::estimatedCardSize(const Note &note) const
{
    SizeEntry key;
    key.updatedAt = note.updatedAt;
    key.titleLength = note.title.size();
    key.bodyLength = note.body.size();
    key.canvasWidth = note.canvasWidth;
    key.isVideo = m_model.knownVideos().count(note.id) > 0;
    key.hasSaveError = m_model.saveErrors.count(note.id) > 0;
    key.isDiet = cardState.dietNoteIDs.count(note.id) > 0;
    if (const auto found = secureCardSizes.find(note.id); found != secureCardSizes.end())
        key.secureHeight = found->second.height();
    key.hasAttachment = note.hasAttachment();
    key.isAIMade = note.aiOrigin.has_value();
    key.imageCount = note.images ? qsizetype(note.images->size()) : 0;
    SizeEntry &entry = m_sizes[note.id];
    if (entry.size.isEmpty() || !entry.sameInputs(key)) {
        NoteCanvasMetrics::BoardContext context;
        context.videoIDs = NoteCanvasMetrics::IDSet{};
        if (key.isVideo)
            context.videoIDs->insert(note.id);
        if (key.hasSaveError)
            context.saveErrorIDs.insert(note.id);
        if (key.isDiet)
            context.dietNoteIDs.insert(note.id);
        if (key.secureHeight)
            context.secureCardSizes[note.id] = secureCardSizes.at(note.id);
        key.size = NoteCanvasMetrics::cardSize(note, context);
        entry = key;
    }
    return entry.size;
}

QRectF NoteCanvasView::layoutFrame(const Note &note, const std::map<QUuid, NoteCanvasPosition> &positions,
                                   QSizeF board) const
{
    const QSizeF size = estimatedCardSize(note);
    QPointF origin(NoteCanvasMetrics::cardGap, NoteCanvasMetrics::cardGap);
    if (cardState.dragSession.current && cardState.dragSession.current->id == note.id)
        origin = QPointF(cardState.dragSession.current->position.x, cardState.dragSession.current->position.y);
    else if (const auto found = positions.find(note.id); found != positions.end())
        origin = QPointF(found->second.x, found->second.y);
    return QRectF(clampedCardOrigin(origin, size, board), size);
}

void NoteCanvasView::placeUnplacedNotes(double width, QSizeF board)
{
    if (!m_model.store)
        return;
    if (!initialColumns)
        initialColumns = NoteCanvasMetrics::columnCount(width);
    const std::vector<Note> notes = notesShown();
    const bool anyUnplaced = std::any_of(notes.begin(), notes.end(), [](const Note &n) { return !n.canvasPosition; });
    if (!anyUnplaced)
        return;
    std::vector<QRectF> shelves;
    if (m_model.canvasServices.shelfFrames)
        for (const auto &[id, frame] : m_model.canvasServices.shelfFrames(effectiveCanvasID()))
            shelves.push_back(frame);
    const auto origins = NoteCanvasMetrics::positions(notes, *initialColumns, boardContext(), shelves);
    std::map<QUuid, NoteCanvasPosition> moves;
    for (const Note &note : notes) {
        if (note.canvasPosition)
            continue;
        const auto found = origins.find(note.id);
        if (found == origins.end())
            continue;
        const QRectF frame =
            layoutFrame(note, {{note.id, NoteCanvasPosition{found->second.x(), found->second.y()}}}, board);
        moves[note.id] = NoteCanvasPosition{frame.x(), frame.y()};
    }
    m_model.moveNotes(moves);
}

int NoteCanvasView::visibleMemoCount() const
{
    if (cardState.dietDayInterval)
        return int(notesShown().size());
    const QUuid shown = effectiveCanvasID();
    int books = 0;
    for (const auto &[noteID, shelfID] : m_model.shelfByNote)
        if (const auto note = m_model.note(noteID); note && note->canvasID == shown && !note->archivedAt)
            ++books;
    return std::max(0, m_model.activeNoteCount(shown) - books);
}

NoteCanvasView::SavedLayoutInput NoteCanvasView::savedLayoutInput() const
{
    SavedLayoutInput input;
    input.notes = m_model.browserNotesRevision;
    input.estimates = cardState.dietNoteIDs;
    if (m_model.canvasServices.shelfFrames)
        for (const auto &[id, frame] : m_model.canvasServices.shelfFrames(effectiveCanvasID()))
            input.shelves.push_back({id, frame.size()});
    return input;
}

// --- switching canvases ---

void NoteCanvasView::resetForCanvasSwitch(const QUuid &canvasID, double width, QSizeF board)
{
    if (hooks.finishInlineEditing)
        hooks.finishInlineEditing();
    if (viewportSessions && m_shownCanvasID && !visibleRect.isEmpty())
        viewportSessions->save(CanvasViewport{visibleRect.topLeft(), zoom}, *m_shownCanvasID);
    if (cardState.dragSession.current) {
        cardMotions.land(cardState.dragSession.current->id);
        cardState.dragSession.current.reset();
    }
    cardState.archiveDropTargeted = false;
    deletionCandidate.reset();
    cardState.selectionRevealSuppressedID.reset();
    presentedCardIDs.clear();
    initialColumns.reset();
    // The new canvas opens where it was left, or at the top left at zoom 1 (unless a frame
    // pass already opened it).
    if (m_shownCanvasID != canvasID) {
        m_shownCanvasID = canvasID;
        m_initialViewport = viewportFor(canvasID);
        ++m_viewportGeneration;
        visibleRect = QRectF();
        zoom = m_initialViewport.zoom;
    }
    placeUnplacedNotes(width, board);
    invalidate();
}

bool NoteCanvasView::bodyHoldsOnlyEmptyChecklist(const QString &body)
{
    int boxes = 0;
    for (const char32_t scalar : text::scalars(body)) {
        if (scalar == 0x2610 || scalar == 0x2611) {
            ++boxes;
            continue;
        }
        if (!text::isWhiteSpaceScalar(scalar) && !text::isLineBreakScalar(scalar))
            return false;
    }
    return boxes > 0;
}

} // namespace vossel
