#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Database/SQLiteStatementCache.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

struct RowStop : std::exception
{
};

// The SQL texts of every statement alive on the connection, as SQLite itself lists them.
std::vector<QString> liveStatements(sqlite3 *handle)
{
    std::vector<QString> texts;
    for (sqlite3_stmt *s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
        texts.push_back(QString::fromUtf8(sqlite3_sql(s)));
    return texts;
}

qsizetype liveCount(sqlite3 *handle, const QString &sql)
{
    const auto texts = liveStatements(handle);
    return std::count(texts.begin(), texts.end(), sql);
}

bool anyStatementRunning(sqlite3 *handle)
{
    for (sqlite3_stmt *s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
        if (sqlite3_stmt_busy(s))
            return true;
    return false;
}

QString numbered(std::size_t n)
{
    return QStringLiteral("SELECT %1").arg(n);
}

class MemoryConnection : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK); }
    void TearDown() override
    {
        cache.reset();
        EXPECT_EQ(sqlite3_close(handle), SQLITE_OK) << "a statement was left unfinalized";
    }

    sqlite3_stmt *prepare(const QString &sql)
    {
        sqlite3_stmt *statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v3(handle, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &statement,
                                     nullptr),
                  SQLITE_OK);
        return statement;
    }

    // Inserts `sql` and gives the statement straight back.
    void add(const QString &sql) { cache->insert(sql, prepare(sql)); }

    sqlite3 *handle = nullptr;
    std::unique_ptr<SQLiteStatementCache> cache;
};

class StatementCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("wembi.sqlite"));
        db = std::make_unique<SQLiteDatabase>(path, 0, true);
        db->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"));
        for (int i = 1; i <= 3; ++i)
            db->execute(QStringLiteral("INSERT INTO t (id, name) VALUES (?, ?)"),
                        {SQLiteValue::integer(i), SQLiteValue::text(QStringLiteral("이름 %1").arg(i))});
    }

    std::vector<qint64> ids(const QString &sql = QStringLiteral("SELECT id FROM t ORDER BY id"))
    {
        std::vector<qint64> found;
        db->query(sql, {}, [&](sqlite3_stmt *s) { found.push_back(SQLiteDatabase::int64Column(s, 0)); });
        return found;
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<SQLiteDatabase> db;
};

} // namespace

// --- the cache itself ---

TEST_F(MemoryConnection, EvictsTheLeastRecentlyUsedIdleStatement)
{
    cache = std::make_unique<SQLiteStatementCache>(2);
    add(numbered(1));
    add(numbered(2));
    cache->lend(numbered(1)); // now the most recent
    add(numbered(3));

    EXPECT_EQ(cache->find(numbered(1)), SQLiteStatementCache::Found::idle);
    EXPECT_EQ(cache->find(numbered(2)), SQLiteStatementCache::Found::absent);
    EXPECT_EQ(cache->find(numbered(3)), SQLiteStatementCache::Found::idle);
    EXPECT_EQ(cache->size(), 2u);
    EXPECT_EQ(liveStatements(handle).size(), 2u);
}

TEST_F(MemoryConnection, LentStatementsOutliveTheBoundUntilGivenBack)
{
    cache = std::make_unique<SQLiteStatementCache>(1);
    {
        SQLiteStatementCache::Lease outer = cache->insert(numbered(1), prepare(numbered(1)));
        ASSERT_TRUE(outer.isCached());
        EXPECT_FALSE(cache->lend(numbered(1))) << "lent twice";
        EXPECT_EQ(cache->find(numbered(1)), SQLiteStatementCache::Found::lent);
        {
            SQLiteStatementCache::Lease inner = cache->insert(numbered(2), prepare(numbered(2)));
            EXPECT_EQ(cache->size(), 2u);
        }
        // The bound holds again as soon as a statement can go; the lent one stays.
        EXPECT_EQ(cache->size(), 1u);
        EXPECT_EQ(cache->find(numbered(1)), SQLiteStatementCache::Found::lent);
        EXPECT_EQ(sqlite3_step(outer.get()), SQLITE_ROW);
    }
    EXPECT_EQ(cache->find(numbered(1)), SQLiteStatementCache::Found::idle);
    EXPECT_EQ(liveStatements(handle).size(), 1u);
}

