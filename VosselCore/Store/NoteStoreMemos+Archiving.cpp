// Archiving a memo (an archive date and a folder) and deleting one for good.

#include "VosselCore/Store/NoteStoreMemos.h"

#include "VosselCore/Archive/ArchiveDates.h"
#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Archive/ArchiveStoreErrors.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Goal/GoalMemorySources.h"
#include "VosselCore/Goal/GoalTaskOwners+Recording.h"
#include "VosselCore/Note/NoteChecklistItemRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vossel {

namespace {

// The memo's folder of attached files: "Files/<memo id>" beside the database file. A link
// planted in its place is removed as a link; its target is never entered.
void removeNoteFolder(const QString &databasePath, const QUuid &noteID) noexcept
{
    try {
        const QString folder = QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("Files/") + uuidText(noteID));
        const QFileInfo info(folder);
        if (info.isSymLink())
            QFile::remove(folder);
        else if (info.isDir())
            QDir(folder).removeRecursively();
    } catch (...) {
        // The memo is already deleted; an orphan folder is harmless.
    }
}

} // namespace

void NoteStoreMemos::setArchived(const QUuid &noteID, const std::optional<Date> &archivedAt,
                                 const std::optional<QUuid> &folderID)
{
    ArchiveDates::validateArchiveDate(archivedAt);
    writeTransaction([&] {
        SQLiteDatabase &db = database();
        if (!db.queryExists(QStringLiteral("SELECT 1 FROM notes WHERE id = ?"), {SQLiteValue::uuid(noteID)}))
            throw NoteArchiveStoreError(NoteArchiveStoreError::Case::noteNotFound);
        if (archivedAt && folderID && *folderID != ArchiveFolder::baseID()
            && !db.queryExists(QStringLiteral("SELECT 1 FROM archive_folders WHERE id = ? LIMIT 1"),
                               {SQLiteValue::uuid(*folderID)}))
            throw ArchiveFolderStoreError(ArchiveFolderStoreError::Case::folderNotFound);
        db.execute(QStringLiteral("UPDATE notes SET archived_at = ? WHERE id = ?"),
                   {SQLiteValue::optionalDate(archivedAt), SQLiteValue::uuid(noteID)});
        ArchiveDates::fileInArchiveFolder(db, noteID, archivedAt ? folderID : std::nullopt);
        const std::vector<QUuid> goals = db.queryUUIDList(
            QStringLiteral("SELECT goal_id FROM goal_note_links WHERE note_id=? AND is_dismissed=0"),
            {SQLiteValue::uuid(noteID)});
        for (const QUuid &goal : goals)
            GoalMemoryStorage::refreshSource(goal, noteID, true, db);
    });
}

void NoteStoreMemos::deleteNote(const QUuid &noteID, const std::optional<std::vector<QUuid>> &todoOrder)
{
    writeTransactionWithCacheCopy([&](std::optional<TodoOrderStorage::Cache> &cache) {
        SQLiteDatabase &db = database();
        GoalMemoryStorage::removeNoteSources(noteID, db);
        if (todoOrder)
            TodoOrderStorage::store(db, *todoOrder, cache);
        else
            TodoOrderStorage::reconcileAfterChecklistChange(db, NoteChecklistItemRows::checklistItemIDs(db, noteID), {},
                                                            cache);
        db.execute(QStringLiteral("DELETE FROM notes WHERE id = ?"), {SQLiteValue::uuid(noteID)});
        // A canvas already marked deleted goes for good once it holds no memo.
        if (tableExists(QStringLiteral("note_canvas_memberships")))
            db.execute(QStringLiteral("DELETE FROM memo_canvases WHERE deleted_at IS NOT NULL\n"
                                      "AND id NOT IN (SELECT canvas_id FROM note_canvas_memberships)"));
    });
    removeNoteFolder(database().path(), noteID);
}

} // namespace vossel
