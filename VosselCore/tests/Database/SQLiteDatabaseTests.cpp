#include "VosselCore/Database/FileSystemError.h"
#include "VosselCore/Database/SQLiteDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace vossel;

namespace {

struct RowStop : std::exception
{
};

unsigned modeOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

class SQLiteDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("wembi.sqlite"));
        db = std::make_unique<SQLiteDatabase>(path, 0, true);
    }

    std::optional<QString> text(const QString &sql, const SQLiteDatabase::Values &values = {})
    {
        return db->queryText(sql, values);
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<SQLiteDatabase> db;
};

} // namespace

// --- opening ---

TEST(SQLiteDatabaseOpen, ClampsTheBusyTimeout)
{
    const std::pair<qint64, int> cases[] = {{-5, 0}, {0, 0}, {50, 50}, {2999, 2999}, {3000, 3000}, {3001, 3000},
                                            {std::numeric_limits<qint64>::max(), 3000}};
    QTemporaryDir dir;
    for (const auto &[requested, stored] : cases) {
        EXPECT_EQ(SQLiteDatabase::clampedBusyTimeout(requested), stored) << requested;
        SQLiteDatabase db(dir.filePath(QStringLiteral("a.sqlite")), requested, true);
        EXPECT_EQ(db.busyTimeout(), stored) << requested;
    }
}

TEST(SQLiteDatabaseOpen, MissingFileWithoutCreateFailsAndMakesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/wembi.sqlite"));
    try {
        SQLiteDatabase db(path, 0, false);
        FAIL() << "opened a missing file";
    } catch (const NoteStoreError &error) {
        EXPECT_EQ(error.code(), NoteStoreError::Case::database);
        EXPECT_FALSE(error.message().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("missing"))).exists());
}

TEST(SQLiteDatabaseOpen, CreateMakesPrivateFoldersAndFile)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a/b"));
    const QString path = folder + QStringLiteral("/wembi.sqlite");
    {
        SQLiteDatabase db(path, 0, true);
        db.execute(QStringLiteral("CREATE TABLE t (x)"));
        EXPECT_EQ(modeOf(path + QStringLiteral("-wal")), 0600u);
    }
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("a"))), 0700u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST(SQLiteDatabaseOpen, FolderThatCannotBeMadeIsAFileSystemError)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(SQLiteDatabase(dir.filePath(QStringLiteral("file/sub/wembi.sqlite")), 0, true), FileSystemError);
}

TEST_F(SQLiteDatabaseTest, OpensWithTheFixedPragmas)
{
    EXPECT_EQ(db->queryInt64(QStringLiteral("PRAGMA foreign_keys"), {}), 1);
    EXPECT_EQ(text(QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
    EXPECT_EQ(db->queryInt64(QStringLiteral("PRAGMA synchronous"), {}), 1);
}

TEST_F(SQLiteDatabaseTest, RunsDefensivelyWithoutExtensions)
{
    int defensive = -1;
    ASSERT_EQ(sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive), SQLITE_OK);
    EXPECT_EQ(defensive, 1);
    int extensions = -1;
    ASSERT_EQ(sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, -1, &extensions), SQLITE_OK);
    EXPECT_EQ(extensions, 0);
    EXPECT_THROW(db->execute(QStringLiteral("SELECT load_extension('/nonexistent/ext')")), NoteStoreError);
    // A file's schema cannot be rewritten through the connection.
    db->execute(QStringLiteral("CREATE TABLE t (x)"));
    db->execute(QStringLiteral("PRAGMA writable_schema = ON"));
    EXPECT_THROW(db->execute(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE TABLE t (y)' WHERE name = 't'")),
                 NoteStoreError);
}

TEST(SQLiteDatabaseOpen, LockedFileIsBusyNotDatabase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.sqlite"));
    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE t (x); PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                   "INSERT INTO t VALUES (1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    try {
        SQLiteDatabase db(path, 0, false);
        FAIL() << "opened a locked file";
    } catch (const NoteStoreError &error) {
        EXPECT_EQ(error, NoteStoreError::busy());
    }
    sqlite3_close(holder);
}

// --- statements ---