TEST_F(MemoryConnection, GivesStatementsBackResetAndUnbound)
{
    cache = std::make_unique<SQLiteStatementCache>();
    const QString sql = QStringLiteral("SELECT ?1 UNION ALL SELECT 2");
    {
        SQLiteStatementCache::Lease lease = cache->insert(sql, prepare(sql));
        sqlite3_bind_int(lease.get(), 1, 7);
        ASSERT_EQ(sqlite3_step(lease.get()), SQLITE_ROW); // left in the middle
    }
    SQLiteStatementCache::Lease again = cache->lend(sql);
    ASSERT_TRUE(again);
    EXPECT_FALSE(sqlite3_stmt_busy(again.get()));
    ASSERT_EQ(sqlite3_step(again.get()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_type(again.get(), 0), SQLITE_NULL);
}

TEST_F(MemoryConnection, UncachedLeaseFinalizesItsStatement)
{
    cache = std::make_unique<SQLiteStatementCache>();
    add(numbered(1));
    {
        SQLiteStatementCache::Lease lease = cache->insert(numbered(1), prepare(numbered(1)));
        EXPECT_FALSE(lease.isCached());
        EXPECT_EQ(liveStatements(handle).size(), 2u);
    }
    EXPECT_EQ(liveStatements(handle).size(), 1u);
}

// --- through the connection ---

TEST_F(StatementCacheTest, ReusedStatementsGiveTheSameResults)
{
    // A column without affinity keeps each value's own class.
    db->execute(QStringLiteral("CREATE TABLE v (id INTEGER PRIMARY KEY, value)"));
    const QString insert = QStringLiteral("INSERT INTO v (id, value) VALUES (?, ?)");
    const QString select = QStringLiteral("SELECT value FROM v WHERE id = ?");
    const struct
    {
        qint64 id;
        SQLiteValue value;
        int storedClass;
    } rows[] = {
        {10, SQLiteValue::text(QStringLiteral("메모")), SQLITE_TEXT},
        {11, SQLiteValue::null(), SQLITE_NULL},
        {12, SQLiteValue::blob(QByteArray("\x01\x02", 2)), SQLITE_BLOB},
        {13, SQLiteValue::number(2.5), SQLITE_FLOAT},
        {14, SQLiteValue::text(QString()), SQLITE_TEXT},
    };
    for (const auto &row : rows)
        db->execute(insert, {SQLiteValue::integer(row.id), row.value});
    for (int round = 0; round < 2; ++round) {
        for (const auto &row : rows) {
            std::optional<int> storedClass;
            db->query(select, {SQLiteValue::integer(row.id)},
                      [&](sqlite3_stmt *s) { storedClass = SQLiteDatabase::columnType(s, 0); });
            EXPECT_EQ(storedClass, row.storedClass) << row.id;
        }
        EXPECT_EQ(db->queryText(select, {SQLiteValue::integer(10)}), QStringLiteral("메모"));
        EXPECT_FALSE(db->queryText(select, {SQLiteValue::integer(99)}));
    }
    EXPECT_EQ(liveCount(db->handle(), insert), 1);
    EXPECT_EQ(liveCount(db->handle(), select), 1);
    EXPECT_FALSE(anyStatementRunning(db->handle()));
}

TEST_F(StatementCacheTest, ThrowingRowReaderLeavesTheStatementUsable)
{
    const QString sql = QStringLiteral("SELECT id FROM t WHERE id >= ? ORDER BY id");
    EXPECT_THROW(db->query(sql, {SQLiteValue::integer(1)}, [](sqlite3_stmt *) { throw RowStop(); }), RowStop);
    EXPECT_FALSE(anyStatementRunning(db->handle())) << "the read was left open";
    // A running statement would lock the table against this.
    db->execute(QStringLiteral("CREATE TABLE u (x)"));
    db->execute(QStringLiteral("DROP TABLE u"));

    std::vector<qint64> found;
    db->query(sql, {SQLiteValue::integer(2)}, [&](sqlite3_stmt *s) { found.push_back(SQLiteDatabase::int64Column(s, 0)); });
    EXPECT_EQ(found, (std::vector<qint64>{2, 3}));
    EXPECT_EQ(liveCount(db->handle(), sql), 1);
}

TEST_F(StatementCacheTest, FailedCallsLeaveTheStatementUsable)
{
    const QString sql = QStringLiteral("INSERT INTO t (id, name) VALUES (?, ?)");
    // Wrong parameter count, then a constraint failure: both keep the statement for later.
    try {
        db->execute(sql, {SQLiteValue::integer(20)});
        FAIL() << "ran with one value for two parameters";
    } catch (const NoteStoreError &error) {
        EXPECT_EQ(error, NoteStoreError::database(NoteStoreError::badParametersText()));
    }
    try {
        db->execute(sql, {SQLiteValue::integer(1), SQLiteValue::text(QStringLiteral("twice"))});
        FAIL() << "inserted a duplicate key";
    } catch (const NoteStoreError &error) {
        EXPECT_EQ(error, NoteStoreError::database(QStringLiteral("UNIQUE constraint failed: t.id")));
    }
    db->execute(sql, {SQLiteValue::integer(20), SQLiteValue::text(QStringLiteral("new"))});
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 2, 3, 20}));
}

