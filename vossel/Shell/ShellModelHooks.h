#pragma once

#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteChecklistDocument.h"
#include "VosselCore/Note/YouTubeVideo.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/AppModelValues.h"
#include "vossel/NoteEditor/NoteEditorContext.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

class AppModel;

// What the shell reads of, and asks of, the application model and the services beside it.
// Each member is named after the model member (or service) it stands for, so the shell
// never depends on which feature of the model provides it. bindShellModelHooks() binds
// every member in one place; tests fill the members they need.
struct ShellModelHooks
{
    // Reads of the model.
    std::function<std::optional<Note>(const QUuid &)> note;
    std::function<std::vector<Note>()> notes;
    std::function<std::vector<Note>()> suggestionNotes;
    std::function<std::set<QUuid>()> dirtyIDs;
    // Whether the note store is open.
    std::function<bool()> store;
    std::function<std::shared_ptr<UserDefaults>()> preferences;
    std::function<LibraryDestination()> libraryDestination;
    std::function<std::optional<QUuid>()> archivedCanvasPresentation;
    std::function<bool()> memoBrowserHasQuery;
    std::function<std::optional<QUuid>()> selectedArchiveFolderID;
    std::function<std::optional<QString>()> globalShortcutError;
    std::function<std::set<QUuid>()> checklistTransferPickerNotes;

    // Writes of published state.
    std::function<void(const std::optional<QString> &)> setGlobalShortcutError;
    std::function<void(const std::optional<QString> &)> setActionError;

    // Memo editing.
    std::function<bool(const QUuid &)> saveNote;
    std::function<void()> newMemoFromCommand;
    std::function<void(const QUuid &)> unpinNote;
    std::function<std::optional<QSizeF>()> noteWindowContentSize;
    std::function<void(QSizeF)> setNoteWindowContentSize;
    std::function<std::optional<QUuid>(const QUuid &canvasID)> createNewMemo;
    std::function<std::optional<QUuid>(const std::optional<QUuid> &folderID)> createMemoInArchiveFolder;

    // Canvas placement: a new memo at the next free slot (opened in a window when asked);
    // a text memo there.
    std::function<std::optional<QUuid>(bool openInWindow)> nextNoteSlot;
    std::function<std::optional<QUuid>(const QString &)> createTextMemo;
    std::function<QPointF()> nextVideoPosition;

    // The main window's browsing.
    std::function<void(LibraryDestination)> showLibrary;
    std::function<void(int digit)> selectCanvasTab;
    std::function<void()> openArchiveIndexWindow;
    std::function<void()> importCanvasFromFile;
    std::function<void()> hideMinimap;
    std::function<void(const QUuid &)> revealNote;
    std::function<void()> resetBrowseState;
    std::function<void(const QString &)> setSearch;
    // selectedTag = none, then selectedTagDidChange with the earlier tag.
    std::function<void()> clearSelectedTag;
    std::function<void(const std::optional<QUuid> &)> selectNote;
    std::function<std::optional<QUuid>(const QUuid &noteID)> dietGoalID;
    std::function<void(int game)> startTypingGame;
    std::function<bool()> pasteImages;
    std::function<bool()> pasteVideoMemo;
    std::function<void(const QUuid &, const QString &link)> openNoteForWriting;

    // Memo windows.
    std::function<void(const QUuid &)> noteWindowDidOpen;
    std::function<void(const QUuid &)> noteWindowDidClose;
    std::function<void(const QUuid &)> noteWindowDidBecomeKey;
    std::function<void(const QUuid &)> noteWindowDidActivate;
    std::function<void(const QUuid &)> noteWindowDidResign;
    std::function<bool(const QUuid &)> archiveNote;
    // The memo's text changed in its window and is not stored yet (joins `dirtyIDs`).
    std::function<void(const QUuid &)> markDirty;
    // The body typed in a memo window, kept on the model's memo until it is saved.
    std::function<void(const QUuid &, const QString &)> setNoteBody;
    // The title typed in a memo window.
    std::function<void(const QUuid &, const QString &)> setNoteTitle;
    // The body with its checklist items as a memo window's editor published them.
    std::function<void(const QUuid &, const NoteChecklistDocument &)> setNoteChecklist;
    // What a memo window's editor reads and asks of the model (bound by the editor itself).
    std::function<NoteEditorContext()> noteEditorContext;
    // A secure card goes to the secure card window instead of a memo window.
    std::function<void(const QUuid &)> secureCardStorage;

    // Life cycle.
    std::function<void()> prepareForTermination;
    std::function<void()> processArchiveReviews;
    std::function<void()> restoreAIConnectionIfNeeded;

    // Canvas share packages: whether a link names an allowed download, and the two imports.
    std::function<bool(const QString &link)> canvasShareDownloadURL;
    std::function<void(const QString &path)> importSharedCanvasFile;
    std::function<void(const QString &link)> importSharedCanvasLink;

    // Video memos from the share hand-over.
    std::function<std::optional<QUuid>(const YouTubeVideo &, const QString &title, const QUuid &id,
                                       std::optional<QPointF> position)>
        createVideoMemo;

    // Calls a member when it is bound; the default result otherwise.
    template<typename R, typename... A, typename... P>
    static R call(const std::function<R(A...)> &f, R fallback, P &&...args)
    {
        return f ? f(std::forward<P>(args)...) : fallback;
    }
    template<typename... A, typename... P>
    static void run(const std::function<void(A...)> &f, P &&...args)
    {
        if (f)
            f(std::forward<P>(args)...);
    }
};

// Binds every member to the model, or to the stand-in of a service that does not exist yet.
// This is the one place to change when a model member arrives.
ShellModelHooks bindShellModelHooks(AppModel &model);

} // namespace vossel
