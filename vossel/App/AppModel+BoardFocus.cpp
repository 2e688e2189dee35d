#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Store/NoteStore.h"

#include <algorithm>

namespace vossel {

void AppModelCanvasOperations::focusChecklistItem(const QUuid &itemID, bool reveals)
{
    assertMainThread();
    AppModel &m = model();
    const auto &notes = m.notes();
    const auto holder = std::find_if(notes.begin(), notes.end(), [&](const Note &note) {
        return note.checklist && std::any_of(note.checklist->begin(), note.checklist->end(),
                                             [&](const NoteChecklistItem &item) { return item.id == itemID; });
    });
    if (holder == notes.end())
        return;
    const QUuid noteID = holder->id;
    if (reveals)
        revealNote(noteID);
    auto requests = bodyFocusRequests();
    requests.insert_or_assign(noteID, NoteBodyFocusRequest{newUUID(), NoteBodyFocusRequest::Intent::checklist, itemID});
    bodyFocusRequests = std::move(requests);
    m.stickyWindows->openWindow(noteID);
}

void AppModelCanvasOperations::openNoteWithBodyFocus(const QUuid &itemID)
{
    focusChecklistItem(itemID, false);
}

void AppModelCanvasOperations::revealChecklistItem(const QUuid &itemID)
{
    focusChecklistItem(itemID, true);
}

void AppModelCanvasOperations::goalWasCreated(const GoalCreationResult &result)
{
    assertMainThread();
    AppModel &m = model();
    reloadCanvasesFromStore();
    if (!result.firstNote || m.note(result.firstNote->id))
        return;
    const Note &note = *result.firstNote;
    m.tagCatalog.update(note);
    MemoCanvasState state = m.canvasState();
    state.noteDidChange(note);
    m.setCanvasState(std::move(state));
    // Inserting sends the content change notice, or leaves it owed to an open batch.
    m.changeNotes([&](NoteList &notes) { notes.insert(notes.begin(), note); });
    m.syncNoteLinks(note, true);
    ++m.canvasLayoutGeneration;
    m.todoProjection.update(note);
    if (m.store) {
        try {
            m.todoProjection.rebuild(m.notes(), m.store->todoOrder());
        } catch (const std::exception &) {
            // The cached order stays.
        }
    }
    m.refreshTodoProjection();
    m.refreshDailyState();
}

int AppModelCanvasOperations::checklistTransferGeneration(const QUuid &noteID) const
{
    const auto found = checklistTransferGenerations.find(noteID);
    return found == checklistTransferGenerations.end() ? 0 : found->second;
}

void AppModelCanvasOperations::openChecklistTransferPicker(const QUuid &noteID)
{
    if (!model().note(noteID))
        return;
    checklistTransferPickerNotes.insert(noteID);
    if (canvasServices.discardThoughtPromptEdit)
        canvasServices.discardThoughtPromptEdit(noteID);
}

} // namespace vossel
