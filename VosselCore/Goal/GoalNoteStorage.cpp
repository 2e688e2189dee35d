#include "VosselCore/Goal/GoalNoteStorage.h"

#include "VosselCore/AI/GoalMemoryStorage.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Goal/GoalNoteLink.h"
#include "VosselCore/Goal/GoalStoreError.h"
#include "VosselCore/Goal/LifeHistoryError.h"
#include "VosselCore/SecureCard/SecureCardRows.h"

namespace vossel {

namespace {

// The last row's value, a value that is not a UUID counting as none.
std::optional<QUuid> lastUUID(SQLiteDatabase &database, const QString &sql, const SQLiteDatabase::Values &values)
{
    std::optional<QUuid> result;
    database.query(sql, values, [&](sqlite3_stmt *row) { result = SQLiteDatabase::uuidColumn(row, 0); });
    return result;
}

const QString goalOwnersSQL = QStringLiteral(
    "SELECT ownership.checklist_id,ownership.goal_id FROM goal_task_owners ownership\n"
    "JOIN note_checklist_items task ON task.id=ownership.checklist_id AND task.note_id=ownership.note_id\n"
    "WHERE ownership.note_id=? AND ownership.goal_id IS NOT NULL");

} // namespace

bool GoalNoteStorage::hasGoalTaskOwnersTable(SQLiteDatabase &database)
{
    return database.queryExists(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='goal_task_owners'"), {});
}

std::optional<QUuid> GoalNoteStorage::soleManualGoal(const QUuid &noteID, SQLiteDatabase &database)
{
    return lastUUID(database,
                    QStringLiteral("SELECT CASE WHEN COUNT(DISTINCT goal_id)=1 THEN MIN(goal_id) END FROM goal_note_links\n"
                                   "WHERE note_id=? AND source='manual' AND is_dismissed=0"),
                    {SQLiteValue::uuid(noteID)});
}

std::optional<QUuid> GoalNoteStorage::defaultTaskGoal(const QUuid &noteID, SQLiteDatabase &database)
{
    if (auto goal = lastUUID(database,
                             QStringLiteral("SELECT canvas.goal_id FROM note_canvas_memberships membership\n"
                                            "JOIN memo_canvases canvas ON canvas.id=membership.canvas_id\n"
                                            "JOIN goals goal ON goal.id=canvas.goal_id WHERE membership.note_id=?"),
                             {SQLiteValue::uuid(noteID)}))
        return goal;
    return soleManualGoal(noteID, database);
}

void GoalNoteStorage::recordGoalTaskOwners(const Note &note, SQLiteDatabase &database)
{
    if (!note.checklist || note.checklist->empty())
        return;
    if (!hasGoalTaskOwnersTable(database))
        return;
    const std::optional<QUuid> goal = defaultTaskGoal(note.id, database);
    const QString sql = QStringLiteral("INSERT INTO goal_task_owners(checklist_id,note_id,goal_id) VALUES(?,?,?)\n"
                                       "ON CONFLICT(checklist_id) DO UPDATE SET note_id=excluded.note_id\n"
                                       "WHERE goal_task_owners.note_id<>excluded.note_id");
    for (const NoteChecklistItem &item : *note.checklist)
        database.execute(sql, {SQLiteValue::uuid(item.id), SQLiteValue::uuid(note.id), SQLiteValue::optionalUUID(goal)});
}

std::map<QUuid, QUuid> GoalNoteStorage::goalTaskOwners(const QUuid &noteID, SQLiteDatabase &database)
{
    if (!hasGoalTaskOwnersTable(database))
        return {};
    return database.queryUUIDMap(goalOwnersSQL, {SQLiteValue::uuid(noteID)});
}

std::set<QUuid> GoalNoteStorage::taskOwnerGoalIDs(const QUuid &noteID, SQLiteDatabase &database)
{
    if (!hasGoalTaskOwnersTable(database))
        return {};
    return database.queryUUIDSet(
        QStringLiteral("SELECT DISTINCT goal_id FROM goal_task_owners WHERE note_id=? AND goal_id IS NOT NULL"),
        {SQLiteValue::uuid(noteID)});
}

void GoalNoteStorage::claimUnownedTasks(const QUuid &noteID, const QUuid &goalID, SQLiteDatabase &database)
{
    if (!database.queryExists(QStringLiteral("SELECT 1 FROM goals WHERE id=?"), {SQLiteValue::uuid(goalID)}))
        throw GoalStoreError(GoalStoreError::Case::invalidGoal);
    database.execute(QStringLiteral("INSERT INTO goal_task_owners(checklist_id,note_id,goal_id)\n"
                                    "SELECT id,note_id,? FROM note_checklist_items WHERE note_id=?\n"
                                    "ON CONFLICT(checklist_id) DO UPDATE SET goal_id=excluded.goal_id,note_id=excluded.note_id\n"
                                    "WHERE goal_task_owners.goal_id IS NULL"),
                     {SQLiteValue::uuid(goalID), SQLiteValue::uuid(noteID)});
    for (const auto &[item, owner] : goalTaskOwners(noteID, database)) {
        if (owner == goalID) {
            refreshGoalMemorySource(goalID, noteID, true, database);
            return;
        }
    }
}

void GoalNoteStorage::refreshGoalMemorySource(const QUuid &goalID, const QUuid &noteID, bool invalidatingState,
                                              SQLiteDatabase &database)
{
    if (SecureCardRows::isSecureCard(noteID, database, true))
        return;
    bool counts = database.queryExists(
        QStringLiteral("SELECT 1 FROM goal_note_links WHERE goal_id = ? AND note_id = ? AND is_dismissed = 0 LIMIT 1"),
        {SQLiteValue::uuid(goalID), SQLiteValue::uuid(noteID)});
    if (!counts) {
        for (const auto &[item, owner] : goalTaskOwners(noteID, database))
            counts = counts || owner == goalID;
    }
    if (counts) {
        if (const auto note = GoalMemoryStorage::sourceNote(noteID, database)) {
            GoalMemoryStorage::recordSource(goalID, *note, invalidatingState, database);
            return;
        }
    }
    GoalMemoryStorage::markSourceDeleted(goalID, noteID, invalidatingState, database);
}

std::optional<QUuid> GoalNoteStorage::goalIDOfCanvas(const QUuid &canvasID, SQLiteDatabase &database)
{
    return lastUUID(database, QStringLiteral("SELECT goal_id FROM memo_canvases WHERE id=?"), {SQLiteValue::uuid(canvasID)});
}

void GoalNoteStorage::writeGoalNoteLink(const QUuid &noteID, const QUuid &canvasID, Date at, SQLiteDatabase &database)
{
    if (SecureCardRows::isSecureCard(noteID, database, true))
        return;
    LifeHistoryStorage::linkNoteToHistoryCanvas(noteID, canvasID, at, database);
    const auto goalID = goalIDOfCanvas(canvasID, database);
    if (!goalID)
        return;
    if (!database.queryExists(QStringLiteral("SELECT 1 FROM goals WHERE id=?"), {SQLiteValue::uuid(*goalID)}))
        return;
    const GoalNoteLink link{noteID, *goalID, GoalLinkSource::manual, QString(), QString(), false, at, at};
    link.validate();
    GoalNoteLink::upsert(link, database);
    refreshGoalMemorySource(*goalID, noteID, true, database);
}

namespace LifeHistoryStorage {

std::optional<QUuid> historyID(const QUuid &canvasID, SQLiteDatabase &database)
{
    return lastUUID(database, QStringLiteral("SELECT history_id FROM memo_canvases WHERE id=?"),
                    {SQLiteValue::uuid(canvasID)});
}

bool entryExists(const QUuid &historyID, SQLiteDatabase &database)
{
    return database.queryExists(QStringLiteral("SELECT 1 FROM life_history_entries WHERE id=? LIMIT 1"),
                                {SQLiteValue::uuid(historyID)});
}

void linkNoteToHistoryCanvas(const QUuid &noteID, const QUuid &canvasID, Date at, SQLiteDatabase &database)
{
    const auto entry = historyID(canvasID, database);
    if (!entry || !entryExists(*entry, database))
        return;
    if (!at.isFinite())
        throw LifeHistoryError(LifeHistoryError::Case::invalidEntry);
    database.execute(QStringLiteral("INSERT OR IGNORE INTO life_history_note_links(history_id,note_id,created_at)\n"
                                    "VALUES(?,?,?)"),
                     {SQLiteValue::uuid(*entry), SQLiteValue::uuid(noteID), SQLiteValue::date(at)});
}

void linkNoteToBirth(const QUuid &noteID, Date at, SQLiteDatabase &database)
{
    const bool hasProfile = database.queryExists(
        QStringLiteral("SELECT birth_date,horizon_age FROM life_history_profile WHERE singleton=1"), {});
    if (!hasProfile || !at.isFinite())
        throw LifeHistoryError(LifeHistoryError::Case::missingProfile);
    database.execute(QStringLiteral("INSERT OR IGNORE INTO life_birth_note_links(note_id,created_at) VALUES(?,?)"),
                     {SQLiteValue::uuid(noteID), SQLiteValue::date(at)});
}

} // namespace LifeHistoryStorage
} // namespace vossel
