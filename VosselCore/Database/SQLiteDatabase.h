#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Database/SQLiteStatementCache.h"
#include "VosselCore/Database/SQLiteValue.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <type_traits>
#include <utility>
#include <vector>

namespace vossel {

// The one connection through which the system talks to SQLite. Each store (and each
// background worker) owns its own; an object is never shared across threads. A statement
// is compiled once per SQL text and kept (up to SQLiteStatementCache::defaultCapacity,
// least recently used out first); every call gets it reset with no bindings and leaves it
// so, whichever way the call ends. A call that runs a text whose statement is still being
// stepped further up the stack (a row reader querying the same text) gets a statement of
// its own. SQLite itself compiles a kept statement again when the schema changed.
//
// A database file may come from outside (a chosen folder, a backup, an import), so every
// connection runs with SQLITE_DBCONFIG_DEFENSIVE, extension loading stays off, and each
// call compiles exactly one statement: text after the first statement is refused.
class SQLiteDatabase
{
public:
    using Values = std::vector<SQLiteValue>;
    // Receives the statement standing on the current row. It may read columns and run
    // other statements on the same connection; it must not step, reset or finalize the
    // statement nor keep it. Throwing stops the query; the error passes on unchanged.
    using RowReader = std::function<void(sqlite3_stmt *)>;

    static constexpr int maximumBusyTimeout = 3000;
    static int clampedBusyTimeout(qint64 milliseconds);

    // Opens `path` (a file-system path). With `create`, the folder holding the file is made
    // first (mode 0700 for every folder made here) and a missing file becomes a new
    // database; without it a missing file is an error. Throws FileSystemError when the
    // folder cannot be made, else NoteStoreError (`busy` when locked, else `database`).
    SQLiteDatabase(const QString &path, qint64 busyTimeoutMilliseconds, bool create);
    // As above; `beforeWriting` runs on the open connection before anything can write to
    // the file (the switch to write-ahead logging rewrites the header of a file in
    // rollback-journal mode), so that a file it refuses by throwing is left byte-identical.
    SQLiteDatabase(const QString &path, qint64 busyTimeoutMilliseconds, bool create,
                   const std::function<void(SQLiteDatabase &)> &beforeWriting);
    ~SQLiteDatabase();

    // Tests only: called before each new attempt of the switch to write-ahead logging after
    // it met another connection's lock.
    static inline std::function<void()> journalSwitchRetryObserver;
    SQLiteDatabase(const SQLiteDatabase &) = delete;
    SQLiteDatabase &operator=(const SQLiteDatabase &) = delete;

    sqlite3 *handle() const { return m_handle; }
    const QString &path() const { return m_path; }
    // The standing busy time-out, 0...3000 ms.
    int busyTimeout() const { return m_busyTimeout; }

    // Runs one statement to its end, ignoring its rows.
    void execute(const QString &sql, const Values &values = {});
    // Runs one statement and hands every row, in order, to `row`.
    void query(const QString &sql, const Values &values, const RowReader &row);
    // BEGIN IMMEDIATE … COMMIT around `body`; on any failure ROLLBACK (its own failure
    // swallowed) and the first error rethrown.
    void immediateTransaction(const std::function<void()> &body);

    // Runs `body` with the busy time-out raised to `milliseconds` (clamped to 0...3000) when
    // that is above the standing one; the standing time-out is restored afterwards, also
    // when the body throws.
    template<typename Body>
    auto withBusyTimeout(qint64 milliseconds, Body &&body) -> std::invoke_result_t<Body &>
    {
        const int wanted = clampedBusyTimeout(milliseconds);
        if (m_busyTimeout >= wanted)
            return body();
        sqlite3_busy_timeout(m_handle, wanted);
        struct Restore
        {
            SQLiteDatabase *db;
            ~Restore() { sqlite3_busy_timeout(db->m_handle, db->m_busyTimeout); }
        } restore{this};
        return body();
    }

    // The error that describes the connection's most recent failure (never throws).
    NoteStoreError lastError() const;
    // The rule behind lastError(): BUSY or LOCKED in the low eight bits of an (extended)
    // result code is `busy`, anything else `database` with the message.
    static NoteStoreError errorForResultCode(int resultCode, const QString &message);

