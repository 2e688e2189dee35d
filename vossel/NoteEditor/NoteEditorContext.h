#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Localization/AppDateFormat.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteChecklistDocument.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "vossel/App/ModelClock.h"
#include "vossel/App/Published.h"
#include "vossel/NoteEditor/NoteIndexPicker.h"
#include "vossel/NoteEditor/NoteTagEditor.h"
#include "vossel/TextEditing/NoteTextViewConfiguration.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QDialog;
class QMimeData;
class QWidget;

namespace vossel {

class NoteMusicController;
class UserDefaults;

// A canvas or archive folder the memo menu lists.
struct NoteEditorDestination
{
    QUuid id;
    QString name;
    friend bool operator==(const NoteEditorDestination &, const NoteEditorDestination &) = default;
};

// Where a memo lies, as the place row shows it.
struct NoteEditorPlace
{
    QString title;
    QString symbol;
};

// Everything the memo editor reads of and asks of the application model, the memo-window
// coordinator and the environment. Every member may be left unset: a read gives the empty
// answer, a write does nothing (or reports failure), so tests fill only what they use.
struct NoteEditorContext
{
    // --- reads
    std::function<std::optional<Note>(const QUuid &)> note;
    std::function<bool()> hasStore;
    std::function<std::set<QUuid>()> dirtyIDs;
    std::function<std::vector<NoteScheduleEvent>()> calendarEvents;
    std::function<std::optional<QString>(const QUuid &)> saveError;
    std::function<std::optional<QString>(const QUuid &)> archiveError;
    // The memo the last archive notice names.
    std::function<std::optional<QUuid>()> archiveNoticeNoteID;
    std::function<int(const QUuid &)> relatedNoteCount;
    std::function<std::optional<NoteEditorPlace>(const QUuid &)> place;
    std::function<std::vector<NoteEditorDestination>()> canvases;
    // The rows of "보관함으로 이동" (the fixed all-memos row first); empty without folders.
    std::function<std::vector<NoteEditorDestination>()> archiveFolderRows;
    std::function<QUuid(const QUuid &noteID)> archiveFolderID;
    std::function<std::optional<QString>(const QUuid &folderID)> archiveFolderName;
    // The canvas an archived memo goes back to, when it still exists.
    std::function<std::optional<NoteEditorDestination>(const QUuid &noteID)> restoreCanvas;
    std::function<bool(const QUuid &)> hasHiddenConnections;
    std::function<bool(const QUuid &)> isIndexCard;
    std::function<std::vector<NoteIndexEntry>(const QUuid &)> indexCards;
    std::function<int(const QUuid &)> checklistTransferGeneration;
    std::function<std::optional<NoteBodyFocusRequest>(const QUuid &)> bodyFocusRequest;
    std::function<bool(const QUuid &)> hasChat;
    std::function<bool(const QUuid &)> hasUnreadSuggestion;
    std::function<bool(const QUuid &)> isShowingChat;
    std::function<bool(const QUuid &)> isNoteWindowOpen;
    // Model changes: the editor re-renders after each.
    std::function<Cancellable(std::function<void()>)> subscribe;

    // --- writes
    // The model's one memo update: `reconciles` moves checklist items with a changed body,
    // `typing` holds heavy follow-ups back.
    std::function<void(const QUuid &, bool reconciles, bool typing, const std::function<void(Note &)> &)> updateNote;
    // Typed text and checklist edits, each one model update with the typing flags.
    std::function<void(const QUuid &, const QString &)> setNoteTitle;
    std::function<void(const QUuid &, const QString &)> setNoteBody;
    std::function<void(const QUuid &, const NoteChecklistDocument &)> setNoteChecklist;
    std::function<bool(const QUuid &)> saveNote;
    std::function<bool(const QUuid &, Date at)> moveToTrash;
    std::function<bool(const QUuid &, const std::optional<QUuid> &folderID)> archiveNote;
    std::function<bool(const QUuid &)> unarchiveNote;
    std::function<bool(const QUuid &, const QUuid &canvasID)> restoreArchivedNote;
    std::function<bool()> undoArchiveNotice;
    std::function<bool(const QUuid &, const QUuid &canvasID)> moveNoteToCanvas;
    std::function<void(const QUuid &)> unhideConnections;
    std::function<void(const QUuid &)> openPDF;
    std::function<void(const QUuid &)> openAttachment;
    std::function<void(const QUuid &, Date near)> addDefaultSchedule;
    std::function<void(Date start, const QString &eventID)> revealCalendarEvent;
    // Keeps the calendar's highlight through the library window's next deactivation.
    std::function<void()> keepHighlightThroughDeactivation;
    std::function<bool(const QString &eventID, Date start, Date end)> rescheduleCalendarEvent;
    std::function<bool(const QMimeData *, const QUuid &)> importPastedImages;
    std::function<void(const QUuid &itemID, const QUuid &noteID)> createNoteFromChecklistItem;
    // The sheets that move a checklist line to another memo or merge the memo into one:
    // the picker for the request, or none when the request cannot be made (the line is
    // gone). The editor shows it window-modal, one at a time.
    std::function<QDialog *(const QUuid &itemID, const QUuid &noteID, QWidget *parent)> makeTransferPicker;
    std::function<QDialog *(const QUuid &noteID, QWidget *parent)> makeMergePicker;
    // The memo's transfer picker opened or closed (the model's checklistTransferPickerNotes).
    std::function<void(const QUuid &noteID)> beginChecklistTransfer;
    std::function<void(const QUuid &noteID)> endChecklistTransfer;
    std::function<void(const QUuid &)> markSuggestionsRead;
    std::function<void(const QUuid &)> secureCardStorage;

    // --- windows
    // Opens a scene window by id ("library").
    std::function<void(const QString &)> openWindow;
    std::function<void(const QUuid &)> openNoteWindow;
    // Brings the memo's own window (when it has one) to the front as the key window.
    std::function<void(const QUuid &)> raiseNoteWindow;
    // Closes the memo's window (saving it first); false when it stayed open.
    std::function<bool(const QUuid &)> closeNoteWindow;
    std::function<void(const QUuid &)> openChat;
    std::function<void(const QUuid &)> toggleChatDrawer;
    std::function<void(const QUuid &)> scheduleResignCheck;
    std::function<void()> playTrashSound;
    std::function<void()> playPoofSound;

    // --- environment
    AppDateFormat dateFormat = AppDateFormat::system;
    std::shared_ptr<ModelClock> clock;
    std::shared_ptr<UserDefaults> defaults;
    std::function<bool()> reduceMotion;
    NoteMusicController *music = nullptr;
    NoteTagServices tags;
    NoteIndexServices indexes;
};

class AppModel;
// The context bound to the application model: every member the model provides today.
// The memo-window host adds the window members.
NoteEditorContext bindNoteEditorContext(AppModel &model);

} // namespace vossel
