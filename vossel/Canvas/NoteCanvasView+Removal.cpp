#include "vossel/Canvas/NoteCanvasView.h"

#include "VosselCore/Archive/ArchiveFolder.h"
#include "vossel/App/AppModel.h"
#include "vossel/CanvasGeometry/CardOriginClamp.h"

#include "theme/Skin/NoteColorTheme.h"

#include <QPointer>
#include <algorithm>

namespace vossel {

using namespace CanvasLinkedMemoTexts;

// --- frames and groups ---

QRectF NoteCanvasView::cardFrame(const Note &note, const CardPositions &positions, QSizeF canvasSize) const
{
    const QRectF laidOut = cardFrame(note);
    QPointF origin = laidOut.topLeft();
    // The dragged card is where the drag holds it.
    const bool dragged = cardState.dragSession.current && cardState.dragSession.current->id == note.id;
    if (dragged && cardState.dragSession.current->progress->currentOrigin)
        origin = *cardState.dragSession.current->progress->currentOrigin;
    else if (const auto found = positions.find(note.id); found != positions.end())
        origin = found->second;
    return QRectF(clampedCardOrigin(origin, laidOut.size(), canvasSize), laidOut.size());
}

std::optional<std::vector<QUuid>> NoteCanvasView::selectionGroup(const QUuid &containing) const
{
    // Book canvases and other embedded hosts carry no group selection.
    if (cardState.embeddedContext && !cardState.embeddedContext->isInbox && !cardState.embeddedContext->isSchedule)
        return std::nullopt;
    const std::set<QUuid> group = cardMotions.group();
    if (group.size() < 2 || !group.contains(containing))
        return std::nullopt;
    std::vector<QUuid> ordered;
    for (const Note &note : notesShown())
        if (group.contains(note.id))
            ordered.push_back(note.id);
    return ordered;
}

// --- deleting cards ---

void NoteCanvasView::requestDeletion(const QUuid &id, const CardPositions &positions, QSizeF canvasSize)
{
    if (cardState.dragSession.current || !m_model.store)
        return;
    const auto note = m_model.note(id);
    if (!note || !isLiveOnThisCanvas(*note))
        return;
    if (const auto group = selectionGroup(id)) {
        const qsizetype count = qsizetype(group->size());
        QPointer<NoteCanvasView> self(this);
        std::vector<CanvasChoice> choices{{groupDeletionChoice(count), true, [self, ids = *group, positions,
                                                                             canvasSize] {
                                               if (self)
                                                   self->deleteSelectedGroup(ids, positions, canvasSize);
                                           }}};
        if (interactions.presentChoiceSheet)
            interactions.presentChoiceSheet(groupDeletionTitle(count), groupDeletionMessage(), std::move(choices));
        return;
    }
    const QRectF frame = cardFrame(*note, positions, canvasSize);
    // What the AI wrote can be asked for again: it goes without a question.
    if (note->aiOrigin) {
        deleteNote(id, frame);
        return;
    }
    const CanvasLinkedMemos linked{m_model.linkedNotes(id), m_model.connectedNotes(id)};
    if (!linked.group.empty())
        confirmLinkedDeletion(id, linked, frame);
    else
        presentDeletePopover(*note, frame);
}

void NoteCanvasView::deleteSelectedGroup(const std::vector<QUuid> &ids, const CardPositions &positions,
                                         QSizeF canvasSize)
{
    cardMotions.setGroup({});
    for (const QUuid &id : ids) {
        const auto note = m_model.note(id);
        if (!note || !isLiveOnThisCanvas(*note))
            continue;
        deleteNote(id, cardFrame(*note, positions, canvasSize));
    }
}

void NoteCanvasView::presentDeletePopover(const Note &note, const QRectF &frame)
{
    if (!interactions.showDeletePopover) {
        // Without a canvas on screen the canvas's own alert asks.
        deletionCandidate = PendingDeletion{PendingDeletion::NoteCase{note, frame, false}};
        if (confirmDeletion)
            confirmDeletion(*deletionCandidate);
        return;
    }
    if (interactions.closeDeletePopover)
        interactions.closeDeletePopover();
    const QRectF anchor(frame.right() - 24, frame.top() + 6, 16, 16);
    QPointer<NoteCanvasView> self(this);
    interactions.showDeletePopover(note.id, anchor, [self, id = note.id, frame] {
        if (self)
            self->deleteNote(id, frame);
    });
}

void NoteCanvasView::confirmLinkedDeletion(const QUuid &id, const CanvasLinkedMemos &linked, const QRectF &frame)
{
    if (!interactions.presentChoiceSheet)
        return;
    QPointer<NoteCanvasView> self(this);
    const std::vector<QString> titles = deletionChoiceTitles(linked);
    std::vector<CanvasChoice> choices;
    choices.push_back({titles[0], true, [self, id, frame] {
                           if (self)
                               self->deleteNote(id, frame);
                       }});
    if (linked.direct.size() < linked.group.size())
        choices.push_back({titles[1], true, [self, id, frame, direct = linked.direct] {
                               if (!self)
                                   return;
                               self->trashNotes(direct);
                               self->deleteNote(id, frame);
                           }});
    choices.push_back({titles.back(), true, [self, id, frame, group = linked.group] {
                           if (!self)
                               return;
                           self->trashNotes(group);
                           self->deleteNote(id, frame);
                       }});
    interactions.presentChoiceSheet(QStringLiteral("이 메모를 삭제할까요?"), deletionMessage(linked),
                                    std::move(choices));
}

bool NoteCanvasView::moveToTrash(const QUuid &id)
{
    if (m_model.canvasServices.moveNotesToTrashFolder)
        return m_model.canvasServices.moveNotesToTrashFolder({id}, Date::now());
    // Until the archive's trash is installed the canvas deletes as it always did.
    return m_model.deleteNote(id);
}

bool NoteCanvasView::closeWindowOf(const QUuid &id)
{
    if (interactions.closeNoteWindow)
        return !interactions.closeNoteWindow(id);
    if (m_model.activeNoteWindows.contains(id))
        m_model.stickyWindows->closeWindow(id);
    return true;
}

bool NoteCanvasView::hasWindow(const QUuid &id) const
{
    return interactions.hasNoteWindow ? interactions.hasNoteWindow(id) : m_model.activeNoteWindows.contains(id);
}

void NoteCanvasView::puff(const std::optional<QRectF> &source, const Note &note)
{
    if (!interactions.playPuff || !source || source->isEmpty() || !source->isValid())
        return;
    interactions.playPuff(*source, fill(note.color));
}

std::optional<QRectF> NoteCanvasView::puffSource(const QRectF &frame) const
{
    return interactions.screenFrame ? interactions.screenFrame(frame) : std::nullopt;
}

void NoteCanvasView::deleteNote(const QUuid &id, const QRectF &frame)
{
    const auto source = puffSource(frame);
    const auto note = m_model.note(id);
    if (!note)
        return;
    if (!moveToTrash(id))
        return;
    closeWindowOf(id);
    if (interactions.playSound)
        interactions.playSound(NoteDisappearKind::trash);
    puff(source, *note);
    invalidate();
}

void NoteCanvasView::trashNotes(const std::vector<QUuid> &ids)
{
    for (const QUuid &id : ids)
        if (m_model.note(id) && moveToTrash(id))
            closeWindowOf(id);
}

// --- a whole canvas ---

void NoteCanvasView::requestDeleteAll(const QUuid &canvasID)
{
    if (cardState.dragSession.current || !m_model.store)
        return;
    if (inlineEditingID) {
        const QUuid edited = *inlineEditingID;
        finishInlineEditing(edited, false, false);
        if (m_model.dirtyIDs.contains(edited))
            return;
    }
    PendingDeletion::AllCase all;
    all.canvasID = canvasID;
    for (const Note &note : m_model.notes())
        if (note.canvasID == canvasID && !note.archivedAt)
            all.noteIDs.push_back(note.id);
    if (all.noteIDs.empty())
        return;
    all.canvasName = QStringLiteral("캔버스");
    for (const MemoCanvas &canvas : m_model.canvases())
        if (canvas.id == canvasID) {
            all.canvasName = canvas.name;
            break;
        }
    all.bookCount = int(std::count_if(all.noteIDs.begin(), all.noteIDs.end(),
                                      [this](const QUuid &id) { return m_model.shelfByNote.contains(id); }));
    deletionCandidate = PendingDeletion{all};
    if (confirmDeletion)
        confirmDeletion(*deletionCandidate);
}

void NoteCanvasView::deleteAll(const std::vector<QUuid> &ids, const QUuid &canvasID)
{
    if (!m_model.store || ids.empty())
        return;
    bool moved = false;
    for (const QUuid &id : ids) {
        const auto note = m_model.note(id);
        // Memos moved away or archived since the question stay where they are.
        if (!note || note->archivedAt || note->canvasID != canvasID)
            continue;
        if (!moveToTrash(id))
            break;
        moved = true;
    }
    if (moved && interactions.playSound)
        interactions.playSound(NoteDisappearKind::trash);
    invalidate();
}

void NoteCanvasView::archiveAll(const QUuid &canvasID, const QUuid &folderID)
{
    if (!m_model.store || !interactions.archiveFolderIDs)
        return;
    const auto folders = interactions.archiveFolderIDs();
    if (std::find(folders.begin(), folders.end(), folderID) == folders.end())
        return;
    if (inlineEditingID) {
        const QUuid edited = *inlineEditingID;
        finishInlineEditing(edited, false, false);
        if (m_model.dirtyIDs.contains(edited))
            return;
    }
    std::vector<QUuid> ids;
    for (const Note &note : m_model.notes())
        if (note.canvasID == canvasID && !note.archivedAt)
            ids.push_back(note.id);
    if (ids.empty())
        return;
    bool archived = false;
    for (const QUuid &id : ids) {
        const auto note = m_model.note(id);
        if (!note || note->archivedAt)
            continue;
        const bool windowed = hasWindow(id);
        if (windowed && interactions.discardMarkedTextInWindow)
            interactions.discardMarkedTextInWindow(id);
        if (!m_model.saveNote(id))
            break;
        if (!archiveWithScope(id, folderID, 2))
            break;
        if (windowed && !closeWindowOf(id))
            break;
        archived = true;
    }
    if (archived && interactions.playSound)
        interactions.playSound(NoteDisappearKind::poof);
    if (ids.size() >= 2 && interactions.dismissArchiveNotice)
        interactions.dismissArchiveNotice();
    invalidate();
}

// --- sending to the archive or another canvas ---

bool NoteCanvasView::archiveWithScope(const QUuid &id, const std::optional<QUuid> &folderID, int scope)
{
    if (interactions.archiveNote)
        return interactions.archiveNote(id, folderID, scope);
    if (scope == 0 && m_model.canvasServices.archiveNote)
        return m_model.canvasServices.archiveNote(id, folderID.value_or(ArchiveFolder::baseID()));
    return false;
}

void NoteCanvasView::archiveWithPuff(const QUuid &id, const std::optional<QUuid> &folderID, int scope,
                                     const QRectF &frame)
{
    const auto source = puffSource(frame);
    const auto note = m_model.note(id);
    if (!note || !archiveWithScope(id, folderID, scope))
        return;
    if (interactions.playSound)
        interactions.playSound(NoteDisappearKind::poof);
    puff(source, *note);
    invalidate();
}

void NoteCanvasView::archiveFromCanvas(const QUuid &id, const std::optional<QUuid> &folderID,
                                       const CardPositions &positions, QSizeF canvasSize)
{
    const auto note = m_model.note(id);
    if (!note || note->archivedAt || !isLiveOnThisCanvas(*note))
        return;
    if (const auto group = selectionGroup(id)) {
        cardMotions.setGroup({});
        bool any = false;
        for (const QUuid &member : *group) {
            const auto memo = m_model.note(member);
            if (!memo || !isLiveOnThisCanvas(*memo))
                continue;
            const auto before = m_model.note(member);
            archiveWithPuff(member, folderID, 0, cardFrame(*memo, positions, canvasSize));
            const auto after = m_model.note(member);
            any = any || (before && (!after || after->archivedAt));
        }
        if (any && interactions.dismissArchiveNotice)
            interactions.dismissArchiveNotice();
        return;
    }
    const QRectF frame = cardFrame(*note, positions, canvasSize);
    CanvasLinkedMemos linked{m_model.linkedNotes(id), m_model.connectedNotes(id)};
    if (linked.group.empty()) {
        archiveWithPuff(id, folderID, 0, frame);
        return;
    }
    CanvasGroupSend send;
    send.kind = SendKind::archive;
    send.noteID = id;
    send.folderID = folderID;
    send.frame = frame;
    send.linked = std::move(linked);
    presentGroupSend(send);
}

void NoteCanvasView::moveFromCanvas(const QUuid &id, const QUuid &toCanvasID, const CardPositions &positions,
                                    QSizeF canvasSize)
{
    const auto note = m_model.note(id);
    if (!note || !isLiveOnThisCanvas(*note))
        return;
    const QRectF frame = cardFrame(*note, positions, canvasSize);
    if (const auto group = selectionGroup(id)) {
        cardMotions.setGroup({});
        std::vector<QUuid> along;
        for (const QUuid &member : *group)
            if (member != id)
                along.push_back(member);
        sendNote(id, toCanvasID, along, frame);
        return;
    }
    CanvasLinkedMemos linked{m_model.linkedNotes(id), m_model.connectedNotes(id)};
    if (linked.group.empty()) {
        sendNote(id, toCanvasID, {}, frame);
        return;
    }
    CanvasGroupSend send;
    send.kind = SendKind::move;
    send.noteID = id;
    send.canvasID = toCanvasID;
    for (const MemoCanvas &canvas : m_model.canvases())
        if (canvas.id == toCanvasID) {
            send.canvasName = canvas.name;
            break;
        }
    send.frame = frame;
    send.linked = std::move(linked);
    presentGroupSend(send);
}

void NoteCanvasView::presentGroupSend(const CanvasGroupSend &send)
{
    if (!interactions.presentChoiceSheet)
        return;
    QPointer<NoteCanvasView> self(this);
    std::vector<CanvasChoice> choices;
    for (const auto &[title, scope] : sendChoices(send.kind, send.linked))
        choices.push_back({title, false, [self, send, scope = scope] {
                               if (self)
                                   self->performGroupSend(send, scope);
                           }});
    interactions.presentChoiceSheet(sendTitle(send.kind), sendMessage(send.kind, send.canvasName, send.linked),
                                    std::move(choices));
}

void NoteCanvasView::performGroupSend(const CanvasGroupSend &send, int scope)
{
    if (send.kind == SendKind::archive) {
        archiveWithPuff(send.noteID, send.folderID, scope, send.frame);
        return;
    }
    const std::vector<QUuid> along =
        scope == 2 ? send.linked.group : scope == 1 ? send.linked.direct : std::vector<QUuid>{};
    sendNote(send.noteID, send.canvasID, along, send.frame);
}

void NoteCanvasView::sendNote(const QUuid &id, const QUuid &toCanvasID, const std::vector<QUuid> &along,
                              const QRectF &frame)
{
    const auto source = puffSource(frame);
    const auto note = m_model.note(id);
    if (!note || note->archivedAt || note->canvasID == toCanvasID)
        return;
    if (hasWindow(id) && !closeWindowOf(id))
        return;
    bool moved = false;
    if (along.empty())
        moved = m_model.moveNotesToCanvas(id, toCanvasID, false, std::nullopt, true, std::nullopt);
    else if (interactions.moveNoteGroup)
        moved = !interactions.moveNoteGroup(id, along, toCanvasID).empty();
    if (!moved)
        return;
    if (interactions.playSound)
        interactions.playSound(NoteDisappearKind::poof);
    puff(source, *note);
    invalidate();
}

} // namespace vossel
