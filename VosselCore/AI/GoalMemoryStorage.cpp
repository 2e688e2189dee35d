#include "VosselCore/AI/GoalMemoryStorage.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Goal/GoalNoteStorage.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/NoteChecklistItemRows.h"
#include "VosselCore/SecureCard/SecureCardRows.h"

#include <QJsonArray>
#include <algorithm>
#include <cstdint>

namespace vossel::GoalMemoryStorage {

namespace {

constexpr char16_t emptyBox = u'\u2610';
constexpr char16_t checkedBox = u'\u2611';

bool isItemBreak(char16_t c)
{
    return c == emptyBox || c == checkedBox || c == u'\n' || c == u'\x0B' || c == u'\x0C' || c == u'\r'
        || c == u'\x85' || c == u'\u2028' || c == u'\u2029';
}

// The text of a checklist line: after its box up to the next box or line break, trimmed;
// none when the offset does not point at a box.
std::optional<QString> itemText(const NoteChecklistItem &item, const QString &body)
{
    if (item.offset < 0 || item.offset >= body.size())
        return std::nullopt;
    const char16_t box = body.at(qsizetype(item.offset)).unicode();
    if (box != emptyBox && box != checkedBox)
        return std::nullopt;
    qsizetype end = qsizetype(item.offset) + 1;
    while (end < body.size() && !isItemBreak(body.at(end).unicode()))
        ++end;
    return text::trimmed(QStringView(body).mid(qsizetype(item.offset) + 1, end - qsizetype(item.offset) - 1));
}

std::vector<TaskProjection> decodeTasks(sqlite3_stmt *row, int column)
{
    if (SQLiteDatabase::isNullColumn(row, column))
        return {};
    const QByteArray bytes = SQLiteDatabase::blobColumn(row, column, maximumStoredTaskBytes);
    std::vector<TaskProjection> tasks;
    for (const QJsonValue &value : json::parseArray(bytes))
        tasks.push_back(TaskProjection::fromJson(json::objectValue(value, QStringLiteral("tasks"))));
    return tasks;
}

QByteArray encodeTasks(const std::vector<TaskProjection> &tasks)
{
    Json list = Json::array();
    for (const TaskProjection &task : tasks)
        list.append(task.toJson());
    return list.serialize();
}

void retire(const QUuid &goalID, const QUuid &noteID, SQLiteDatabase &database)
{
    markSourceDeleted(goalID, noteID, true, database);
}

} // namespace

Json TaskProjection::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("id"), json::uuid(id));
    o.set(QStringLiteral("text"), Json(text));
    return o;
}

TaskProjection TaskProjection::fromJson(const QJsonObject &o)
{
    return TaskProjection{json::uuid(o, QStringLiteral("id")), json::string(o, QStringLiteral("text"))};
}

QString fnvSignature(const QStringList &parts)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const auto feed = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    };
    for (const QString &part : parts) {
        for (const char byte : part.toUtf8())
            feed(static_cast<unsigned char>(byte));
        feed(0xFF);
    }
    return QString::number(hash, 16);
}

QString sourceSignature(const Note &note)
{
    std::vector<NoteChecklistItem> items = note.checklist.value_or(std::vector<NoteChecklistItem>{});
    std::sort(items.begin(), items.end(),
              [](const NoteChecklistItem &a, const NoteChecklistItem &b) { return uuidText(a.id) < uuidText(b.id); });
    QStringList written;
    for (const NoteChecklistItem &item : items)
        written << uuidText(item.id) + u':' + QString::number(item.offset) + u':' + (item.isCompleted ? u'1' : u'0');
    return fnvSignature({note.title, note.body, note.archivedAt ? QStringLiteral("archived") : QStringLiteral("live"),
                         written.join(u',')});
}

void bumpState(const QUuid &goalID, bool invalidatingNarrative, SQLiteDatabase &database)
{
    database.execute(QStringLiteral("INSERT OR IGNORE INTO goal_memory_states(goal_id) VALUES (?)"),
                     {SQLiteValue::uuid(goalID)});
    const SQLiteValue flag = SQLiteValue::boolean(invalidatingNarrative);
    database.execute(QStringLiteral("UPDATE goal_memory_states SET state_revision=state_revision+1,\n"
                                    "  narrative_invalidated=MAX(narrative_invalidated, ?),\n"
                                    "  aggregate=CASE WHEN ?=1 THEN NULL ELSE aggregate END\n"
                                    "WHERE goal_id=?"),
                     {flag, flag, SQLiteValue::uuid(goalID)});
}

