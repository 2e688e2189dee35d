#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteCanvasPosition.h"
#include "VosselCore/Note/NoteChecklistItem.h"
#include "VosselCore/Note/TodoOrderStorage.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "VosselCore/Store/NoteStoreFeature.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vossel {

struct NoteChecklistTransferResult;

// The memos themselves: the bulk load of the library, the one writer every memo save ends
// in, the special saves of new memos (into a goal, a life-history entry, the birth point,
// the archive), moving a checklist line between memos, the to-do order, archiving and
// deleting.
class NoteStoreMemos : public virtual NoteStoreFeature
{
public:
    // What the writer is given besides the memo. Schedule events and the to-do order are
    // written only when present.
    struct WriteOptions
    {
        std::optional<std::vector<NoteScheduleEvent>> scheduleEvents;
        std::optional<std::vector<QUuid>> todoOrder;
    };

    // --- loading ---

    // The whole library, each memo with its side records, by pinned first, newest update
    // first, then id. Read in one snapshot; one damaged row fails the whole load with
    // NoteStoreError invalidStoredData (nothing is repaired or skipped).
    std::vector<Note> notes();
    // The load on a connection: inside the caller's transaction when one is open, else in a
    // read transaction of its own.
    static std::vector<Note> loadNotes(SQLiteDatabase &database);

    // A card position from two columns: both NULL is none; both numbers, finite and within
    // 0...100000 is the position; anything else throws invalidStoredData.
    static std::optional<NoteCanvasPosition> canvasPositionColumns(sqlite3_stmt *row, int xColumn, int yColumn);

    // --- saving new memos in special places (each checks, then one write transaction) ---

    // A memo that does not exist yet, linked by hand to the goal; with an order, the to-do
    // order is set too.
    void saveNoteLinkedToGoal(const Note &note, const QUuid &goalID,
                              const std::optional<std::vector<QUuid>> &todoOrder = std::nullopt);
    // A memo that does not exist yet, linked to the life-history entry.
    void saveNoteLinkedToLifeHistory(const Note &note, const QUuid &historyID);
    // A memo that does not exist yet, linked to the birth point of the life map.
    void saveNoteLinkedToLifeBirth(const Note &note);
    // A memo that does not exist yet, straight into the archive folder; it must carry an
    // archive date (ArchiveFolderStoreError noteNotArchived).
    void saveNewArchivedNote(const Note &note, const QUuid &folderID);

    // --- the writer and its checks ---

    // The checks every save makes before its transaction (archive date, card position,
    // checklist against body, images); returns the memo's tags column text.
    static QString validateForWriting(const Note &note);
    // Each item inside the body (UTF-16 units) on a box whose glyph matches its state, no
    // id or offset twice. An absent checklist passes.
    static bool checklistMatchesBody(const Note &note);
    // Throws NoteCanvasStoreError invalidPosition unless absent or finite within 0...100000.
    static void validateCanvasPosition(const std::optional<NoteCanvasPosition> &position);
    // Stable sort by ascending offset.
    static std::vector<NoteChecklistItem> sortItemsByOffset(std::vector<NoteChecklistItem> items);

    // Writes the memo and brings every table that depends on it into line, inside the
    // caller's write transaction; `todoOrderCache` is the transaction's copy of the store's
    // cache. A memo on a canvas that is soft-deleted is refused (MemoCanvasStoreError
    // canvasDeleted) when it would be created there.
    // Without a given order, the memo's items in `keptTodoItems` keep their places in the
    // stored order even when no longer open: a ticked to-do stays listed until cleared.
    static void writeNote(SQLiteDatabase &database, const Note &note, const QString &storedTags,
                          const WriteOptions &options, std::optional<TodoOrderStorage::Cache> &todoOrderCache,
                          const std::set<QUuid> &keptTodoItems = {});

    // Sets has_canvas_origin of one memo: 1 always; 0 only for an archived memo. A missing
    // memo or 0 for a memo in use throws invalidStoredData. Inside the caller's transaction.
    static void setCanvasOrigin(SQLiteDatabase &database, const QUuid &noteID, bool hasCanvasOrigin);

    // --- moving a checklist line ---

    // Stores both memos of a prepared transfer, their schedules and the to-do order in one
    // transaction, after checking that the memos are exactly the transfer's result.
    void saveChecklistTransfer(const NoteChecklistTransferResult &transfer, const Note &source,
                               const std::vector<NoteScheduleEvent> &sourceScheduleEvents, const Note &destination,
                               const std::vector<NoteScheduleEvent> &destinationScheduleEvents,
                               const std::vector<QUuid> &todoOrder, bool createsDestination);

    // Rewrites a stored ordinary memo in place for a transfer (row, position on its current
    // canvas, AI work, images, schedules, checklist, task owners, goal memory). A missing or
    // secure memo throws NoteChecklistTransferError missingNote.
    static void rewriteNoteForTransfer(SQLiteDatabase &database, const Note &note, const QString &storedTags,
                                       const std::vector<NoteScheduleEvent> &scheduleEvents, const QUuid &currentCanvasID);

    // --- to-do order and store-wide reads ---

    // The stored to-do order through the cache: one pragma read while no other connection
    // has committed.
    std::vector<QUuid> todoOrder();
    // Nothing is written for the stored order; a repeated id throws TodoOrderStoreError.
    void saveTodoOrder(const std::vector<QUuid> &order);
    // The write frame of saving several memos: each (memo, tags text) pair through the
    // writer, all in one transaction.
    void writeNotes(const std::vector<std::pair<Note, QString>> &prepared);
    // Memos that did not come from a canvas (has_canvas_origin 0).
    std::set<QUuid> noteIDsWithoutCanvasOrigin();
    // Whether the memo came to this library from a canvas elsewhere (has_canvas_origin 1
    // exactly); false without a row.
    bool hasCanvasOrigin(const QUuid &noteID);

    // --- archiving and deleting ---

    // Sets or clears the archive date; with a date the memo is filed into the folder (none
    // or the base folder: no filing row), without one its filing row goes. Goals that draw
    // on the memo learn of the change.
    void setArchived(const QUuid &noteID, const std::optional<Date> &archivedAt, const std::optional<QUuid> &folderID);
    // Deletes the memo with its side rows, its place in the to-do order (or sets the given
    // order) and, after COMMIT, its folder of attached files. A memo that does not exist is
    // no error.
    void deleteNote(const QUuid &noteID, const std::optional<std::vector<QUuid>> &todoOrder = std::nullopt);

protected:
    NoteStoreMemos() = default;
};

} // namespace vossel
