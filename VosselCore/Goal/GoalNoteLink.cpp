#include "VosselCore/Goal/GoalNoteLink.h"

#include "VosselCore/AI/AITextChecks.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Goal/GoalStoreError.h"

namespace vossel {

namespace {

GoalStoreError invalidLink()
{
    return GoalStoreError(GoalStoreError::Case::invalidLink);
}

} // namespace

void GoalNoteLink::validate() const
{
    if (text::graphemeCount(reason) > maximumReasonCharacters)
        throw invalidLink();
    if (text::graphemeCount(evidence) > maximumEvidenceCharacters)
        throw invalidLink();
    if (!isBoundedRecordDate(createdAt.secondsSince1970) || !isBoundedRecordDate(updatedAt.secondsSince1970))
        throw invalidLink();
    if (updatedAt < createdAt)
        throw invalidLink();
}

SQLiteDatabase::Values GoalNoteLink::sqlArguments() const
{
    return {SQLiteValue::uuid(noteID),      SQLiteValue::uuid(goalID),   SQLiteValue::text(rawValue(source)),
            SQLiteValue::text(reason),      SQLiteValue::text(evidence), SQLiteValue::boolean(isDismissed),
            SQLiteValue::date(createdAt),   SQLiteValue::date(updatedAt)};
}

GoalNoteLink GoalNoteLink::read(sqlite3_stmt *s)
{
    for (int column = 0; column <= 4; ++column)
        if (SQLiteDatabase::columnType(s, column) != SQLITE_TEXT)
            throw NoteStoreError::invalidStoredData();
    if (SQLiteDatabase::columnType(s, 5) != SQLITE_INTEGER)
        throw NoteStoreError::invalidStoredData();
    for (int column = 6; column <= 7; ++column) {
        const int type = SQLiteDatabase::columnType(s, column);
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
            throw NoteStoreError::invalidStoredData();
    }
    const auto note = SQLiteDatabase::uuidColumn(s, 0);
    const auto goal = SQLiteDatabase::uuidColumn(s, 1);
    const auto source = parseRawValue<GoalLinkSource>(SQLiteDatabase::textColumn(s, 2));
    const qint64 dismissed = SQLiteDatabase::int64Column(s, 5);
    if (!note || !goal || !source || (dismissed != 0 && dismissed != 1))
        throw NoteStoreError::invalidStoredData();
    GoalNoteLink link{*note,
                      *goal,
                      *source,
                      SQLiteDatabase::textColumn(s, 3),
                      SQLiteDatabase::textColumn(s, 4),
                      dismissed == 1,
                      SQLiteDatabase::dateColumn(s, 6),
                      SQLiteDatabase::dateColumn(s, 7)};
    try {
        link.validate();
    } catch (const GoalStoreError &) {
        throw NoteStoreError::invalidStoredData();
    }
    return link;
}

void GoalNoteLink::upsert(const GoalNoteLink &link, SQLiteDatabase &db)
{
    db.execute(QStringLiteral("INSERT INTO goal_note_links\n"
                              "    (note_id, goal_id, source, reason, evidence, is_dismissed, created_at, updated_at)\n"
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)\n"
                              "ON CONFLICT(note_id, goal_id) DO UPDATE SET source = excluded.source, reason = excluded.reason,\n"
                              "    evidence = excluded.evidence, is_dismissed = excluded.is_dismissed,\n"
                              "    created_at = excluded.created_at, updated_at = excluded.updated_at"),
               link.sqlArguments());
}

std::vector<GoalNoteLink> GoalNoteLink::all(SQLiteDatabase &db)
{
    return db.queryRecords(QStringLiteral("SELECT note_id, goal_id, source, reason, evidence, is_dismissed, created_at, "
                                          "updated_at\nFROM goal_note_links ORDER BY goal_id ASC, updated_at DESC, "
                                          "note_id ASC"),
                           {}, &GoalNoteLink::read);
}

void GoalNoteLink::validateAILinks(const QUuid &noteID, const std::vector<GoalNoteLink> &links,
                                   const std::optional<std::set<QUuid>> &evaluatedGoalIDs)
{
    if (links.size() > maximumSuggestions)
        throw invalidLink();
    std::set<QUuid> goals;
    for (const GoalNoteLink &link : links) {
        if (link.noteID != noteID || link.source != GoalLinkSource::ai)
            throw invalidLink();
        if (!goals.insert(link.goalID).second)
            throw invalidLink();
    }
    if (evaluatedGoalIDs) {
        if (evaluatedGoalIDs->size() > maximumSuggestions)
            throw invalidLink();
        for (const QUuid &goal : goals)
            if (!evaluatedGoalIDs->count(goal))
                throw invalidLink();
    }
    for (const GoalNoteLink &link : links)
        link.validate();
}

void GoalNoteLink::replaceAILinks(const QUuid &noteID, const std::vector<GoalNoteLink> &links,
                                  const std::optional<std::set<QUuid>> &evaluatedGoalIDs, SQLiteDatabase &db)
{
    validateAILinks(noteID, links, evaluatedGoalIDs);
    if (!db.queryExists(QStringLiteral("SELECT 1 FROM notes WHERE id = ? LIMIT 1"), {SQLiteValue::uuid(noteID)}))
        return;

    if (evaluatedGoalIDs) {
        std::set<QUuid> suggested;
        for (const GoalNoteLink &link : links)
            suggested.insert(link.goalID);
        for (const QUuid &goal : *evaluatedGoalIDs) {
            if (suggested.count(goal))
                continue;
            db.execute(QStringLiteral("DELETE FROM goal_note_links\n"
                                      "WHERE note_id = ? AND goal_id = ? AND source = 'ai' AND is_dismissed = 0\n"
                                      "  AND EXISTS (SELECT 1 FROM goals WHERE id = ? AND status = 'active')"),
                       {SQLiteValue::uuid(noteID), SQLiteValue::uuid(goal), SQLiteValue::uuid(goal)});
        }
    }

    for (const GoalNoteLink &link : links) {
        if (!db.queryExists(QStringLiteral("SELECT 1 FROM goals WHERE id = ? AND status = 'active' LIMIT 1"),
                            {SQLiteValue::uuid(link.goalID)}))
            continue;
        if (db.queryExists(QStringLiteral("SELECT 1 FROM goal_note_links\n"
                                          "WHERE note_id = ? AND goal_id = ? AND (source = 'manual' OR is_dismissed = 1) "
                                          "LIMIT 1"),
                           {SQLiteValue::uuid(noteID), SQLiteValue::uuid(link.goalID)}))
            continue;
        link.validate();
        upsert(link, db);
    }
}

} // namespace vossel