    // --- column readers (storage classes: INTEGER 1, FLOAT 2, TEXT 3, BLOB 4, NULL 5) ---
    static int columnType(sqlite3_stmt *statement, int column);
    static bool isNullColumn(sqlite3_stmt *statement, int column) { return columnType(statement, column) == SQLITE_NULL; }
    // UTF-8 with every ill-formed sequence replaced by U+FFFD; NULL reads as the empty text.
    static QString textColumn(sqlite3_stmt *statement, int column);
    // Absent for NULL, else the text.
    static std::optional<QString> optionalTextColumn(sqlite3_stmt *statement, int column);
    // The text parsed as a 36-character hyphenated UUID (either case); absent otherwise,
    // NULL included.
    static std::optional<QUuid> uuidColumn(sqlite3_stmt *statement, int column);
    // As uuidColumn, but a value that is not a UUID throws invalidStoredData.
    static QUuid requiredUUIDColumn(sqlite3_stmt *statement, int column);
    static qint64 int64Column(sqlite3_stmt *statement, int column) { return sqlite3_column_int64(statement, column); }
    static int intColumn(sqlite3_stmt *statement, int column) { return sqlite3_column_int(statement, column); }
    static double doubleColumn(sqlite3_stmt *statement, int column) { return sqlite3_column_double(statement, column); }
    // Seconds since 1970 (NULL reads as 0), no range check.
    static Date dateColumn(sqlite3_stmt *statement, int column) { return Date{doubleColumn(statement, column)}; }
    // Seconds since 2001-01-01, for the few columns stored on that epoch.
    static Date date2001Column(sqlite3_stmt *statement, int column) { return Date::fromSecondsSince2001(doubleColumn(statement, column)); }
    // Absent for NULL, else dateColumn.
    static std::optional<Date> optionalDateColumn(sqlite3_stmt *statement, int column);
    // A bounded date lies within -62,167,219,200 ... 253,433,923,200 seconds since 1970
    // (year 0 to year 10001); NaN and infinities fail.
    static bool isBoundedDate(double secondsSince1970);
    // A date column that must be bounded; otherwise invalidStoredData.
    static Date boundedDateColumn(sqlite3_stmt *statement, int column);
    // A copy of a BLOB column of 1...maximumBytes bytes; anything else (NULL, empty, text,
    // number, oversized) throws invalidStoredData.
    static QByteArray blobColumn(sqlite3_stmt *statement, int column, qint64 maximumBytes);
    // The column's raw bytes whatever its class: a text's UTF-8 bytes or a blob's bytes
    // (what a JSON column is decoded from). NULL gives empty bytes.
    static QByteArray bytesColumn(sqlite3_stmt *statement, int column);

    // Quotes an identifier (a table or column name read from a file) for SQL text: every
    // double quote doubled, the whole wrapped in double quotes.
    static QString quotedIdentifier(const QString &name);

    // --- general forms: the row reader comes from the caller ---

    // reader(statement, into) once per row; it may append to or set the accumulator.
    template<typename Accumulator, typename Reader>
    void query(const QString &sql, const Values &values, Accumulator &into, Reader &&reader)
    {
        query(sql, values, [&](sqlite3_stmt *s) { reader(s, into); });
    }
    // reader(statement, into, and) once per row, with two caller-owned accumulators.
    template<typename First, typename Second, typename Reader>
    void query(const QString &sql, const Values &values, First &into, Second &and_, Reader &&reader)
    {
        query(sql, values, [&](sqlite3_stmt *s) { reader(s, into, and_); });
    }
    // For listings whose statement gained optional columns in a later schema:
    // reader(statement, hasOptionalColumns, into).
    template<typename Accumulator, typename Reader>
    void queryWithOptionalColumns(const QString &sql, const Values &values, Accumulator &into,
                                  bool hasOptionalColumns, Reader &&reader)
    {
        query(sql, values, [&](sqlite3_stmt *s) { reader(s, hasOptionalColumns, into); });
    }
    // reader(statement, 0) -> record; the last row's record, none without a row.
    template<typename Reader>
    auto queryRecord(const QString &sql, const Values &values, Reader &&reader)
        -> std::optional<std::invoke_result_t<Reader &, sqlite3_stmt *, int>>
    {
        std::optional<std::invoke_result_t<Reader &, sqlite3_stmt *, int>> result;
        query(sql, values, [&](sqlite3_stmt *s) { result = reader(s, 0); });
        return result;
    }
    // reader(statement, 0) -> record, appended in row order.
    template<typename Reader>
    auto queryRecordsFromColumn(const QString &sql, const Values &values, Reader &&reader)
        -> std::vector<std::invoke_result_t<Reader &, sqlite3_stmt *, int>>
    {
        std::vector<std::invoke_result_t<Reader &, sqlite3_stmt *, int>> result;
        query(sql, values, [&](sqlite3_stmt *s) { result.push_back(reader(s, 0)); });
        return result;
    }
    // reader(statement) -> record, appended in row order.
    template<typename Reader>
    auto queryRecords(const QString &sql, const Values &values, Reader &&reader)
        -> std::vector<std::invoke_result_t<Reader &, sqlite3_stmt *>>
    {
        std::vector<std::invoke_result_t<Reader &, sqlite3_stmt *>> result;
        query(sql, values, [&](sqlite3_stmt *s) { result.push_back(reader(s)); });
        return result;
    }
    // reader(statement) -> std::pair<QUuid, record>; the key is dropped, the record appended.
    template<typename Reader>
    auto queryRecordsDroppingKey(const QString &sql, const Values &values, Reader &&reader)
        -> std::vector<typename std::invoke_result_t<Reader &, sqlite3_stmt *>::second_type>
    {
        std::vector<typename std::invoke_result_t<Reader &, sqlite3_stmt *>::second_type> result;
        query(sql, values, [&](sqlite3_stmt *s) { result.push_back(reader(s).second); });
        return result;
    }
    // reader(statement) -> std::pair<QUuid, record>, inserted under the key; a key that is
    // already present throws invalidStoredData.
    template<typename Reader>
    auto queryUniqueRecords(const QString &sql, const Values &values, Reader &&reader)
        -> std::map<QUuid, typename std::invoke_result_t<Reader &, sqlite3_stmt *>::second_type>
    {
        std::map<QUuid, typename std::invoke_result_t<Reader &, sqlite3_stmt *>::second_type> result;
        query(sql, values, [&](sqlite3_stmt *s) {
            auto entry = reader(s);
            if (!result.emplace(entry.first, std::move(entry.second)).second)
                throw NoteStoreError::invalidStoredData();
        });
        return result;
    }