TEST_F(SQLiteDatabaseTest, ParameterCountMustMatchTheValues)
{
    db->execute(QStringLiteral("CREATE TABLE t (a, b)"));
    const std::pair<const char *, SQLiteDatabase::Values> cases[] = {
        {"INSERT INTO t VALUES (?, ?)", {SQLiteValue::integer(1)}},
        {"INSERT INTO t VALUES (1, 2)", {SQLiteValue::integer(1)}},
        {"INSERT INTO t VALUES (?, 2)", {}},
    };
    for (const auto &[sql, values] : cases) {
        try {
            db->execute(QString::fromLatin1(sql), values);
            ADD_FAILURE() << sql;
        } catch (const NoteStoreError &error) {
            EXPECT_EQ(error, NoteStoreError::database(QStringLiteral("잘못된 쿼리 매개변수입니다."))) << sql;
        }
    }
    EXPECT_EQ(db->queryInt64(QStringLiteral("SELECT COUNT(*) FROM t"), {}), 0);
}

TEST_F(SQLiteDatabaseTest, ExecuteDiscardsRowsAndRefusesEmptyText)
{
    EXPECT_NO_THROW(db->execute(QStringLiteral("SELECT 1 UNION ALL SELECT 2")));
    EXPECT_THROW(db->execute(QString()), NoteStoreError);
    EXPECT_THROW(db->execute(QStringLiteral("  -- nothing here")), NoteStoreError);
    try {
        db->execute(QStringLiteral("SELEC 1"));
        FAIL();
    } catch (const NoteStoreError &error) {
        EXPECT_EQ(error.code(), NoteStoreError::Case::database);
        EXPECT_TRUE(error.message().contains(QStringLiteral("syntax error")));
    }
}

TEST_F(SQLiteDatabaseTest, RefusesASecondStatementAndRunsNothing)
{
    db->execute(QStringLiteral("CREATE TABLE t (x)"));
    const char *refused[] = {
        "INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)",
        "INSERT INTO t VALUES (1); DROP TABLE t",
        "INSERT INTO t VALUES (1); garbage",
    };
    for (const char *sql : refused) {
        EXPECT_THROW(db->execute(QString::fromLatin1(sql)), NoteStoreError) << sql;
        EXPECT_THROW(db->query(QString::fromLatin1(sql), {}, [](sqlite3_stmt *) {}), NoteStoreError) << sql;
    }
    QString withNul = QStringLiteral("INSERT INTO t VALUES (1);");
    withNul += QChar(0);
    withNul += QStringLiteral("DROP TABLE t");
    EXPECT_THROW(db->execute(withNul), NoteStoreError);
    EXPECT_EQ(db->queryInt64(QStringLiteral("SELECT COUNT(*) FROM t"), {}), 0);

    const char *accepted[] = {"INSERT INTO t VALUES (1);", "INSERT INTO t VALUES (2);  \n",
                              "INSERT INTO t VALUES (3); -- done", "INSERT INTO t VALUES (4) /* done */"};
    for (const char *sql : accepted)
        EXPECT_NO_THROW(db->execute(QString::fromLatin1(sql))) << sql;
    EXPECT_EQ(db->queryInt64(QStringLiteral("SELECT COUNT(*) FROM t"), {}), 4);
}

TEST_F(SQLiteDatabaseTest, BindsEveryCaseFaithfully)
{
    db->execute(QStringLiteral("CREATE TABLE t (v)"));
    QString withNul = QStringLiteral("a");
    withNul += QChar(0);
    withNul += QStringLiteral("b");
    const std::pair<SQLiteValue, const char *> cases[] = {
        {SQLiteValue::text(QString()), "text"},
        {SQLiteValue::text(withNul), "text"},
        {SQLiteValue::number(1.5), "real"},
        {SQLiteValue::integer(std::numeric_limits<qint64>::min()), "integer"},
        {SQLiteValue::blob(QByteArray()), "blob"},
        {SQLiteValue::blob(QByteArray("\x00\x01", 2)), "blob"},
        {SQLiteValue::null(), "null"},
    };
    for (const auto &[value, type] : cases) {
        db->execute(QStringLiteral("DELETE FROM t"));
        db->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {value});
        EXPECT_EQ(text(QStringLiteral("SELECT typeof(v) FROM t")), QString::fromLatin1(type));
    }
    db->execute(QStringLiteral("DELETE FROM t"));
    db->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {SQLiteValue::text(withNul)});
    EXPECT_EQ(db->queryInt64(QStringLiteral("SELECT length(CAST(v AS BLOB)) FROM t"), {}), 3);
    db->execute(QStringLiteral("DELETE FROM t"));
    db->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {SQLiteValue::integer(std::numeric_limits<qint64>::min())});
    EXPECT_EQ(db->queryInt64(QStringLiteral("SELECT v FROM t"), {}), std::numeric_limits<qint64>::min());
}

