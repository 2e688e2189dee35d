#pragma once

#include "VosselCore/Base/Json.h"
#include "VosselCore/Database/SQLiteDatabase.h"

#include <QString>
#include <QUuid>
#include <set>
#include <vector>

namespace vossel {

struct Note;

// The AI analysis judged `targetID` unrelated to `sourceID`. The verdict counts only while
// both memos keep the content they had when it was given (their content signatures).
struct AIConnectionDismissal
{
    QUuid sourceID;
    QUuid targetID;
    QString sourceSignature;
    QString targetSignature;

    // Most dismissals one analysis may record.
    static constexpr int maximumBatch = 12;

    // Both ids and the current signatures of both memos.
    static AIConnectionDismissal between(const Note &source, const Note &target);
    // SHA-256 over the memo's title, body and sorted tag keys, as 64 lowercase hex digits.
    static QString contentSignature(const Note &note);
    static QString contentSignature(const QString &title, const QString &body, const std::vector<QString> &tags);
    bool isCurrent(const Note &source, const Note &target) const;

    // Different ids and two well-formed signatures.
    bool isWellFormed() const;
    // The per-item test of a batch as a filter: well formed, from `sourceID`, and a target not
    // yet in `seenTargets` (which then receives it).
    bool isValid(const QUuid &forSource, std::set<QUuid> &seenTargets) const;
    // Throws NoteStoreError invalidConnection: more than 12, or an item that is malformed,
    // from another memo or repeats a target.
    static void validateBatch(const std::vector<AIConnectionDismissal> &batch, const QUuid &sourceID);

    // Row reader of (source_id, target_id, source_signature, target_signature).
    static AIConnectionDismissal read(sqlite3_stmt *statement);

    Json toJson() const;
    static AIConnectionDismissal fromJson(const QJsonObject &o);

    // --- statements, inside the caller's transaction ---

    // Every dismissal whose source or target is the memo, by source id then target id.
    static std::vector<AIConnectionDismissal> involving(const QUuid &noteID, SQLiteDatabase &db);
    static std::vector<AIConnectionDismissal> all(SQLiteDatabase &db);
    // Deletes the memo's dismissals (as source) whose stored signatures no longer match the
    // current content of the two memos; memos that are secure cards are not looked at.
    static void pruneStale(const QUuid &sourceID, SQLiteDatabase &db);
    // Both directions of the pair in one statement.
    static void deleteBetween(const QUuid &first, const QUuid &second, SQLiteDatabase &db);
    // Insert, or replace both signatures of the pair's row.
    static void upsert(const AIConnectionDismissal &dismissal, SQLiteDatabase &db);

    friend bool operator==(const AIConnectionDismissal &, const AIConnectionDismissal &) = default;
};

} // namespace vossel
