#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <span>

namespace vossel {

class SQLiteDatabase;

// The schema ladder that brings an older library file to the current version, in place.
namespace NoteStoreMigrations {

// "PRAGMA user_version".
qint64 storedVersion(SQLiteDatabase &db);
// Throws NoteStoreError unsupportedSchema for a version above the current one or below 0;
// only reads.
void refuseUnsupportedVersion(SQLiteDatabase &db);

// Brings the file to the current version: nothing when it is current; a newer (or a
// negative) version is refused with NoteStoreError unsupportedSchema and left untouched;
// otherwise the ladder runs in one BEGIN IMMEDIATE transaction, rolled back whole on any
// failure. The version is read again under the write lock, so when another connection
// migrated the file while this one waited, the ladder does not run a second time.
void migrate(SQLiteDatabase &db);

// The half of migrate() that follows the first version read: `versionReadBeforeLock` is
// what that read saw (which may be stale by the time the write lock is held).
void migrate(SQLiteDatabase &db, qint64 versionReadBeforeLock);

// One step of the ladder: it runs for a file stored at a version within [from, to].
struct LadderStep
{
    qint64 from;
    qint64 to;
    void (*apply)(SQLiteDatabase &);
};

// Every step, in the order the ladder runs them (which is not the order of the versions).
std::span<const LadderStep> ladder();

// The ladder itself, inside the caller's transaction, for a file stored at `fromVersion`;
// ends by writing the current version.
void applyMigrations(SQLiteDatabase &db, qint64 fromVersion);

// The colour rebuild of notes. colourExpansionSQL gives the notes CREATE statement with
// the five-colour CHECK widened to eight, or none when it is already widened; a stored
// statement with neither CHECK (or one twice) is damaged: NoteStoreError invalidStoredData.
std::optional<QString> colourExpansionSQL(SQLiteDatabase &db);
// Rebuilds notes under the widened CHECK keeping rows, row ids, indexes and triggers.
// Requires foreign keys off; runs inside the migration's transaction.
void expandNoteColours(SQLiteDatabase &db);

} // namespace NoteStoreMigrations
} // namespace vossel
