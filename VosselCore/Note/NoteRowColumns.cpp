#include "VosselCore/Note/NoteRowColumns.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Database/SQLiteDatabase.h"

#include <QStringDecoder>
#include <cmath>

namespace vossel::rowColumns {

namespace {

int typeOf(sqlite3_stmt *statement, int column)
{
    if (!hasColumn(statement, column))
        return SQLITE_NULL;
    return sqlite3_column_type(statement, column);
}

[[noreturn]] void fail()
{
    throw NoteStoreError::invalidStoredData();
}

} // namespace

bool hasColumn(sqlite3_stmt *statement, int column)
{
    return column >= 0 && column < sqlite3_column_count(statement);
}

bool isNull(sqlite3_stmt *statement, int column)
{
    return typeOf(statement, column) == SQLITE_NULL;
}

QUuid uuid(sqlite3_stmt *statement, int column)
{
    if (typeOf(statement, column) != SQLITE_TEXT)
        fail();
    const auto id = SQLiteDatabase::uuidColumn(statement, column);
    if (!id)
        fail();
    return *id;
}

std::optional<QUuid> optionalUUID(sqlite3_stmt *statement, int column)
{
    if (isNull(statement, column))
        return std::nullopt;
    return uuid(statement, column);
}

QString text(sqlite3_stmt *statement, int column)
{
    if (typeOf(statement, column) != SQLITE_TEXT)
        fail();
    return SQLiteDatabase::textColumn(statement, column);
}

std::optional<QString> optionalText(sqlite3_stmt *statement, int column)
{
    if (isNull(statement, column))
        return std::nullopt;
    return text(statement, column);
}

QString wellFormedText(sqlite3_stmt *statement, int column)
{
    if (typeOf(statement, column) != SQLITE_TEXT)
        fail();
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    const int length = sqlite3_column_bytes(statement, column);
    if (!bytes)
        fail();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder(QByteArrayView(bytes, length));
    if (decoder.hasError())
        fail();
    return decoded;
}

qint64 integer(sqlite3_stmt *statement, int column)
{
    if (typeOf(statement, column) != SQLITE_INTEGER)
        fail();
    return sqlite3_column_int64(statement, column);
}

std::optional<qint64> optionalInteger(sqlite3_stmt *statement, int column)
{
    if (isNull(statement, column))
        return std::nullopt;
    return integer(statement, column);
}

Date date(sqlite3_stmt *statement, int column)
{
    const int type = typeOf(statement, column);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        fail();
    const double seconds = sqlite3_column_double(statement, column);
    if (!std::isfinite(seconds))
        fail();
    return Date::fromSecondsSince1970(seconds);
}

std::optional<Date> optionalDate(sqlite3_stmt *statement, int column)
{
    if (isNull(statement, column))
        return std::nullopt;
    return date(statement, column);
}

} // namespace vossel::rowColumns
