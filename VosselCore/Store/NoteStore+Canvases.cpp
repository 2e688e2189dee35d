#include "VosselCore/Store/NoteStoreCanvases.h"

#include "VosselCore/Archive/ArchiveDates.h"
#include "VosselCore/Archive/ArchiveStoreErrors.h"
#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Goal/GoalCanvasLinks.h"
#include "VosselCore/Goal/GoalStoreError.h"
#include "VosselCore/Goal/GoalTaskOwners.h"
#include "VosselCore/Note/MemoCanvasRows.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"
#include "VosselCore/Note/NoteCanvasStoreError.h"

#include <exception>

namespace vossel {

namespace {

MemoCanvasStoreError canvasError(MemoCanvasStoreError::Case c)
{
    return MemoCanvasStoreError(c);
}

void validatePosition(const std::optional<NoteCanvasPosition> &position)
{
    if (position)
        NoteCanvasPositionRule::validate(position->x, position->y);
}

const QString liveCanvasProbe = QStringLiteral("SELECT 1 FROM memo_canvases WHERE id = ? AND deleted_at IS NULL LIMIT 1");

} // namespace

std::vector<MemoCanvas> NoteStoreCanvases::canvases()
{
    return MemoCanvasRows::readCanvases(database());
}

std::optional<MemoCanvas> NoteStoreCanvases::canvas(const QUuid &forGoal)
{
    return GoalCanvasLinks::goalCanvas(forGoal, database());
}

std::optional<MemoCanvas> NoteStoreCanvases::canvasForLifeHistory(const QUuid &historyID)
{
    return GoalCanvasLinks::historyCanvas(historyID, database());
}

std::set<QUuid> NoteStoreCanvases::lockedCanvasNoteIDs()
{
    try {
        return database().queryUUIDSetSkippingInvalid(QStringLiteral("SELECT note_id FROM canvas_locked_notes"), {});
    } catch (const std::exception &) {
        return {};
    }
}

void NoteStoreCanvases::writeCanvasNoteLock(const QUuid &noteID, bool locked, SQLiteDatabase &db)
{
    if (locked)
        db.execute(QStringLiteral("INSERT OR IGNORE INTO canvas_locked_notes (note_id) VALUES (?)"), {SQLiteValue::uuid(noteID)});
    else
        db.execute(QStringLiteral("DELETE FROM canvas_locked_notes WHERE note_id = ?"), {SQLiteValue::uuid(noteID)});
}

void NoteStoreCanvases::setCanvasNoteLocked(const QUuid &noteID, bool locked)
{
    writeCanvasNoteLock(noteID, locked, database());
}

void NoteStoreCanvases::setCanvasPlanetColor(const QUuid &canvasID, NoteColor color)
{
    writeTransaction([&] {
        const auto canvas = MemoCanvasRows::liveCanvas(canvasID, database());
        if (!canvas)
            throw canvasError(MemoCanvasStoreError::Case::canvasNotFound);
        if (!canvas->isLinkedCanvas())
            throw canvasError(MemoCanvasStoreError::Case::canvasNotLinked);
        database().execute(QStringLiteral("UPDATE memo_canvases SET note_color=? WHERE id=?"),
                           {SQLiteValue::text(rawValue(color)), SQLiteValue::uuid(canvasID)});
    });
}

MemoCanvas NoteStoreCanvases::setCanvasHidden(const QUuid &canvasID, bool hidden, Date at)
{
    if (!at.isFinite())
        throw NoteStoreError::invalidStoredData();
    return writeTransaction([&] {
        if (!database().queryExists(liveCanvasProbe, {SQLiteValue::uuid(canvasID)}))
            throw canvasError(MemoCanvasStoreError::Case::canvasNotFound);
        database().execute(QStringLiteral("UPDATE memo_canvases SET hidden_at=? WHERE id=?"),
                           {hidden ? SQLiteValue::date(at) : SQLiteValue::null(), SQLiteValue::uuid(canvasID)});
        for (const MemoCanvas &canvas : canvases())
            if (canvas.id == canvasID)
                return canvas;
        throw canvasError(MemoCanvasStoreError::Case::canvasNotFound);
    });
}

MemoCanvas NoteStoreCanvases::createCanvas()
{
    const QUuid id = newUUID();
    const Date now = Date::now();
    // The new row is read back before COMMIT: a canvas is never stored without the caller
    // learning of it, so a retry cannot add a second one.
    return writeTransaction([&] {
        database().execute(QStringLiteral("INSERT INTO memo_canvases (id, name, created_at, sort_order) VALUES (?, ?, ?, "
                                          "(SELECT COALESCE(MAX(COALESCE(sort_order, ordinal)), 0) + 1 FROM memo_canvases))"),
                           {SQLiteValue::uuid(id), SQLiteValue::text(MemoCanvas::defaultName), SQLiteValue::date(now)});
        const auto stored = MemoCanvasRows::liveCanvas(id, database());
        if (!stored)
            throw NoteStoreError::invalidStoredData();
        return *stored;
    });
}

MemoCanvas NoteStoreCanvases::renameCanvas(const QUuid &canvasID, const QString &name)
{
    const std::optional<QString> validated = MemoCanvas::validatedName(name);
    if (!validated)
        throw canvasError(MemoCanvasStoreError::Case::invalidName);
    return writeTransaction([&] {
        GoalCanvasLinks::checkCanvasUnlinked(canvasID, database());
        database().execute(QStringLiteral("UPDATE memo_canvases SET name = ? WHERE id = ?"),
                           {SQLiteValue::text(*validated), SQLiteValue::uuid(canvasID)});
        const auto canvas = MemoCanvasRows::liveCanvas(canvasID, database());
        if (!canvas)
            throw canvasError(MemoCanvasStoreError::Case::canvasNotFound);
        return *canvas;
    });
}

void NoteStoreCanvases::reorderCanvases(const std::vector<QUuid> &ids)
{
    writeTransaction([&] {
        const std::vector<QUuid> live = database().queryUUIDListSkippingInvalid(
            QStringLiteral("SELECT id FROM memo_canvases WHERE deleted_at IS NULL"), {});
        const std::set<QUuid> given(ids.begin(), ids.end());
        if (ids.size() != live.size() || given.size() != ids.size() || given != std::set<QUuid>(live.begin(), live.end()))
            throw canvasError(MemoCanvasStoreError::Case::canvasNotFound);
        for (size_t i = 0; i < ids.size(); ++i)
            database().execute(QStringLiteral("UPDATE memo_canvases SET sort_order = ? WHERE id = ?"),
                               {SQLiteValue::number(double(i + 1)), SQLiteValue::uuid(ids[i])});
    });
}

void NoteStoreCanvases::deleteCanvasRow(const QUuid &canvasID)
{
    SQLiteDatabase &db = database();
    if (db.queryInt64(QStringLiteral("SELECT COUNT(*) FROM memo_canvases WHERE deleted_at IS NULL"), {}) < 2)
        throw canvasError(MemoCanvasStoreError::Case::lastCanvas);
    const auto counts = db.queryCanvasNoteCounts(
        QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN notes.archived_at IS NULL THEN 1 ELSE 0 END) "
                       "FROM note_canvas_memberships JOIN notes ON notes.id = note_canvas_memberships.note_id "
                       "WHERE note_canvas_memberships.canvas_id = ?"),
        {SQLiteValue::uuid(canvasID)});
    if (counts.unarchived > 0)
        throw canvasError(MemoCanvasStoreError::Case::canvasNotEmpty);
    if (counts.total > 0)
        db.execute(QStringLiteral("UPDATE memo_canvases SET deleted_at = ? WHERE id = ?"),
                   {SQLiteValue::date(Date::now()), SQLiteValue::uuid(canvasID)});
    else
        db.execute(QStringLiteral("DELETE FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(canvasID)});
}

void NoteStoreCanvases::deleteCanvas(const QUuid &canvasID)
{
    writeTransaction([&] {
        if (!database().queryExists(liveCanvasProbe, {SQLiteValue::uuid(canvasID)}))
            throw canvasError(MemoCanvasStoreError::Case::canvasNotFound);
        GoalCanvasLinks::checkCanvasUnlinked(canvasID, database());
        deleteCanvasRow(canvasID);
    });
}

void NoteStoreCanvases::retireCanvasToArchive(const QUuid &canvasID, const QUuid &folderID)
{
    writeTransaction([&] {
        SQLiteDatabase &db = database();
        if (!db.queryExists(liveCanvasProbe, {SQLiteValue::uuid(canvasID)}))
            throw canvasError(MemoCanvasStoreError::Case::canvasNotFound);
        if (!db.queryExists(QStringLiteral("SELECT 1 FROM archive_folders WHERE id = ? LIMIT 1"), {SQLiteValue::uuid(folderID)}))
            throw ArchiveFolderStoreError(ArchiveFolderStoreError::Case::folderNotFound);
        if (GoalCanvasLinks::historyIDOfCanvas(canvasID, db))
            throw canvasError(MemoCanvasStoreError::Case::historyCanvasProtected);
        if (const auto goal = GoalCanvasLinks::goalIDOfCanvas(canvasID, db)) {
            db.execute(QStringLiteral("UPDATE archive_folders SET goal_id = NULL WHERE goal_id = ?"), {SQLiteValue::uuid(*goal)});
            db.execute(QStringLiteral("UPDATE archive_folders SET goal_id = ? WHERE id = ?"),
                       {SQLiteValue::uuid(*goal), SQLiteValue::uuid(folderID)});
            db.execute(QStringLiteral("UPDATE memo_canvases SET goal_id = NULL WHERE id = ?"), {SQLiteValue::uuid(canvasID)});
        }
        deleteCanvasRow(canvasID);
    });
}

void NoteStoreCanvases::reviveCanvas(const MemoCanvas &canvas)
{
    const std::optional<QString> name = MemoCanvas::validatedName(canvas.name);
    if (!name || (canvas.goalID && canvas.historyID))
        throw NoteStoreError::invalidStoredData();
    writeTransaction([&] {
        SQLiteDatabase &db = database();
        if (canvas.goalID) {
            if (!db.queryExists(QStringLiteral("SELECT 1 FROM goals WHERE id=?"), {SQLiteValue::uuid(*canvas.goalID)}))
                throw GoalStoreError(GoalStoreError::Case::invalidGoal);
            if (GoalCanvasLinks::goalCanvas(*canvas.goalID, db))
                throw GoalStoreError(GoalStoreError::Case::invalidGoal);
            db.execute(QStringLiteral("UPDATE archive_folders SET goal_id = NULL WHERE goal_id = ?"),
                       {SQLiteValue::uuid(*canvas.goalID)});
        }
        db.execute(QStringLiteral("INSERT INTO memo_canvases (id, name, created_at, deleted_at, sort_order, goal_id, "
                                  "history_id, hidden_at, note_color) VALUES (?, ?, ?, NULL, ?, ?, ?, ?, ?) "
                                  "ON CONFLICT(id) DO UPDATE SET name = excluded.name, deleted_at = NULL, "
                                  "goal_id = excluded.goal_id, history_id = excluded.history_id, "
                                  "hidden_at = excluded.hidden_at, "
                                  "sort_order = COALESCE(excluded.sort_order, memo_canvases.sort_order)"),
                   {SQLiteValue::uuid(canvas.id), SQLiteValue::text(*name), SQLiteValue::date(canvas.createdAt),
                    SQLiteValue::optionalInteger(canvas.sortOrder), SQLiteValue::optionalUUID(canvas.goalID),
                    SQLiteValue::optionalUUID(canvas.historyID), SQLiteValue::optionalDate(canvas.hiddenAt),
                    canvas.noteColor ? SQLiteValue::text(rawValue(*canvas.noteColor)) : SQLiteValue::null()});
    });
}

void NoteStoreCanvases::purgeEmptyDeletedCanvases()
{
    database().execute(QStringLiteral("DELETE FROM memo_canvases WHERE deleted_at IS NOT NULL AND id NOT IN "
                                      "(SELECT canvas_id FROM note_canvas_memberships)"));
}

void NoteStoreCanvases::checkMoveTarget(const QUuid &canvasID)
{
    if (!database().queryExists(QStringLiteral("SELECT 1 FROM memo_canvases WHERE id = ? LIMIT 1"), {SQLiteValue::uuid(canvasID)}))
        throw canvasError(MemoCanvasStoreError::Case::canvasNotFound);
    if (!database().queryExists(liveCanvasProbe, {SQLiteValue::uuid(canvasID)}))
        throw canvasError(MemoCanvasStoreError::Case::canvasDeleted);
}

void NoteStoreCanvases::placeNote(const QUuid &noteID, const QUuid &fromCanvasID, const QUuid &toCanvasID,
                                  const std::optional<NoteCanvasPosition> &position)
{
    SQLiteDatabase &db = database();
    db.execute(QStringLiteral("UPDATE note_canvas_memberships SET canvas_id = ? WHERE note_id = ?"),
               {SQLiteValue::uuid(toCanvasID), SQLiteValue::uuid(noteID)});
    if (fromCanvasID != toCanvasID) {
        GoalCanvasLinks::releaseGoalNoteLink(noteID, fromCanvasID, db);
        GoalCanvasLinks::writeGoalNoteLink(noteID, toCanvasID, Date::now(), db);
    }
    if (position)
        db.execute(QStringLiteral("INSERT INTO note_canvas_positions (note_id, x, y) VALUES (?, ?, ?) "
                                  "ON CONFLICT(note_id) DO UPDATE SET x = excluded.x, y = excluded.y"),
                   {SQLiteValue::uuid(noteID), SQLiteValue::number(position->x), SQLiteValue::number(position->y)});
    else
        db.execute(QStringLiteral("DELETE FROM note_canvas_positions WHERE note_id = ?"), {SQLiteValue::uuid(noteID)});
}

void NoteStoreCanvases::moveNote(const QUuid &noteID, const QUuid &toCanvasID, const std::optional<NoteCanvasPosition> &position,
                                 const std::optional<std::vector<QUuid>> &transferringUnfinishedTaskIDs)
{
    validatePosition(position);
    writeTransaction([&] {
        SQLiteDatabase &db = database();
        checkMoveTarget(toCanvasID);
        const auto current = MemoCanvasRows::canvasIDOfNote(noteID, db);
        if (!current)
            throw canvasError(MemoCanvasStoreError::Case::noteNotFound);
        if (*current != toCanvasID) {
            GoalCanvasLinks::checkBookGoalCanvasLinks({noteID}, toCanvasID, db);
            db.execute(QStringLiteral("DELETE FROM canvas_bookshelf_books WHERE note_id = ?"), {SQLiteValue::uuid(noteID)});
        }
        placeNote(noteID, *current, toCanvasID, position);
        if (transferringUnfinishedTaskIDs) {
            const auto goal = GoalCanvasLinks::goalIDOfCanvas(toCanvasID, db);
            if (!goal)
                throw GoalStoreError(GoalStoreError::Case::invalidGoal);
            GoalTaskOwners::assignUnfinishedTasks(noteID, *goal, transferringUnfinishedTaskIDs, db);
        }
        purgeEmptyDeletedCanvases();
    });
}

void NoteStoreCanvases::restoreNote(const QUuid &noteID, const QUuid &toCanvasID, const std::optional<NoteCanvasPosition> &position)
{
    validatePosition(position);
    writeTransaction([&] {
        SQLiteDatabase &db = database();
        checkMoveTarget(toCanvasID);
        const auto current = MemoCanvasRows::canvasIDOfNote(noteID, db);
        if (!current)
            throw canvasError(MemoCanvasStoreError::Case::noteNotFound);
        if (!db.queryBool(QStringLiteral("SELECT archived_at IS NOT NULL FROM notes WHERE id = ?"), {SQLiteValue::uuid(noteID)}))
            throw NoteArchiveStoreError(NoteArchiveStoreError::Case::noteNotFound);
        if (*current != toCanvasID)
            GoalCanvasLinks::checkBookGoalCanvasLinks({noteID}, toCanvasID, db);
        placeNote(noteID, *current, toCanvasID, position);
        db.execute(QStringLiteral("UPDATE notes SET has_canvas_origin = 1, archived_at = NULL WHERE id = ?"),
                   {SQLiteValue::uuid(noteID)});
        ArchiveDates::fileInArchiveFolder(db, noteID, std::nullopt);
        purgeEmptyDeletedCanvases();
    });
}

void NoteStoreCanvases::insertMissingCanvases(const std::vector<MemoCanvas> &list)
{
    std::set<QUuid> seen;
    for (const MemoCanvas &canvas : list) {
        const std::optional<QString> name = MemoCanvas::validatedName(canvas.name);
        if (!seen.insert(canvas.id).second || !name || *name != canvas.name || !canvas.createdAt.isFinite())
            throw NoteStoreError::invalidStoredData();
    }
    writeTransaction([&] {
        SQLiteDatabase &db = database();
        for (const MemoCanvas &canvas : list) {
            if (db.queryExists(QStringLiteral("SELECT 1 FROM memo_canvases WHERE id = ? LIMIT 1"), {SQLiteValue::uuid(canvas.id)}))
                continue;
            db.execute(QStringLiteral("INSERT INTO memo_canvases (id, name, created_at, deleted_at, note_color) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {SQLiteValue::uuid(canvas.id), SQLiteValue::text(canvas.name), SQLiteValue::date(canvas.createdAt),
                        SQLiteValue::optionalDate(canvas.deletedAt),
                        canvas.noteColor ? SQLiteValue::text(rawValue(*canvas.noteColor)) : SQLiteValue::null()});
        }
    });
}

QUuid NoteStoreCanvases::defaultOrFirstCanvasID()
{
    // Imported memos must land where the user sees them: a soft-deleted canvas would hide them.
    if (database().queryExists(liveCanvasProbe, {SQLiteValue::uuid(MemoCanvas::defaultID())}))
        return MemoCanvas::defaultID();
    for (const MemoCanvas &canvas : canvases())
        if (!canvas.isDeleted())
            return canvas.id;
    throw NoteStoreError::invalidStoredData();
}

} // namespace vossel
