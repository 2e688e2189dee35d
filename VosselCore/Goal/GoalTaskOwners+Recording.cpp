#include "VosselCore/Goal/GoalTaskOwners+Recording.h"

#include "VosselCore/Goal/GoalMemorySources.h"
#include "VosselCore/Goal/GoalStoreError.h"
#include "VosselCore/Goal/GoalTaskOwners.h"
#include "VosselCore/Goal/LifeHistoryError.h"

#include <set>

namespace vossel {

std::optional<QUuid> GoalTaskOwners::defaultTaskGoal(const QUuid &noteID, SQLiteDatabase &db)
{
    // The last row's value; one that is not a UUID counts as none.
    std::optional<QUuid> canvasGoal;
    db.query(QStringLiteral("SELECT canvas.goal_id FROM note_canvas_memberships membership\n"
                            "JOIN memo_canvases canvas ON canvas.id=membership.canvas_id\n"
                            "JOIN goals goal ON goal.id=canvas.goal_id WHERE membership.note_id=?"),
             {SQLiteValue::uuid(noteID)},
             [&](sqlite3_stmt *row) { canvasGoal = SQLiteDatabase::uuidColumn(row, 0); });
    if (canvasGoal)
        return canvasGoal;
    return soleManualGoal(noteID, db);
}

void GoalTaskOwners::recordGoalTaskOwners(const Note &note, SQLiteDatabase &db)
{
    if (!note.checklist || note.checklist->empty() || !tableExists(db))
        return;
    const std::optional<QUuid> goal = defaultTaskGoal(note.id, db);
    const QString sql = QStringLiteral("INSERT INTO goal_task_owners(checklist_id,note_id,goal_id) VALUES(?,?,?)\n"
                                       "ON CONFLICT(checklist_id) DO UPDATE SET note_id=excluded.note_id\n"
                                       "WHERE goal_task_owners.note_id<>excluded.note_id");
    for (const NoteChecklistItem &item : *note.checklist)
        db.execute(sql, {SQLiteValue::uuid(item.id), SQLiteValue::uuid(note.id), SQLiteValue::optionalUUID(goal)});
}

void GoalTaskOwners::claimUnownedTasks(const QUuid &noteID, const QUuid &goalID, SQLiteDatabase &db)
{
    if (!db.queryExists(QStringLiteral("SELECT 1 FROM goals WHERE id=?"), {SQLiteValue::uuid(goalID)}))
        throw GoalStoreError(GoalStoreError::Case::invalidGoal);
    db.execute(QStringLiteral("INSERT INTO goal_task_owners(checklist_id,note_id,goal_id)\n"
                              "SELECT id,note_id,? FROM note_checklist_items WHERE note_id=?\n"
                              "ON CONFLICT(checklist_id) DO UPDATE SET goal_id=excluded.goal_id,note_id=excluded.note_id\n"
                              "WHERE goal_task_owners.goal_id IS NULL"),
               {SQLiteValue::uuid(goalID), SQLiteValue::uuid(noteID)});
    for (const auto &[item, owner] : goalTaskOwners(noteID, db)) {
        if (owner == goalID) {
            GoalMemoryStorage::refreshSource(goalID, noteID, true, db);
            return;
        }
    }
}

namespace {

std::set<QUuid> linkedGoals(const QUuid &noteID, SQLiteDatabase &db)
{
    return db.queryUUIDSet(QStringLiteral("SELECT goal_id FROM goal_note_links WHERE note_id = ? AND is_dismissed = 0"),
                           {SQLiteValue::uuid(noteID)});
}

} // namespace

void GoalMemoryStorage::syncSources(const Note &note, SQLiteDatabase &db)
{
    if (note.secureCard)
        return;
    const std::set<QUuid> linked = linkedGoals(note.id, db);
    std::set<QUuid> candidates = linked;
    const std::set<QUuid> named = GoalTaskOwners::taskOwnerGoalIDs(note.id, db);
    candidates.insert(named.begin(), named.end());
    std::set<QUuid> owning;
    for (const auto &[item, goal] : GoalTaskOwners::goalTaskOwners(note.id, db))
        owning.insert(goal);
    for (const QUuid &goal : candidates) {
        if (linked.count(goal) || owning.count(goal))
            recordSource(goal, note, true, db);
        else
            markSourceDeleted(goal, note.id, true, db);
    }
}

void GoalMemoryStorage::removeNoteSources(const QUuid &noteID, SQLiteDatabase &db)
{
    std::set<QUuid> goals = GoalTaskOwners::taskOwnerGoalIDs(noteID, db);
    const std::set<QUuid> linked = linkedGoals(noteID, db);
    goals.insert(linked.begin(), linked.end());
    for (const QUuid &goal : goals)
        markSourceDeleted(goal, noteID, true, db);
}

void LifeHistoryStorage::linkNoteToBirth(const QUuid &noteID, Date at, SQLiteDatabase &db)
{
    const bool hasProfile =
        db.queryExists(QStringLiteral("SELECT birth_date,horizon_age FROM life_history_profile WHERE singleton=1"), {});
    if (!hasProfile || !at.isFinite())
        throw LifeHistoryError(LifeHistoryError::Case::missingProfile);
    db.execute(QStringLiteral("INSERT OR IGNORE INTO life_birth_note_links(note_id,created_at) VALUES(?,?)"),
               {SQLiteValue::uuid(noteID), SQLiteValue::date(at)});
}

} // namespace vossel
