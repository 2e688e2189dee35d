#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"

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
