#include "VosselCore/Goal/GoalMemorySources.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Goal/GoalTaskOwners.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Note/NoteChecklistItemRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace vossel {

namespace {

constexpr qsizetype maximumTitleCharacters = 120;
constexpr qsizetype maximumExcerptCharacters = 180;
constexpr qsizetype maximumTaskCharacters = 160;
constexpr size_t maximumListedTasks = 3;
constexpr qint64 maximumTasksBytes = 16384;

QByteArray tasksJSON(const std::vector<GoalMemoryStorage::TaskProjection> &tasks)
{
    Json array = Json::array();
    for (const auto &task : tasks) {
        Json o = Json::object();
        o.set(QStringLiteral("id"), json::uuid(task.id));
        o.set(QStringLiteral("text"), Json(task.text));
        array.append(std::move(o));
    }
    return array.serialize();
}

std::vector<GoalMemoryStorage::TaskProjection> decodeTasks(const QByteArray &bytes)
{
    std::vector<GoalMemoryStorage::TaskProjection> tasks;
    for (const QJsonValue &value : json::parseArray(bytes)) {
        if (!value.isObject())
            throw JsonError(JsonError::Case::typeMismatch, QStringLiteral("tasks"));
        const QJsonObject o = value.toObject();
        tasks.push_back({json::uuid(o, QStringLiteral("id")), json::string(o, QStringLiteral("text"))});
    }
    return tasks;
}

} // namespace

QString GoalMemoryStorage::fnvSignature(const std::vector<QString> &parts)
{
    quint64 hash = 0xcbf29ce484222325ULL;
    const auto feed = [&](unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    };
    for (const QString &part : parts) {
        for (char c : part.toUtf8())
            feed(static_cast<unsigned char>(c));
        feed(0xFF);
    }
    return QString::number(hash, 16);
}

QString GoalMemoryStorage::sourceSignature(const Note &note)
{
    std::vector<NoteChecklistItem> items = note.checklist.value_or(std::vector<NoteChecklistItem>{});
    std::sort(items.begin(), items.end(),
              [](const NoteChecklistItem &a, const NoteChecklistItem &b) { return uuidText(a.id) < uuidText(b.id); });
    QStringList written;
    for (const NoteChecklistItem &item : items)
        written << uuidText(item.id) + QLatin1Char(':') + QString::number(item.offset) + QLatin1Char(':')
                       + (item.isCompleted ? QLatin1Char('1') : QLatin1Char('0'));
    return fnvSignature({note.title, note.body,
                         note.archivedAt ? QStringLiteral("archived") : QStringLiteral("live"),
                         written.join(QLatin1Char(','))});
}

void GoalMemoryStorage::bumpState(const QUuid &goalID, bool invalidatingNarrative, SQLiteDatabase &db)
{
    db.execute(QStringLiteral("INSERT OR IGNORE INTO goal_memory_states(goal_id) VALUES (?)"), {SQLiteValue::uuid(goalID)});
    const SQLiteValue flag = SQLiteValue::integer(invalidatingNarrative ? 1 : 0);
    db.execute(QStringLiteral("UPDATE goal_memory_states SET state_revision = state_revision + 1, "
                              "narrative_invalidated = MAX(narrative_invalidated, ?), "
                              "aggregate = CASE WHEN ? = 1 THEN NULL ELSE aggregate END WHERE goal_id = ?"),
               {flag, flag, SQLiteValue::uuid(goalID)});
}

std::optional<Note> GoalMemoryStorage::sourceNote(const QUuid &noteID, SQLiteDatabase &db)
{
    std::vector<NoteChecklistItem> items;
    db.query(QStringLiteral("SELECT id,note_id,offset,is_completed FROM note_checklist_items WHERE note_id=? "
                            "ORDER BY offset,id"),
             {SQLiteValue::uuid(noteID)},
             [&](sqlite3_stmt *s) { items.push_back(NoteChecklistItemRows::checklistItemRow(s).second); });
    std::optional<Note> note;
    db.query(QStringLiteral("SELECT title,body,updated_at,archived_at FROM notes WHERE id=?"), {SQLiteValue::uuid(noteID)},
             [&](sqlite3_stmt *s) {
                 Note n;
                 n.id = noteID;
                 n.title = SQLiteDatabase::textColumn(s, 0);
                 n.body = SQLiteDatabase::textColumn(s, 1);
                 n.updatedAt = SQLiteDatabase::dateColumn(s, 2);
                 n.archivedAt = SQLiteDatabase::optionalDateColumn(s, 3);
                 n.createdAt = Date::now();
                 n.canvasID = MemoCanvas::defaultID();
                 if (!items.empty())
                     n.checklist = items;
                 note = std::move(n);
             });
    return note;
}

