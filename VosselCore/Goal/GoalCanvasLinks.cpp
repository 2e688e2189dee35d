#include "VosselCore/Goal/GoalCanvasLinks.h"

#include "VosselCore/Goal/BookshelfReadingGoalError.h"
#include "VosselCore/Goal/GoalMemorySources.h"
#include "VosselCore/Goal/GoalNoteLink.h"
#include "VosselCore/Note/MemoCanvasRows.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"

namespace vossel {

std::optional<QUuid> GoalCanvasLinks::goalIDOfCanvas(const QUuid &canvasID, SQLiteDatabase &db)
{
    return db.queryOptionalUUID(QStringLiteral("SELECT goal_id FROM memo_canvases WHERE id=?"), {SQLiteValue::uuid(canvasID)});
}

std::optional<QUuid> GoalCanvasLinks::historyIDOfCanvas(const QUuid &canvasID, SQLiteDatabase &db)
{
    return db.queryOptionalUUID(QStringLiteral("SELECT history_id FROM memo_canvases WHERE id=?"),
                                {SQLiteValue::uuid(canvasID)});
}

namespace {

std::optional<MemoCanvas> liveCanvasWhere(const QString &column, const QUuid &owner, SQLiteDatabase &db)
{
    return db.queryRecord(QStringLiteral("SELECT ") + MemoCanvasRows::canvasColumnsSQL + QStringLiteral(" FROM memo_canvases WHERE ")
                              + column + QStringLiteral("=? AND deleted_at IS NULL"),
                          {SQLiteValue::uuid(owner)}, &MemoCanvasRows::readCanvas);
}

} // namespace

std::optional<MemoCanvas> GoalCanvasLinks::goalCanvas(const QUuid &goalID, SQLiteDatabase &db)
{
    return liveCanvasWhere(QStringLiteral("goal_id"), goalID, db);
}

std::optional<MemoCanvas> GoalCanvasLinks::historyCanvas(const QUuid &historyID, SQLiteDatabase &db)
{
    return liveCanvasWhere(QStringLiteral("history_id"), historyID, db);
}

void GoalCanvasLinks::checkCanvasUnlinked(const QUuid &canvasID, SQLiteDatabase &db)
{
    if (goalIDOfCanvas(canvasID, db))
        throw MemoCanvasStoreError(MemoCanvasStoreError::Case::goalCanvasProtected);
    if (historyIDOfCanvas(canvasID, db))
        throw MemoCanvasStoreError(MemoCanvasStoreError::Case::historyCanvasProtected);
}

void GoalCanvasLinks::writeGoalNoteLink(const QUuid &noteID, const QUuid &canvasID, Date at, SQLiteDatabase &db)
{
    if (GoalMemoryStorage::isSecureCard(noteID, db))
        return;
    if (const auto history = historyIDOfCanvas(canvasID, db)) {
        if (at.isFinite()
            && db.queryExists(QStringLiteral("SELECT 1 FROM life_history_entries WHERE id=?"), {SQLiteValue::uuid(*history)}))
            db.execute(QStringLiteral("INSERT OR IGNORE INTO life_history_note_links(history_id,note_id,created_at)\n"
                                      "VALUES(?,?,?)"),
                       {SQLiteValue::uuid(*history), SQLiteValue::uuid(noteID), SQLiteValue::date(at)});
    }
    const auto goal = goalIDOfCanvas(canvasID, db);
    if (!goal || !db.queryExists(QStringLiteral("SELECT 1 FROM goals WHERE id=?"), {SQLiteValue::uuid(*goal)}))
        return;
    const GoalNoteLink link{noteID, *goal, GoalLinkSource::manual, QString(), QString(), false, at, at};
    link.validate();
    GoalNoteLink::upsert(link, db);
    GoalMemoryStorage::refreshSource(*goal, noteID, true, db);
}

std::map<QUuid, QUuid> GoalCanvasLinks::bookGoalPairs(SQLiteDatabase &db)
{
    return db.queryUUIDMap(QStringLiteral("SELECT note_id,goal_id FROM book_goal_canvases"), {});
}

void GoalCanvasLinks::releaseGoalNoteLink(const QUuid &noteID, const QUuid &fromCanvasID, SQLiteDatabase &db)
{
    const auto goal = goalIDOfCanvas(fromCanvasID, db);
    if (!goal)
        return;
    bool isReadingCanvas = false;
    for (const auto &[book, readingGoal] : bookGoalPairs(db))
        if (readingGoal == *goal)
            isReadingCanvas = true;
    if (!isReadingCanvas)
        return;
    db.execute(QStringLiteral("DELETE FROM goal_note_links WHERE note_id = ? AND goal_id = ?"),
               {SQLiteValue::uuid(noteID), SQLiteValue::uuid(*goal)});
    GoalMemoryStorage::refreshSource(*goal, noteID, true, db);
}

void GoalCanvasLinks::checkReadingCanvasNesting(const QUuid &goalID, const QUuid &canvasID,
                                                const std::map<QUuid, QUuid> &pairs, SQLiteDatabase &db)
{
    const auto readingCanvas = goalCanvas(goalID, db);
    if (!readingCanvas)
        throw BookshelfReadingGoalError(BookshelfReadingGoalError::Case::invalidReadingGoal);
    std::set<QUuid> visited;
    std::optional<QUuid> current = canvasID;
    while (current) {
        if (*current == readingCanvas->id || !visited.insert(*current).second)
            throw BookshelfReadingGoalError(BookshelfReadingGoalError::Case::recursiveCanvas);
        const auto goal = goalIDOfCanvas(*current, db);
        if (!goal)
            return;
        std::optional<QUuid> book;
        for (const auto &[note, readingGoal] : pairs)
            if (readingGoal == *goal)
                book = note;
        if (!book)
            return;
        current = MemoCanvasRows::canvasIDOfNote(*book, db);
    }
}

void GoalCanvasLinks::checkBookGoalCanvasLinks(const std::set<QUuid> &noteIDs, const QUuid &canvasID, SQLiteDatabase &db)
{
    const std::map<QUuid, QUuid> pairs = bookGoalPairs(db);
    for (const auto &[note, goal] : pairs)
        if (noteIDs.count(note))
            checkReadingCanvasNesting(goal, canvasID, pairs, db);
}

} // namespace vossel