TEST_F(StatementCacheTest, NestedQueryOfTheSameTextGetsItsOwnStatement)
{
    const QString sql = QStringLiteral("SELECT id FROM t ORDER BY id");
    std::vector<qint64> outer;
    std::vector<std::vector<qint64>> inner;
    db->query(sql, {}, [&](sqlite3_stmt *s) {
        outer.push_back(SQLiteDatabase::int64Column(s, 0));
        inner.push_back(ids(sql));
        EXPECT_EQ(liveCount(db->handle(), sql), 1) << "the nested copy outlived its call";
    });
    EXPECT_EQ(outer, (std::vector<qint64>{1, 2, 3}));
    ASSERT_EQ(inner.size(), 3u);
    for (const auto &list : inner)
        EXPECT_EQ(list, outer);
    EXPECT_EQ(liveCount(db->handle(), sql), 1);
    EXPECT_EQ(ids(sql), outer);
}

TEST_F(StatementCacheTest, RefusedTextsStayRefusedAndAreNeverKept)
{
    const QString texts[] = {
        QStringLiteral("SELECT 1; SELECT 2"),
        QStringLiteral("INSERT INTO t (id) VALUES (50); DELETE FROM t"),
        QStringLiteral("SELECT 1 -- fine\n; DROP TABLE t"),
        QStringLiteral("SELECT 1") + QChar(0) + QStringLiteral("garbage"),
    };
    const std::vector<QString> before = liveStatements(db->handle());
    for (const QString &sql : texts) {
        for (int call = 0; call < 2; ++call) {
            try {
                db->execute(sql);
                FAIL() << qPrintable(sql) << " ran on call " << call;
            } catch (const NoteStoreError &error) {
                EXPECT_EQ(error, NoteStoreError::database(NoteStoreError::multipleStatementsText())) << call;
            }
        }
        EXPECT_EQ(liveStatements(db->handle()), before) << qPrintable(sql);
    }
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 2, 3}));
    // A text that only adds a comment is one statement and is kept as usual.
    const QString commented = QStringLiteral("SELECT COUNT(*) FROM t; -- the rows");
    EXPECT_EQ(db->queryInt64(commented, {}), 3);
    EXPECT_EQ(db->queryInt64(commented, {}), 3);
    // SQLite lists a statement by its own text, without what follows it.
    EXPECT_EQ(liveCount(db->handle(), QStringLiteral("SELECT COUNT(*) FROM t;")), 1);
}

TEST_F(StatementCacheTest, KeepsAtMostTheBoundAndPreparesEvictedTextsAgain)
{
    const std::size_t bound = SQLiteStatementCache::defaultCapacity;
    for (std::size_t n = 0; n < bound + 20; ++n)
        EXPECT_EQ(db->queryInt64(numbered(n), {}), qint64(n));
    EXPECT_EQ(liveStatements(db->handle()).size(), bound);
    EXPECT_EQ(liveCount(db->handle(), numbered(0)), 0) << "the oldest should have gone";
    EXPECT_EQ(liveCount(db->handle(), numbered(bound + 19)), 1);
    for (std::size_t n = 0; n < 5; ++n)
        EXPECT_EQ(db->queryInt64(numbered(n), {}), qint64(n));
    EXPECT_EQ(liveStatements(db->handle()).size(), bound);
}

TEST_F(StatementCacheTest, EvictionNeverTakesAStatementInUse)
{
    const QString sql = QStringLiteral("SELECT id FROM t ORDER BY id");
    std::vector<qint64> outer;
    db->query(sql, {}, [&](sqlite3_stmt *s) {
        outer.push_back(SQLiteDatabase::int64Column(s, 0));
        if (outer.size() == 1)
            for (std::size_t n = 0; n < SQLiteStatementCache::defaultCapacity + 10; ++n)
                db->queryInt64(numbered(n), {});
    });
    EXPECT_EQ(outer, (std::vector<qint64>{1, 2, 3}));
    EXPECT_LE(liveStatements(db->handle()).size(), SQLiteStatementCache::defaultCapacity);
}

