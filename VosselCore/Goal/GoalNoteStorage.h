#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/Note.h"

#include <QUuid>
#include <map>
#include <optional>
#include <set>

namespace vossel {

// The goal side of writing memos: the goal that owns each checklist item (table
// goal_task_owners), the manual link a memo gets on a goal's canvas, and the goal memory
// refresh that follows every change of links or ownership. Everything runs inside the
// caller's write transaction.
//
// The note store inherits this so that its operations read as NoteStore::recordGoalTaskOwners.
struct GoalNoteStorage
{
    static bool hasGoalTaskOwnersTable(SQLiteDatabase &database);

    // The goal of the memo's canvas, else the one goal of its manual undismissed links.
    static std::optional<QUuid> defaultTaskGoal(const QUuid &noteID, SQLiteDatabase &database);
    // The goal when the memo's manual undismissed links name exactly one goal.
    static std::optional<QUuid> soleManualGoal(const QUuid &noteID, SQLiteDatabase &database);

    // After a memo write: new items get the memo's default goal; items already owned keep
    // their goal and follow the memo.
    static void recordGoalTaskOwners(const Note &note, SQLiteDatabase &database);

    // Checklist item to owning goal, for the memo's items that still exist.
    static std::map<QUuid, QUuid> goalTaskOwners(const QUuid &noteID, SQLiteDatabase &database);
    // Every goal named as owner of the memo's rows, whether or not the item still exists.
    static std::set<QUuid> taskOwnerGoalIDs(const QUuid &noteID, SQLiteDatabase &database);

    // Gives the memo's unowned items to the goal (GoalStoreError invalidGoal when the goal
    // does not exist) and refreshes the goal's memory source when it now owns any.
    static void claimUnownedTasks(const QUuid &noteID, const QUuid &goalID, SQLiteDatabase &database);

    // Records the memo for the goal when it still counts (undismissed link or owned task),
    // else retires it; nothing for a secure card.
    static void refreshGoalMemorySource(const QUuid &goalID, const QUuid &noteID, bool invalidatingState,
                                        SQLiteDatabase &database);

    // The goal that owns the canvas, if any.
    static std::optional<QUuid> goalIDOfCanvas(const QUuid &canvasID, SQLiteDatabase &database);

    // A memo written onto a canvas: linked to the canvas's life-history entry and, as a
    // manual link, to its goal. Nothing for a secure card.
    static void writeGoalNoteLink(const QUuid &noteID, const QUuid &canvasID, Date at, SQLiteDatabase &database);
};

// The life history's links to memos.
namespace LifeHistoryStorage {

// The entry that owns the canvas, if any.
std::optional<QUuid> historyID(const QUuid &canvasID, SQLiteDatabase &database);
bool entryExists(const QUuid &historyID, SQLiteDatabase &database);
// Links the memo to the entry that owns the canvas; LifeHistoryError invalidEntry for a
// time that is not finite.
void linkNoteToHistoryCanvas(const QUuid &noteID, const QUuid &canvasID, Date at, SQLiteDatabase &database);
// Links the memo to the life map's birth point; LifeHistoryError missingProfile without a
// profile or with a time that is not finite.
void linkNoteToBirth(const QUuid &noteID, Date at, SQLiteDatabase &database);

} // namespace LifeHistoryStorage
} // namespace vossel
