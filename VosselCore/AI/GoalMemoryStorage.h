#pragma once

#include "VosselCore/Base/Json.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/Note.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// Goal memory keeps one source row per memo that belongs to a goal and one state row per
// goal; the functions here decide when a memo's source row changes and when the goal's
// memory becomes stale. All run inside the caller's write transaction.
namespace GoalMemoryStorage {

// One open task of a source as goal memory lists it.
struct TaskProjection
{
    QUuid id;
    QString text; // at most 160 characters

    Json toJson() const;
    static TaskProjection fromJson(const QJsonObject &o);
    friend bool operator==(const TaskProjection &, const TaskProjection &) = default;
};

inline constexpr qsizetype maximumTitleCharacters = 120;
inline constexpr qsizetype maximumExcerptCharacters = 180;
inline constexpr qsizetype maximumTaskCharacters = 160;
inline constexpr int maximumListedTasks = 3;
inline constexpr qint64 maximumStoredTaskBytes = 16384;

// 64-bit FNV-1a over each part's UTF-8 bytes followed by 0xFF, as lower-case hexadecimal
// without leading zeros.
QString fnvSignature(const QStringList &parts);
// The memo's content signature: title, body, archive state and its checklist.
QString sourceSignature(const Note &note);

// Creates the goal's state row if missing and raises its state revision; with
// `invalidatingNarrative` also marks the narrative stale and drops the stored aggregate.
void bumpState(const QUuid &goalID, bool invalidatingNarrative, SQLiteDatabase &database);

// The parts of a stored memo that goal memory reads (id, title, body, update and archive
// times, checklist), or none when the memo does not exist.
std::optional<Note> sourceNote(const QUuid &noteID, SQLiteDatabase &database);

// Writes or refreshes the goal's source row for the memo (never for a secure card).
void recordSource(const QUuid &goalID, const Note &note, bool bumpsState, SQLiteDatabase &database);
// Marks the goal's source of the memo deleted, or inserts it deleted.
void markSourceDeleted(const QUuid &goalID, const QUuid &noteID, bool bumpsState, SQLiteDatabase &database);
// After a memo is saved: records it for every goal it is a source of and retires it for the
// candidate goals it no longer belongs to.
void syncSources(const Note &note, SQLiteDatabase &database);
// Before a memo is deleted: retires it for every goal that links it or owns its tasks.
void removeNoteSources(const QUuid &noteID, SQLiteDatabase &database);

} // namespace GoalMemoryStorage
} // namespace vossel
