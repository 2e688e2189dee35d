#include "VosselCore/Store/NoteStoreSaving.h"

#include "VosselCore/AI/NoteAIThoughtWrites.h"
#include "VosselCore/Store/NoteStoreMemos.h"
#include "VosselCore/Store/NoteStoreSchema.h"

#include <algorithm>

namespace vossel {

namespace {

void requireOrdinaryNote(const QUuid &noteID, SQLiteDatabase &db)
{
    if (!db.queryExists(QStringLiteral("SELECT 1 FROM notes WHERE id = ? AND is_secure_card = 0 LIMIT 1"),
                        {SQLiteValue::uuid(noteID)}))
        throw NoteStoreError::invalidStoredData();
}

} // namespace

void NoteStoreSaving::save(const Note &note, const std::optional<std::vector<NoteScheduleEvent>> &scheduleEvents,
                           const std::optional<std::vector<QUuid>> &todoOrder)
{
    const QString tags = NoteStoreMemos::validateForWriting(note);
    writeTransactionWithCacheCopy([&](std::optional<TodoOrderStorage::Cache> &cache) {
        NoteStoreMemos::writeNote(database(), note, tags, NoteStoreMemos::WriteOptions{scheduleEvents, todoOrder}, cache);
    });
}

void NoteStoreSaving::saveKeepingTodoItems(const Note &note,
                                           const std::optional<std::vector<NoteScheduleEvent>> &scheduleEvents,
                                           const std::set<QUuid> &keptItems)
{
    const QString tags = NoteStoreMemos::validateForWriting(note);
    writeTransactionWithCacheCopy([&](std::optional<TodoOrderStorage::Cache> &cache) {
        NoteStoreMemos::writeNote(database(), note, tags, NoteStoreMemos::WriteOptions{scheduleEvents, std::nullopt},
                                  cache, keptItems);
    });
}

void NoteStoreSaving::saveNotes(const std::vector<Note> &notes)
{
    if (notes.empty())
        return;
    std::vector<QString> tags;
    tags.reserve(notes.size());
    for (const Note &note : notes)
        tags.push_back(NoteStoreMemos::validateForWriting(note));
    writeTransactionWithCacheCopy([&](std::optional<TodoOrderStorage::Cache> &cache) {
        for (size_t i = 0; i < notes.size(); ++i)
            NoteStoreMemos::writeNote(database(), notes[i], tags[i], {}, cache);
    });
}

void NoteStoreSaving::appendAIThought(const NoteAIThought &thought, const QUuid &noteID)
{
    writeTransaction([&] {
        requireOrdinaryNote(noteID, database());
        NoteAIThoughtStorage::appendThought(thought, noteID, database());
    });
}

std::vector<NoteAIThought> NoteStoreSaving::sortAIThoughtsByCreation(std::vector<NoteAIThought> thoughts)
{
    std::stable_sort(thoughts.begin(), thoughts.end(),
                     [](const NoteAIThought &a, const NoteAIThought &b) { return a.createdAt < b.createdAt; });
    return thoughts;
}

void NoteStoreSaving::importAIThoughts(const std::vector<NoteAIThought> &thoughts, const QUuid &noteID)
{
    if (thoughts.empty())
        return;
    writeTransaction([&] {
        requireOrdinaryNote(noteID, database());
        for (const NoteAIThought &thought : sortAIThoughtsByCreation(thoughts))
            NoteAIThoughtStorage::importThought(thought, noteID, database());
    });
}

void NoteStoreSaving::deleteAIThought(const QUuid &thoughtID)
{
    database().execute(QStringLiteral("DELETE FROM note_ai_suggestions WHERE id = ?"), {SQLiteValue::uuid(thoughtID)});
}

std::vector<NoteAIInboxThought> NoteStoreSaving::recentAIInboxThoughts(Date since, qint64 limit)
{
    return NoteAIThoughtStorage::recentInboxThoughts(since, limit, database());
}

qint64 NoteStoreSaving::authoredCardCount(Date createdFrom, Date to, const std::vector<Date> &excludingCreationTimes)
{
    if (!(createdFrom < to))
        return 0;
    QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM notes AS n WHERE n.created_at >= ? AND n.created_at < ? "
        "AND NOT EXISTS (SELECT 1 FROM note_sync_arrivals AS a WHERE a.note_id = n.id) "
        "AND NOT EXISTS (SELECT 1 FROM ai_continuation_origins AS o WHERE o.note_id = n.id) "
        "AND NOT EXISTS (SELECT 1 FROM canvas_ai_reply_receipts AS r WHERE r.note_id = n.id)");
    SQLiteDatabase::Values values{SQLiteValue::date(createdFrom), SQLiteValue::date(to)};
    const size_t skipped = excludingCreationTimes.size() > size_t(maximumExcludedCreationTimes)
        ? excludingCreationTimes.size() - size_t(maximumExcludedCreationTimes)
        : 0;
    for (size_t i = skipped; i < excludingCreationTimes.size(); ++i) {
        sql += QStringLiteral(" AND abs(n.created_at - ?) >= 0.0005");
        values.push_back(SQLiteValue::date(excludingCreationTimes[i]));
    }
    return database().queryInt64(sql, values);
}

void NoteStoreSaving::recordSyncArrival(const QUuid &noteID, SQLiteDatabase &db)
{
    db.execute(QString(NoteStoreDDL::noteSyncArrivalsTable));
    db.execute(QStringLiteral("INSERT OR IGNORE INTO note_sync_arrivals (note_id) VALUES (?)"), {SQLiteValue::uuid(noteID)});
}

} // namespace vossel
