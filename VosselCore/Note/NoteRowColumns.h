#pragma once

#include "VosselCore/Base/Date.h"

#include <QString>
#include <QUuid>
#include <QtGlobal>
#include <optional>
#include <sqlite3.h>

namespace vossel::rowColumns {

// Strict column readers for the memo model's side tables. Every value is read back only in
// the storage class and form that the writers store; anything else throws NoteStoreError
// invalidStoredData, so a damaged row fails the whole read instead of being repaired.

// Whether the statement has that many result columns (older schemas select fewer).
bool hasColumn(sqlite3_stmt *statement, int column);
bool isNull(sqlite3_stmt *statement, int column);

// A TEXT value holding a 36-character hyphenated UUID (either case).
QUuid uuid(sqlite3_stmt *statement, int column);
// NULL (or a column the statement lacks) gives none; otherwise as uuid().
std::optional<QUuid> optionalUUID(sqlite3_stmt *statement, int column);

// A TEXT value, decoded as UTF-8 with ill-formed sequences replaced by U+FFFD.
QString text(sqlite3_stmt *statement, int column);
std::optional<QString> optionalText(sqlite3_stmt *statement, int column);
// A TEXT value whose bytes must be well-formed UTF-8 (a JSON text, for one).
QString wellFormedText(sqlite3_stmt *statement, int column);

// An INTEGER value.
qint64 integer(sqlite3_stmt *statement, int column);
std::optional<qint64> optionalInteger(sqlite3_stmt *statement, int column);

// An INTEGER or REAL value that is finite: seconds since 1970.
Date date(sqlite3_stmt *statement, int column);
std::optional<Date> optionalDate(sqlite3_stmt *statement, int column);

} // namespace vossel::rowColumns
