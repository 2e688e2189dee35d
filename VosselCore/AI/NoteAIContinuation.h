#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/NoteAIOrigin.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <utility>

namespace vossel {

// A source memo at one content signature has been continued by the AI. The receipt has no
// foreign key: it outlives the continuation memo, so the same version is never continued twice.
struct NoteAIContinuationReceipt
{
    QUuid sourceID;
    QString sourceSignature;
    Date createdAt;

    // A 64-character lowercase hex signature and a bounded date; otherwise NoteStoreError
    // invalidConnection "AI 이어쓰기의 저장 기록이 올바르지 않습니다.".
    void validate() const;
    // Row reader of (source_id, source_signature, created_at); invalidStoredData otherwise.
    static NoteAIContinuationReceipt read(sqlite3_stmt *statement);

    friend bool operator==(const NoteAIContinuationReceipt &, const NoteAIContinuationReceipt &) = default;
};

// The stored origins and receipts of AI continuations. Everything runs inside the caller's
// transaction on the caller's connection.
namespace NoteAIContinuations {

// 64 lowercase hex characters of signature, a model of 1...256 UTF-8 bytes without control
// characters, and a bounded creation date.
bool isValidOrigin(const NoteAIOrigin &origin);
// The origin must be valid and not point at its own memo; otherwise NoteStoreError
// invalidConnection "AI 이어쓰기의 출처 정보가 올바르지 않습니다.".
void validateOrigin(const NoteAIOrigin &origin, const QUuid &noteID);
// A plain insert into ai_continuation_origins: a second origin of one memo fails.
void insertOrigin(const NoteAIOrigin &origin, const QUuid &noteID, SQLiteDatabase &db);
// None does nothing; otherwise INSERT OR IGNORE, so an existing origin stays.
void insertOriginIfMissing(const std::optional<NoteAIOrigin> &origin, const QUuid &noteID, SQLiteDatabase &db);
// Validates, then INSERT OR IGNORE: an existing receipt stays as it was.
void insertReceipt(const NoteAIContinuationReceipt &receipt, SQLiteDatabase &db);
// Whether a receipt of that source and signature exists. A signature that is not 64
// lowercase hex characters throws invalidConnection "AI 이어쓰기의 내용 버전이 올바르지 않습니다.".
bool hasReceipt(const QUuid &sourceID, const QString &signature, SQLiteDatabase &db);
// Whether one memo is an AI continuation of the other, in either direction.
bool isContinuationPair(const QUuid &a, const QUuid &b, SQLiteDatabase &db);
// Row reader of (note_id, source_id, source_signature, model, created_at).
std::pair<QUuid, NoteAIOrigin> readOrigin(sqlite3_stmt *statement);

} // namespace NoteAIContinuations

} // namespace vossel
