#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/NoteChecklistTransfer.h"
#include "VosselCore/Note/NoteTagRules.h"
#include "VosselCore/Store/NoteStore.h"
#include "vossel/App/AppModel.h"
#include "vossel/TextEditing/ChecklistTransferCompositionObserver.h"

#include <algorithm>

namespace vossel {

namespace {

std::vector<NoteScheduleEvent> eventsOf(const std::vector<NoteScheduleEvent> &events, const QUuid &noteID)
{
    std::vector<NoteScheduleEvent> result;
    for (const NoteScheduleEvent &event : events)
        if (event.noteID == noteID)
            result.push_back(event);
    std::stable_sort(result.begin(), result.end(),
                     [](const NoteScheduleEvent &a, const NoteScheduleEvent &b) { return a.start < b.start; });
    return result;
}

std::vector<NoteScheduleEvent> undismissed(const std::vector<NoteScheduleEvent> &events)
{
    std::vector<NoteScheduleEvent> result;
    for (const NoteScheduleEvent &event : events)
        if (!event.dismissedAt)
            result.push_back(event);
    return result;
}

bool isBlank(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// The tags a memo's new text calls for; answers its first video link.
std::optional<YouTubeVideo> retag(Note &note)
{
    if (note.secureCard || (isBlank(note.title) && isBlank(note.body))) {
        NoteTagRules::applyAI({}, {}, {}, note);
        NoteTagRules::applyClimber({}, note);
    }
    std::optional<YouTubeVideo> video = YouTubeVideo::first(note.body);
    NoteTagRules::updateAttachmentTags(video.has_value(), note);
    return video;
}

} // namespace

bool AppModelTodoTransfer::transferChecklistItem(const QUuid &itemID, const QUuid &sourceID, const QUuid &targetID)
{
    AppModel &m = model();
    const std::optional<Note> target = m.note(targetID);
    if (!target) {
        m.actionError = transferTargetMissingText;
        return false;
    }
    return transferChecklistItem(itemID, sourceID, *target, false);
}

std::optional<QUuid> AppModelTodoTransfer::makeNoteFromChecklistItem(const QUuid &itemID, const QUuid &sourceID)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store || m.isTerminating)
        return std::nullopt;
    ChecklistTransferCompositionObserver::postWillCaptureSnapshot(sourceID);
    const std::optional<Note> source = m.note(sourceID);
    if (!source)
        return std::nullopt;
    Note created;
    created.id = newUUID();
    created.createdAt = m.clock->date();
    created.updatedAt = m.clock->date();
    created.color = source->color;
    created.canvasID = source->isArchived() ? m.selectedCanvasID() : source->canvasID;
    if (!transferChecklistItem(itemID, sourceID, created, true))
        return std::nullopt;
    m.openNoteWithBodyFocus(itemID);
    return created.id;
}

