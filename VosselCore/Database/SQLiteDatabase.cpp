#include "VosselCore/Database/SQLiteDatabase.h"

#include "VosselCore/Database/FileSystemError.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vossel {

namespace {

bool isBusyCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool isBlank(const char *begin, const char *end)
{
    for (const char *p = begin; p < end; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r' && *p != '\f' && *p != '\v')
            return false;
    return true;
}

// Makes `folder` and every missing parent; folders made here are private to the user.
void makeFolders(const QString &folder)
{
    const QByteArray path = QFile::encodeName(QFileInfo(folder).absoluteFilePath());
    QByteArray prefix;
    const QList<QByteArray> parts = path.split('/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            prefix += '/';
        prefix += parts[i];
        if (parts[i].isEmpty())
            continue;
        if (::mkdir(prefix.constData(), 0700) == 0)
            continue;
        const int error = errno;
        struct stat info {};
        if (error == EEXIST && ::stat(prefix.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        throw FileSystemError::fromErrno(QFile::decodeName(prefix), error == EEXIST ? ENOTDIR : error);
    }
}

// A new database file is made private before SQLite first writes to it; its write-ahead log
// and shared-memory files take the same mode from it.
void createPrivateFileIfMissing(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != EEXIST)
        throw FileSystemError::fromErrno(path, errno);
}

} // namespace

int SQLiteDatabase::clampedBusyTimeout(qint64 milliseconds)
{
    if (milliseconds <= 0)
        return 0;
    if (milliseconds >= maximumBusyTimeout)
        return maximumBusyTimeout;
    return int(milliseconds);
}

SQLiteDatabase::SQLiteDatabase(const QString &path, qint64 busyTimeoutMilliseconds, bool create)
    : SQLiteDatabase(path, busyTimeoutMilliseconds, create, {})
{
}

SQLiteDatabase::SQLiteDatabase(const QString &path, qint64 busyTimeoutMilliseconds, bool create,
                               const std::function<void(SQLiteDatabase &)> &beforeWriting)
    : m_path(path), m_busyTimeout(clampedBusyTimeout(busyTimeoutMilliseconds))
{
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    if (create) {
        makeFolders(QFileInfo(path).absolutePath());
        createPrivateFileIfMissing(path);
        flags |= SQLITE_OPEN_CREATE;
    }

    sqlite3 *opened = nullptr;
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &opened, flags, nullptr);
    if (result != SQLITE_OK) {
        const QString message = opened ? QString::fromUtf8(sqlite3_errmsg(opened)) : NoteStoreError::cannotOpenText();
        sqlite3_close(opened);
        throw errorForResultCode(result, message);
    }
    m_handle = opened;

    auto fail = [this](const NoteStoreError &error) {
        close();
        throw error;
    };

    // The file may come from outside: no schema trickery that defensive mode forbids, and
    // no loadable extensions.
    if (sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) != SQLITE_OK
        || sqlite3_db_config(m_handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr) != SQLITE_OK)
        fail(lastError());
    sqlite3_busy_timeout(m_handle, m_busyTimeout);

    try {
        execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    } catch (const NoteStoreError &error) {
        fail(error);
    }
    if (beforeWriting) {
        try {
            beforeWriting(*this);
        } catch (...) {
            close();
            throw;
        }
    }
    try {
        switchToWriteAheadLog();
        execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
    } catch (const NoteStoreError &error) {
        fail(error);
    }
}

void SQLiteDatabase::switchToWriteAheadLog()
{
    // Two connections switching one file at the same moment both hold a read lock and want
    // the write lock; SQLite answers one of them `busy` at once rather than wait in a
    // deadlock. Its lock is gone once the statement ends, so trying again within the busy
    // time-out gets through as any other busy step would.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_busyTimeout);
    for (;;) {
        try {
            execute(QStringLiteral("PRAGMA journal_mode = WAL"));
            return;
        } catch (const NoteStoreError &error) {
            if (error.code() != NoteStoreError::Case::busy || std::chrono::steady_clock::now() >= deadline)
                throw;
        }
        if (journalSwitchRetryObserver)
            journalSwitchRetryObserver();
        sqlite3_sleep(2);
    }
}

SQLiteDatabase::~SQLiteDatabase()
{
    close();
}

void SQLiteDatabase::close()
{
    // sqlite3_close refuses a connection that still has statements.
    m_statements.clear();
    if (m_handle)
        sqlite3_close(m_handle);
    m_handle = nullptr;
}

