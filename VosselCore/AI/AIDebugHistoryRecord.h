#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Database/SQLiteDatabase.h"

#include <QByteArray>
#include <QUuid>
#include <vector>

namespace vossel {

// One entry of the bounded log of recent AI conversations. The payload is opaque here: the
// AI layer encodes and decodes it.
struct AIDebugHistoryRecord
{
    QUuid id;
    Date startedAt;
    QByteArray payload; // 1...maximumPayloadBytes bytes

    static constexpr qint64 maximumPayloadBytes = 524288;
    // The ring keeps this many records.
    static constexpr qint64 maximumCount = 20;

    // Inside the caller's transaction: validates (a non-finite start or a payload of 0 or more
    // than 524,288 bytes throws NoteStoreError invalidStoredData), upserts the row keyed by
    // id (a known id keeps its sequence and so its place) and trims the ring to 20.
    static void write(const AIDebugHistoryRecord &record, SQLiteDatabase &db);
    // The ring, newest first; one malformed row fails the read with invalidStoredData.
    static std::vector<AIDebugHistoryRecord> all(SQLiteDatabase &db);
    // Row reader of (id, started_at, payload).
    static AIDebugHistoryRecord read(sqlite3_stmt *statement);

    friend bool operator==(const AIDebugHistoryRecord &, const AIDebugHistoryRecord &) = default;
};

} // namespace vossel
