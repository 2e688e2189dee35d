#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Store/NoteStore.h"

#include <QPointer>
#include <algorithm>

namespace vossel {

namespace {

std::vector<NoteScheduleEvent> eventsOf(const std::vector<NoteScheduleEvent> &events, const QUuid &noteID)
{
    std::vector<NoteScheduleEvent> own;
    for (const auto &event : events) {
        if (event.noteID == noteID)
            own.push_back(event);
    }
    std::stable_sort(own.begin(), own.end(),
                     [](const NoteScheduleEvent &a, const NoteScheduleEvent &b) { return a.start < b.start; });
    return own;
}

} // namespace

std::vector<NoteScheduleEvent> AppModelEditing::undismissedEvents(const QUuid &id) const
{
    std::vector<NoteScheduleEvent> events = eventsOf(model().calendarEvents, id);
    std::erase_if(events, [](const NoteScheduleEvent &event) { return event.dismissedAt.has_value(); });
    return events;
}

bool AppModelEditing::saveNote(const QUuid &id)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store)
        return false;
    std::optional<Note> note = m.note(id);
    if (!note)
        return false;
    if (note->secureCard) {
        const auto session = secureCardWindows->sessions.find(id);
        return session == secureCardWindows->sessions.end() ? true : session->second->save();
    }
    saveTasks.erase(id);
    if (!m.dirtyIDs.contains(id))
        return true;

    const bool deferred = m.pendingPresentationNoteIDs.contains(id)
                          && (activeNoteWindows.contains(id) || canvasInlineEditingNoteIDs.contains(id));
    ContentBatch batch(*this);
    m.flushContentRefresh(*note);
    note = m.note(id);
    if (!note)
        return false;

    // Manual entries of the user carry the memo's title.
    const std::vector<NoteScheduleEvent> oldEntries = eventsOf(m.calendarEvents, id);
    const QString entryTitle = text::prefixGraphemes(note->displayTitle(), calendarTitleLength);
    std::vector<NoteScheduleEvent> newEntries = oldEntries;
    for (auto &entry : newEntries) {
        if (entry.isManual && !entry.isFromAI() && entry.title != entryTitle)
            entry.title = entryTitle;
    }
    const bool entriesChanged = newEntries != oldEntries;

    try {
        m.store->save(*note, entriesChanged ? std::optional(newEntries) : std::nullopt, m.todoProjection.order);
    } catch (const NoteStoreError &error) {
        if (error.code() == NoteStoreError::Case::busy) {
            scheduleBusyRetry(id);
            return false;
        }
        storageRetryCounts.erase(id);
        if (storageWaitIDs.erase(id) > 0)
            sendContentChangeNotice();
        saveErrors[id] = saveFailureLead + AppModelStorage::descriptionOf(error);
        sendContentChangeNotice();
        return false;
    } catch (const std::exception &error) {
        storageRetryCounts.erase(id);
        if (storageWaitIDs.erase(id) > 0)
            sendContentChangeNotice();
        saveErrors[id] = saveFailureLead + AppModelStorage::descriptionOf(error);
        sendContentChangeNotice();
        return false;
    }

    bool hasOrigin = false;
    try {
        hasOrigin = m.store->hasCanvasOrigin(id);
    } catch (const std::exception &) {
        hasOrigin = false;
    }
    if (hasOrigin) {
        const auto &books = m.noteBooks();
        const auto book = books.find(id);
        m.canvasCloudSync().noteSavedNearby(*note, book == books.end() ? std::nullopt : std::optional(book->second));
    }
    if (!deferred && m.pendingRecentTouches.contains(id))
        m.touchRecentMemo(id, clock->date());
    if (entriesChanged) {
        const std::vector<NoteScheduleEvent> oldEvents = m.calendarEvents;
        std::vector<NoteScheduleEvent> events;
        events.reserve(oldEvents.size());
        for (const auto &event : oldEvents) {
            if (event.noteID != id)
                events.push_back(event);
        }
        events.insert(events.end(), newEntries.begin(), newEntries.end());
        m.calendarEvents = std::move(events);
        m.updateCalendarEvents(oldEvents);
    }
    if (!deferred) {
        m.pendingPresentationNoteIDs.erase(id);
        noteDidChange(*note);
    }
    storageRetryCounts.erase(id);
    if (storageWaitIDs.erase(id) > 0)
        sendContentChangeNotice();
    m.dirtyIDs.erase(id);
    sendContentChangeNotice();
    if (!deferred && pendingDietAuthoring.contains(id)) {
        neighbours->queueDietMemoAnalysis(id);
        pendingDietAuthoring.erase(id);
    }
    saveErrors.erase(id);
    sendContentChangeNotice();
    if (deferred) {
        pendingCalendarExportNoteIDs.insert(id);
    } else {
        pendingCalendarExportNoteIDs.erase(id);
        if (savedCalendarEventsDidChange)
            savedCalendarEventsDidChange(id, undismissedEvents(id));
    }
    neighbours->refreshNoteKindReading(*note);
    sameTagMemoBoard->sendSaved(id);
    // A memo still being edited publishes nothing: its change goes out when editing ends.
    if (deferred)
        batch.keepChangeOwed();
    return true;
}

