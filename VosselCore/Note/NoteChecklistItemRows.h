#pragma once

#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteChecklistItem.h"

#include <QString>
#include <QUuid>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace vossel {

// The rows of `note_checklist_items`: every checklist item of every memo, kept beside the
// body so that SQL reaches to-dos without reading bodies. A memo's rows are always replaced
// as a whole when the memo is written. Everything runs inside the caller's transaction on
// the store's connection; nothing here begins, commits or rolls back.
//
// The note store inherits this so that its operations read as NoteStore::replaceChecklistItems.
struct NoteChecklistItemRows
{
    // Items of all memos grouped by memo, each memo's items in ascending offset.
    using ItemsByNote = std::map<QUuid, std::vector<NoteChecklistItem>>;

    static inline const QString allChecklistItemsSQL = QStringLiteral(
        "SELECT id, note_id, offset, is_completed FROM note_checklist_items ORDER BY note_id, offset, id");

    // Deletes the memo's rows, then inserts one row per item of its checklist (none counts
    // as empty) in ascending offset order. The items are not validated here: the store
    // tests them before it opens its write transaction. The first failing statement ends
    // the call with its error; what was written stays for the caller to roll back.
    static void replaceChecklistItems(SQLiteDatabase &database, const Note &note);

    // One row positioned on (id, note_id, offset, is_completed): the memo id and its item.
    // Throws NoteStoreError invalidStoredData for anything the writer would not store.
    static std::pair<QUuid, NoteChecklistItem> checklistItemRow(sqlite3_stmt *row);

    // The row handler of the memo loader: appends the row's item to its memo's list.
    static void appendChecklistItemRow(sqlite3_stmt *row, ItemsByNote &items);

    // Runs allChecklistItemsSQL with appendChecklistItemRow. One bad row fails the whole read.
    static ItemsByNote checklistItemsByNote(SQLiteDatabase &database);

    // The ids of the items stored for one memo.
    static std::set<QUuid> checklistItemIDs(SQLiteDatabase &database, const QUuid &noteID);
};

} // namespace vossel