std::optional<Note> sourceNote(const QUuid &noteID, SQLiteDatabase &database)
{
    std::vector<NoteChecklistItem> items;
    database.query(QStringLiteral("SELECT id,note_id,offset,is_completed FROM note_checklist_items WHERE note_id=? "
                                  "ORDER BY offset,id"),
                   {SQLiteValue::uuid(noteID)},
                   [&](sqlite3_stmt *row) { items.push_back(NoteChecklistItemRows::checklistItemRow(row).second); });
    std::optional<Note> note;
    database.query(QStringLiteral("SELECT title,body,updated_at,archived_at FROM notes WHERE id=?"),
                   {SQLiteValue::uuid(noteID)}, [&](sqlite3_stmt *row) {
                       Note n;
                       n.id = noteID;
                       n.title = SQLiteDatabase::textColumn(row, 0);
                       n.body = SQLiteDatabase::textColumn(row, 1);
                       n.updatedAt = SQLiteDatabase::dateColumn(row, 2);
                       n.archivedAt = SQLiteDatabase::optionalDateColumn(row, 3);
                       n.createdAt = Date::now();
                       n.canvasID = MemoCanvas::defaultID();
                       if (!items.empty())
                           n.checklist = items;
                       note = std::move(n);
                   });
    return note;
}

void recordSource(const QUuid &goalID, const Note &note, bool bumpsState, SQLiteDatabase &database)
{
    if (note.secureCard)
        return;
    database.execute(QStringLiteral("INSERT OR IGNORE INTO goal_memory_states(goal_id) VALUES (?)"),
                     {SQLiteValue::uuid(goalID)});
    const bool live = !note.archivedAt;

    std::map<QUuid, QUuid> owners;
    if (GoalNoteStorage::hasGoalTaskOwnersTable(database)) {
        owners = GoalNoteStorage::goalTaskOwners(note.id, database);
    } else if (const auto sole = GoalNoteStorage::soleManualGoal(note.id, database)) {
        for (const NoteChecklistItem &item : note.checklist.value_or(std::vector<NoteChecklistItem>{}))
            owners.emplace(item.id, *sole);
    }

    qint64 completed = 0;
    qint64 remaining = 0;
    std::vector<TaskProjection> tasks;
    if (live) {
        std::vector<NoteChecklistItem> items = note.checklist.value_or(std::vector<NoteChecklistItem>{});
        std::stable_sort(items.begin(), items.end(),
                         [](const NoteChecklistItem &a, const NoteChecklistItem &b) { return a.offset < b.offset; });
        for (const NoteChecklistItem &item : items) {
            const auto owner = owners.find(item.id);
            if (owner == owners.end() || owner->second != goalID)
                continue;
            if (item.offset < 0 || item.offset >= note.body.size())
                continue;
            const char16_t box = note.body.at(qsizetype(item.offset)).unicode();
            if (box != (item.isCompleted ? checkedBox : emptyBox))
                continue;
            const auto text = itemText(item, note.body);
            if (!text || text->isEmpty())
                continue;
            if (item.isCompleted) {
                ++completed;
            } else {
                ++remaining;
                if (tasks.size() < size_t(maximumListedTasks))
                    tasks.push_back({item.id, text::prefixGraphemes(*text, maximumTaskCharacters)});
            }
        }
    }
    const QByteArray tasksJSON = encodeTasks(tasks);
    const QString signature = sourceSignature(note);

    bool existed = false;
    bool sameSource = false;
    bool sameTasks = false;
    database.query(QStringLiteral("SELECT is_deleted,source_signature,completed_tasks,remaining_tasks,tasks "
                                  "FROM goal_memory_sources WHERE goal_id=? AND note_id=?"),
                   {SQLiteValue::uuid(goalID), SQLiteValue::uuid(note.id)}, [&](sqlite3_stmt *row) {
                       existed = true;
                       const bool storedDeleted = SQLiteDatabase::int64Column(row, 0) == 1;
                       sameSource = storedDeleted == !live && SQLiteDatabase::textColumn(row, 1) == signature;
                       sameTasks = SQLiteDatabase::int64Column(row, 2) == completed
                           && SQLiteDatabase::int64Column(row, 3) == remaining && decodeTasks(row, 4) == tasks;
                   });
    if (sameSource && sameTasks)
        return;
    if (sameSource) {
        database.execute(QStringLiteral("UPDATE goal_memory_sources SET completed_tasks=?, remaining_tasks=?, tasks=?\n"
                                        "WHERE goal_id=? AND note_id=?"),
                         {SQLiteValue::integer(completed), SQLiteValue::integer(remaining), SQLiteValue::blob(tasksJSON),
                          SQLiteValue::uuid(goalID), SQLiteValue::uuid(note.id)});
        if (bumpsState)
            bumpState(goalID, false, database);
        return;
    }
    const QString title = live ? text::prefixGraphemes(note.displayTitle(), maximumTitleCharacters) : QString();
    const QString excerpt = live ? text::prefixGraphemes(text::trimmed(note.body), maximumExcerptCharacters) : QString();
    database.execute(
        QStringLiteral("INSERT INTO goal_memory_sources(goal_id,note_id,source_revision,processed_revision,is_deleted,\n"
                       "  title,excerpt,note_updated_at,completed_tasks,remaining_tasks,tasks,source_signature)\n"
                       "VALUES (?,?,1,0,?,?,?,?,?,?,?,?)\n"
                       "ON CONFLICT(goal_id,note_id) DO UPDATE SET source_revision=source_revision+1,\n"
                       "  is_deleted=excluded.is_deleted, title=excluded.title, excerpt=excluded.excerpt,\n"
                       "  note_updated_at=excluded.note_updated_at, completed_tasks=excluded.completed_tasks,\n"
                       "  remaining_tasks=excluded.remaining_tasks, tasks=excluded.tasks,\n"
                       "  source_signature=excluded.source_signature"),
        {SQLiteValue::uuid(goalID), SQLiteValue::uuid(note.id), SQLiteValue::boolean(!live), SQLiteValue::text(title),
         SQLiteValue::text(excerpt), live ? SQLiteValue::date(note.updatedAt) : SQLiteValue::null(),
         SQLiteValue::integer(completed), SQLiteValue::integer(remaining), SQLiteValue::blob(tasksJSON),
         SQLiteValue::text(signature)});
    if (bumpsState)
        bumpState(goalID, existed, database);
}

