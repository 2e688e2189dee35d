#include "VosselCore/Note/NoteBookRows.h"

#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Goal/GoalBookError.h"
#include "VosselCore/Note/NoteRowColumns.h"

namespace vossel {

void NoteBookRows::writeNoteBook(SQLiteDatabase &database, const NoteBook &book)
{
    book.validate();
    database.execute(
        QStringLiteral("INSERT INTO note_books (note_id, author, catalog_title, pages, isbn, source_url, summary, "
                       "cover, updated_at, finished_at, reading_since)\n"
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)\n"
                       "ON CONFLICT(note_id) DO UPDATE SET author = excluded.author, "
                       "catalog_title = excluded.catalog_title, pages = excluded.pages, isbn = excluded.isbn, "
                       "source_url = excluded.source_url, summary = excluded.summary, cover = excluded.cover, "
                       "updated_at = excluded.updated_at, finished_at = excluded.finished_at, "
                       "reading_since = excluded.reading_since"),
        {SQLiteValue::uuid(book.noteID), SQLiteValue::text(book.author), SQLiteValue::optionalText(book.catalogTitle),
         SQLiteValue::optionalInteger(book.pages), SQLiteValue::optionalText(book.isbn),
         SQLiteValue::optionalText(book.sourceURL), SQLiteValue::optionalText(book.summary),
         SQLiteValue::optionalBlob(book.cover), SQLiteValue::date(book.updatedAt),
         SQLiteValue::optionalDate(book.finishedAt), SQLiteValue::optionalDate(book.readingSince)});
}

void NoteBookRows::appendNoteBookRow(sqlite3_stmt *row, BooksByNote &books)
{
    NoteBook book;
    book.noteID = rowColumns::uuid(row, 0);
    book.author = rowColumns::optionalText(row, 1).value_or(QString());
    book.catalogTitle = rowColumns::optionalText(row, 2);
    book.pages = rowColumns::optionalInteger(row, 3);
    book.isbn = rowColumns::optionalText(row, 4);
    book.sourceURL = rowColumns::optionalText(row, 5);
    book.summary = rowColumns::optionalText(row, 6);
    if (!rowColumns::isNull(row, 7))
        book.cover = SQLiteDatabase::blobColumn(row, 7, NoteBook::maximumCoverBytes);
    book.updatedAt = rowColumns::date(row, 8);
    book.finishedAt = rowColumns::optionalDate(row, 9);
    book.readingSince = rowColumns::optionalDate(row, 10);
    try {
        book.validate();
    } catch (const GoalBookError &) {
        throw NoteStoreError::invalidStoredData();
    }
    const QUuid noteID = book.noteID;
    if (!books.emplace(noteID, std::move(book)).second)
        throw NoteStoreError::invalidStoredData();
}

NoteBookRows::BooksByNote NoteBookRows::readNoteBooks(SQLiteDatabase &database)
{
    BooksByNote books;
    database.query(allNoteBooksSQL, {}, [&](sqlite3_stmt *row) { appendNoteBookRow(row, books); });
    return books;
}

} // namespace vossel