TEST_F(SQLiteDatabaseTest, ConvenienceValuesFollowTheColumnConventions)
{
    const QUuid id = QUuid::fromString(QStringLiteral("{6d656d6f-4361-4e76-8173-000000000001}"));
    EXPECT_EQ(SQLiteValue::uuid(id), SQLiteValue::text(QStringLiteral("6D656D6F-4361-4E76-8173-000000000001")));
    EXPECT_EQ(SQLiteValue::date(Date{12.5}), SQLiteValue::number(12.5));
    EXPECT_EQ(SQLiteValue::date2001(Date::fromSecondsSince2001(3)), SQLiteValue::number(3));
    EXPECT_EQ(SQLiteValue::optionalText(std::nullopt), SQLiteValue::null());
    EXPECT_EQ(SQLiteValue::boolean(true), SQLiteValue::integer(1));
}

TEST_F(SQLiteDatabaseTest, ThrowingRowReaderStopsTheQuery)
{
    int calls = 0;
    try {
        db->query(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5) "
                                 "SELECT i FROM n"),
                  {}, [&](sqlite3_stmt *) {
                      if (++calls == 2)
                          throw RowStop();
                  });
        FAIL();
    } catch (const RowStop &) {
    }
    EXPECT_EQ(calls, 2);
    // The statement was finalized: the connection closes cleanly and stays usable.
    EXPECT_EQ(db->queryInt64(QStringLiteral("SELECT 7"), {}), 7);
}

TEST_F(SQLiteDatabaseTest, NestedQueriesRunOnTheSameConnection)
{
    db->execute(QStringLiteral("CREATE TABLE t (x)"));
    db->execute(QStringLiteral("INSERT INTO t VALUES (1), (2)"));
    std::vector<qint64> seen;
    db->query(QStringLiteral("SELECT x FROM t ORDER BY x"), {}, [&](sqlite3_stmt *s) {
        seen.push_back(db->queryInt64(QStringLiteral("SELECT ? * 10"), {SQLiteValue::integer(SQLiteDatabase::int64Column(s, 0))}));
    });
    EXPECT_EQ(seen, (std::vector<qint64>{10, 20}));
}

// --- transactions and time-outs ---

TEST_F(SQLiteDatabaseTest, TransactionCommitsTheBody)
{
    db->execute(QStringLiteral("CREATE TABLE t (x)"));
    db->immediateTransaction([&] { db->execute(QStringLiteral("INSERT INTO t VALUES (1)")); });
    EXPECT_EQ(db->queryInt64(QStringLiteral("SELECT COUNT(*) FROM t"), {}), 1);
}

TEST_F(SQLiteDatabaseTest, FailedBodyLeavesNothingAndItsErrorWins)
{
    db->execute(QStringLiteral("CREATE TABLE t (x)"));
    // The body ends the transaction itself, so the rollback fails too: the body's error still wins.
    EXPECT_THROW(db->immediateTransaction([&] {
        db->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        db->execute(QStringLiteral("ROLLBACK"));
        throw RowStop();
    }),
                 RowStop);
    EXPECT_THROW(db->immediateTransaction([&] {
        db->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        throw RowStop();
    }),
                 RowStop);
    EXPECT_EQ(db->queryInt64(QStringLiteral("SELECT COUNT(*) FROM t"), {}), 0);
    EXPECT_TRUE(sqlite3_get_autocommit(db->handle()));
}

TEST_F(SQLiteDatabaseTest, FailedCommitRollsBack)
{
    db->execute(QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY)"));
    db->execute(QStringLiteral("CREATE TABLE c (p REFERENCES p(id) DEFERRABLE INITIALLY DEFERRED)"));
    try {
        db->immediateTransaction([&] { db->execute(QStringLiteral("INSERT INTO c VALUES (42)")); });
        FAIL();
    } catch (const NoteStoreError &error) {
        EXPECT_EQ(error.code(), NoteStoreError::Case::database);
        EXPECT_TRUE(error.errorDescription().startsWith(QStringLiteral("메모 저장소 오류: ")));
    }
    EXPECT_EQ(db->queryInt64(QStringLiteral("SELECT COUNT(*) FROM c"), {}), 0);
    EXPECT_TRUE(sqlite3_get_autocommit(db->handle()));
}

