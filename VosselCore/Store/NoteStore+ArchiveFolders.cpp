#include "VosselCore/Store/NoteStoreArchiveFolders.h"

#include "VosselCore/Archive/ArchiveDates.h"
#include "VosselCore/Archive/ArchiveStoreErrors.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"

#include <set>

namespace vossel {

namespace {

ArchiveFolderStoreError folderError(ArchiveFolderStoreError::Case c)
{
    return ArchiveFolderStoreError(c);
}

// The folder listing reads the goal column only where a file has it.
void readFolder(sqlite3_stmt *s, bool hasGoalColumn, std::vector<ArchiveFolder> &folders)
{
    const auto id = SQLiteDatabase::uuidColumn(s, 0);
    const auto name = MemoCanvas::validatedName(SQLiteDatabase::textColumn(s, 1));
    if (!id || !name)
        throw NoteStoreError::invalidStoredData();
    ArchiveFolder folder;
    folder.id = *id;
    folder.name = *name;
    folder.createdAt = SQLiteDatabase::dateColumn(s, 2);
    folder.canvasID = SQLiteDatabase::uuidColumn(s, 3);
    if (hasGoalColumn)
        folder.goalID = SQLiteDatabase::uuidColumn(s, 4);
    folders.push_back(std::move(folder));
}

} // namespace

std::vector<ArchiveFolder> NoteStoreArchiveFolders::archiveFolders()
{
    SQLiteDatabase &db = database();
    const bool hasGoal = db.queryHasColumn(QStringLiteral("PRAGMA table_info(archive_folders)"), {}, QStringLiteral("goal_id"));
    const QString sql = QStringLiteral("SELECT id, name, created_at, canvas_id")
        + (hasGoal ? QStringLiteral(", goal_id") : QString())
        + QStringLiteral(" FROM archive_folders ORDER BY COALESCE(sort_order, ordinal), ordinal");
    std::vector<ArchiveFolder> folders;
    db.queryWithOptionalColumns(sql, {}, folders, hasGoal, &readFolder);
    return folders;
}

void NoteStoreArchiveFolders::requireFolder(const QUuid &folderID)
{
    if (!database().queryExists(QStringLiteral("SELECT 1 FROM archive_folders WHERE id = ? LIMIT 1"),
                                {SQLiteValue::uuid(folderID)}))
        throw folderError(ArchiveFolderStoreError::Case::folderNotFound);
}

ArchiveFolder NoteStoreArchiveFolders::createArchiveFolder(const QString &name, const std::optional<QUuid> &canvasID)
{
    return writeTransaction([&] {
        const auto validated = MemoCanvas::validatedName(name);
        if (!validated)
            throw folderError(ArchiveFolderStoreError::Case::invalidName);
        ArchiveFolder folder;
        folder.id = newUUID();
        folder.name = *validated;
        folder.createdAt = Date::now();
        folder.canvasID = canvasID;
        database().execute(QStringLiteral("INSERT INTO archive_folders (id, name, created_at, canvas_id, sort_order) "
                                          "VALUES (?, ?, ?, ?, (SELECT COALESCE(MAX(sort_order), 0) + 1 FROM archive_folders))"),
                           {SQLiteValue::uuid(folder.id), SQLiteValue::text(folder.name),
                            SQLiteValue::date(folder.createdAt), SQLiteValue::optionalUUID(folder.canvasID)});
        return folder;
    });
}

void NoteStoreArchiveFolders::linkArchiveFolder(const QUuid &folderID, const QUuid &toCanvas)
{
    writeTransaction([&] {
        requireFolder(folderID);
        database().execute(QStringLiteral("UPDATE archive_folders SET canvas_id = NULL WHERE canvas_id = ? AND id != ?"),
                           {SQLiteValue::uuid(toCanvas), SQLiteValue::uuid(folderID)});
        database().execute(QStringLiteral("UPDATE archive_folders SET canvas_id = ? WHERE id = ?"),
                           {SQLiteValue::uuid(toCanvas), SQLiteValue::uuid(folderID)});
    });
}

void NoteStoreArchiveFolders::renameArchiveFolder(const QUuid &folderID, const QString &name)
{
    writeTransaction([&] {
        const auto validated = MemoCanvas::validatedName(name);
        if (!validated)
            throw folderError(ArchiveFolderStoreError::Case::invalidName);
        requireFolder(folderID);
        database().execute(QStringLiteral("UPDATE archive_folders SET name = ? WHERE id = ?"),
                           {SQLiteValue::text(*validated), SQLiteValue::uuid(folderID)});
    });
}

void NoteStoreArchiveFolders::reorderArchiveFolders(const std::vector<QUuid> &ids)
{
    writeTransaction([&] {
        std::set<QUuid> stored;
        for (const ArchiveFolder &folder : archiveFolders())
            stored.insert(folder.id);
        const std::set<QUuid> given(ids.begin(), ids.end());
        if (ids.size() != stored.size() || given != stored)
            throw folderError(ArchiveFolderStoreError::Case::folderNotFound);
        for (size_t i = 0; i < ids.size(); ++i)
            database().execute(QStringLiteral("UPDATE archive_folders SET sort_order = ? WHERE id = ?"),
                               {SQLiteValue::integer(qint64(i + 1)), SQLiteValue::uuid(ids[i])});
    });
}

void NoteStoreArchiveFolders::deleteArchiveFolder(const QUuid &folderID)
{
    writeTransaction([&] {
        requireFolder(folderID);
        if (database().queryInt64(QStringLiteral("SELECT COUNT(*) FROM note_archive_folders WHERE folder_id = ?"),
                                  {SQLiteValue::uuid(folderID)})
            > 0)
            throw folderError(ArchiveFolderStoreError::Case::folderNotEmpty);
        database().execute(QStringLiteral("DELETE FROM archive_folders WHERE id = ?"), {SQLiteValue::uuid(folderID)});
    });
}

std::map<QUuid, QUuid> NoteStoreArchiveFolders::archiveFolderAssignments()
{
    return database().queryUUIDMap(QStringLiteral("SELECT note_id, folder_id FROM note_archive_folders"), {});
}

void NoteStoreArchiveFolders::setArchiveFolder(const QUuid &noteID, const std::optional<QUuid> &folderID)
{
    writeTransaction([&] {
        SQLiteDatabase &db = database();
        const SQLiteDatabase::FoundFlag archived =
            db.queryFlag(QStringLiteral("SELECT archived_at IS NOT NULL FROM notes WHERE id = ?"), {SQLiteValue::uuid(noteID)});
        if (!archived.found)
            throw MemoCanvasStoreError(MemoCanvasStoreError::Case::noteNotFound);
        if (!archived.value && folderID && *folderID != ArchiveFolder::baseID())
            throw folderError(ArchiveFolderStoreError::Case::noteNotArchived);
        ArchiveDates::fileInArchiveFolder(db, noteID, folderID);
    });
}

} // namespace vossel
