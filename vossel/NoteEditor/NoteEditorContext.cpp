#include "vossel/NoteEditor/NoteEditorContext.h"

#include "VosselCore/Archive/ArchiveFolder.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/AppModel.h"

namespace vossel {

NoteEditorContext bindNoteEditorContext(AppModel &model)
{
    AppModel *m = &model;
    NoteEditorContext c;
    c.note = [m](const QUuid &id) { return m->note(id); };
    c.hasStore = [m] { return m->store != nullptr; };
    c.dirtyIDs = [m] { return m->dirtyIDs; };
    c.calendarEvents = [m] { return m->calendarEvents; };
    c.saveError = [m](const QUuid &id) -> std::optional<QString> {
        const auto found = m->saveErrors.find(id);
        return found == m->saveErrors.end() ? std::nullopt : std::optional<QString>(found->second);
    };
    c.archiveError = [m](const QUuid &id) -> std::optional<QString> {
        const auto &errors = m->archiveErrors();
        const auto found = errors.find(id);
        return found == errors.end() ? std::nullopt : std::optional<QString>(found->second);
    };
    c.relatedNoteCount = [m](const QUuid &id) { return int(m->relatedNotes(id, 100).size()); };
    c.canvases = [m] {
        std::vector<NoteEditorDestination> rows;
        for (const MemoCanvas &canvas : m->canvases())
            rows.push_back({canvas.id, canvas.displayName()});
        return rows;
    };
    c.archiveFolderID = [m](const QUuid &noteID) { return m->archiveFolderID(noteID); };
    c.archiveFolderName = [m](const QUuid &folderID) -> std::optional<QString> {
        for (const ArchiveFolder &folder : m->archiveFolders())
            if (folder.id == folderID)
                return folder.name;
        return std::nullopt;
    };
    c.isIndexCard = [m](const QUuid &id) { return m->indexCardIDs.count(id) > 0; };
    c.checklistTransferGeneration = [m](const QUuid &id) {
        const auto found = m->checklistTransferGenerations.find(id);
        return found == m->checklistTransferGenerations.end() ? 0 : found->second;
    };
    c.bodyFocusRequest = [m](const QUuid &id) -> std::optional<NoteBodyFocusRequest> {
        const auto &requests = m->bodyFocusRequests();
        const auto found = requests.find(id);
        return found == requests.end() ? std::nullopt : std::optional<NoteBodyFocusRequest>(found->second);
    };
    c.subscribe = [m](std::function<void()> callback) { return m->objectWillChange.subscribe(std::move(callback)); };

    c.updateNote = [m](const QUuid &id, bool reconciles, bool typing, const std::function<void(Note &)> &change) {
        m->updateNote(id, reconciles, typing, change);
    };
    c.saveNote = [m](const QUuid &id) { return m->saveNote(id); };
    // Into the archive's trash folder where the archive provides one; else the confirmed
    // deletion removes the memo from the library, as the alert says.
    c.moveToTrash = [m](const QUuid &id, Date at) {
        if (m->canvasServices.moveNotesToTrashFolder)
            return m->canvasServices.moveNotesToTrashFolder({id}, at);
        return m->deleteNote(id);
    };
    c.archiveNote = [m](const QUuid &id, const std::optional<QUuid> &folderID) {
        if (!m->canvasServices.archiveNote)
            return false;
        if (m->dirtyIDs.count(id) && !m->saveNote(id))
            return false;
        return m->canvasServices.archiveNote(id, folderID.value_or(ArchiveFolder::baseID()));
    };
    c.moveNoteToCanvas = [m](const QUuid &id, const QUuid &canvasID) {
        return m->moveNotesToCanvas(id, canvasID, false, std::nullopt, false, std::nullopt);
    };
    c.revealCalendarEvent = [m](Date start, const QString &eventID) { m->revealCalendarEvent(start, eventID); };
    c.keepHighlightThroughDeactivation = [m] {
        m->highlightSurvivesNextDeactivation = m->highlightedCalendarEventID().has_value();
    };

    c.tags.hasStore = c.hasStore;
    c.tags.note = c.note;

    c.clock = m->clock;
    c.defaults = m->preferences;
    if (m->preferences)
        c.dateFormat = AppDateFormats::current(*m->preferences);
    return c;
}

} // namespace vossel
