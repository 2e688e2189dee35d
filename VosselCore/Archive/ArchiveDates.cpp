#include "VosselCore/Archive/ArchiveDates.h"

#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Archive/ArchiveStoreErrors.h"
#include "VosselCore/Database/SQLiteDatabase.h"

namespace vossel::ArchiveDates {

void validateArchiveDate(const std::optional<Date> &date)
{
    if (date && !SQLiteDatabase::isBoundedDate(date->secondsSince1970))
        throw NoteArchiveStoreError(NoteArchiveStoreError::Case::invalidDate);
}

std::optional<Date> archiveDateColumn(sqlite3_stmt *statement, int column)
{
    switch (SQLiteDatabase::columnType(statement, column)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double seconds = SQLiteDatabase::doubleColumn(statement, column);
        if (!SQLiteDatabase::isBoundedDate(seconds))
            throw NoteStoreError::invalidStoredData();
        return Date{seconds};
    }
    default:
        throw NoteStoreError::invalidStoredData();
    }
}

void fileInArchiveFolder(SQLiteDatabase &database, const QUuid &noteID, const std::optional<QUuid> &folderID)
{
    database.execute(QStringLiteral("DELETE FROM note_archive_folders WHERE note_id = ?"), {SQLiteValue::uuid(noteID)});
    if (!folderID || *folderID == ArchiveFolder::baseID())
        return;
    if (!database.queryExists(QStringLiteral("SELECT 1 FROM archive_folders WHERE id = ? LIMIT 1"),
                              {SQLiteValue::uuid(*folderID)}))
        throw ArchiveFolderStoreError(ArchiveFolderStoreError::Case::folderNotFound);
    database.execute(QStringLiteral("INSERT INTO note_archive_folders (note_id, folder_id) VALUES (?, ?)"),
                     {SQLiteValue::uuid(noteID), SQLiteValue::uuid(*folderID)});
}

} // namespace vossel::ArchiveDates
