#include "VosselCore/Base/UUID.h"
#include "vossel/App/AppModel.h"

#include <algorithm>

namespace vossel {

void AppModelWritingFocus::requestContinueWriting(const QUuid &noteID)
{
    AppModel &m = model();
    auto requests = m.bodyFocusRequests();
    requests[noteID] = NoteBodyFocusRequest{newUUID(), NoteBodyFocusRequest::Intent::continueWriting, QUuid()};
    m.bodyFocusRequests = std::move(requests);
}

void AppModelWritingFocus::focusNote(const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return;
    const std::optional<Note> note = m.note(noteID);
    if (!note)
        return;
    const auto tabs = m.tabCanvases();
    const bool onTab = std::any_of(tabs.begin(), tabs.end(), [&](const MemoCanvas &c) { return c.id == note->canvasID; });
    const bool onReadingBook = m.neighbours->readingGoalLink(note->canvasID).has_value();
    if (note->isArchived() || (!onTab && !onReadingBook) || m.openNoteWindows.count(noteID)) {
        focusNoteInWindow(noteID);
        return;
    }
    requestContinueWriting(noteID);
    if (showLibraryWindow)
        showLibraryWindow();
    m.beginCanvasWriting(noteID);
}

void AppModelWritingFocus::focusNoteInWindow(const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store || !m.note(noteID))
        return;
    requestContinueWriting(noteID);
    m.stickyWindows->openWindow(noteID);
}

} // namespace vossel
