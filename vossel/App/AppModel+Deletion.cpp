#include "vossel/App/AppModel.h"

#include "VosselCore/Store/NoteStore.h"

#include <algorithm>

namespace vossel {

AppModelDeletion::AppModelDeletion() = default;
AppModelDeletion::~AppModelDeletion() = default;

bool AppModelDeletion::deleteNote(const QUuid &id)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return false;
    // A scan of the ids without the lookup index: a memo just added at the front shifts every
    // position, and rebuilding the index for a memo about to go would cost a pass over the
    // whole library.
    const NoteList &library = m.notes();
    const auto found = library.find(id);
    if (found == library.end())
        return false;
    const std::optional<Note> note = *found;
    m.neighbours->stopMediaPlayback(id);

    const std::optional<QUuid> dietGoal = m.neighbours->dietGoalID(*note);
    const std::vector<NoteImageAttachment> images = note->images.value_or(std::vector<NoteImageAttachment>{});
    const std::optional<CanvasFile> file = note->file;
    std::optional<QUuid> previousFolder;
    if (note->archivedAt) {
        const auto &filing = m.archiveFolderByNote();
        const auto folder = filing.find(id);
        previousFolder = folder == filing.end() ? QUuid() : folder->second;
    }
    const std::vector<QUuid> todoOrder = m.todoProjection.orderRemovingNote(id);

    try {
        m.store->deleteNote(id, todoOrder);
    } catch (const std::exception &error) {
        m.reportActionError(deleteFailureLead, error);
        return false;
    }

    m.neighbours->clearClimberAuthoring(id);
    m.pendingDietAuthoring.erase(id);
    if (dietGoal && m.dietMemoController)
        ++m.dietMemoController->revision;

    GoalController &goals = m.goals();
    if (std::any_of(goals.storedLinks.begin(), goals.storedLinks.end(),
                    [&](const GoalNoteLink &link) { return link.noteID == id; })) {
        auto links = goals.storedLinks;
        std::erase_if(links, [&](const GoalNoteLink &link) { return link.noteID == id; });
        goals.replaceLinks(std::move(links), true);
    }
    goals.refreshSelectedProgress();

    if (m.shelfByNote.contains(id) || m.bookshelfReadingGoalIDs().contains(id))
        m.reloadBookshelves();
    auto books = m.noteBooks();
    books.erase(id);
    m.noteBooks = std::move(books);
    goals.timeline.lifeHistory.forgetNote(id);

    m.perspectiveStates.erase(id);
    if (const auto reply = m.canvasAIReplyStates.find(id); reply != m.canvasAIReplyStates.end()) {
        reply->second->cancel();
        m.canvasAIReplyStates.erase(reply);
    }
    m.pendingIdleThinkingEligibility.erase(id);
    m.idleThinkingBaselines.erase(id);
    m.canvasInlineEditingNoteIDs.erase(id);
    m.pendingPresentationNoteIDs.erase(id);
    m.pendingCalendarExportNoteIDs.erase(id);
    m.idleOrganizationRequests.erase(id);

    if (!images.empty())
        m.neighbours->removeImages(images);
    if (file)
        m.neighbours->deleteCanvasFileData(*file, id);
    if (m.savedCalendarEventsDidChange)
        m.savedCalendarEventsDidChange(id, {});

    m.saveTasks.erase(id);
    std::erase(m.analysisQueue, id);
    m.runtimeWaitingAnalysis.erase(id);
    ++m.revisions[id];
    m.activeNoteWindows.erase(id);

    m.chatBusy.modify([&](auto &busy) { busy.erase(id); });
    m.chatErrors.modify([&](auto &errors) { errors.erase(id); });
    m.chatWaiting.modify([&](auto &waiting) { waiting.erase(id); });
    std::erase(m.chatQueue, id);

    auto filing = m.archiveFolderByNote();
    filing.erase(id);
    m.archiveFolderByNote = std::move(filing);
    m.notesWithoutCanvasOrigin.erase(id);
    if (previousFolder)
        m.neighbours->adjustArchiveNoteCounts(*previousFolder);

    m.lastInput.erase(id);
    m.dirtyIDs.erase(id);
    sendContentChangeNotice();
    m.saveErrors.erase(id);
    sendContentChangeNotice();
    m.analysisErrors.erase(id);
    sendContentChangeNotice();
    m.storageWaitIDs.erase(id);
    sendContentChangeNotice();
    m.storageRetryCounts.erase(id);
    m.archiveErrors.modify([&](auto &errors) { errors.erase(id); });

    m.tagCatalog.remove(id);
    m.changeCanvasState([&](MemoCanvasState &state) { state.noteWasDeleted(id); });
    m.changeNotes([&](NoteList &notes) { notes.eraseID(id); });
    m.goalProposals().cancelRead();
    m.aiInbox().removeItems(id);
    pruneRetiredCanvases();
    ++m.canvasLayoutGeneration;

    m.forgetContent(id);
    sendContentChangeNotice();

    if (m.todoProjection.removeNote(id))
        m.refreshTodoProjection();
    const auto oldEvents = m.calendarEvents;
    std::erase_if(m.calendarEvents, [&](const NoteScheduleEvent &event) { return event.noteID == id; });
    m.updateCalendarEvents(oldEvents);

    if (m.canvasSelection.id() == id)
        m.selectNote(std::nullopt);
    m.stickyWindows->closeWindow(id);
    // The store dropped the memo's links with it; a full reload would read them all again
    // and copy every memo's snapshot, so memory follows the store directly.
    m.forgetDeletedNoteLinks(id);
    m.neighbours->forgetDailyPaperMemo(id);
    return true;
}

void AppModelDeletion::pruneRetiredCanvases()
{
    AppModel &m = model();
    if (m.retiredCanvases().empty())
        return;
    std::set<QUuid> named;
    for (const Note &note : m.notes())
        named.insert(note.canvasID);
    const auto &retired = m.retiredCanvases();
    if (std::all_of(retired.begin(), retired.end(), [&](const MemoCanvas &c) { return named.contains(c.id); }))
        return;
    m.retiredCanvases.modify([&](std::vector<MemoCanvas> &canvases) {
        std::erase_if(canvases, [&](const MemoCanvas &c) { return !named.contains(c.id); });
    });
}

} // namespace vossel
