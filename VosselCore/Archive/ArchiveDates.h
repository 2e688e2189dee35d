#pragma once

#include "VosselCore/Base/Date.h"

#include <QUuid>
#include <optional>
#include <sqlite3.h>

namespace vossel {

class SQLiteDatabase;

// The archive-date rule and the filing of a memo into an archive folder, shared by every
// store operation that writes or reads an archive date.
namespace ArchiveDates {

// No date, or a finite date within -62,167,219,200 ... 253,433,923,200 seconds since 1970
// (both ends included); otherwise throws NoteArchiveStoreError invalidDate.
void validateArchiveDate(const std::optional<Date> &date);

// Reads an archive-date column: NULL is none; INTEGER or REAL must pass the rule above;
// anything else (text, blob, out of range) throws NoteStoreError invalidStoredData.
std::optional<Date> archiveDateColumn(sqlite3_stmt *statement, int column);

// Inside the caller's transaction: removes the memo's filing row, then files it into the
// folder unless the folder is none or the base folder. A folder without a row throws
// ArchiveFolderStoreError folderNotFound (the caller's rollback restores the old row).
void fileInArchiveFolder(SQLiteDatabase &database, const QUuid &noteID, const std::optional<QUuid> &folderID);

} // namespace ArchiveDates
} // namespace vossel
