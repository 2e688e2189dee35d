#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/Note.h"

#include <QUuid>
#include <optional>

namespace vossel {

// What writing a memo records about the goals of its tasks. Inside the caller's transaction.
namespace GoalTaskOwners {

// The goal of the memo's canvas, else the one goal of its manual undismissed links.
std::optional<QUuid> defaultTaskGoal(const QUuid &noteID, SQLiteDatabase &db);

// After a memo write: each checklist item without an owner row gets the memo's default goal
// (or none); an item already recorded keeps its goal and only follows its memo. Nothing
// without the table.
void recordGoalTaskOwners(const Note &note, SQLiteDatabase &db);

// A memo saved as linked to a goal: its unowned items go to the goal (GoalStoreError
// invalidGoal when the goal has no row); when the goal now owns any, its memory source of
// the memo is refreshed.
void claimUnownedTasks(const QUuid &noteID, const QUuid &goalID, SQLiteDatabase &db);

} // namespace GoalTaskOwners

// The goal memory side of saving and deleting memos. Inside the caller's transaction.
namespace GoalMemoryStorage {

// After a memo is saved: recorded for every goal it is linked to (undismissed) or whose
// tasks it holds; retired for the goals named in its task rows that it no longer belongs
// to. Nothing for a secure card.
void syncSources(const Note &note, SQLiteDatabase &db);
// Before a memo is deleted: retired for every goal that links it or is named as owner of
// one of its task rows.
void removeNoteSources(const QUuid &noteID, SQLiteDatabase &db);

} // namespace GoalMemoryStorage

// The life map's birth point and its memos.
namespace LifeHistoryStorage {

// LifeHistoryError missingProfile without a stored profile or for a time that is not
// finite; else the memo is linked (a memo linked before keeps its first time).
void linkNoteToBirth(const QUuid &noteID, Date at, SQLiteDatabase &db);

} // namespace LifeHistoryStorage
} // namespace vossel