void AppModelEditing::replaceCalendarEvents(const std::set<QUuid> &noteIDs, const std::vector<NoteScheduleEvent> &events)
{
    AppModel &m = model();
    auto oldEvents = m.calendarEvents;
    std::erase_if(m.calendarEvents, [&](const NoteScheduleEvent &event) { return noteIDs.contains(event.noteID); });
    m.updateCalendarEvents(oldEvents);
    oldEvents = m.calendarEvents;
    m.calendarEvents.insert(m.calendarEvents.end(), events.begin(), events.end());
    m.updateCalendarEvents(oldEvents);
}

void AppModelEditing::scheduleBusyRetry(const QUuid &id)
{
    const auto counted = storageRetryCounts.find(id);
    const int n = counted == storageRetryCounts.end() ? 0 : counted->second;
    if (n >= busyRetryLimit) {
        if (storageWaitIDs.erase(id) > 0)
            sendContentChangeNotice();
        saveErrors[id] = saveDelayedText;
        sendContentChangeNotice();
        return;
    }
    storageRetryCounts[id] = n + 1;
    if (storageWaitIDs.insert(id).second)
        sendContentChangeNotice();
    const double backOff = n == 0 ? 0.25 : n == 1 ? 0.5 : 1.0;
    const double wait = std::max(backOff, remainingTypingPause(id));
    saveTasks.erase(id);
    QPointer<AppModel> weak(&model());
    saveTasks[id] = clock->schedule(wait, [weak, id] {
        if (weak && weak->dirtyIDs.contains(id) && weak->note(id))
            weak->saveNote(id);
    });
}

double AppModelEditing::remainingTypingPause(const QUuid &id) const
{
    const auto &inputs = model().lastInput;
    const auto input = inputs.find(id);
    if (input == inputs.end())
        return 0;
    const double elapsed = std::chrono::duration<double>(clock->now() - input->second).count();
    return std::max(0.0, saveDelay - elapsed);
}

void AppModelEditing::noteDidChange(const Note &note)
{
    AppModel &m = model();
    const auto known = m.suggestionNotesByID.find(note.id);
    const std::optional<Note> previous =
        known == m.suggestionNotesByID.end() ? std::nullopt : std::optional<Note>(known->second);

    const bool changedForToday = !previous || previous->title != note.title || previous->body != note.body
                                 || previous->checklist != note.checklist
                                 || previous->archivedAt.has_value() != note.archivedAt.has_value()
                                 || previous->tags != note.tags;
    if (changedForToday && m.boardPanelChanges.visibleMode != BoardSidebarMode::today) {
        ++m.boardPanelChanges.values.today;
        m.boardPanelChanges.refreshNewModes();
    }

    m.syncNoteLinks(note, true);

    if (!previous || previous->title != note.title || previous->body != note.body || previous->tags != note.tags
        || previous->tagPolicy != note.tagPolicy) {
        std::set<QUuid> ids{note.id};
        const auto &links = m.connections();
        if (const auto own = links.find(note.id); own != links.end()) {
            for (const auto &link : own->second) {
                if (link.kind == ConnectionKind::ai || link.kind == ConnectionKind::manual) {
                    ids.insert(link.sourceID);
                    ids.insert(link.targetID);
                }
            }
        }
        m.invalidateRelated(ids);
    }

    m.flushPendingBoardSync(note.id);
    stickyWindows->refreshWindow(note);
    contentNotificationPending = true;
}

void AppModelEditing::noteScheduleDidChange(const QUuid &id)
{
    AppModel &m = model();
    if (pendingCalendarExportNoteIDs.erase(id) > 0 && savedCalendarEventsDidChange)
        savedCalendarEventsDidChange(id, undismissedEvents(id));
    if (m.pendingPresentationNoteIDs.erase(id) == 0)
        return;
    const std::optional<Note> note = m.note(id);
    if (!note)
        return;
    ContentBatch batch(*this);
    if (m.pendingRecentTouches.contains(id) && !m.dirtyIDs.contains(id))
        m.touchRecentMemo(id, clock->date());
    noteDidChange(*note);
}

} // namespace vossel
