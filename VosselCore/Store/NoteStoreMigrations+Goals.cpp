// Ladder steps over goals, journeys, the life history and goal memory.

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Goal/GoalMemorySources.h"
#include "VosselCore/Goal/GoalTaskOwners.h"
#include "VosselCore/Note/MemoCanvasRows.h"
#include "VosselCore/Store/NoteStoreMigrations+Steps.h"
#include "VosselCore/Store/NoteStoreSchema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <variant>

namespace vossel::NoteStoreMigrations::steps {

namespace {

namespace ddl = NoteStoreDDL;

QUuid requiredUUID(sqlite3_stmt *row, int column)
{
    return SQLiteDatabase::requiredUUIDColumn(row, column);
}

std::optional<QUuid> optionalUUID(sqlite3_stmt *row, int column)
{
    if (SQLiteDatabase::isNullColumn(row, column))
        return std::nullopt;
    return requiredUUID(row, column);
}

double requiredNumber(sqlite3_stmt *row, int column)
{
    const int type = SQLiteDatabase::columnType(row, column);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        throw NoteStoreError::invalidStoredData();
    const double value = SQLiteDatabase::doubleColumn(row, column);
    if (!std::isfinite(value))
        throw NoteStoreError::invalidStoredData();
    return value;
}

// An owner of a canvas (a goal or a life-history entry) as the canvas steps need it.
struct CanvasOwner
{
    QUuid id;
    QString title;
    double createdAt = 0;
};

// The insert gives the new canvas the place after every canvas row, deleted ones included.
const QString nextSortOrder = QStringLiteral("(SELECT COALESCE(MAX(COALESCE(sort_order,ordinal)),0)+1 FROM memo_canvases)");

std::optional<MemoCanvas> liveOwnedCanvas(SQLiteDatabase &db, const QString &ownerColumn, const QUuid &owner)
{
    std::optional<MemoCanvas> canvas;
    db.query(QStringLiteral("SELECT ") + MemoCanvasRows::canvasColumnsSQL + QStringLiteral(" FROM memo_canvases WHERE ")
                 + ownerColumn + QStringLiteral("=? AND deleted_at IS NULL"),
             {SQLiteValue::uuid(owner)}, [&](sqlite3_stmt *row) { canvas = MemoCanvasRows::readCanvas(row, 0); });
    return canvas;
}

// Creates the owner's canvas, or renames it when the owner's title gives another name.
void ensureOwnerCanvas(SQLiteDatabase &db, const QString &ownerColumn, const CanvasOwner &owner)
{
    const QString name = goalCanvasName(owner.title);
    if (const auto canvas = liveOwnedCanvas(db, ownerColumn, owner.id)) {
        if (canvas->name != name) {
            db.execute(QStringLiteral("UPDATE memo_canvases SET name=? WHERE id=?"),
                       {SQLiteValue::text(name), SQLiteValue::uuid(canvas->id)});
        }
        return;
    }
    db.execute(QStringLiteral("INSERT INTO memo_canvases(id,name,created_at,sort_order,") + ownerColumn
                   + QStringLiteral(")\nVALUES(?,?,?,") + nextSortOrder + QStringLiteral(",?)"),
               {SQLiteValue::uuid(newUUID()), SQLiteValue::text(name), SQLiteValue::number(owner.createdAt),
                SQLiteValue::uuid(owner.id)});
}

// A goal whose canvas was retired into an archive folder gets no new one; any failure of
// the lookup counts as not retired.
bool goalHasArchiveFolder(SQLiteDatabase &db, const QUuid &goalID)
{
    try {
        if (!NoteStoreSchema::columnExists(db, QStringLiteral("goal_id"), QStringLiteral("archive_folders")))
            return false;
        return db.queryExists(QStringLiteral("SELECT 1 FROM archive_folders WHERE goal_id = ? LIMIT 1"),
                              {SQLiteValue::uuid(goalID)});
    } catch (const NoteStoreError &) {
        return false;
    }
}

void ensureGoalCanvas(SQLiteDatabase &db, const CanvasOwner &goal)
{
    // A goal whose canvas went into an archive folder gets no new one.
    if (!liveOwnedCanvas(db, QStringLiteral("goal_id"), goal.id) && goalHasArchiveFolder(db, goal.id))
        return;
    ensureOwnerCanvas(db, QStringLiteral("goal_id"), goal);
}

void ensureLifeHistoryCanvas(SQLiteDatabase &db, const CanvasOwner &entry)
{
    ensureOwnerCanvas(db, QStringLiteral("history_id"), entry);
}

// Oldest first; owners created at the same time keep the order they were read in, so
// older owners get the earlier canvases.
void sortByCreation(std::vector<CanvasOwner> &owners)
{
    std::stable_sort(owners.begin(), owners.end(),
                     [](const CanvasOwner &a, const CanvasOwner &b) { return a.createdAt < b.createdAt; });
}

// --- the parent-edge graph of goals and life-history entries ---

struct ParentNode
{
    bool isGoal = true;
    QUuid id;
    friend bool operator<(const ParentNode &a, const ParentNode &b)
    {
        if (a.isGoal != b.isGoal)
            return a.isGoal < b.isGoal;
        return a.id < b.id;
    }
    friend bool operator==(const ParentNode &, const ParentNode &) = default;
};

ParentNode goalNode(const QUuid &id)
{
    return {true, id};
}

ParentNode historyNode(const QUuid &id)
{
    return {false, id};
}

// Which stored fact an edge comes from, with what removing it needs.
struct JourneyFact { QUuid linkID; };
struct HistoryParentFact { QUuid entryID; };
struct HistoryGoalFact { QUuid entryID; };
struct AdditionalGoalFact { QUuid entryID; QUuid goalID; };
using EdgeFact = std::variant<JourneyFact, HistoryParentFact, HistoryGoalFact, AdditionalGoalFact>;

struct ParentEdge
{
    ParentNode parent;
    ParentNode child;
    double authoredAt = 0;
    QString stableKey;
    EdgeFact fact;
};

std::vector<ParentEdge> storedParentEdges(SQLiteDatabase &db)
{
    std::vector<ParentEdge> edges;
    db.query(QStringLiteral("SELECT id,from_goal_id,to_goal_id,created_at FROM goal_journey_links"), {},
             [&](sqlite3_stmt *row) {
                 const QUuid id = requiredUUID(row, 0);
                 edges.push_back({goalNode(requiredUUID(row, 1)), goalNode(requiredUUID(row, 2)),
                                  SQLiteDatabase::doubleColumn(row, 3), QStringLiteral("journey:") + uuidText(id),
                                  JourneyFact{id}});
             });
    db.query(QStringLiteral("SELECT id,parent_history_id,parent_goal_id,linked_goal_id,updated_at\n"
                            "FROM life_history_entries\n"
                            "WHERE parent_history_id IS NOT NULL OR parent_goal_id IS NOT NULL\n"
                            "   OR linked_goal_id IS NOT NULL"),
             {}, [&](sqlite3_stmt *row) {
                 const QUuid id = requiredUUID(row, 0);
                 const auto parentHistory = optionalUUID(row, 1);
                 const auto parentGoal = optionalUUID(row, 2);
                 const auto linkedGoal = optionalUUID(row, 3);
                 const double updatedAt = SQLiteDatabase::doubleColumn(row, 4);
                 // An entry naming both parents has only its history parent as an edge.
                 if (parentHistory) {
                     edges.push_back({historyNode(*parentHistory), historyNode(id), updatedAt,
                                      QStringLiteral("history-parent:") + uuidText(id), HistoryParentFact{id}});
                 } else if (parentGoal) {
                     edges.push_back({goalNode(*parentGoal), historyNode(id), updatedAt,
                                      QStringLiteral("goal-history:") + uuidText(id), HistoryParentFact{id}});
                 }
                 if (linkedGoal) {
                     edges.push_back({historyNode(id), goalNode(*linkedGoal), updatedAt,
                                      QStringLiteral("history-goal:") + uuidText(id), HistoryGoalFact{id}});
                 }
             });
    db.query(QStringLiteral("SELECT history_id,goal_id,created_at FROM life_history_goal_children"), {},
             [&](sqlite3_stmt *row) {
                 const QUuid history = requiredUUID(row, 0);
                 const QUuid goal = requiredUUID(row, 1);
                 edges.push_back({historyNode(history), goalNode(goal), SQLiteDatabase::doubleColumn(row, 2),
                                  QStringLiteral("history-extra:") + uuidText(history) + QLatin1Char(':')
                                      + uuidText(goal),
                                  AdditionalGoalFact{history, goal}});
             });
    return edges;
}

// Whether following parents from `start` (itself included) reaches `target`.
bool parentChainReaches(const ParentNode &start, const ParentNode &target, const std::map<ParentNode, ParentNode> &parents)
{
    std::set<ParentNode> visited;
    ParentNode current = start;
    while (visited.insert(current).second) {
        if (current == target)
            return true;
        const auto next = parents.find(current);
        if (next == parents.end())
            return false;
        current = next->second;
    }
    return false;
}

void removeFact(SQLiteDatabase &db, const EdgeFact &fact)
{
    if (const auto *journey = std::get_if<JourneyFact>(&fact)) {
        db.execute(QStringLiteral("DELETE FROM goal_journey_links WHERE id=?"), {SQLiteValue::uuid(journey->linkID)});
    } else if (const auto *parent = std::get_if<HistoryParentFact>(&fact)) {
        db.execute(QStringLiteral("UPDATE life_history_entries SET parent_history_id=NULL,parent_goal_id=NULL,\n"
                                  "    follows_parent_direction=0 WHERE id=?"),
                   {SQLiteValue::uuid(parent->entryID)});
    } else if (const auto *linked = std::get_if<HistoryGoalFact>(&fact)) {
        db.execute(QStringLiteral("UPDATE life_history_entries SET linked_goal_id=NULL WHERE id=?"),
                   {SQLiteValue::uuid(linked->entryID)});
    } else {
        const auto &extra = std::get<AdditionalGoalFact>(fact);
        db.execute(QStringLiteral("DELETE FROM life_history_goal_children WHERE history_id=? AND goal_id=?"),
                   {SQLiteValue::uuid(extra.entryID), SQLiteValue::uuid(extra.goalID)});
    }
}

// --- goal signatures (first computation, as goal memory stores them) ---

// Generic JSON written again compactly with every object's keys sorted, so that key order
// and spacing of the stored text do not change the signature.
QString canonicalJSON(const QByteArray &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        throw JsonError(JsonError::Case::invalidJSON, QStringLiteral("tracking"));
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

// The parts of a stored tracking that goal memory's observation rules depend on, read by
// the tracking form's rules (older kinds included); a form that does not read fails.
QStringList extractionParts(const QByteArray &text)
{
    const QJsonObject o = json::parseObject(text);
    QString kind = json::string(o, QStringLiteral("kind"));
    QString unit = json::string(o, QStringLiteral("unit"));
    static const QStringList kinds{QStringLiteral("checklist"), QStringLiteral("numeric"), QStringLiteral("count"),
                                   QStringLiteral("milestones"), QStringLiteral("assessment"),
                                   QStringLiteral("direction"), QStringLiteral("routine")};
    if (!kinds.contains(kind)) {
        if (kind == QLatin1String("scripture")) {
            kind = QStringLiteral("count");
            if (unit.isEmpty())
                unit = QStringLiteral("장");
        } else if (kind == QLatin1String("books")) {
            kind = QStringLiteral("count");
            if (unit.isEmpty())
                unit = QStringLiteral("권");
        } else {
            throw JsonError(JsonError::Case::dataCorrupted, QStringLiteral("Unknown progress kind ") + kind);
        }
    }
    json::number(o, QStringLiteral("currentValue"));
    json::number(o, QStringLiteral("targetValue"));
    const QString scope = json::optionalString(o, QStringLiteral("scriptureScope")).value_or(QStringLiteral("all"));

    std::vector<std::pair<QString, QString>> milestones;
    for (const QJsonValue &value : json::array(o, QStringLiteral("milestones"))) {
        const QJsonObject milestone = json::objectValue(value, QStringLiteral("milestones"));
        const QUuid id = json::uuid(milestone, QStringLiteral("id"));
        const QString title = json::string(milestone, QStringLiteral("title"));
        json::boolean(milestone, QStringLiteral("isCompleted"));
        milestones.emplace_back(uuidText(id), title);
    }
    std::stable_sort(milestones.begin(), milestones.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList joined;
    for (const auto &[id, title] : milestones)
        joined.append(id + QLatin1Char(':') + title);
    return {kind, unit, scope, joined.join(QLatin1Char('|'))};
}

// Stores the goal's configuration and extraction signatures when none (or another
// configuration) is stored; the backfill raises no state revision.
void storeGoalSignatures(SQLiteDatabase &db, const QUuid &goalID)
{
    std::vector<QString> configuration;
    std::vector<QString> extraction;
    bool found = false;
    db.query(QStringLiteral("SELECT title,detail,status,tracking FROM goals WHERE id=?"), {SQLiteValue::uuid(goalID)},
             [&](sqlite3_stmt *row) {
                 found = true;
                 const QString title = SQLiteDatabase::textColumn(row, 0);
                 const QString detail = SQLiteDatabase::textColumn(row, 1);
                 const QByteArray tracking = SQLiteDatabase::textColumn(row, 3).toUtf8();
                 configuration = {title, detail, SQLiteDatabase::textColumn(row, 2), canonicalJSON(tracking)};
                 extraction = {title, detail};
                 for (const QString &part : extractionParts(tracking))
                     extraction.push_back(part);
             });
    if (!found)
        throw NoteStoreError::invalidStoredData();
    const QString c = GoalMemoryStorage::fnvSignature(configuration);
    const QString e = GoalMemoryStorage::fnvSignature(extraction);
    const auto stored = db.queryTextPair(
        QStringLiteral("SELECT configuration_signature,extraction_signature FROM goal_memory_states WHERE goal_id=?"),
        {SQLiteValue::uuid(goalID)});
    if (stored.first == c)
        return;
    db.execute(QStringLiteral("UPDATE goal_memory_states SET configuration_signature=?, extraction_signature=? WHERE goal_id=?"),
               {SQLiteValue::text(c), SQLiteValue::text(e), SQLiteValue::uuid(goalID)});
}

std::vector<std::pair<QUuid, QUuid>> uuidPairs(SQLiteDatabase &db, const QString &sql)
{
    std::vector<std::pair<QUuid, QUuid>> pairs;
    db.query(sql, {}, [&](sqlite3_stmt *row) { pairs.emplace_back(requiredUUID(row, 0), requiredUUID(row, 1)); });
    return pairs;
}

} // namespace

QString goalCanvasName(const QString &title)
{
    QString spaced;
    spaced.reserve(title.size());
    for (char32_t c : text::scalars(title)) {
        if (text::isControlScalar(c))
            spaced.append(QLatin1Char(' '));
        else
            spaced.append(QString::fromUcs4(&c, 1));
    }
    const QString name = text::trimmed(text::prefixGraphemes(spaced, 120));
    return name.isEmpty() ? QStringLiteral("목표") : name;
}

void rebuildGoalMemory(SQLiteDatabase &db)
{
    for (const char *table : {"goal_memory_observations", "goal_memory_sources", "goal_memory_states"})
        db.execute(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(table));
    for (QLatin1String statement : {ddl::goalMemoryStatesTable, ddl::goalMemorySourcesTable,
                                    ddl::goalMemorySourcesPendingIndex, ddl::goalMemoryObservationsTable})
        db.execute(statement);
    db.execute(QStringLiteral("INSERT OR IGNORE INTO goal_memory_states(goal_id) SELECT id FROM goals"));

    const auto links = uuidPairs(
        db, QStringLiteral("SELECT goal_id, note_id FROM goal_note_links WHERE is_dismissed = 0 ORDER BY goal_id, note_id"));
    for (const auto &[goalID, noteID] : links) {
        // The memo read for goal memory carries no envelope, so secure cards are told by
        // their stored flag.
        if (GoalMemoryStorage::isSecureCard(noteID, db))
            continue;
        const bool linked = db.queryExists(
            QStringLiteral("SELECT 1 FROM goal_note_links WHERE goal_id = ? AND note_id = ? AND is_dismissed = 0 LIMIT 1"),
            {SQLiteValue::uuid(goalID), SQLiteValue::uuid(noteID)});
        bool owns = false;
        for (const auto &[item, owner] : GoalTaskOwners::goalTaskOwners(noteID, db))
            owns = owns || owner == goalID;
        if (linked || owns) {
            if (const auto note = GoalMemoryStorage::sourceNote(noteID, db)) {
                GoalMemoryStorage::recordSource(goalID, *note, false, db);
                continue;
            }
        }
        GoalMemoryStorage::markSourceDeleted(goalID, noteID, false, db);
    }

    for (const QUuid &goalID : db.queryUUIDList(QStringLiteral("SELECT id FROM goals"), {}))
        storeGoalSignatures(db, goalID);
}

void enforceSingleParents(SQLiteDatabase &db)
{
    std::vector<ParentEdge> edges = storedParentEdges(db);
    // Newest first; among equal times the higher key wins; equal keys keep their load order.
    std::stable_sort(edges.begin(), edges.end(), [](const ParentEdge &a, const ParentEdge &b) {
        if (a.authoredAt != b.authoredAt)
            return a.authoredAt > b.authoredAt;
        return a.stableKey > b.stableKey;
    });

    std::map<ParentNode, ParentNode> parents;
    std::vector<EdgeFact> dropped;
    for (const ParentEdge &edge : edges) {
        if (parents.count(edge.child) > 0 || parentChainReaches(edge.parent, edge.child, parents))
            dropped.push_back(edge.fact);
        else
            parents.emplace(edge.child, edge.parent);
    }
    for (const EdgeFact &fact : dropped)
        removeFact(db, fact);

    db.execute(ddl::goalJourneyLinksSingleParentIndex);
    db.execute(ddl::lifeHistoryEntriesSingleGoalChildIndex);
}

void addGoalCanvases(SQLiteDatabase &db)
{
    NoteStoreSchema::addColumnIfMissing(db, QStringLiteral("memo_canvases"), QStringLiteral("goal_id"),
                                        ddl::memoCanvasesGoalIDColumn);
    db.execute(ddl::memoCanvasesGoalIndex);

    std::vector<CanvasOwner> goals;
    db.query(QStringLiteral("SELECT id, title, detail, status, tracking, created_at, updated_at FROM goals\n"
                            "ORDER BY CASE status WHEN 'active' THEN 0 WHEN 'completed' THEN 1 ELSE 2 END,\n"
                            "         updated_at DESC, id ASC"),
             {}, [&](sqlite3_stmt *row) {
                 goals.push_back({requiredUUID(row, 0), SQLiteDatabase::textColumn(row, 1), requiredNumber(row, 5)});
             });
    sortByCreation(goals);
    for (const CanvasOwner &goal : goals)
        ensureGoalCanvas(db, goal);
}

void addLifeHistoryCanvases(SQLiteDatabase &db)
{
    // Without a profile the life history has no entries to show.
    if (!db.queryExists(QStringLiteral("SELECT 1 FROM life_history_profile WHERE singleton=1"), {}))
        return;
    std::vector<CanvasOwner> entries;
    db.query(QStringLiteral("SELECT id,title,created_at FROM life_history_entries ORDER BY date ASC,id ASC"), {},
             [&](sqlite3_stmt *row) {
                 entries.push_back({requiredUUID(row, 0), SQLiteDatabase::textColumn(row, 1), requiredNumber(row, 2)});
             });
    sortByCreation(entries);
    for (const CanvasOwner &entry : entries)
        ensureLifeHistoryCanvas(db, entry);
}

void createGoalTaskOwners(SQLiteDatabase &db)
{
    for (QLatin1String statement : {ddl::goalTaskOwnersTable, ddl::goalTaskOwnersNoteIndex, ddl::goalTaskOwnersGoalIndex})
        db.execute(statement);
    // Every existing item gets its memo's default goal: the goal of the memo's canvas, else
    // the one goal of its manual, undismissed links.
    db.execute(QStringLiteral("INSERT OR IGNORE INTO goal_task_owners(checklist_id,note_id,goal_id)\n"
                              "SELECT task.id,task.note_id,COALESCE(\n"
                              "  (SELECT canvas.goal_id FROM note_canvas_memberships membership\n"
                              "   JOIN memo_canvases canvas ON canvas.id=membership.canvas_id\n"
                              "   JOIN goals goal ON goal.id=canvas.goal_id WHERE membership.note_id=task.note_id),\n"
                              "  (SELECT CASE WHEN COUNT(DISTINCT goal_id)=1 THEN MIN(goal_id) END\n"
                              "   FROM goal_note_links WHERE note_id=task.note_id AND source='manual' AND is_dismissed=0))\n"
                              "FROM note_checklist_items task"));
    const auto pairs = uuidPairs(db, QStringLiteral("SELECT goal_id,note_id FROM goal_note_links WHERE is_dismissed=0\n"
                                                    "UNION SELECT goal_id,note_id FROM goal_task_owners WHERE goal_id IS NOT NULL"));
    for (const auto &[goalID, noteID] : pairs)
        GoalMemoryStorage::refreshSource(goalID, noteID, false, db);
}

} // namespace vossel::NoteStoreMigrations::steps
