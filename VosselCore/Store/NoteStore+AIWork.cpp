#include "VosselCore/Store/NoteStoreAIWork.h"

#include "VosselCore/SecureCard/SecureCardError.h"

namespace vossel {

namespace {

const QString itemColumns = QStringLiteral("queue.note_id, queue.source_revision, queue.status, queue.updated_at");
// A blocked row that is a failure: no reason, or any reason but the two that are not failures.
const QString failureReason = QStringLiteral("(blocked_reason IS NULL OR blocked_reason NOT IN ('escape','remote_sync'))");

NoteAIWorkQueueError queueError(NoteAIWorkQueueError::Case c)
{
    return NoteAIWorkQueueError(c);
}

} // namespace

void NoteStoreAIWork::refuseSecureCard(const QUuid &noteID, SQLiteDatabase &db)
{
    if (db.queryBool(QStringLiteral("SELECT is_secure_card FROM notes WHERE id=?"), {SQLiteValue::uuid(noteID)}))
        throw SecureCardError(SecureCardError::Case::invalidMetadata);
}

void NoteStoreAIWork::completeRowMatchingMark(const AIOrganizationMark &mark, SQLiteDatabase &db)
{
    const auto stored = db.queryTitleAndBody(QStringLiteral("SELECT title, body FROM notes WHERE id = ? LIMIT 1"),
                                             {SQLiteValue::uuid(mark.noteID)});
    if (!stored || !mark.matchesText(stored->title, stored->body))
        return;
    db.execute(QStringLiteral("UPDATE note_ai_work_queue SET status = 'completed', updated_at = ?, blocked_reason = NULL "
                              "WHERE note_id = ?"),
               {SQLiteValue::date(mark.organizedAt), SQLiteValue::uuid(mark.noteID)});
}

std::vector<AIOrganizationMark> NoteStoreAIWork::organizationMarks()
{
    return AIOrganizationMark::all(database());
}

void NoteStoreAIWork::saveOrganizationMark(const AIOrganizationMark &mark)
{
    writeTransaction([&] {
        refuseSecureCard(mark.noteID, database());
        AIOrganizationMark::write(mark, database());
        completeRowMatchingMark(mark, database());
    });
}

std::optional<NoteAIWorkItem> NoteStoreAIWork::noteAIWorkItem(const QUuid &noteID)
{
    return NoteAIWorkDecoders::item(database(),
                                    QStringLiteral("SELECT ") + itemColumns
                                        + QStringLiteral(" FROM note_ai_work_queue AS queue JOIN notes ON notes.id = "
                                                         "queue.note_id AND notes.is_secure_card = 0 WHERE queue.note_id = ?"),
                                    {SQLiteValue::uuid(noteID)});
}

std::vector<NoteAIWorkItem> NoteStoreAIWork::pendingNoteAIWork(qint64 limit, const std::set<QUuid> &excluding)
{
    if (limit < 1 || limit > 32)
        throw queueError(NoteAIWorkQueueError::Case::invalidLimit);
    QString sql = QStringLiteral("SELECT ") + itemColumns
        + QStringLiteral(" FROM note_ai_work_queue AS queue JOIN notes ON notes.id = queue.note_id "
                         "WHERE queue.status = 'pending' AND notes.is_secure_card = 0 AND notes.archived_at IS NULL");
    SQLiteDatabase::Values values;
    if (!excluding.empty()) {
        QStringList placeholders;
        for (const QUuid &id : excluding) {
            placeholders << QStringLiteral("?");
            values.push_back(SQLiteValue::uuid(id));
        }
        sql += QStringLiteral(" AND queue.note_id NOT IN (") + placeholders.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY queue.updated_at ASC, queue.note_id ASC LIMIT ?");
    values.push_back(SQLiteValue::integer(limit));
    return NoteAIWorkDecoders::items(database(), sql, values);
}

bool NoteStoreAIWork::compareAndSetNoteAIWork(const QUuid &noteID, qint64 expectedRevision, NoteAIWorkStatus from,
                                              NoteAIWorkStatus to, const std::optional<QString> &blockedReason, Date at)
{
    return writeTransaction([&] {
        if (expectedRevision <= 0 || !isAllowedNoteAIWorkTransition(from, to))
            throw queueError(NoteAIWorkQueueError::Case::invalidTransition);
        if (blockedReason && (to != NoteAIWorkStatus::blocked || !NoteAIWorkReason::isValid(*blockedReason)))
            throw queueError(NoteAIWorkQueueError::Case::invalidReason);
        if (!at.isFinite())
            throw queueError(NoteAIWorkQueueError::Case::invalidTransition);
        const SQLiteDatabase::Values key{SQLiteValue::uuid(noteID), SQLiteValue::integer(expectedRevision),
                                         SQLiteValue::text(rawValue(from))};
        if (!database().queryExists(QStringLiteral("SELECT 1 FROM note_ai_work_queue WHERE note_id = ? AND "
                                                   "source_revision = ? AND status = ? AND EXISTS (SELECT 1 FROM notes "
                                                   "WHERE notes.id = note_ai_work_queue.note_id AND is_secure_card = 0) "
                                                   "LIMIT 1"),
                                    key))
            return false;
        database().execute(QStringLiteral("UPDATE note_ai_work_queue SET status = ?, updated_at = ?, blocked_reason = ? "
                                          "WHERE note_id = ? AND source_revision = ? AND status = ?"),
                           {SQLiteValue::text(rawValue(to)), SQLiteValue::date(at), SQLiteValue::optionalText(blockedReason),
                            key[0], key[1], key[2]});
        return true;
    });
}

bool NoteStoreAIWork::completeNoteAIWork(const AIOrganizationMark &mark, qint64 expectedRevision, Date at)
{
    return writeTransaction([&] {
        if (expectedRevision < 1 || !at.isFinite())
            throw queueError(NoteAIWorkQueueError::Case::invalidTransition);
        const SQLiteDatabase::Values key{SQLiteValue::uuid(mark.noteID), SQLiteValue::integer(expectedRevision)};
        if (!database().queryExists(QStringLiteral("SELECT 1 FROM note_ai_work_queue JOIN notes ON notes.id = "
                                                   "note_ai_work_queue.note_id AND notes.is_secure_card = 0 WHERE "
                                                   "note_ai_work_queue.note_id = ? AND source_revision = ? AND "
                                                   "status = 'processing' LIMIT 1"),
                                    key))
            return false;
        AIOrganizationMark::write(mark, database());
        database().execute(QStringLiteral("UPDATE note_ai_work_queue SET status = 'completed', updated_at = ?, "
                                          "blocked_reason = NULL WHERE note_id = ? AND source_revision = ? AND "
                                          "status = 'processing'"),
                           {SQLiteValue::date(at), key[0], key[1]});
        return true;
    });
}

std::vector<QUuid> NoteStoreAIWork::blockedFailureNoteAIWorkIDs(qint64 limit)
{
    const qint64 clamped = std::clamp<qint64>(limit, 1, 256);
    return database().queryUUIDListSkippingInvalid(
        QStringLiteral("SELECT note_id FROM note_ai_work_queue WHERE status = 'blocked' AND EXISTS (SELECT 1 FROM notes "
                       "WHERE notes.id = note_ai_work_queue.note_id AND is_secure_card = 0) AND ")
            + failureReason + QStringLiteral(" ORDER BY updated_at ASC LIMIT ?"),
        {SQLiteValue::integer(clamped)});
}

qint64 NoteStoreAIWork::resumeBlockedNoteAIWork(const std::optional<QUuid> &noteID, Date at)
{
    return writeTransaction([&] {
        if (!at.isFinite())
            throw queueError(NoteAIWorkQueueError::Case::invalidTransition);
        const QString condition = noteID ? QStringLiteral("note_id = ?") : failureReason;
        SQLiteDatabase::Values values;
        if (noteID)
            values.push_back(SQLiteValue::uuid(*noteID));
        const qint64 count = database().queryInt64(
            QStringLiteral("SELECT COUNT(*) FROM note_ai_work_queue WHERE status = 'blocked' AND ") + condition, values);
        if (count < 1)
            return qint64(0);
        values.insert(values.begin(), SQLiteValue::date(at));
        database().execute(QStringLiteral("UPDATE note_ai_work_queue SET status = 'pending', updated_at = ?, "
                                          "blocked_reason = NULL WHERE status = 'blocked' AND ")
                               + condition,
                           values);
        return count;
    });
}

qint64 NoteStoreAIWork::recoverProcessingNoteAIWork(Date at)
{
    return writeTransaction([&] {
        if (!at.isFinite())
            throw queueError(NoteAIWorkQueueError::Case::invalidTransition);
        const qint64 count =
            database().queryInt64(QStringLiteral("SELECT COUNT(*) FROM note_ai_work_queue WHERE status = 'processing'"), {});
        if (count == 0)
            return qint64(0);
        database().execute(QStringLiteral("UPDATE note_ai_work_queue SET status = 'pending', updated_at = ?, "
                                          "blocked_reason = NULL WHERE status = 'processing'"),
                           {SQLiteValue::date(at)});
        return count;
    });
}

std::vector<AIDebugHistoryRecord> NoteStoreAIWork::aiDebugHistory()
{
    return AIDebugHistoryRecord::all(database());
}

void NoteStoreAIWork::saveAIDebugHistory(const AIDebugHistoryRecord &record)
{
    writeTransaction([&] { AIDebugHistoryRecord::write(record, database()); });
}

void NoteStoreAIWork::clearAIDebugHistory()
{
    writeTransaction([&] { database().execute(QStringLiteral("DELETE FROM ai_debug_history")); });
}

} // namespace vossel
