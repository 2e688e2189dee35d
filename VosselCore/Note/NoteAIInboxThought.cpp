#include "VosselCore/Note/NoteAIInboxThought.h"

#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/NoteRowColumns.h"

namespace vossel {

namespace {

// Title and thought text: NULL reads as empty; any other value must be text.
QString textOrEmpty(sqlite3_stmt *row, int column)
{
    return rowColumns::optionalText(row, column).value_or(QString());
}

} // namespace

void NoteAIInboxThought::appendRow(sqlite3_stmt *row, std::vector<NoteAIInboxThought> &entries)
{
    NoteAIInboxThought entry;
    entry.id = rowColumns::uuid(row, 0);
    entry.noteID = rowColumns::uuid(row, 1);
    entry.createdAt = rowColumns::date(row, 4);
    entry.noteTitle = textOrEmpty(row, 2);
    entry.suggestion = textOrEmpty(row, 3);
    entries.push_back(std::move(entry));
}

} // namespace vossel