void GoalMemoryStorage::recordSource(const QUuid &goalID, const Note &note, bool bumpsState, SQLiteDatabase &db)
{
    if (note.secureCard)
        return;
    const SQLiteValue goal = SQLiteValue::uuid(goalID);
    const SQLiteValue noteValue = SQLiteValue::uuid(note.id);
    db.execute(QStringLiteral("INSERT OR IGNORE INTO goal_memory_states(goal_id) VALUES (?)"), {goal});
    const bool live = !note.archivedAt;

    std::map<QUuid, QUuid> owners;
    std::vector<NoteChecklistItem> items = note.checklist.value_or(std::vector<NoteChecklistItem>{});
    if (GoalTaskOwners::tableExists(db)) {
        owners = GoalTaskOwners::goalTaskOwners(note.id, db);
    } else if (const auto sole = GoalTaskOwners::soleManualGoal(note.id, db)) {
        for (const NoteChecklistItem &item : items)
            owners[item.id] = *sole;
    }

    qint64 completed = 0;
    qint64 remaining = 0;
    std::vector<TaskProjection> tasks;
    if (live) {
        std::stable_sort(items.begin(), items.end(),
                         [](const NoteChecklistItem &a, const NoteChecklistItem &b) { return a.offset < b.offset; });
        for (const NoteChecklistItem &item : items) {
            const auto owner = owners.find(item.id);
            if (owner == owners.end() || owner->second != goalID)
                continue;
            if (item.offset < 0 || item.offset >= note.body.size())
                continue;
            const char16_t box = note.body.at(qsizetype(item.offset)).unicode();
            if (box != (item.isCompleted ? NoteChecklist::tickedBox : NoteChecklist::openBox))
                continue;
            const NoteTextRange range = NoteChecklist::textRange(item, note.body);
            if (range.location == NoteChecklist::notFound)
                continue;
            const QString taskText = text::trimmed(QStringView(note.body).mid(range.location, range.length));
            if (taskText.isEmpty())
                continue;
            if (item.isCompleted) {
                ++completed;
            } else {
                ++remaining;
                if (tasks.size() < maximumListedTasks)
                    tasks.push_back({item.id, text::prefixGraphemes(taskText, maximumTaskCharacters)});
            }
        }
    }
    const QByteArray encodedTasks = tasksJSON(tasks);
    const QString signature = sourceSignature(note);

    bool existed = false;
    bool sameSource = false;
    bool sameTasks = false;
    db.query(QStringLiteral("SELECT is_deleted,source_signature,completed_tasks,remaining_tasks,tasks "
                            "FROM goal_memory_sources WHERE goal_id = ? AND note_id = ?"),
             {goal, noteValue}, [&](sqlite3_stmt *s) {
                 existed = true;
                 const int deleted = SQLiteDatabase::intColumn(s, 0);
                 sameSource = (live ? deleted == 0 : deleted == 1) && SQLiteDatabase::textColumn(s, 1) == signature;
                 std::vector<TaskProjection> stored;
                 if (!SQLiteDatabase::isNullColumn(s, 4))
                     stored = decodeTasks(SQLiteDatabase::blobColumn(s, 4, maximumTasksBytes));
                 sameTasks = SQLiteDatabase::int64Column(s, 2) == completed
                     && SQLiteDatabase::int64Column(s, 3) == remaining && stored == tasks;
             });
    if (sameSource && sameTasks)
        return;
    if (sameSource) {
        db.execute(QStringLiteral("UPDATE goal_memory_sources SET completed_tasks = ?, remaining_tasks = ?, tasks = ? "
                                  "WHERE goal_id = ? AND note_id = ?"),
                   {SQLiteValue::integer(completed), SQLiteValue::integer(remaining), SQLiteValue::blob(encodedTasks),
                    goal, noteValue});
        if (bumpsState)
            bumpState(goalID, false, db);
        return;
    }
    const QString title = live ? text::prefixGraphemes(note.displayTitle(), maximumTitleCharacters) : QString();
    const QString excerpt = live ? text::prefixGraphemes(text::trimmed(note.body), maximumExcerptCharacters) : QString();
    db.execute(QStringLiteral("INSERT INTO goal_memory_sources(goal_id,note_id,source_revision,processed_revision,"
                              "is_deleted,title,excerpt,note_updated_at,completed_tasks,remaining_tasks,tasks,"
                              "source_signature) VALUES (?,?,1,0,?,?,?,?,?,?,?,?) "
                              "ON CONFLICT(goal_id,note_id) DO UPDATE SET source_revision = source_revision + 1, "
                              "is_deleted = excluded.is_deleted, title = excluded.title, excerpt = excluded.excerpt, "
                              "note_updated_at = excluded.note_updated_at, completed_tasks = excluded.completed_tasks, "
                              "remaining_tasks = excluded.remaining_tasks, tasks = excluded.tasks, "
                              "source_signature = excluded.source_signature"),
               {goal, noteValue, SQLiteValue::boolean(!live), SQLiteValue::text(title), SQLiteValue::text(excerpt),
                live ? SQLiteValue::date(note.updatedAt) : SQLiteValue::null(), SQLiteValue::integer(completed),
                SQLiteValue::integer(remaining), SQLiteValue::blob(encodedTasks), SQLiteValue::text(signature)});
    if (bumpsState)
        bumpState(goalID, existed, db);
}