    // --- fixed rules: schema checks ---

    // Whether any row's column 1 ("PRAGMA table_info(…)" names) equals `column` exactly.
    bool queryHasColumn(const QString &sql, const Values &values, const QString &column);
    // "PRAGMA table_xinfo(…)": visible (hidden = 0) column names, each quoted, in row order.
    std::vector<QString> queryQuotedColumnNames(const QString &sql, const Values &values);
    // Any row throws invalidStoredData ("PRAGMA foreign_key_check").
    void queryExpectingNoRows(const QString &sql, const Values &values);
    // "PRAGMA quick_check": true once a row was read; a row other than "ok" throws.
    bool queryAllOK(const QString &sql, const Values &values);
    // Column 0 as a 32-bit integer, sign-extended, last row; `startValue` without a row.
    qint64 queryPragmaInteger(const QString &sql, const Values &values, qint64 startValue);
    // Column 0 of each row as text (column names of a table, table names …).
    std::set<QString> queryTextSet(const QString &sql, const Values &values, int column);
    // Column 0 as text, lowercased, whitespace removed; last row; empty without a row.
    QString queryCompactSQL(const QString &sql, const Values &values);
    // "PRAGMA foreign_key_list(…)": whether any row's column 2 (the referenced table) equals `table`.
    bool queryHasForeignKeyTo(const QString &sql, const Values &values, const QString &table);

    // --- fixed rules: shared shapes ---

    // Whether the statement yields any row.
    bool queryExists(const QString &sql, const Values &values);
    // Column 0 by sqlite3_column_int, non-zero true; last row; `startValue` without a row.
    bool queryBool(const QString &sql, const Values &values, bool startValue = false);
    // Column 0 as a 64-bit integer, no class test; last row; `startValue` without a row.
    qint64 queryInt64(const QString &sql, const Values &values, qint64 startValue = 0);
    // Column 0 as a 64-bit integer; last row; none without a row.
    std::optional<qint64> queryRevision(const QString &sql, const Values &values);
    // Column 0 of class INTEGER; a value of another class or a second row throws.
    std::optional<qint64> querySingleInteger(const QString &sql, const Values &values);
    // Column 0 taken only when of class INTEGER; last such row.
    std::optional<qint64> queryInteger(const QString &sql, const Values &values);
    struct FoundFlag
    {
        bool found = false;
        bool value = false;
        friend bool operator==(const FoundFlag &, const FoundFlag &) = default;
    };
    // Any row sets `found`; column 0 by sqlite3_column_int, non-zero true; last row.
    FoundFlag queryFlag(const QString &sql, const Values &values);
    // Column 0 as text (NULL gives the empty text); last row; none without a row.
    std::optional<QString> queryText(const QString &sql, const Values &values);
    // Columns 0 and 1 each as text unless NULL (which leaves that side as it was); last row.
    std::pair<std::optional<QString>, std::optional<QString>> queryTextPair(const QString &sql, const Values &values);
    // Column 0 as text, in row order.
    std::vector<QString> queryTextList(const QString &sql, const Values &values);
    // Column 0 as text, upper-cased (root locale), in row order.
    std::vector<QString> queryUppercasedTextList(const QString &sql, const Values &values);
    // (file name, byte count as decimal text) of columns 0 and 1; last row; empty without a row.
    std::vector<QString> queryPDFAssetSummary(const QString &sql, const Values &values);
    // (file name, type identifier, byte count as decimal text) of columns 0-2; last row.
    std::vector<QString> queryFileAssetSummary(const QString &sql, const Values &values);
    // Column 0 NULL passes the row over; INTEGER or FLOAT is a date since 1970; TEXT or BLOB throws.
    std::optional<Date> queryEarliestDate(const QString &sql, const Values &values);
    // Column 0 must be a bounded date, last row.
    std::optional<Date> queryOriginDate(const QString &sql, const Values &values);

