#include "vossel/Canvas/NoteCanvasView.h"

#include "vossel/App/AppModel.h"
#include "vossel/CanvasGeometry/CardOriginClamp.h"

#include <QPointer>
#include <QTimer>

namespace vossel {

namespace {

bool listsCanvas(const AppModel &model, const QUuid &canvasID)
{
    for (const MemoCanvas &canvas : model.canvases())
        if (canvas.id == canvasID)
            return true;
    return false;
}

} // namespace

// --- files ---

void NoteCanvasView::attachPDF(QPointF point, QSizeF canvasSize)
{
    const QUuid canvasID = effectiveCanvasID();
    if (!interactions.choosePDF)
        return;
    const auto path = interactions.choosePDF();
    if (!path || !m_model.store || !listsCanvas(m_model, canvasID) || !interactions.attachPDF)
        return;
    interactions.attachPDF(*path, canvasID, clampedCardOrigin(point, CanvasFileDrop::fileCardSize, canvasSize));
}

bool NoteCanvasView::acceptDrop(const std::vector<CanvasDropItem> &items, QPointF point, QSizeF canvasSize)
{
    if (!m_model.store)
        return false;
    // Files dropped on a secure card go into its encrypted attachments.
    for (const Note &note : notesShown()) {
        if (!cardFrame(note).contains(point))
            continue;
        if (!note.secureCard)
            break;
        if (!interactions.addSecureAttachments)
            return true;
        if (interactions.secureCardIsUnlocked && interactions.secureCardIsUnlocked(note.id))
            selectNote(note.id, true);
        return interactions.addSecureAttachments(note.id, items).value_or(true);
    }
    const QPointF origin = CanvasFileDrop::dropOrigin(point, qsizetype(items.size()), canvasSize);
    const QUuid canvasID = effectiveCanvasID();
    QPointer<NoteCanvasView> self(this);
    QTimer::singleShot(0, this, [self, items, origin, canvasID, canvasSize] {
        if (self)
            self->insertDroppedItems(items, origin, canvasID, canvasSize);
    });
    return true;
}

void NoteCanvasView::insertDroppedItems(const std::vector<CanvasDropItem> &items, QPointF origin,
                                        const QUuid &canvasID, QSizeF canvasSize)
{
    const auto planned = CanvasFileDrop::plan(items, origin, canvasSize);
    if (const auto *error = std::get_if<QString>(&planned)) {
        m_model.actionError = std::optional(CanvasFileDrop::failureLead + *error);
        return;
    }
    const auto &plan = std::get<CanvasFileDrop::Plan>(planned);
    const bool placeable = m_model.store && listsCanvas(m_model, canvasID);
    if (placeable) {
        for (const auto &pdf : plan.pdfs)
            if (interactions.attachPDF)
                interactions.attachPDF(pdf.path, canvasID, pdf.origin);
        // Dropped files are copied into the library, not linked.
        for (const auto &file : plan.files)
            m_model.addCanvasFile(canvasID, file.path, file.origin.x(), file.origin.y(), false);
    }
    if (!plan.images.empty() && interactions.importImages)
        interactions.importImages(plan.images, canvasID, origin);
}

// --- the inbox's send ---

std::optional<QString> NoteCanvasView::selectedCanvasNameForSending() const
{
    const QUuid selected = m_model.selectedCanvasID();
    if (m_model.inboxCanvasID == selected)
        return std::nullopt;
    for (const MemoCanvas &canvas : m_model.canvases())
        if (canvas.id == selected)
            return canvas.name;
    return std::nullopt;
}

void NoteCanvasView::sendToSelectedCanvas(const QUuid &id)
{
    const QUuid selected = m_model.selectedCanvasID();
    if (!m_model.store || m_model.inboxCanvasID == selected || !listsCanvas(m_model, selected))
        return;
    finishInlineEditing(std::nullopt, false, false);
    cardMotions.setGroup({});
    // The inbox sends the linked memos along without asking.
    const std::vector<QUuid> along = m_model.connectedNotes(id);
    std::vector<QUuid> moved;
    if (interactions.moveNoteGroup)
        moved = interactions.moveNoteGroup(id, along, selected);
    else if (along.empty() && m_model.moveNotesToCanvas(id, selected, false, std::nullopt, true, std::nullopt))
        moved = {id};
    if (!moved.empty())
        m_model.inboxSelection.select(std::nullopt);
}

} // namespace vossel
