#pragma once

#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/NoteBook.h"

#include <QString>
#include <QUuid>
#include <map>

namespace vossel {

// The rows of `note_books`: one book record per memo. Runs on whatever connection the
// caller hands over (the store's own, a sync pass's, the reading-goal creation's), inside
// the caller's transaction; nothing here begins, commits or rolls back.
//
// The note store inherits this so that its operations read as NoteStore::writeNoteBook.
struct NoteBookRows
{
    using BooksByNote = std::map<QUuid, NoteBook>;

    static inline const QString allNoteBooksSQL = QStringLiteral(
        "SELECT note_id, author, catalog_title, pages, isbn, source_url, summary, cover, updated_at, finished_at, "
        "reading_since FROM note_books");

    // Validates the record (GoalBookError invalidBook, nothing written) and upserts it: every
    // column takes the record's value, so absent fields clear stored ones. The record's own
    // updatedAt is stored. A memo without a row in `notes` fails on the reference constraint.
    static void writeNoteBook(SQLiteDatabase &database, const NoteBook &book);

    // Row reader of allNoteBooksSQL: adds the row's record under its memo id. A row the
    // writer would not have stored (a malformed id, a value of the wrong storage class, an
    // empty or oversized cover, a record failing validation) throws NoteStoreError
    // invalidStoredData.
    static void appendNoteBookRow(sqlite3_stmt *row, BooksByNote &books);

    // Every stored book record, keyed by memo id. One bad row fails the whole read.
    static BooksByNote readNoteBooks(SQLiteDatabase &database);
};

} // namespace vossel
