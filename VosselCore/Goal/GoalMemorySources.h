#pragma once

#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/Note.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// The source tracking of goal memory: one goal_memory_sources row per goal and memo that
// feeds it, and the goal's goal_memory_states row whose revision tells the AI reading pass
// that something changed. Everything runs inside the caller's write transaction.
namespace GoalMemoryStorage {

// A goal-owned open task as goal memory keeps it.
struct TaskProjection
{
    QUuid id;
    QString text; // at most 160 characters
    friend bool operator==(const TaskProjection &, const TaskProjection &) = default;
};

// 64-bit FNV-1a over each part's UTF-8 bytes followed by 0xFF, as lowercase hex without
// leading zeros.
QString fnvSignature(const std::vector<QString> &parts);
// Title, body, archive state and checklist of a memo.
QString sourceSignature(const Note &note);

// Creates the goal's state row when missing and raises its revision; with
// `invalidatingNarrative` also marks the narrative stale and drops the aggregate.
void bumpState(const QUuid &goalID, bool invalidatingNarrative, SQLiteDatabase &db);
// The parts of a memo goal memory reads (id, title, body, update and archive dates,
// checklist); none when the memo has no row.
std::optional<Note> sourceNote(const QUuid &noteID, SQLiteDatabase &db);
// Writes or refreshes the goal's source row for the memo (never for a secure card, which the
// caller has already excluded); nothing when neither content nor owned tasks changed.
void recordSource(const QUuid &goalID, const Note &note, bool bumpsState, SQLiteDatabase &db);
// Marks the memo's source of the goal deleted, or inserts it deleted.
void markSourceDeleted(const QUuid &goalID, const QUuid &noteID, bool bumpsState, SQLiteDatabase &db);

} // namespace GoalMemoryStorage

} // namespace vossel

namespace vossel::GoalMemoryStorage {

// Re-examines one goal and memo after a link or task-owner change: a secure card is left
// alone; a memo that still has an undismissed link to the goal or holds a task the goal
// owns, and can be read, is recorded; otherwise its source is marked deleted.
void refreshSource(const QUuid &goalID, const QUuid &noteID, bool invalidatingState, SQLiteDatabase &db);
// notes.is_secure_card of the memo (false without the column or the row).
bool isSecureCard(const QUuid &noteID, SQLiteDatabase &db);

} // namespace vossel::GoalMemoryStorage
