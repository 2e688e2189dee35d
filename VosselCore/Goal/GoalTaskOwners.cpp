#include "VosselCore/Goal/GoalTaskOwners.h"

#include "VosselCore/Goal/GoalMemorySources.h"
#include "VosselCore/Goal/GoalStoreError.h"

namespace vossel {

bool GoalTaskOwners::tableExists(SQLiteDatabase &db)
{
    return db.queryExists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='goal_task_owners' LIMIT 1"), {});
}

std::map<QUuid, QUuid> GoalTaskOwners::goalTaskOwners(const QUuid &noteID, SQLiteDatabase &db)
{
    if (!tableExists(db))
        return {};
    return db.queryUUIDMap(QStringLiteral("SELECT ownership.checklist_id,ownership.goal_id FROM goal_task_owners ownership\n"
                                          "JOIN note_checklist_items task ON task.id=ownership.checklist_id AND "
                                          "task.note_id=ownership.note_id\n"
                                          "WHERE ownership.note_id=? AND ownership.goal_id IS NOT NULL"),
                           {SQLiteValue::uuid(noteID)});
}

std::set<QUuid> GoalTaskOwners::taskOwnerGoalIDs(const QUuid &noteID, SQLiteDatabase &db)
{
    if (!tableExists(db))
        return {};
    return db.queryUUIDSet(
        QStringLiteral("SELECT DISTINCT goal_id FROM goal_task_owners WHERE note_id=? AND goal_id IS NOT NULL"),
        {SQLiteValue::uuid(noteID)});
}

std::optional<QUuid> GoalTaskOwners::soleManualGoal(const QUuid &noteID, SQLiteDatabase &db)
{
    return db.queryNonNullUUID(QStringLiteral("SELECT CASE WHEN COUNT(DISTINCT goal_id)=1 THEN MIN(goal_id) END FROM "
                                              "goal_note_links\nWHERE note_id=? AND source='manual' AND is_dismissed=0"),
                               {SQLiteValue::uuid(noteID)});
}

std::vector<QUuid> GoalTaskOwners::assignUnfinishedTasks(const QUuid &noteID, const QUuid &goalID,
                                                         const std::optional<std::vector<QUuid>> &checklistIDs,
                                                         SQLiteDatabase &db)
{
    if (!db.queryExists(QStringLiteral("SELECT 1 FROM goals WHERE id=?"), {SQLiteValue::uuid(goalID)}))
        throw GoalStoreError(GoalStoreError::Case::invalidGoal);
    std::vector<QUuid> kept;
    const std::vector<QUuid> open = db.queryUUIDList(
        QStringLiteral("SELECT id FROM note_checklist_items WHERE note_id=? AND is_completed=0 ORDER BY offset,id"),
        {SQLiteValue::uuid(noteID)});
    for (const QUuid &id : open)
        if (!checklistIDs || std::find(checklistIDs->begin(), checklistIDs->end(), id) != checklistIDs->end())
            kept.push_back(id);
    if (kept.empty())
        return kept;

    std::set<QUuid> goals{goalID};
    for (const auto &[item, owner] : goalTaskOwners(noteID, db))
        goals.insert(owner);
    for (const QUuid &id : kept)
        db.execute(QStringLiteral("INSERT INTO goal_task_owners(checklist_id,note_id,goal_id)\n"
                                  "SELECT id,note_id,? FROM note_checklist_items WHERE id=? AND note_id=? AND "
                                  "is_completed=0\n"
                                  "ON CONFLICT(checklist_id) DO UPDATE SET goal_id=excluded.goal_id,"
                                  "note_id=excluded.note_id"),
                   {SQLiteValue::uuid(goalID), SQLiteValue::uuid(id), SQLiteValue::uuid(noteID)});
    for (const QUuid &goal : goals)
        GoalMemoryStorage::refreshSource(goal, noteID, true, db);
    return kept;
}

} // namespace vossel