    // --- fixed rules: ids ---

    // Column 0 must be a UUID; a second row throws, even with the same value.
    std::optional<QUuid> queryUUID(const QString &sql, const Values &values);
    // Column 0 parsed as a UUID, a value that is not one giving none; last row wins.
    std::optional<QUuid> queryOptionalUUID(const QString &sql, const Values &values);
    // As queryOptionalUUID, but a NULL row is passed over.
    std::optional<QUuid> queryNonNullUUID(const QString &sql, const Values &values);
    // Columns 0 and 1 must be UUIDs and differ; last row.
    std::optional<std::pair<QUuid, QUuid>> queryUUIDPair(const QString &sql, const Values &values);
    // Column 0 must be a UUID.
    std::set<QUuid> queryUUIDSet(const QString &sql, const Values &values);
    // Column 0 parsed as a UUID; other values are passed over.
    std::set<QUuid> queryUUIDSetSkippingInvalid(const QString &sql, const Values &values);
    // Column 0 must be a UUID; row order.
    std::vector<QUuid> queryUUIDList(const QString &sql, const Values &values);
    // Column 0 parsed as a UUID, others passed over; row order.
    std::vector<QUuid> queryUUIDListSkippingInvalid(const QString &sql, const Values &values);
    // Column 0 (parsable ids only) inserted into `visited`; appended to `list` only when new there.
    void queryUnvisitedUUIDs(const QString &sql, const Values &values, std::set<QUuid> &visited, std::vector<QUuid> &list);
    // Columns 0 and 1 must be UUIDs: key and value; a later row replaces.
    std::map<QUuid, QUuid> queryUUIDMap(const QString &sql, const Values &values);
    // Column 0 parsed as a UUID (others passed over), column 1 a date since 2001; a later row replaces.
    std::map<QUuid, Date> queryUUIDDateMap(const QString &sql, const Values &values);
    // "SELECT id, has_canvas_origin FROM notes": ids whose flag is 0; a flag other than 0/1 throws.
    std::set<QUuid> queryIDsWithoutCanvasOrigin(const QString &sql, const Values &values);
    // Ids (raw text) of canvases named "메모 캔버스" followed by one space and digits.
    std::vector<QString> queryNumberedDefaultCanvasIDs(const QString &sql, const Values &values);

    // --- fixed rules: small records of memos and canvases ---

    struct TitleAndBody
    {
        QString title;
        QString body;
        friend bool operator==(const TitleAndBody &, const TitleAndBody &) = default;
    };
    std::optional<TitleAndBody> queryTitleAndBody(const QString &sql, const Values &values);
    // Column 0 equal to 1 exactly; last row; false without a row.
    bool queryHasCanvasOrigin(const QString &sql, const Values &values);
    struct CanvasNoteCounts
    {
        qint64 total = 0;
        qint64 unarchived = 0;
        friend bool operator==(const CanvasNoteCounts &, const CanvasNoteCounts &) = default;
    };
    CanvasNoteCounts queryCanvasNoteCounts(const QString &sql, const Values &values);

    // --- fixed rules: blobs ---

    // The largest stored image, 20 MiB.
    static constexpr qint64 maximumImageBytes = 20 * 1024 * 1024;
    // The largest stored PDF card, 50 MiB.
    static constexpr qint64 maximumPDFBytes = 50 * 1024 * 1024;
    // Column 0 by blobColumn with maximumImageBytes; last row.
    std::optional<QByteArray> queryImageData(const QString &sql, const Values &values);
    // Column 0 by blobColumn with maximumPDFBytes; last row.
    std::optional<QByteArray> queryCanvasPDFData(const QString &sql, const Values &values);

private:
    // Compiles (or takes from the cache) exactly one statement for `sql` and binds `values`.
    SQLiteStatementCache::Lease prepareBound(const QString &sql, const Values &values);
    // Finalizes every kept statement and closes the handle.
    void close();
    // "PRAGMA journal_mode = WAL", tried again within the busy time-out while it meets a lock.
    void switchToWriteAheadLog();

    QString m_path;
    sqlite3 *m_handle = nullptr;
    int m_busyTimeout = 0;
    SQLiteStatementCache m_statements;
};

} // namespace vossel
