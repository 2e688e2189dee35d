#include "VosselCore/AI/AIDebugHistoryRecord.h"

#include <cmath>

namespace vossel {

void AIDebugHistoryRecord::write(const AIDebugHistoryRecord &record, SQLiteDatabase &db)
{
    if (!record.startedAt.isFinite() || record.payload.isEmpty() || record.payload.size() > maximumPayloadBytes)
        throw NoteStoreError::invalidStoredData();
    db.execute(QStringLiteral("INSERT INTO ai_debug_history (id, started_at, payload) VALUES (?, ?, ?) "
                              "ON CONFLICT(id) DO UPDATE SET started_at = excluded.started_at, payload = excluded.payload"),
               {SQLiteValue::uuid(record.id), SQLiteValue::date(record.startedAt), SQLiteValue::blob(record.payload)});
    db.execute(QStringLiteral("DELETE FROM ai_debug_history WHERE sequence NOT IN "
                              "(SELECT sequence FROM ai_debug_history ORDER BY sequence DESC LIMIT ?)"),
               {SQLiteValue::integer(maximumCount)});
}

std::vector<AIDebugHistoryRecord> AIDebugHistoryRecord::all(SQLiteDatabase &db)
{
    return db.queryRecords(
        QStringLiteral("SELECT id, started_at, payload FROM ai_debug_history ORDER BY sequence DESC LIMIT ?"),
        {SQLiteValue::integer(maximumCount)}, &AIDebugHistoryRecord::read);
}

AIDebugHistoryRecord AIDebugHistoryRecord::read(sqlite3_stmt *statement)
{
    if (SQLiteDatabase::columnType(statement, 0) != SQLITE_TEXT)
        throw NoteStoreError::invalidStoredData();
    const int dateType = SQLiteDatabase::columnType(statement, 1);
    if (dateType != SQLITE_INTEGER && dateType != SQLITE_FLOAT)
        throw NoteStoreError::invalidStoredData();
    const auto id = SQLiteDatabase::uuidColumn(statement, 0);
    const double startedAt = SQLiteDatabase::doubleColumn(statement, 1);
    if (!id || !std::isfinite(startedAt))
        throw NoteStoreError::invalidStoredData();
    return AIDebugHistoryRecord{*id, Date{startedAt},
                                SQLiteDatabase::blobColumn(statement, 2, maximumPayloadBytes)};
}

} // namespace vossel