bool AppModelTodoTransfer::transferChecklistItem(const QUuid &itemID, const QUuid &sourceID, const Note &target,
                                                 bool createsTarget)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store || m.isTerminating)
        return false;
    if (sourceID == target.id) {
        m.actionError = transferSameNoteText;
        return false;
    }
    const auto sourceIndex = m.notes().indexOf(sourceID);
    const auto targetIndex = m.notes().indexOf(target.id);
    if (!sourceIndex || targetIndex.has_value() == createsTarget) {
        m.actionError = transferNoteMissingText;
        return false;
    }
    if (target.isArchived()) {
        m.actionError = transferArchivedTargetText;
        return false;
    }
    const Note source = m.notes()[*sourceIndex];
    const std::vector<NoteChecklistItem> sourceItems = source.checklist.value_or(std::vector<NoteChecklistItem>{});
    if (std::none_of(sourceItems.begin(), sourceItems.end(), [&](const NoteChecklistItem &i) { return i.id == itemID; })) {
        m.actionError = transferItemMissingText;
        return false;
    }

    NoteChecklistTransferResult result;
    try {
        result = NoteChecklist::transfer(
            itemID, NoteChecklistDocument{source.body, sourceItems},
            NoteChecklistDocument{target.body, target.checklist.value_or(std::vector<NoteChecklistItem>{})});
    } catch (const std::exception &error) {
        m.reportActionError(transferFailureLead, error);
        return false;
    }

    const Date now = m.clock->date();
    auto updated = [&](const Note &note, const NoteChecklistDocument &document) {
        Note changed = note;
        changed.body = document.body;
        changed.checklist = document.items.empty() ? std::nullopt : std::optional(document.items);
        changed.updatedAt = now;
        return changed;
    };
    Note newSource = updated(source, result.source);
    Note newTarget = updated(target, result.destination);
    const std::optional<YouTubeVideo> sourceVideo = retag(newSource);
    const std::optional<YouTubeVideo> targetVideo = retag(newTarget);

    const std::vector<NoteScheduleEvent> sourceEvents = eventsOf(m.calendarEvents, sourceID);
    const std::vector<NoteScheduleEvent> targetEvents = eventsOf(m.calendarEvents, target.id);
    const std::vector<QUuid> order = todoOrder(itemID, newTarget.canvasID);

    try {
        m.store->saveChecklistTransfer(result, newSource, sourceEvents, newTarget, targetEvents, order, createsTarget);
    } catch (const std::exception &error) {
        m.reportActionError(transferFailureLead, error);
        return false;
    }

    ContentBatch batch(*this);
    m.changeNotes([&](NoteList &notes) {
        if (const auto i = notes.indexOf(sourceID))
            notes.replace(*i, newSource);
        if (createsTarget) {
            notes.insert(notes.begin(), newTarget);
        } else if (const auto i = notes.indexOf(newTarget.id)) {
            notes.replace(*i, newTarget);
        }
    });
    if (createsTarget) {
        MemoCanvasState state = m.canvasState();
        state.noteDidChange(newTarget);
        m.setCanvasState(std::move(state));
        ++canvasLayoutGeneration;
    }
    finishExternalSave(sourceID, sourceVideo);
    finishExternalSave(newTarget.id, targetVideo);
    m.tagCatalog.update(newSource);
    m.tagCatalog.update(newTarget);
    ++m.checklistTransferGenerations[sourceID];
    ++m.checklistTransferGenerations[newTarget.id];

    std::vector<Note> sorted(m.notes().begin(), m.notes().end());
    sortNotesForTodoProjection(sorted);
    NoteTodoProjection projection;
    projection.rebuild(NoteList(std::move(sorted)), order);
    m.todoProjection = std::move(projection);
    m.refreshTodoProjection();

    const std::vector<NoteScheduleEvent> oldEvents = m.calendarEvents;
    std::erase_if(m.calendarEvents,
                  [&](const NoteScheduleEvent &e) { return e.noteID == sourceID || e.noteID == newTarget.id; });
    m.calendarEvents.insert(m.calendarEvents.end(), sourceEvents.begin(), sourceEvents.end());
    m.calendarEvents.insert(m.calendarEvents.end(), targetEvents.begin(), targetEvents.end());
    m.updateCalendarEvents(oldEvents);
    if (m.savedCalendarEventsDidChange) {
        m.savedCalendarEventsDidChange(sourceID, undismissed(sourceEvents));
        m.savedCalendarEventsDidChange(newTarget.id, undismissed(targetEvents));
    }

    m.syncNoteLinks(newSource);
    m.syncNoteLinks(newTarget);
    m.resetRelatedCaches();
    m.stickyWindows->refreshWindow(newSource);
    m.stickyWindows->refreshWindow(newTarget);
    m.actionError = std::nullopt;
    return true;
}

std::vector<QUuid> AppModelTodoTransfer::todoOrder(const QUuid &itemID, const QUuid &targetCanvasID) const
{
    const NoteTodoProjection &projection = model().todoProjection;
    std::vector<QUuid> order = projection.order;
    const auto found = std::find(order.begin(), order.end(), itemID);
    if (found == order.end())
        return order;
    order.erase(found);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const auto canvas = projection.canvasIDByItemID.find(*it);
        if (canvas != projection.canvasIDByItemID.end() && canvas->second == targetCanvasID) {
            order.insert(it.base(), itemID);
            return order;
        }
    }
    order.push_back(itemID);
    return order;
}

void AppModelTodoTransfer::finishExternalSave(const QUuid &noteID, const std::optional<YouTubeVideo> &videoLink)
{
    AppModel &m = model();
    m.pendingBoardSync.erase(noteID);
    m.saveTasks.erase(noteID);
    m.contentTasks.erase(noteID);
    m.contentGenerations.erase(noteID);
    m.pendingContent.erase(noteID);
    m.lastInput.erase(noteID);
    m.storageRetryCounts.erase(noteID);
    m.storageWaitIDs.erase(noteID);
    if (m.dirtyIDs.erase(noteID))
        m.sendContentChangeNotice();
    if (m.saveErrors.erase(noteID))
        m.sendContentChangeNotice();
    if (m.analysisErrors.erase(noteID))
        m.sendContentChangeNotice();
    if (const auto perspective = m.perspectiveStates.find(noteID); perspective != m.perspectiveStates.end())
        perspective->second->noteDidChange(false);
    if (const auto reply = m.canvasAIReplyStates.find(noteID); reply != m.canvasAIReplyStates.end())
        reply->second->cancel();
    m.bumpNoteRevision(noteID, true);

    const auto known = m.knownVideos().find(noteID);
    const bool changed = videoLink ? (known == m.knownVideos().end() || !(known->second == *videoLink))
                                   : known != m.knownVideos().end();
    if (!changed)
        return;
    std::map<QUuid, YouTubeVideo> videos = m.knownVideos();
    if (videoLink)
        videos.insert_or_assign(noteID, *videoLink);
    else
        videos.erase(noteID);
    m.setKnownVideos(std::move(videos));
    m.neighbours->refreshVideoMetadata(noteID);
}

void AppModelTodoTransfer::sortNotesForTodoProjection(std::vector<Note> &notes)
{
    std::stable_sort(notes.begin(), notes.end(), [](const Note &a, const Note &b) {
        if (a.createdAt != b.createdAt)
            return a.createdAt < b.createdAt;
        return uuidText(a.id) < uuidText(b.id);
    });
}

} // namespace vossel