TEST_F(SQLiteDatabaseTest, ForeignKeyFailureIsADatabaseErrorWithSQLiteMessage)
{
    db->execute(QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY)"));
    db->execute(QStringLiteral("CREATE TABLE c (p REFERENCES p(id))"));
    try {
        db->execute(QStringLiteral("INSERT INTO c VALUES (1)"));
        FAIL();
    } catch (const NoteStoreError &error) {
        EXPECT_EQ(error, NoteStoreError::database(QStringLiteral("FOREIGN KEY constraint failed")));
        EXPECT_EQ(error.errorDescription(), QStringLiteral("메모 저장소 오류: FOREIGN KEY constraint failed"));
    }
    EXPECT_EQ(sqlite3_extended_errcode(db->handle()), SQLITE_CONSTRAINT_FOREIGNKEY);
}

namespace {

// Holds the write lock of `path` from another connection until release() or destruction.
class WriteLockHolder
{
public:
    explicit WriteLockHolder(const QString &path, std::chrono::milliseconds holdFor)
    {
        m_thread = std::thread([this, path, holdFor] {
            sqlite3 *other = nullptr;
            sqlite3_open(QFile::encodeName(path).constData(), &other);
            sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            m_locked = true;
            std::this_thread::sleep_for(holdFor);
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        });
        while (!m_locked)
            std::this_thread::yield();
    }
    ~WriteLockHolder() { m_thread.join(); }

private:
    std::atomic<bool> m_locked{false};
    std::thread m_thread;
};

} // namespace

TEST_F(SQLiteDatabaseTest, RaisedTimeoutWaitsForTheWriterOnlyInsideTheBody)
{
    db->execute(QStringLiteral("CREATE TABLE t (x)"));
    {
        // Inside the body the connection waits out a short writer.
        WriteLockHolder holder(path, std::chrono::milliseconds(50));
        EXPECT_NO_THROW(db->withBusyTimeout(3000, [&] { db->execute(QStringLiteral("INSERT INTO t VALUES (1)")); }));
    }
    EXPECT_THROW(db->withBusyTimeout(3000, [] { throw RowStop(); }), RowStop);
    {
        // Afterwards, also after a throwing body, it is back at 0 and fails at once.
        WriteLockHolder holder(path, std::chrono::milliseconds(300));
        try {
            db->execute(QStringLiteral("INSERT INTO t VALUES (2)"));
            FAIL();
        } catch (const NoteStoreError &error) {
            EXPECT_EQ(error, NoteStoreError::busy());
        }
    }
    EXPECT_EQ(db->withBusyTimeout(50, [] { return 5; }), 5);
    EXPECT_EQ(db->busyTimeout(), 0);
}

// --- errors ---

TEST(NoteStoreError, ResultCodesSplitIntoBusyAndDatabase)
{
    const std::pair<int, bool> cases[] = {{SQLITE_BUSY, true},
                                          {SQLITE_LOCKED, true},
                                          {SQLITE_BUSY_SNAPSHOT, true},
                                          {SQLITE_BUSY_RECOVERY, true},
                                          {SQLITE_LOCKED_SHAREDCACHE, true},
                                          {SQLITE_CONSTRAINT_FOREIGNKEY, false},
                                          {SQLITE_ERROR, false},
                                          {SQLITE_CORRUPT, false}};
    for (const auto &[code, busy] : cases) {
        const NoteStoreError error = SQLiteDatabase::errorForResultCode(code, QStringLiteral("m"));
        EXPECT_EQ(error, busy ? NoteStoreError::busy() : NoteStoreError::database(QStringLiteral("m"))) << code;
    }
}

TEST(NoteStoreError, DescribesEveryCase)
{
    const std::pair<NoteStoreError, const char *> cases[] = {
        {NoteStoreError::database(QStringLiteral("disk I/O error")), "메모 저장소 오류: disk I/O error"},
        {NoteStoreError::unsupportedSchema(80),
         "이 메모 저장소는 더 새로운 vossel이 사용한 것이에요(저장소 버전 80, 이 앱은 75까지). 최신 vossel을 실행해 주세요. "
         "메모는 그대로 있어요."},
        {NoteStoreError::invalidConnection(QStringLiteral("자기 자신은 연결할 수 없습니다.")),
         "메모 연결 오류: 자기 자신은 연결할 수 없습니다."},
        {NoteStoreError::busy(), "다른 저장 작업을 마치는 중입니다."},
        {NoteStoreError::invalidStoredData(), "저장된 메모 데이터를 읽을 수 없습니다."},
    };
    for (const auto &[error, description] : cases) {
        EXPECT_EQ(error.errorDescription(), QString::fromUtf8(description));
        EXPECT_EQ(error.userText(), QString::fromUtf8(description));
    }
    EXPECT_EQ(NoteStoreError::database(QStringLiteral("%1 %2")).errorDescription(),
              QStringLiteral("메모 저장소 오류: %1 %2"));
}

