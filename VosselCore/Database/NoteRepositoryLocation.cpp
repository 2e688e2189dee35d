#include "VosselCore/Database/NoteRepositoryLocation.h"

#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Database/VosselSupportDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vossel::NoteRepositoryLocation {

namespace {

using Error = NoteRepositoryLocationError;

[[noreturn]] void fail(Error::Case c)
{
    throw Error(c);
}

bool hasAccess(const QString &path, int mode)
{
    return ::access(QFile::encodeName(path).constData(), mode) == 0;
}

// A read-only connection of the checks' own, closed on every path.
class ReadOnlyConnection
{
public:
    explicit ReadOnlyConnection(const QString &file)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &m_handle,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close(m_handle);
            m_handle = nullptr;
            fail(Error::Case::invalidDatabase);
        }
        // The file comes from a folder the user picked.
        sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_busy_timeout(m_handle, 1000);
    }
    ~ReadOnlyConnection() { sqlite3_close(m_handle); }
    ReadOnlyConnection(const ReadOnlyConnection &) = delete;
    ReadOnlyConnection &operator=(const ReadOnlyConnection &) = delete;

    // Steps `sql` (one statement, `parameter` bound when given) and hands each row over;
    // any SQLite failure is an invalid database.
    template<typename Row>
    void rows(const char *sql, const std::optional<QString> &parameter, Row &&row)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_handle, sql, -1, &statement, nullptr) != SQLITE_OK || !statement) {
            sqlite3_finalize(statement);
            fail(Error::Case::invalidDatabase);
        }
        struct Finalize
        {
            sqlite3_stmt *s;
            ~Finalize() { sqlite3_finalize(s); }
        } finalize{statement};
        if (parameter) {
            const QByteArray bytes = parameter->toUtf8();
            if (sqlite3_bind_text(statement, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK)
                fail(Error::Case::invalidDatabase);
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            row(statement);
        if (rc != SQLITE_DONE)
            fail(Error::Case::invalidDatabase);
    }

    // The first column of the last row as a 64-bit integer; no row is an invalid database.
    qint64 readIntegerPragma(const char *sql)
    {
        std::optional<qint64> value;
        rows(sql, std::nullopt, [&](sqlite3_stmt *s) { value = sqlite3_column_int64(s, 0); });
        if (!value)
            fail(Error::Case::invalidDatabase);
        return *value;
    }

    // The first column of every row as text; a NULL is an invalid database.
    QStringList readTextRows(const char *sql, const std::optional<QString> &parameter = std::nullopt)
    {
        QStringList texts;
        rows(sql, parameter, [&](sqlite3_stmt *s) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
            if (!text)
                fail(Error::Case::invalidDatabase);
            texts.append(QString::fromUtf8(text, sqlite3_column_bytes(s, 0)));
        });
        return texts;
    }

    // The table's columns must include every required one; others may follow.
    void requireColumns(const QString &table, const QStringList &required)
    {
        // The table name is bound, never spliced into the SQL text.
        const QStringList columns = readTextRows("SELECT name FROM pragma_table_info(?)", table);
        for (const QString &column : required)
            if (!columns.contains(column))
                fail(Error::Case::invalidDatabase);
    }

private:
    sqlite3 *m_handle = nullptr;
};

void validate(const QString &folder, bool integrityCheck)
{
    checkDatabase(databaseFile(folder), integrityCheck);
}

} // namespace

std::optional<QString> selectedURL(const UserDefaults &defaults, const Environment &environment)
{
    if (auto folder = VosselSupportDirectory::override(environment))
        return FilePaths::standardizedResolved(*folder);
    const auto stored = defaults.stringValue(preferenceKey.toString());
    if (!stored || stored->isEmpty() || !QDir::isAbsolutePath(*stored))
        return std::nullopt;
    return FilePaths::standardizedResolved(*stored);
}

void requireValidSelection(const UserDefaults &defaults)
{
    const auto stored = defaults.value(preferenceKey.toString());
    if (!stored)
        return;
    const auto text = defaults.stringValue(preferenceKey.toString());
    if (!text || text->isEmpty() || !QDir::isAbsolutePath(*text))
        fail(Error::Case::invalidDirectory);
}