NoteStoreError SQLiteDatabase::lastError() const
{
    if (!m_handle)
        return NoteStoreError::database(NoteStoreError::closedText());
    return errorForResultCode(sqlite3_extended_errcode(m_handle), QString::fromUtf8(sqlite3_errmsg(m_handle)));
}

NoteStoreError SQLiteDatabase::errorForResultCode(int resultCode, const QString &message)
{
    if (isBusyCode(resultCode))
        return NoteStoreError::busy();
    return NoteStoreError::database(message);
}

namespace {

// Compiles exactly one statement. Text after the first statement (other than blanks and
// comments) is refused rather than silently dropped; a refused text is never kept.
sqlite3_stmt *prepareOne(const SQLiteDatabase &db, const QString &sql, unsigned int flags)
{
    sqlite3 *handle = db.handle();
    const QByteArray utf8 = sql.toUtf8();
    const char *begin = utf8.constData();
    const char *end = begin + utf8.size();
    sqlite3_stmt *raw = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v3(handle, begin, int(std::min<qsizetype>(utf8.size(), INT_MAX)), flags, &raw, &tail)
            != SQLITE_OK
        || raw == nullptr) {
        NoteStoreError error = db.lastError();
        sqlite3_finalize(raw);
        throw error;
    }

    if (tail && tail < end && !isBlank(tail, end)) {
        // Only comments may follow; a NUL byte or a second statement is refused.
        bool onlyComments = !std::any_of(tail, end, [](char c) { return c == '\0'; });
        if (onlyComments) {
            sqlite3_stmt *second = nullptr;
            const char *secondTail = nullptr;
            const int rc = sqlite3_prepare_v2(handle, tail, int(end - tail), &second, &secondTail);
            onlyComments = rc == SQLITE_OK && second == nullptr;
            sqlite3_finalize(second);
        }
        if (!onlyComments) {
            sqlite3_finalize(raw);
            throw NoteStoreError::database(NoteStoreError::multipleStatementsText());
        }
    }
    return raw;
}

