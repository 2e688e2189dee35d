// The to-do order through the store's cache, the write frame of saving several memos, and
// the store-wide read of memos that did not come from a canvas.

#include "VosselCore/Store/NoteStoreMemos.h"

namespace vossel {

std::vector<QUuid> NoteStoreMemos::todoOrder()
{
    // Fills the cache only after a successful read; a failure leaves it as it was.
    return TodoOrderStorage::cachedOrder(database(), todoOrderCache);
}

void NoteStoreMemos::saveTodoOrder(const std::vector<QUuid> &order)
{
    writeTransactionWithCacheCopy(
        [&](std::optional<TodoOrderStorage::Cache> &cache) { TodoOrderStorage::store(database(), order, cache); });
}

void NoteStoreMemos::writeNotes(const std::vector<std::pair<Note, QString>> &prepared)
{
    writeTransactionWithCacheCopy([&](std::optional<TodoOrderStorage::Cache> &cache) {
        for (const auto &[note, storedTags] : prepared)
            writeNote(database(), note, storedTags, {}, cache);
    });
}

std::set<QUuid> NoteStoreMemos::noteIDsWithoutCanvasOrigin()
{
    // Rows that hold exactly 1 have an origin: they are left in the file rather than read and
    // decoded one by one; every other value still reaches the decoder and its checks.
    return database().queryIDsWithoutCanvasOrigin(
        QStringLiteral("SELECT id, has_canvas_origin FROM notes WHERE has_canvas_origin IS NOT 1"), {});
}

bool NoteStoreMemos::hasCanvasOrigin(const QUuid &noteID)
{
    return database().queryHasCanvasOrigin(QStringLiteral("SELECT has_canvas_origin FROM notes WHERE id=?"),
                                           {SQLiteValue::uuid(noteID)});
}

} // namespace vossel