void select(const QString &folder, UserDefaults &defaults)
{
    validate(folder, true);
    defaults.setString(preferenceKey.toString(), FilePaths::standardizedResolved(folder));
}

void validateExisting(const QString &folder)
{
    validate(folder, true);
}

void requireExistingDatabase(const QString &folder)
{
    validate(folder, false);
}

QString databaseFile(const QString &folder)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        fail(Error::Case::invalidDirectory);
    const QString directory = FilePaths::standardizedResolved(folder);
    if (!FilePaths::isDirectory(directory))
        fail(Error::Case::invalidDirectory);
    const QString file = QDir(directory).filePath(VosselSupportDirectory::databaseFileName.toString());
    struct stat info {};
    if (::lstat(QFile::encodeName(file).constData(), &info) != 0)
        fail(Error::Case::databaseMissing);
    if (S_ISLNK(info.st_mode))
        fail(Error::Case::databaseIsSymbolicLink);
    if (!S_ISREG(info.st_mode))
        fail(Error::Case::invalidDatabase);
    if (!hasAccess(directory, R_OK | W_OK | X_OK) || !hasAccess(file, R_OK | W_OK))
        fail(Error::Case::accessDenied);
    return file;
}

void checkDatabase(const QString &databaseFile, bool integrityCheck)
{
    ReadOnlyConnection connection(databaseFile);
    const qint64 version = connection.readIntegerPragma("PRAGMA user_version");
    if (version <= 0)
        fail(Error::Case::invalidDatabase);
    if (version > NoteStoreError::highestReadableSchemaVersion)
        throw Error::unsupportedSchema(version);
    const QStringList tables = connection.readTextRows(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name IN ('connections', 'notes') ORDER BY name");
    if (tables != QStringList{QStringLiteral("connections"), QStringLiteral("notes")})
        fail(Error::Case::invalidDatabase);
    connection.requireColumns(QStringLiteral("notes"),
                              {QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("body"),
                               QStringLiteral("created_at"), QStringLiteral("updated_at"), QStringLiteral("color"),
                               QStringLiteral("is_pinned"), QStringLiteral("tags")});
    connection.requireColumns(QStringLiteral("connections"),
                              {QStringLiteral("source_id"), QStringLiteral("target_id"), QStringLiteral("kind"),
                               QStringLiteral("reason"), QStringLiteral("score"), QStringLiteral("is_hidden")});
    if (integrityCheck && connection.readTextRows("PRAGMA quick_check") != QStringList{QStringLiteral("ok")})
        fail(Error::Case::invalidDatabase);
}

QString newFolderURL(const QString &folder)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        fail(Error::Case::invalidDirectory);
    const QString clean = QDir::cleanPath(folder);
    const QString name = QFileInfo(clean).fileName();
    if (name.isEmpty() || name == QLatin1String("/") || name == QLatin1String(".."))
        fail(Error::Case::invalidDirectory);
    const QString parent = FilePaths::standardizedResolved(QFileInfo(clean).path());
    return parent == QLatin1String("/") ? parent + name : parent + QLatin1Char('/') + name;
}

QString create(const QString &folder, const StoreCreator &createStore)
{
    const QString target = newFolderURL(folder);
    if (FilePaths::entryExists(target))
        fail(Error::Case::destinationExists);
    const QString parent = QFileInfo(target).path();
    if (!FilePaths::isDirectory(parent) || !hasAccess(parent, W_OK | X_OK))
        fail(Error::Case::invalidDirectory);
    if (::mkdir(QFile::encodeName(target).constData(), 0700) != 0)
        fail(errno == EEXIST ? Error::Case::destinationExists : Error::Case::invalidDirectory);
    try {
        createStore(QDir(target).filePath(VosselSupportDirectory::databaseFileName.toString()));
        validate(target, true);
    } catch (...) {
        QDir(target).removeRecursively();
        throw;
    }
    return target;
}

} // namespace vossel::NoteRepositoryLocation
