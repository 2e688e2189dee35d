#include "VosselCore/Note/NoteChecklistItemRows.h"

#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Note/NoteRowColumns.h"

#include <algorithm>

namespace vossel {

void NoteChecklistItemRows::replaceChecklistItems(SQLiteDatabase &database, const Note &note)
{
    const SQLiteValue noteID = SQLiteValue::uuid(note.id);
    database.execute(QStringLiteral("DELETE FROM note_checklist_items WHERE note_id = ?"), {noteID});

    std::vector<NoteChecklistItem> items = note.checklist.value_or(std::vector<NoteChecklistItem>{});
    std::stable_sort(items.begin(), items.end(),
                     [](const NoteChecklistItem &a, const NoteChecklistItem &b) { return a.offset < b.offset; });
    for (const NoteChecklistItem &item : items) {
        database.execute(
            QStringLiteral("INSERT INTO note_checklist_items (id, note_id, offset, is_completed) VALUES (?, ?, ?, ?)"),
            {SQLiteValue::uuid(item.id), noteID, SQLiteValue::integer(item.offset),
             SQLiteValue::integer(item.isCompleted ? 1 : 0)});
    }
}

std::pair<QUuid, NoteChecklistItem> NoteChecklistItemRows::checklistItemRow(sqlite3_stmt *row)
{
    const QUuid id = rowColumns::uuid(row, 0);
    const QUuid noteID = rowColumns::uuid(row, 1);
    const qint64 offset = rowColumns::integer(row, 2);
    const qint64 completed = rowColumns::integer(row, 3);
    if (offset < 0 || (completed != 0 && completed != 1))
        throw NoteStoreError::invalidStoredData();
    return {noteID, NoteChecklistItem{id, offset, completed == 1}};
}

void NoteChecklistItemRows::appendChecklistItemRow(sqlite3_stmt *row, ItemsByNote &items)
{
    auto [noteID, item] = checklistItemRow(row);
    items[noteID].push_back(item);
}

NoteChecklistItemRows::ItemsByNote NoteChecklistItemRows::checklistItemsByNote(SQLiteDatabase &database)
{
    ItemsByNote items;
    database.query(allChecklistItemsSQL, {}, [&](sqlite3_stmt *row) { appendChecklistItemRow(row, items); });
    return items;
}

std::set<QUuid> NoteChecklistItemRows::checklistItemIDs(SQLiteDatabase &database, const QUuid &noteID)
{
    std::set<QUuid> ids;
    database.query(QStringLiteral("SELECT id FROM note_checklist_items WHERE note_id = ?"),
                   {SQLiteValue::uuid(noteID)},
                   [&](sqlite3_stmt *row) { ids.insert(rowColumns::uuid(row, 0)); });
    return ids;
}

} // namespace vossel