// --- column readers ---

TEST_F(SQLiteDatabaseTest, BlobColumnTakesOneToMaximumBytes)
{
    // Expected size, or -1 when the column is refused.
    const std::pair<const char *, int> cases[] = {
        {"SELECT zeroblob(16)", 16}, {"SELECT zeroblob(17)", -1}, {"SELECT zeroblob(1)", 1},
        {"SELECT zeroblob(0)", -1},  {"SELECT NULL", -1},         {"SELECT 'sixteen characters'", -1},
        {"SELECT 16", -1},
    };
    for (const auto &[sql, size] : cases) {
        std::optional<QByteArray> read;
        try {
            db->query(QString::fromLatin1(sql), {},
                      [&](sqlite3_stmt *s) { read = SQLiteDatabase::blobColumn(s, 0, 16); });
            EXPECT_EQ(read.value_or(QByteArray()).size(), size) << sql;
        } catch (const NoteStoreError &error) {
            EXPECT_EQ(size, -1) << sql;
            EXPECT_EQ(error, NoteStoreError::invalidStoredData());
        }
    }
}

TEST_F(SQLiteDatabaseTest, TextColumnReplacesIllFormedUTF8)
{
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(x'41FF42' AS TEXT)")), QStringLiteral("A\uFFFDB"));
    EXPECT_EQ(text(QStringLiteral("SELECT NULL")), QString());
    db->query(QStringLiteral("SELECT NULL, 'x', 1.5, NULL"), {}, [](sqlite3_stmt *s) {
        EXPECT_FALSE(SQLiteDatabase::optionalTextColumn(s, 0).has_value());
        EXPECT_EQ(SQLiteDatabase::optionalTextColumn(s, 1), QStringLiteral("x"));
        EXPECT_EQ(SQLiteDatabase::optionalDateColumn(s, 2), Date{1.5});
        EXPECT_FALSE(SQLiteDatabase::optionalDateColumn(s, 3).has_value());
    });
}

TEST_F(SQLiteDatabaseTest, UUIDColumnsTakeOnlyTheHyphenatedForm)
{
    const std::pair<const char *, bool> cases[] = {
        {"'6D656D6F-4361-4E76-8173-000000000001'", true},
        {"'6d656d6f-4361-4e76-8173-000000000001'", true},
        {"'{6D656D6F-4361-4E76-8173-000000000001}'", false},
        {"'6D656D6F43614E768173000000000001'", false},
        {"' 6D656D6F-4361-4E76-8173-000000000001'", false},
        {"''", false},
        {"NULL", false},
    };
    for (const auto &[literal, parses] : cases) {
        db->query(QStringLiteral("SELECT ") + QString::fromLatin1(literal), {}, [&](sqlite3_stmt *s) {
            EXPECT_EQ(SQLiteDatabase::uuidColumn(s, 0).has_value(), parses) << literal;
            if (parses)
                EXPECT_NO_THROW(SQLiteDatabase::requiredUUIDColumn(s, 0));
            else
                EXPECT_THROW(SQLiteDatabase::requiredUUIDColumn(s, 0), NoteStoreError);
        });
    }
}

TEST(SQLiteDatabaseColumns, BoundedDates)
{
    EXPECT_TRUE(SQLiteDatabase::isBoundedDate(-62167219200.0));
    EXPECT_TRUE(SQLiteDatabase::isBoundedDate(253433923200.0));
    EXPECT_FALSE(SQLiteDatabase::isBoundedDate(-62167219201.0));
    EXPECT_FALSE(SQLiteDatabase::isBoundedDate(253433923201.0));
    EXPECT_FALSE(SQLiteDatabase::isBoundedDate(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(SQLiteDatabase::isBoundedDate(std::numeric_limits<double>::infinity()));
}

TEST(SQLiteDatabaseColumns, QuotesIdentifiers)
{
    EXPECT_EQ(SQLiteDatabase::quotedIdentifier(QStringLiteral("notes")), QStringLiteral("\"notes\""));
    EXPECT_EQ(SQLiteDatabase::quotedIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(SQLiteDatabase::quotedIdentifier(QString()), QStringLiteral("\"\""));
}
