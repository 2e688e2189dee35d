#include "vossel/Canvas/NoteCanvasView.h"

#include "vossel/App/AppModel.h"

#include <QPointer>
#include <QTimer>

namespace vossel {

void NoteCanvasView::connectCardInteractions()
{
    // The model's own archive and folders, unless a host handed in others.
    AppModel &model = m_model;
    if (!interactions.archiveNote)
        interactions.archiveNote = [&model](const QUuid &id, const std::optional<QUuid> &folder, int scope) {
            return model.archiveNote(id, folder, scope);
        };
    if (!interactions.archiveFolderForCanvas)
        interactions.archiveFolderForCanvas = [&model](const QUuid &canvasID) {
            return model.archiveFolderForCanvas(canvasID);
        };
    if (!interactions.archiveFolderIDs)
        interactions.archiveFolderIDs = [&model] {
            std::vector<QUuid> ids{ArchiveFolder::baseID()};
            for (const ArchiveFolder &folder : model.archiveFolders())
                ids.push_back(folder.id);
            return ids;
        };
    // The selection history follows every change of the selected card, after it happened.
    QPointer<NoteCanvasView> self(this);
    m_subscriptions.push_back(m_model.canvasSelection.id.subscribe([self](const std::optional<QUuid> &next) {
        if (!self)
            return;
        const std::optional<QUuid> previous = self->m_model.canvasSelection.id.value();
        if (previous == next)
            return;
        QTimer::singleShot(0, self, [self, previous, next] {
            if (self)
                self->recordSelectionChange(previous, next);
        });
    }));
}

void NoteCanvasView::installCardInteractions(CanvasScrollViewInputs &in)
{
    in.selectionRevealSuppressedID = cardState.selectionRevealSuppressedID;
    in.archiveDropTargeted = cardState.archiveDropTargeted;
    in.onConsumeSelectionRevealSuppression = [this](const QUuid &id) {
        if (cardState.selectionRevealSuppressedID == id)
            cardState.selectionRevealSuppressedID.reset();
    };
    in.onActivateSelectedNote = [this] { activateSelection(); };
    in.onMoveSelection = [this](CanvasArrow arrow) {
        CanvasCardFrames frames;
        for (const Note &note : notesShown())
            frames[note.id] = cardFrame(note);
        return moveSelection(arrow, frames);
    };
    in.onEndInlineEditing = [this] { finishInlineEditing(std::nullopt, false, false); };
    if (!m_model.store)
        return;
    const QSizeF size = in.documentSize;
    in.onNoteDrag = [this, size](const QUuid &id, QPointF origin, CanvasNoteDragPhase phase) {
        handleCardDrag(id, phase, origin, size);
    };
    in.onNoteResize = [this](const QUuid &id, double width, CanvasNoteDragPhase phase) {
        handleCardWidthResize(id, phase, width);
    };
    in.onNoteHeightResize = [this](const QUuid &id, double height, CanvasNoteDragPhase phase) {
        handleCardHeightResize(id, phase, height);
    };
    in.onDeleteNote = [this, size](const QUuid &id) { requestDeletion(id, {}, size); };
    in.onDeleteSelectedNote = [this, size] {
        if (const auto id = selectedID())
            requestDeletion(*id, {}, size);
    };
    in.onArchiveAll = [this](const QUuid &folderID) { archiveAll(effectiveCanvasID(), folderID); };
    in.onAttachPDF = [this, size](QPointF point) { attachPDF(point, size); };
}

} // namespace vossel
