#pragma once

#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Database/SQLiteValue.h"
#include "VosselCore/Note/NoteTagPayload.h"

#include <QUuid>
#include <optional>
#include <sqlite3.h>

namespace vossel {

struct Note;

// Reading and writing the `tags` column of `notes` (text, not null, default "[]"), which
// holds a memo's shown tags and tag policy in one of the two forms of NoteTagPayload.
struct NoteTagColumn
{
    // The value bound to the column for a memo: NoteTagPayload::storedText as text.
    static SQLiteValue value(const Note &note);

    // Reads the column at `column`: it must be TEXT of well-formed UTF-8 in either stored
    // form; anything else (NULL, a blob, a number, broken bytes, other JSON) throws
    // NoteStoreError invalidStoredData. Tags come back exactly as stored.
    static NoteTagPayload read(sqlite3_stmt *row, int column);

    // The stored tags of one memo; none when the memo has no row.
    static std::optional<NoteTagPayload> storedTags(const QUuid &noteID, SQLiteDatabase &database);
};

} // namespace vossel
