#pragma once

#include "VosselCore/Database/SQLiteDatabase.h"

#include <QUuid>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// Which goal owns each checklist item (task) of a memo: goal_task_owners. A task keeps its
// goal when it moves to another memo. Everything runs inside the caller's transaction.
namespace GoalTaskOwners {

// Whether the table exists (a database from before it has none).
bool tableExists(SQLiteDatabase &db);
// Item id to owning goal, for items that still exist in the memo; empty without the table.
std::map<QUuid, QUuid> goalTaskOwners(const QUuid &noteID, SQLiteDatabase &db);
// The goals named as owners of the memo's rows, whether or not the item still exists.
std::set<QUuid> taskOwnerGoalIDs(const QUuid &noteID, SQLiteDatabase &db);
// The one goal the memo's undismissed manual links name, none for zero or several.
std::optional<QUuid> soleManualGoal(const QUuid &noteID, SQLiteDatabase &db);
// Hands the memo's named unfinished items (all of them without a list; none with an empty
// list) to the goal, whoever owned them, and refreshes the memory sources of every former
// owner and of the goal. A goal without a row throws GoalStoreError invalidGoal. Returns
// the ids assigned, in offset order.
std::vector<QUuid> assignUnfinishedTasks(const QUuid &noteID, const QUuid &goalID,
                                         const std::optional<std::vector<QUuid>> &checklistIDs, SQLiteDatabase &db);

} // namespace GoalTaskOwners

} // namespace vossel
