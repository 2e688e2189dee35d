#include "VosselCore/AI/NoteAIContinuation.h"

#include "VosselCore/AI/AITextChecks.h"
#include "VosselCore/Base/UnicodeText.h"

namespace vossel {

namespace {

const QString invalidReceiptText = QStringLiteral("AI 이어쓰기의 저장 기록이 올바르지 않습니다.");
const QString invalidOriginText = QStringLiteral("AI 이어쓰기의 출처 정보가 올바르지 않습니다.");
const QString invalidSignatureText = QStringLiteral("AI 이어쓰기의 내용 버전이 올바르지 않습니다.");

bool isNumberColumn(sqlite3_stmt *s, int column)
{
    const int type = SQLiteDatabase::columnType(s, column);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

} // namespace

void NoteAIContinuationReceipt::validate() const
{
    if (!isLowercaseHexSignature(sourceSignature) || !isBoundedRecordDate(createdAt.secondsSince1970))
        throw NoteStoreError::invalidConnection(invalidReceiptText);
}

NoteAIContinuationReceipt NoteAIContinuationReceipt::read(sqlite3_stmt *s)
{
    if (SQLiteDatabase::columnType(s, 0) != SQLITE_TEXT || SQLiteDatabase::columnType(s, 1) != SQLITE_TEXT
        || !isNumberColumn(s, 2))
        throw NoteStoreError::invalidStoredData();
    const auto source = SQLiteDatabase::uuidColumn(s, 0);
    NoteAIContinuationReceipt receipt{source.value_or(QUuid()), SQLiteDatabase::textColumn(s, 1),
                                      SQLiteDatabase::dateColumn(s, 2)};
    if (!source || !isLowercaseHexSignature(receipt.sourceSignature)
        || !isBoundedRecordDate(receipt.createdAt.secondsSince1970))
        throw NoteStoreError::invalidStoredData();
    return receipt;
}

bool NoteAIContinuations::isValidOrigin(const NoteAIOrigin &origin)
{
    const qsizetype modelBytes = text::utf8Length(origin.model);
    return isLowercaseHexSignature(origin.sourceSignature) && modelBytes >= 1 && modelBytes <= 256
        && hasNoControlCharacters(origin.model) && isBoundedRecordDate(origin.createdAt.secondsSince1970);
}

void NoteAIContinuations::validateOrigin(const NoteAIOrigin &origin, const QUuid &noteID)
{
    if (origin.sourceNoteID == noteID || !isValidOrigin(origin))
        throw NoteStoreError::invalidConnection(invalidOriginText);
}

namespace {

SQLiteDatabase::Values originValues(const NoteAIOrigin &origin, const QUuid &noteID)
{
    return {SQLiteValue::uuid(noteID), SQLiteValue::uuid(origin.sourceNoteID), SQLiteValue::text(origin.sourceSignature),
            SQLiteValue::text(origin.model), SQLiteValue::date(origin.createdAt)};
}

} // namespace

void NoteAIContinuations::insertOrigin(const NoteAIOrigin &origin, const QUuid &noteID, SQLiteDatabase &db)
{
    validateOrigin(origin, noteID);
    db.execute(QStringLiteral("INSERT INTO ai_continuation_origins "
                              "(note_id, source_id, source_signature, model, created_at) VALUES (?, ?, ?, ?, ?)"),
               originValues(origin, noteID));
}

void NoteAIContinuations::insertOriginIfMissing(const std::optional<NoteAIOrigin> &origin, const QUuid &noteID,
                                                SQLiteDatabase &db)
{
    if (!origin)
        return;
    validateOrigin(*origin, noteID);
    db.execute(QStringLiteral("INSERT OR IGNORE INTO ai_continuation_origins "
                              "(note_id, source_id, source_signature, model, created_at) VALUES (?, ?, ?, ?, ?)"),
               originValues(*origin, noteID));
}

void NoteAIContinuations::insertReceipt(const NoteAIContinuationReceipt &receipt, SQLiteDatabase &db)
{
    receipt.validate();
    db.execute(QStringLiteral("INSERT OR IGNORE INTO ai_continuation_receipts (source_id, source_signature, created_at) "
                              "VALUES (?, ?, ?)"),
               {SQLiteValue::uuid(receipt.sourceID), SQLiteValue::text(receipt.sourceSignature),
                SQLiteValue::date(receipt.createdAt)});
}

bool NoteAIContinuations::hasReceipt(const QUuid &sourceID, const QString &signature, SQLiteDatabase &db)
{
    if (!isLowercaseHexSignature(signature))
        throw NoteStoreError::invalidConnection(invalidSignatureText);
    return db.queryExists(
        QStringLiteral("SELECT 1 FROM ai_continuation_receipts WHERE source_id = ? AND source_signature = ? LIMIT 1"),
        {SQLiteValue::uuid(sourceID), SQLiteValue::text(signature)});
}

bool NoteAIContinuations::isContinuationPair(const QUuid &a, const QUuid &b, SQLiteDatabase &db)
{
    const QString sql = QStringLiteral("SELECT 1 FROM ai_continuation_origins WHERE note_id = ? AND source_id = ? LIMIT 1");
    return db.queryExists(sql, {SQLiteValue::uuid(b), SQLiteValue::uuid(a)})
        || db.queryExists(sql, {SQLiteValue::uuid(a), SQLiteValue::uuid(b)});
}

std::pair<QUuid, NoteAIOrigin> NoteAIContinuations::readOrigin(sqlite3_stmt *s)
{
    for (int column = 0; column <= 3; ++column)
        if (SQLiteDatabase::columnType(s, column) != SQLITE_TEXT)
            throw NoteStoreError::invalidStoredData();
    if (!isNumberColumn(s, 4))
        throw NoteStoreError::invalidStoredData();
    const auto note = SQLiteDatabase::uuidColumn(s, 0);
    const auto source = SQLiteDatabase::uuidColumn(s, 1);
    if (!note || !source || *note == *source)
        throw NoteStoreError::invalidStoredData();
    NoteAIOrigin origin{*source, SQLiteDatabase::textColumn(s, 2), SQLiteDatabase::textColumn(s, 3),
                        SQLiteDatabase::dateColumn(s, 4)};
    if (!isValidOrigin(origin))
        throw NoteStoreError::invalidStoredData();
    return {*note, origin};
}

} // namespace vossel