void GoalMemoryStorage::markSourceDeleted(const QUuid &goalID, const QUuid &noteID, bool bumpsState, SQLiteDatabase &db)
{
    const SQLiteValue goal = SQLiteValue::uuid(goalID);
    const SQLiteValue note = SQLiteValue::uuid(noteID);
    db.execute(QStringLiteral("INSERT OR IGNORE INTO goal_memory_states(goal_id) VALUES (?)"), {goal});
    const SQLiteDatabase::FoundFlag stored = db.queryFlag(
        QStringLiteral("SELECT is_deleted FROM goal_memory_sources WHERE goal_id = ? AND note_id = ?"), {goal, note});
    if (stored.found && stored.value)
        return;
    if (stored.found) {
        db.execute(QStringLiteral("UPDATE goal_memory_sources SET source_revision = source_revision + 1, is_deleted = 1, "
                                  "title = '', excerpt = '', note_updated_at = NULL, completed_tasks = 0, "
                                  "remaining_tasks = 0, tasks = NULL WHERE goal_id = ? AND note_id = ?"),
                   {goal, note});
    } else {
        db.execute(QStringLiteral("INSERT INTO goal_memory_sources(goal_id,note_id,is_deleted) VALUES (?,?,1)"),
                   {goal, note});
    }
    if (bumpsState)
        bumpState(goalID, true, db);
}

bool GoalMemoryStorage::isSecureCard(const QUuid &noteID, SQLiteDatabase &db)
{
    if (!db.queryHasColumn(QStringLiteral("PRAGMA table_info(notes)"), {}, QStringLiteral("is_secure_card")))
        return false;
    return db.queryBool(QStringLiteral("SELECT is_secure_card FROM notes WHERE id=?"), {SQLiteValue::uuid(noteID)});
}

void GoalMemoryStorage::refreshSource(const QUuid &goalID, const QUuid &noteID, bool invalidatingState, SQLiteDatabase &db)
{
    if (isSecureCard(noteID, db))
        return;
    bool counts = db.queryExists(
        QStringLiteral("SELECT 1 FROM goal_note_links WHERE goal_id = ? AND note_id = ? AND is_dismissed = 0 LIMIT 1"),
        {SQLiteValue::uuid(goalID), SQLiteValue::uuid(noteID)});
    if (!counts) {
        for (const auto &[item, owner] : GoalTaskOwners::goalTaskOwners(noteID, db))
            if (owner == goalID)
                counts = true;
    }
    if (counts) {
        if (const std::optional<Note> note = sourceNote(noteID, db)) {
            recordSource(goalID, *note, invalidatingState, db);
            return;
        }
    }
    markSourceDeleted(goalID, noteID, invalidatingState, db);
}

} // namespace vossel
