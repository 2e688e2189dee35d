#pragma once

#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/NoteConnection.h"

#include <QUuid>
#include <map>
#include <vector>

namespace vossel {

// The write rule and the shared steps of memo connections. Automatic connections (keyword
// and AI) never override what the user decided: a pair the user linked by hand or hid stays
// as the user left it. Every step runs inside the caller's write transaction on the
// store's connection and opens none of its own.
namespace NoteConnectionRules {

// Row reader of (source_id, target_id, kind, reason, score, is_hidden): ids must be UUIDs and
// the kind one of the three texts, else NoteStoreError invalidStoredData; any hidden value
// other than 0 means hidden.
NoteConnection read(sqlite3_stmt *statement);

// The rows of the pair in both directions, in the order SQLite returns them.
std::vector<NoteConnection> connectionsBetween(const QUuid &a, const QUuid &b, SQLiteDatabase &db);
// The rows in which the memo is source or target, by source id then target id.
std::vector<NoteConnection> connectionsOf(const QUuid &noteID, SQLiteDatabase &db);
// Every row, by source id then target id.
std::vector<NoteConnection> allConnections(SQLiteDatabase &db);

// The one writer of a connection row. A keyword or AI link is not written over a manual or
// hidden pair, nor over the AI link of a pair in which one memo continues the other; a pair
// that was hidden stays hidden in both directions; a visible AI or manual link clears the
// pair's dismissals.
void writeConnection(const NoteConnection &connection, SQLiteDatabase &db);

// Checks shared by every single-connection save: different ends, score finite within 0...1.
// Throws NoteStoreError invalidConnection with the rule's text.
void validateEndsAndScore(const NoteConnection &connection);

// Validates automatic connections of memo `noteID` (no database access) and keeps one per
// target: an AI link beats a keyword link, then the higher score, then on equal scores the
// reason that sorts first. Throws NoteStoreError invalidConnection.
std::map<QUuid, NoteConnection> validatedAutomaticConnections(const QUuid &noteID,
                                                              const std::vector<NoteConnection> &connections);

// Deletes the memo's replaceable rows (automatic, visible, not part of a manual or hidden
// pair, not to one of its AI continuations), then writes the validated ones in target order.
void replaceAutomaticConnectionRows(const QUuid &noteID, const std::map<QUuid, NoteConnection> &connections,
                                    SQLiteDatabase &db);

// Before a dismissal: unless one memo continues the other, deletes the pair's rows that are
// neither manual nor hidden.
void deleteAutomaticConnections(const QUuid &a, const QUuid &b, SQLiteDatabase &db);

} // namespace NoteConnectionRules

} // namespace vossel
