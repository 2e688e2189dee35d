#include "vossel/Shell/ShellModelHooks.h"

#include <QUrl>

#include "VosselCore/Base/Date.h"
#include "VosselCore/Store/NoteStore.h"
#include "vossel/App/AppModel.h"

#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcShellHooks, "vossel.shell")

namespace vossel {

namespace {

// A memo holding pasted text on the selected canvas, stored and put at the front of the list.
std::optional<QUuid> createTextMemoStandIn(AppModel &model, const QString &body)
{
    if (!model.store)
        return std::nullopt;
    Note note;
    note.id = QUuid::createUuid();
    note.createdAt = note.updatedAt = Date::now();
    note.canvasID = model.selectedCanvasID();
    note.body = body;
    try {
        model.store->save(note);
    } catch (const std::exception &error) {
        model.reportActionError(QStringLiteral("메모를 만들지 못했어요. "), error);
        return std::nullopt;
    }
    model.changeNotes([&](NoteList &notes) { notes.insert(notes.begin(), note); });
    return note.id;
}

} // namespace

ShellModelHooks bindShellModelHooks(AppModel &model)
{
    AppModel *m = &model;
    ShellModelHooks h;
    h.note = [m](const QUuid &id) { return m->note(id); };
    h.notes = [m] { return m->notes().toVector(); };
    h.suggestionNotes = [m] { return m->suggestionNotes.toVector(); };
    h.dirtyIDs = [m] { return m->dirtyIDs; };
    h.store = [m] { return m->store != nullptr; };
    h.preferences = [m] { return m->preferences; };
    h.libraryDestination = [m] { return m->libraryDestination(); };
    h.globalShortcutError = [m] { return m->globalShortcutError(); };
    h.setGlobalShortcutError = [m](const std::optional<QString> &text) {
        if (m->globalShortcutError() != text)
            m->globalShortcutError = text;
    };
    h.setActionError = [m](const std::optional<QString> &text) { m->actionError = text; };
    h.hideMinimap = [m] { m->hideMinimap(); };
    h.selectNote = [m](const std::optional<QUuid> &id) { m->selectNote(id); };
    h.clearSelectedTag = [m] {
        const auto old = m->selectedTag();
        m->selectedTag = std::nullopt;
        m->selectedTagDidChange(old);
    };
    h.markDirty = [m](const QUuid &id) { m->dirtyIDs.insert(id); };
    h.selectedArchiveFolderID = [m] { return std::optional<QUuid>(m->selectedArchiveFolderID()); };

    // Memo editing on the model.
    h.saveNote = [m](const QUuid &id) { return m->saveNote(id); };
    h.unpinNote = [m](const QUuid &id) { m->unpinNote(id); };
    h.noteWindowContentSize = [m] { return m->noteWindowContentSize(); };
    h.setNoteWindowContentSize = [m](QSizeF size) { m->saveNoteWindowContentSize(size); };
    h.newMemoFromCommand = [m] { m->newMemoFromCommand(); };
    h.createNewMemo = [m](const QUuid &canvasID) {
        const auto note = m->createNewMemo(canvasID, true);
        return note ? std::optional<QUuid>(note->id) : std::nullopt;
    };
    h.setNoteBody = [m](const QUuid &id, const QString &body) {
        m->updateNote(id, true, true, [&](Note &note) { note.body = body; });
    };
    h.setNoteTitle = [m](const QUuid &id, const QString &title) {
        m->updateNote(id, false, true, [&](Note &note) { note.title = title; });
    };
    // The editor sends the items that go with its body, so nothing is reconciled here.
    h.setNoteChecklist = [m](const QUuid &id, const NoteChecklistDocument &document) {
        m->updateNote(id, false, true, [&](Note &note) {
            note.body = document.body;
            if (document.items.empty())
                note.checklist.reset();
            else
                note.checklist = document.items;
        });
    };
    // A new memo at the next free slot; the shell opens its window when asked.
    h.nextNoteSlot = [m](bool) -> std::optional<QUuid> {
        if (!m->store)
            return std::nullopt;
        const auto slot = m->neighbours->nextNoteSlot(m->selectedCanvasID());
        const auto note = m->createMemo(slot ? std::optional<QPointF>(QPointF(slot->x, slot->y)) : std::nullopt,
                                        false, true);
        return note ? std::optional<QUuid>(note->id) : std::nullopt;
    };
    // Stand-in until pasted text has the model's own creation path.
    h.createTextMemo = [m](const QString &text) { return createTextMemoStandIn(*m, text); };
    h.showLibrary = [m](LibraryDestination destination) { m->showLibraryDestination(destination); };
    h.createVideoMemo = [m](const YouTubeVideo &video, const QString &title, const QUuid &id,
                            std::optional<QPointF> position) {
        return m->createVideoMemo(video, title, id,
                                  position ? std::optional<NoteCanvasPosition>(NoteCanvasPosition{position->x(), position->y()})
                                           : std::nullopt);
    };
    h.noteEditorContext = [m] { return bindNoteEditorContext(*m); };
    h.setSearch = [m](const QString &text) { m->setSearchText(text); };
    // Memo windows, pasted links and termination on the model.
    h.noteWindowDidOpen = [m](const QUuid &id) { m->noteWindowDidOpen(id); };
    h.noteWindowDidBecomeKey = [m](const QUuid &id) { m->noteWindowDidBecomeKey(id); };
    h.noteWindowDidActivate = [m](const QUuid &id) { m->followNoteWindow(id); };
    h.noteWindowDidResign = [m](const QUuid &id) { m->noteWindowDidResign(id); };
    h.noteWindowDidClose = [m](const QUuid &id) { m->noteWindowWillClose(id); };
    h.openNoteForWriting = [m](const QUuid &id, const QString &link) { m->openLinkNote(id, QUrl(link)); };
    h.prepareForTermination = [m] { m->prepareForTermination(); };
    return h;
}

} // namespace vossel