TEST_F(StatementCacheTest, SchemaChangesBetweenUsesAreSeen)
{
    const QString columns = QStringLiteral("SELECT * FROM t");
    const QString info = QStringLiteral("PRAGMA table_info(t)");
    int columnCount = 0;
    db->query(columns, {}, [&](sqlite3_stmt *s) { columnCount = sqlite3_column_count(s); });
    EXPECT_EQ(columnCount, 2);
    EXPECT_FALSE(db->queryHasColumn(info, {}, QStringLiteral("color")));
    EXPECT_FALSE(db->queryHasColumn(info, {}, QStringLiteral("size")));

    // This connection's own change, then another connection's.
    db->execute(QStringLiteral("ALTER TABLE t ADD COLUMN color TEXT"));
    EXPECT_TRUE(db->queryHasColumn(info, {}, QStringLiteral("color")));
    {
        SQLiteDatabase other(path, 0, false);
        other.execute(QStringLiteral("ALTER TABLE t ADD COLUMN size INTEGER"));
    }
    EXPECT_TRUE(db->queryHasColumn(info, {}, QStringLiteral("size")));
    db->query(columns, {}, [&](sqlite3_stmt *s) { columnCount = sqlite3_column_count(s); });
    EXPECT_EQ(columnCount, 4);

    // A table that is gone fails as a fresh statement would, and comes back with the table.
    const QString names = QStringLiteral("SELECT name FROM t");
    EXPECT_EQ(db->queryTextList(names, {}).size(), 3u);
    db->execute(QStringLiteral("DROP TABLE t"));
    try {
        db->queryTextList(names, {});
        FAIL() << "read a dropped table";
    } catch (const NoteStoreError &error) {
        EXPECT_EQ(error, NoteStoreError::database(QStringLiteral("no such table: t")));
    }
    db->execute(QStringLiteral("CREATE TABLE t (name TEXT)"));
    db->execute(QStringLiteral("INSERT INTO t (name) VALUES ('다시')"));
    EXPECT_EQ(db->queryTextList(names, {}), (std::vector<QString>{QStringLiteral("다시")}));
}

TEST_F(StatementCacheTest, TransactionsRunOnKeptStatements)
{
    for (int round = 0; round < 3; ++round) {
        db->immediateTransaction([&] { db->execute(QStringLiteral("DELETE FROM t WHERE id = ?"), {SQLiteValue::integer(round + 1)}); });
        EXPECT_TRUE(sqlite3_get_autocommit(db->handle()));
        EXPECT_THROW(db->immediateTransaction([] { throw RowStop(); }), RowStop);
        EXPECT_TRUE(sqlite3_get_autocommit(db->handle()));
    }
    EXPECT_TRUE(ids().empty());
    EXPECT_EQ(liveCount(db->handle(), QStringLiteral("BEGIN IMMEDIATE")), 1);
}

// uuidColumn reads the column's bytes directly; it must agree with parsing the decoded text.
TEST_F(StatementCacheTest, UUIDColumnAgreesWithParsingTheText)
{
    const char *literals[] = {
        "'123e4567-e89b-42d3-a456-426614174000'",
        "'123E4567-E89B-42D3-A456-426614174000'",
        "'00000000-0000-0000-0000-000000000000'",
        "'ffffffff-ffff-ffff-ffff-ffffffffffff'",
        "'{123e4567-e89b-42d3-a456-426614174000}'",
        "'123e4567e89b42d3a456426614174000'",
        "'123e4567-e89b-42d3-a456-42661417400g'",
        "'123e4567-e89b-42d3-a456_426614174000'",
        "' 123e4567-e89b-42d3-a456-42661417400'",
        "'123e4567-e89b-42d3-a456-4266141740000'",
        "'123e4567-e89b-42d3-a456-４２６614174000'", // full-width digits
        "CAST('123e4567-e89b-42d3-a456-426614174000' AS BLOB)",
        "x'313233653435363700'",
        "12345",
        "1.5",
        "NULL",
        "''",
    };
    for (const char *literal : literals) {
        std::optional<QUuid> direct;
        std::optional<QUuid> parsed;
        db->query(QStringLiteral("SELECT %1").arg(QString::fromUtf8(literal)), {}, [&](sqlite3_stmt *s) {
            direct = SQLiteDatabase::uuidColumn(s, 0);
            parsed = parseUUID(SQLiteDatabase::textColumn(s, 0));
        });
        EXPECT_EQ(direct, parsed) << literal;
    }
    // A NUL byte inside a 36-byte value.
    QByteArray withNul("123e4567-e89b-42d3-a456-426614174000");
    withNul[20] = '\0';
    std::optional<QUuid> direct = QUuid();
    db->query(QStringLiteral("SELECT CAST(? AS TEXT)"), {SQLiteValue::blob(withNul)},
              [&](sqlite3_stmt *s) { direct = SQLiteDatabase::uuidColumn(s, 0); });
    EXPECT_FALSE(direct);
}
