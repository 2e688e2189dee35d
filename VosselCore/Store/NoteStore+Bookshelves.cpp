#include "VosselCore/Note/CanvasBookshelfError.h"
#include "VosselCore/Note/NoteBookRows.h"
#include "VosselCore/Store/NoteStoreBookshelves.h"

#include <cmath>

namespace vossel {

std::vector<CanvasBookshelf> NoteStoreBookshelves::canvasBookshelves()
{
    return readTransaction([&] {
        auto shelves = database().queryRecords(
            QStringLiteral("SELECT id, canvas_id, name, x, y, created_at, updated_at, pinned FROM canvas_bookshelves "
                           "ORDER BY created_at, id"),
            {}, [](sqlite3_stmt *s) {
                CanvasBookshelf shelf;
                shelf.id = SQLiteDatabase::requiredUUIDColumn(s, 0);
                shelf.canvasID = SQLiteDatabase::requiredUUIDColumn(s, 1);
                shelf.name = SQLiteDatabase::textColumn(s, 2);
                shelf.x = SQLiteDatabase::doubleColumn(s, 3);
                shelf.y = SQLiteDatabase::doubleColumn(s, 4);
                shelf.createdAt = SQLiteDatabase::dateColumn(s, 5);
                shelf.updatedAt = SQLiteDatabase::dateColumn(s, 6);
                shelf.isPinned = SQLiteDatabase::int64Column(s, 7) != 0;
                return shelf;
            });
        std::map<QUuid, std::vector<QUuid>> books;
        database().query(QStringLiteral("SELECT shelf_id, note_id FROM canvas_bookshelf_books ORDER BY shelf_id, "
                                        "sort_order"),
                         {}, [&](sqlite3_stmt *s) {
                             books[SQLiteDatabase::requiredUUIDColumn(s, 0)].push_back(
                                 SQLiteDatabase::requiredUUIDColumn(s, 1));
                         });
        for (auto &shelf : shelves)
            shelf.noteIDs = books[shelf.id];
        return shelves;
    });
}

CanvasBookshelf NoteStoreBookshelves::createCanvasBookshelf(const QUuid &canvasID, const QString &name, double x,
                                                            double y, const QUuid &firstNoteID)
{
    const auto shelfName = CanvasBookshelf::normalizedName(name);
    if (!shelfName)
        throw CanvasBookshelfError(CanvasBookshelfError::Case::invalidName);
    if (!std::isfinite(x) || !std::isfinite(y))
        throw CanvasBookshelfError(CanvasBookshelfError::Case::invalidPosition);
    CanvasBookshelf shelf;
    shelf.id = QUuid::createUuid();
    shelf.canvasID = canvasID;
    shelf.name = *shelfName;
    shelf.x = x;
    shelf.y = y;
    shelf.createdAt = Date::now();
    shelf.updatedAt = shelf.createdAt;
    writeTransaction([&] {
        database().execute(QStringLiteral("INSERT INTO canvas_bookshelves (id, canvas_id, name, x, y, created_at, "
                                          "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {SQLiteValue::uuid(shelf.id), SQLiteValue::uuid(canvasID), SQLiteValue::text(shelf.name),
                            SQLiteValue::number(x), SQLiteValue::number(y), SQLiteValue::date(shelf.createdAt),
                            SQLiteValue::date(shelf.updatedAt)});
        writeShelfMembership(firstNoteID, shelf.id);
    });
    shelf.noteIDs = {firstNoteID};
    return shelf;
}

void NoteStoreBookshelves::shelveNote(const QUuid &noteID, const QUuid &shelfID)
{
    writeTransaction([&] { writeShelfMembership(noteID, shelfID); });
}

void NoteStoreBookshelves::writeShelfMembership(const QUuid &noteID, const QUuid &shelfID)
{
    SQLiteDatabase &db = database();
    const auto shelfCanvas = db.queryRecord(QStringLiteral("SELECT canvas_id FROM canvas_bookshelves WHERE id = ?"),
                                            {SQLiteValue::uuid(shelfID)}, SQLiteDatabase::uuidColumn);
    if (!shelfCanvas || !*shelfCanvas)
        throw CanvasBookshelfError(CanvasBookshelfError::Case::shelfNotFound);
    const auto noteCanvas =
        db.queryRecord(QStringLiteral("SELECT canvas_id FROM note_canvas_memberships WHERE note_id = ?"),
                       {SQLiteValue::uuid(noteID)}, SQLiteDatabase::uuidColumn);
    if (!noteCanvas || !*noteCanvas)
        throw CanvasBookshelfError(CanvasBookshelfError::Case::noteNotFound);
    if (**noteCanvas != **shelfCanvas)
        throw CanvasBookshelfError(CanvasBookshelfError::Case::wrongCanvas);
    db.execute(QStringLiteral("DELETE FROM canvas_bookshelf_books WHERE note_id = ?"), {SQLiteValue::uuid(noteID)});
    const qint64 count = db.queryInt64(QStringLiteral("SELECT COUNT(*) FROM canvas_bookshelf_books WHERE shelf_id = ?"),
                                       {SQLiteValue::uuid(shelfID)});
    if (count >= CanvasBookshelf::maximumBooks)
        throw CanvasBookshelfError(CanvasBookshelfError::Case::shelfFull);
    const qint64 next = db.queryInt64(
        QStringLiteral("SELECT COALESCE(MAX(sort_order), 0) + 1 FROM canvas_bookshelf_books WHERE shelf_id = ?"),
        {SQLiteValue::uuid(shelfID)});
    db.execute(QStringLiteral("INSERT INTO canvas_bookshelf_books (note_id, shelf_id, sort_order) VALUES (?, ?, ?)"),
               {SQLiteValue::uuid(noteID), SQLiteValue::uuid(shelfID), SQLiteValue::integer(next)});
    db.execute(QStringLiteral("UPDATE canvas_bookshelves SET updated_at = ? WHERE id = ?"),
               {SQLiteValue::date(Date::now()), SQLiteValue::uuid(shelfID)});
}

void NoteStoreBookshelves::setCanvasBookshelfPinned(const QUuid &shelfID, bool pinned)
{
    writeTransaction([&] {
        if (!database().queryExists(QStringLiteral("SELECT 1 FROM canvas_bookshelves WHERE id = ?"),
                                    {SQLiteValue::uuid(shelfID)}))
            throw CanvasBookshelfError(CanvasBookshelfError::Case::shelfNotFound);
        database().execute(QStringLiteral("UPDATE canvas_bookshelves SET pinned = ? WHERE id = ?"),
                           {SQLiteValue::boolean(pinned), SQLiteValue::uuid(shelfID)});
    });
}

void NoteStoreBookshelves::saveNoteBook(const NoteBook &book)
{
    writeTransaction([&] { NoteBookRows::writeNoteBook(database(), book); });
}

std::map<QUuid, NoteBook> NoteStoreBookshelves::noteBooks()
{
    return NoteBookRows::readNoteBooks(database());
}

} // namespace vossel