void bindValues(const SQLiteDatabase &db, sqlite3_stmt *statement, const SQLiteDatabase::Values &values)
{
    if (sqlite3_bind_parameter_count(statement) != int(values.size()))
        throw NoteStoreError::database(NoteStoreError::badParametersText());

    for (size_t i = 0; i < values.size(); ++i) {
        const SQLiteValue &value = values[i];
        const int index = int(i) + 1;
        int rc = SQLITE_OK;
        switch (value.kind()) {
        case SQLiteValue::Case::text: {
            const QByteArray bytes = value.textValue().toUtf8();
            // The text length is a 32-bit count: a larger text cannot be bound.
            if (bytes.size() > INT_MAX)
                throw NoteStoreError::database(NoteStoreError::badParametersText());
            rc = sqlite3_bind_text(statement, index, bytes.constData() ? bytes.constData() : "", int(bytes.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        case SQLiteValue::Case::number:
            rc = sqlite3_bind_double(statement, index, value.numberValue());
            break;
        case SQLiteValue::Case::integer:
            rc = sqlite3_bind_int64(statement, index, value.integerValue());
            break;
        case SQLiteValue::Case::blob: {
            const QByteArray &bytes = value.blobValue();
            rc = sqlite3_bind_blob64(statement, index, bytes.constData() ? bytes.constData() : "",
                                     sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case SQLiteValue::Case::null:
            rc = sqlite3_bind_null(statement, index);
            break;
        }
        if (rc != SQLITE_OK)
            throw db.lastError();
    }
}

} // namespace

SQLiteStatementCache::Lease SQLiteDatabase::prepareBound(const QString &sql, const Values &values)
{
    if (!m_handle)
        throw lastError();
    SQLiteStatementCache::Lease lease = m_statements.lend(sql);
    if (!lease) {
        if (m_statements.find(sql) == SQLiteStatementCache::Found::lent) {
            // A row reader re-entered with the text its caller is stepping: a one-off copy.
            lease = SQLiteStatementCache::uncached(prepareOne(*this, sql, 0));
        } else {
            lease = m_statements.insert(sql, prepareOne(*this, sql, SQLITE_PREPARE_PERSISTENT));
        }
    }
    // The lease resets the statement and clears what was bound on every way out.
    bindValues(*this, lease.get(), values);
    return lease;
}

void SQLiteDatabase::execute(const QString &sql, const Values &values)
{
    const SQLiteStatementCache::Lease lease = prepareBound(sql, values);
    sqlite3_stmt *statement = lease.get();
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        throw lastError();
}

void SQLiteDatabase::query(const QString &sql, const Values &values, const RowReader &row)
{
    const SQLiteStatementCache::Lease lease = prepareBound(sql, values);
    sqlite3_stmt *statement = lease.get();
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            row(statement);
            continue;
        }
        if (rc == SQLITE_DONE)
            return;
        throw lastError();
    }
}

void SQLiteDatabase::immediateTransaction(const std::function<void()> &body)
{
    execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        body();
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            execute(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // The first error is the one the caller needs.
        }
        throw;
    }
}

// --- column readers ---

int SQLiteDatabase::columnType(sqlite3_stmt *statement, int column)
{
    return sqlite3_column_type(statement, column);
}

QString SQLiteDatabase::textColumn(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    const int length = sqlite3_column_bytes(statement, column);
    if (!text)
        return QString();
    return QString::fromUtf8(text, length);
}

std::optional<QString> SQLiteDatabase::optionalTextColumn(sqlite3_stmt *statement, int column)
{
    if (columnType(statement, column) == SQLITE_NULL)
        return std::nullopt;
    return textColumn(statement, column);
}

std::optional<QUuid> SQLiteDatabase::uuidColumn(sqlite3_stmt *statement, int column)
{
    // Read from the column's bytes without decoding them into a QString first (loaders call
    // this for every row). Only 36 ASCII bytes can decode to the 36 hex digits and hyphens
    // that parseUUID takes: any other byte decodes to a character outside that set.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    const int length = sqlite3_column_bytes(statement, column);
    if (!text || length != 36)
        return std::nullopt;
    // The text form lists the 16 bytes in their RFC 4122 order, two digits each.
    char bytes[16] = {};
    int nibble = 0;
    for (int i = 0; i < 36; ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return std::nullopt;
            continue;
        }
        int value;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        else
            return std::nullopt;
        bytes[nibble / 2] = char(bytes[nibble / 2] | (nibble % 2 ? value : value << 4));
        ++nibble;
    }
    return QUuid::fromRfc4122(QByteArrayView(bytes, 16));
}

QUuid SQLiteDatabase::requiredUUIDColumn(sqlite3_stmt *statement, int column)
{
    const auto id = uuidColumn(statement, column);
    if (!id)
        throw NoteStoreError::invalidStoredData();
    return *id;
}

std::optional<Date> SQLiteDatabase::optionalDateColumn(sqlite3_stmt *statement, int column)
{
    if (columnType(statement, column) == SQLITE_NULL)
        return std::nullopt;
    return dateColumn(statement, column);
}

bool SQLiteDatabase::isBoundedDate(double secondsSince1970)
{
    // NaN compares false both ways and so fails.
    return secondsSince1970 >= -62167219200.0 && secondsSince1970 <= 253433923200.0;
}

Date SQLiteDatabase::boundedDateColumn(sqlite3_stmt *statement, int column)
{
    const double seconds = doubleColumn(statement, column);
    if (!isBoundedDate(seconds))
        throw NoteStoreError::invalidStoredData();
    return Date{seconds};
}

QByteArray SQLiteDatabase::blobColumn(sqlite3_stmt *statement, int column, qint64 maximumBytes)
{
    if (columnType(statement, column) != SQLITE_BLOB)
        throw NoteStoreError::invalidStoredData();
    const int size = sqlite3_column_bytes(statement, column);
    if (size < 1 || size > maximumBytes)
        throw NoteStoreError::invalidStoredData();
    const void *data = sqlite3_column_blob(statement, column);
    if (!data)
        throw NoteStoreError::invalidStoredData();
    return QByteArray(static_cast<const char *>(data), size);
}

QByteArray SQLiteDatabase::bytesColumn(sqlite3_stmt *statement, int column)
{
    if (columnType(statement, column) == SQLITE_BLOB) {
        const void *data = sqlite3_column_blob(statement, column);
        const int size = sqlite3_column_bytes(statement, column);
        return data ? QByteArray(static_cast<const char *>(data), size) : QByteArray();
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? QByteArray(text, size) : QByteArray();
}

QString SQLiteDatabase::quotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace vossel