void markSourceDeleted(const QUuid &goalID, const QUuid &noteID, bool bumpsState, SQLiteDatabase &database)
{
    database.execute(QStringLiteral("INSERT OR IGNORE INTO goal_memory_states(goal_id) VALUES (?)"),
                     {SQLiteValue::uuid(goalID)});
    const auto deleted = database.queryFlag(
        QStringLiteral("SELECT is_deleted FROM goal_memory_sources WHERE goal_id = ? AND note_id = ?"),
        {SQLiteValue::uuid(goalID), SQLiteValue::uuid(noteID)});
    if (deleted.found && deleted.value)
        return;
    if (deleted.found) {
        database.execute(
            QStringLiteral("UPDATE goal_memory_sources SET source_revision=source_revision+1, is_deleted=1,\n"
                           "  title='', excerpt='', note_updated_at=NULL, completed_tasks=0, remaining_tasks=0, tasks=NULL\n"
                           "WHERE goal_id=? AND note_id=?"),
            {SQLiteValue::uuid(goalID), SQLiteValue::uuid(noteID)});
    } else {
        database.execute(QStringLiteral("INSERT INTO goal_memory_sources(goal_id,note_id,is_deleted) VALUES (?,?,1)"),
                         {SQLiteValue::uuid(goalID), SQLiteValue::uuid(noteID)});
    }
    if (bumpsState)
        bumpState(goalID, true, database);
}

void syncSources(const Note &note, SQLiteDatabase &database)
{
    if (note.secureCard)
        return;
    const std::set<QUuid> linked = database.queryUUIDSet(
        QStringLiteral("SELECT goal_id FROM goal_note_links WHERE note_id = ? AND is_dismissed = 0"),
        {SQLiteValue::uuid(note.id)});
    std::set<QUuid> candidates = linked;
    const std::set<QUuid> named = GoalNoteStorage::taskOwnerGoalIDs(note.id, database);
    candidates.insert(named.begin(), named.end());
    std::set<QUuid> owning;
    for (const auto &[item, goal] : GoalNoteStorage::goalTaskOwners(note.id, database))
        owning.insert(goal);
    for (const QUuid &goal : candidates) {
        if (linked.count(goal) || owning.count(goal))
            recordSource(goal, note, true, database);
        else
            retire(goal, note.id, database);
    }
}

void removeNoteSources(const QUuid &noteID, SQLiteDatabase &database)
{
    std::set<QUuid> goals = GoalNoteStorage::taskOwnerGoalIDs(noteID, database);
    const std::set<QUuid> linked = database.queryUUIDSet(
        QStringLiteral("SELECT goal_id FROM goal_note_links WHERE note_id = ? AND is_dismissed = 0"),
        {SQLiteValue::uuid(noteID)});
    goals.insert(linked.begin(), linked.end());
    for (const QUuid &goal : goals)
        retire(goal, noteID, database);
}

} // namespace vossel::GoalMemoryStorage
