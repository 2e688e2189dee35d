#include "VosselCore/Note/NoteTagColumn.h"

#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteRowColumns.h"

namespace vossel {

SQLiteValue NoteTagColumn::value(const Note &note)
{
    return SQLiteValue::text(NoteTagPayload::storedText(note));
}

NoteTagPayload NoteTagColumn::read(sqlite3_stmt *row, int column)
{
    return NoteTagPayload::decodeStored(rowColumns::wellFormedText(row, column));
}

std::optional<NoteTagPayload> NoteTagColumn::storedTags(const QUuid &noteID, SQLiteDatabase &database)
{
    std::optional<NoteTagPayload> payload;
    database.query(QStringLiteral("SELECT tags FROM notes WHERE id = ?"), {SQLiteValue::uuid(noteID)},
                   [&](sqlite3_stmt *row) {
                       if (payload)
                           throw NoteStoreError::invalidStoredData();
                       payload = read(row, 0);
                   });
    return payload;
}

} // namespace vossel
