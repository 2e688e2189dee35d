#include "VosselCore/Database/SQLiteDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

const QString idA = QStringLiteral("6D656D6F-4361-4E76-8173-00000000000A");
const QString idB = QStringLiteral("6D656D6F-4361-4E76-8173-00000000000B");

QUuid uuid(const QString &text)
{
    return QUuid::fromString(text);
}

struct ReaderStop : std::exception
{
};

class SQLiteDecoderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<SQLiteDatabase>(dir.filePath(QStringLiteral("wembi.sqlite")), 0, true);
    }

    // A one-column table `t` holding `values` in row order.
    void rows(const QStringList &literals)
    {
        db->execute(QStringLiteral("DROP TABLE IF EXISTS t"));
        db->execute(QStringLiteral("CREATE TABLE t (n INTEGER PRIMARY KEY, a, b)"));
        for (const QString &literal : literals)
            db->execute(QStringLiteral("INSERT INTO t (a, b) VALUES (") + literal + QStringLiteral(")"));
    }

    template<typename F>
    void expectInvalid(F &&f, const char *what)
    {
        try {
            f();
            ADD_FAILURE() << what << ": no error";
        } catch (const NoteStoreError &error) {
            EXPECT_EQ(error, NoteStoreError::invalidStoredData()) << what;
        }
    }

    QString q(const char *sql) { return QString::fromUtf8(sql); }

    QTemporaryDir dir;
    std::unique_ptr<SQLiteDatabase> db;
};

} // namespace

// --- schema checks ---

TEST_F(SQLiteDecoderTest, ColumnPresenceIsExactAndSafeOnMissingTables)
{
    db->execute(q("CREATE TABLE archive_folders (id TEXT, canvas_id TEXT)"));
    EXPECT_TRUE(db->queryHasColumn(q("PRAGMA table_info(archive_folders)"), {}, q("canvas_id")));
    EXPECT_FALSE(db->queryHasColumn(q("PRAGMA table_info(archive_folders)"), {}, q("Canvas_ID")));
    EXPECT_FALSE(db->queryHasColumn(q("PRAGMA table_info(archive_folders)"), {}, q("goal_id")));
    EXPECT_FALSE(db->queryHasColumn(q("PRAGMA table_info(no_such_table)"), {}, q("canvas_id")));
    EXPECT_EQ(db->queryTextSet(q("PRAGMA table_info(no_such_table)"), {}, 1), std::set<QString>{});
    EXPECT_EQ(db->queryTextSet(q("PRAGMA table_info(archive_folders)"), {}, 1),
              (std::set<QString>{q("id"), q("canvas_id")}));
}

TEST_F(SQLiteDecoderTest, QuotedColumnNamesLeaveOutHiddenColumnsAndDoubleQuotes)
{
    db->execute(q("CREATE TABLE notes (id TEXT, \"odd\"\"name\" TEXT, total AS (1 + 1))"));
    EXPECT_EQ(db->queryQuotedColumnNames(q("PRAGMA table_xinfo(notes)"), {}),
              (std::vector<QString>{q("\"id\""), q("\"odd\"\"name\"")}));
}

TEST_F(SQLiteDecoderTest, RebuildChecks)
{
    db->execute(q("CREATE TABLE p (id INTEGER PRIMARY KEY)"));
    db->execute(q("CREATE TABLE c (p REFERENCES p(id))"));
    EXPECT_NO_THROW(db->queryExpectingNoRows(q("PRAGMA foreign_key_check"), {}));
    db->execute(q("PRAGMA foreign_keys = OFF"));
    db->execute(q("INSERT INTO c VALUES (5)"));
    expectInvalid([&] { db->queryExpectingNoRows(q("PRAGMA foreign_key_check"), {}); }, "foreign key rows");

    EXPECT_TRUE(db->queryAllOK(q("PRAGMA quick_check"), {}));
    EXPECT_FALSE(db->queryAllOK(q("SELECT 'ok' WHERE 0"), {}));
    expectInvalid([&] { db->queryAllOK(q("VALUES ('ok'), ('row 2 missing')"), {}); }, "a row other than ok");
    expectInvalid([&] { db->queryAllOK(q("VALUES ('OK')"), {}); }, "ok in capitals");
}

TEST_F(SQLiteDecoderTest, PragmaIntegerKeepsTheStartWithoutARow)
{
    EXPECT_EQ(db->queryPragmaInteger(q("PRAGMA user_version"), {}, 99), 0);
    EXPECT_EQ(db->queryPragmaInteger(q("SELECT 1 WHERE 0"), {}, 1), 1);
    EXPECT_EQ(db->queryPragmaInteger(q("SELECT -3"), {}, 0), -3);
}

TEST_F(SQLiteDecoderTest, CompactSQLAndForeignKeyTargets)
{
    db->execute(q("CREATE TABLE secure_cards (version INTEGER CHECK (version IN (1, 2)))"));
    EXPECT_EQ(db->queryCompactSQL(q("SELECT sql FROM sqlite_master WHERE name = 'secure_cards'"), {}),
              q("createtablesecure_cards(versionintegercheck(versionin(1,2)))"));
    EXPECT_EQ(db->queryCompactSQL(q("SELECT 1 WHERE 0"), {}), QString());
    db->execute(q("CREATE TABLE child (card REFERENCES secure_cards(version))"));
    EXPECT_TRUE(db->queryHasForeignKeyTo(q("PRAGMA foreign_key_list(") + SQLiteDatabase::quotedIdentifier(q("child"))
                                             + q(")"),
                                         {}, q("secure_cards")));
    EXPECT_FALSE(db->queryHasForeignKeyTo(q("PRAGMA foreign_key_list(\"secure_cards\")"), {}, q("secure_cards")));
}

// --- shared shapes ---

TEST_F(SQLiteDecoderTest, ScalarShapes)
{
    rows({q("2, 'x'"), q("NULL, NULL")});
    EXPECT_TRUE(db->queryExists(q("SELECT 1 FROM t"), {}));
    EXPECT_FALSE(db->queryExists(q("SELECT 1 FROM t WHERE 0"), {}));
    EXPECT_TRUE(db->queryBool(q("SELECT a FROM t WHERE n = 1"), {}));
    EXPECT_FALSE(db->queryBool(q("SELECT a FROM t WHERE n = 2"), {}, true));
    EXPECT_TRUE(db->queryBool(q("SELECT a FROM t WHERE 0"), {}, true));
    EXPECT_EQ(db->queryInt64(q("SELECT COUNT(*) FROM t"), {}), 2);
    EXPECT_EQ(db->queryInt64(q("SELECT a FROM t WHERE 0"), {}, 7), 7);
    EXPECT_EQ(db->queryRevision(q("SELECT a FROM t ORDER BY n"), {}), 0); // last row's NULL reads as 0
    EXPECT_EQ(db->queryRevision(q("SELECT a FROM t WHERE 0"), {}), std::nullopt);
    EXPECT_EQ(db->queryText(q("SELECT b FROM t WHERE n = 2"), {}), QString());
    EXPECT_EQ(db->queryText(q("SELECT b FROM t WHERE 0"), {}), std::nullopt);
    EXPECT_EQ(db->queryTextList(q("SELECT b FROM t ORDER BY n"), {}), (std::vector<QString>{q("x"), QString()}));
    EXPECT_EQ(db->queryPDFAssetSummary(q("SELECT 'a.pdf', 1024"), {}), (std::vector<QString>{q("a.pdf"), q("1024")}));
    EXPECT_EQ(db->queryPDFAssetSummary(q("SELECT 'a.pdf', 1024 WHERE 0"), {}), std::vector<QString>{});
    EXPECT_EQ(db->queryFileAssetSummary(q("SELECT 'f', 'public.data', 7"), {}),
              (std::vector<QString>{q("f"), q("public.data"), q("7")}));
    EXPECT_EQ(db->queryUppercasedTextList(q("VALUES ('abc-é'), ('6d65')"), {}),
              (std::vector<QString>{q("ABC-É"), q("6D65")}));
}

TEST_F(SQLiteDecoderTest, IntegerShapesTestTheStorageClass)
{
    EXPECT_EQ(db->querySingleInteger(q("SELECT 5"), {}), 5);
    EXPECT_EQ(db->querySingleInteger(q("SELECT 5 WHERE 0"), {}), std::nullopt);
    expectInvalid([&] { db->querySingleInteger(q("SELECT 5.5"), {}); }, "a real");
    expectInvalid([&] { db->querySingleInteger(q("SELECT NULL"), {}); }, "a NULL");
    expectInvalid([&] { db->querySingleInteger(q("VALUES (1), (1)"), {}); }, "a second row");

    EXPECT_EQ(db->queryInteger(q("VALUES (3), (12.5)"), {}), 3);
    EXPECT_EQ(db->queryInteger(q("SELECT 12.5"), {}), std::nullopt);
    EXPECT_EQ(db->queryInteger(q("SELECT NULL"), {}), std::nullopt);
    EXPECT_EQ(db->queryInteger(q("VALUES (3), (4)"), {}), 4);
}

TEST_F(SQLiteDecoderTest, FlagsAndTextPairs)
{
    EXPECT_EQ(db->queryFlag(q("SELECT 1 WHERE 0"), {}), (SQLiteDatabase::FoundFlag{false, false}));
    EXPECT_EQ(db->queryFlag(q("SELECT 2"), {}), (SQLiteDatabase::FoundFlag{true, true}));
    EXPECT_EQ(db->queryFlag(q("SELECT 0"), {}), (SQLiteDatabase::FoundFlag{true, false}));
    using Pair = std::pair<std::optional<QString>, std::optional<QString>>;
    EXPECT_EQ(db->queryTextPair(q("SELECT NULL, 'e'"), {}), (Pair{std::nullopt, q("e")}));
    EXPECT_EQ(db->queryTextPair(q("VALUES ('c', 'e'), (NULL, NULL)"), {}), (Pair{q("c"), q("e")}));
    EXPECT_EQ(db->queryHasCanvasOrigin(q("SELECT 1"), {}), true);
    EXPECT_EQ(db->queryHasCanvasOrigin(q("SELECT 2"), {}), false);
    EXPECT_EQ(db->queryHasCanvasOrigin(q("SELECT 1 WHERE 0"), {}), false);
    EXPECT_EQ(db->queryCanvasNoteCounts(q("SELECT 3, NULL"), {}), (SQLiteDatabase::CanvasNoteCounts{3, 0}));
    EXPECT_EQ(db->queryTitleAndBody(q("SELECT 'T', NULL"), {}), (SQLiteDatabase::TitleAndBody{q("T"), QString()}));
    EXPECT_EQ(db->queryTitleAndBody(q("SELECT 1 WHERE 0"), {}), std::nullopt);
}

TEST_F(SQLiteDecoderTest, Dates)
{
    EXPECT_EQ(db->queryEarliestDate(q("SELECT MIN(a) FROM (SELECT 1 AS a WHERE 0)"), {}), std::nullopt);
    EXPECT_EQ(db->queryEarliestDate(q("VALUES (NULL), (5), (NULL)"), {}), Date{5});
    EXPECT_EQ(db->queryEarliestDate(q("SELECT 2.5"), {}), Date{2.5});
    expectInvalid([&] { db->queryEarliestDate(q("SELECT '5'"), {}); }, "a date stored as text");
    expectInvalid([&] { db->queryEarliestDate(q("SELECT x'05'"), {}); }, "a date stored as blob");

    EXPECT_EQ(db->queryOriginDate(q("SELECT 0"), {}), Date{0});
    EXPECT_EQ(db->queryOriginDate(q("SELECT -62167219200"), {}), Date{-62167219200.0});
    expectInvalid([&] { db->queryOriginDate(q("SELECT -62167219201"), {}); }, "before year 0");
    expectInvalid([&] { db->queryOriginDate(q("SELECT 9e999"), {}); }, "infinite");
}

// --- ids ---

TEST_F(SQLiteDecoderTest, StrictSingleUUID)
{
    rows({q("'") + idA + q("', NULL")});
    EXPECT_EQ(db->queryUUID(q("SELECT a FROM t"), {}), uuid(idA));
    EXPECT_EQ(db->queryUUID(q("SELECT a FROM t WHERE 0"), {}), std::nullopt);
    expectInvalid([&] { db->queryUUID(q("SELECT a FROM t UNION ALL SELECT a FROM t"), {}); }, "two equal rows");
    expectInvalid([&] { db->queryUUID(q("SELECT 'nope'"), {}); }, "not a UUID");
}

TEST_F(SQLiteDecoderTest, OptionalUUIDsTakeTheLastRow)
{
    rows({q("'") + idA + q("', 1"), q("'junk', 2"), q("NULL, 3")});
    EXPECT_EQ(db->queryOptionalUUID(q("SELECT a FROM t WHERE n = 1"), {}), uuid(idA));
    EXPECT_EQ(db->queryOptionalUUID(q("SELECT a FROM t WHERE n IN (1, 2) ORDER BY n"), {}), std::nullopt);
    EXPECT_EQ(db->queryOptionalUUID(q("SELECT a FROM t WHERE n = 3"), {}), std::nullopt);
    EXPECT_EQ(db->queryNonNullUUID(q("SELECT a FROM t WHERE n IN (1, 3) ORDER BY n"), {}), uuid(idA));
    EXPECT_EQ(db->queryNonNullUUID(q("SELECT a FROM t WHERE n = 3"), {}), std::nullopt);
}

TEST_F(SQLiteDecoderTest, UUIDPairs)
{
    const auto pair = db->queryUUIDPair(q("SELECT ?, ?"), {SQLiteValue::text(idA), SQLiteValue::text(idB)});
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->first, uuid(idA));
    EXPECT_EQ(pair->second, uuid(idB));
    EXPECT_EQ(db->queryUUIDPair(q("SELECT 1, 2 WHERE 0"), {}), std::nullopt);
    expectInvalid([&] { db->queryUUIDPair(q("SELECT ?, ?"), {SQLiteValue::text(idA), SQLiteValue::text(idA.toLower())}); },
                  "the same id twice");
    expectInvalid([&] { db->queryUUIDPair(q("SELECT ?, 'x'"), {SQLiteValue::text(idA)}); }, "not a UUID");
}

TEST_F(SQLiteDecoderTest, StrictAndSkippingCollections)
{
    rows({q("'") + idB + q("', 1"), q("'bad', 2"), q("'") + idA + q("', 3"), q("'") + idB + q("', 4")});
    const QString all = q("SELECT a FROM t ORDER BY n");
    const QString good = q("SELECT a FROM t WHERE a != 'bad' ORDER BY n");
    expectInvalid([&] { db->queryUUIDSet(all, {}); }, "set");
    expectInvalid([&] { db->queryUUIDList(all, {}); }, "list");
    EXPECT_EQ(db->queryUUIDSet(good, {}), (std::set<QUuid>{uuid(idA), uuid(idB)}));
    EXPECT_EQ(db->queryUUIDList(good, {}), (std::vector<QUuid>{uuid(idB), uuid(idA), uuid(idB)}));
    EXPECT_EQ(db->queryUUIDSetSkippingInvalid(all, {}), (std::set<QUuid>{uuid(idA), uuid(idB)}));
    EXPECT_EQ(db->queryUUIDListSkippingInvalid(all, {}), (std::vector<QUuid>{uuid(idB), uuid(idA), uuid(idB)}));
}

TEST_F(SQLiteDecoderTest, UnvisitedUUIDsListEachIdOnce)
{
    std::set<QUuid> visited{uuid(idA)};
    std::vector<QUuid> list;
    db->queryUnvisitedUUIDs(q("VALUES (?), ('bad'), (?), (?)"), {SQLiteValue::text(idA), SQLiteValue::text(idB), SQLiteValue::text(idB)},
                            visited, list);
    EXPECT_EQ(list, std::vector<QUuid>{uuid(idB)});
    EXPECT_EQ(visited, (std::set<QUuid>{uuid(idA), uuid(idB)}));
}

TEST_F(SQLiteDecoderTest, UUIDMaps)
{
    const SQLiteDatabase::Values ab{SQLiteValue::text(idA), SQLiteValue::text(idB)};
    EXPECT_EQ(db->queryUUIDMap(q("VALUES (?1, ?1), (?1, ?2)"), ab), (std::map<QUuid, QUuid>{{uuid(idA), uuid(idB)}}));
    expectInvalid([&] { db->queryUUIDMap(q("VALUES (?1, 'x'), (?2, ?1)"), ab); }, "a value that is not a UUID");

    const auto dates = db->queryUUIDDateMap(q("VALUES ('abc', 1), (?1, 0), (?2, 5), (?2, 6)"), ab);
    EXPECT_EQ(dates, (std::map<QUuid, Date>{{uuid(idA), Date::fromSecondsSince2001(0)},
                                            {uuid(idB), Date::fromSecondsSince2001(6)}}));
}

TEST_F(SQLiteDecoderTest, IDsWithoutCanvasOrigin)
{
    const SQLiteDatabase::Values ab{SQLiteValue::text(idA), SQLiteValue::text(idB)};
    EXPECT_EQ(db->queryIDsWithoutCanvasOrigin(q("VALUES (?1, 0), (?2, 1)"), ab), std::set<QUuid>{uuid(idA)});
    expectInvalid([&] { db->queryIDsWithoutCanvasOrigin(q("VALUES (?1, 2)"), {SQLiteValue::text(idA)}); },
                  "a flag of 2");
    expectInvalid([&] { db->queryIDsWithoutCanvasOrigin(q("VALUES ('x', 0)"), {}); }, "not a UUID");
}

TEST_F(SQLiteDecoderTest, NumberedDefaultCanvasNames)
{
    rows({q("'id-1', '메모 캔버스 12'"), q("'id-2', '메모 캔버스'"), q("'id-3', '메모 캔버스 1a'"),
          q("'id-4', '메모 캔버스  2'"), q("'id-5', '새 메모 캔버스 2'"), q("'not a uuid', '메모 캔버스 3'"),
          q("'id-7', '메모 캔버스 ٣'")});
    EXPECT_EQ(db->queryNumberedDefaultCanvasIDs(q("SELECT a, b FROM t ORDER BY n"), {}),
              (std::vector<QString>{q("id-1"), q("not a uuid")}));
}

// --- blobs ---

TEST_F(SQLiteDecoderTest, ImageAndPDFBlobBounds)
{
    const std::pair<qint64, bool> imageCases[] = {{1, true}, {SQLiteDatabase::maximumImageBytes, true},
                                                  {0, false}, {SQLiteDatabase::maximumImageBytes + 1, false}};
    for (const auto &[size, accepted] : imageCases) {
        if (accepted) {
            EXPECT_EQ(db->queryImageData(q("SELECT zeroblob(?)"), {SQLiteValue::integer(size)})->size(), size);
        } else {
            expectInvalid([&] { db->queryImageData(q("SELECT zeroblob(?)"), {SQLiteValue::integer(size)}); },
                          "image size");
        }
    }
    expectInvalid([&] { db->queryImageData(q("SELECT 'text'"), {}); }, "image text");
    EXPECT_EQ(db->queryImageData(q("SELECT x'00' WHERE 0"), {}), std::nullopt);

    EXPECT_EQ(db->queryCanvasPDFData(q("SELECT zeroblob(?)"), {SQLiteValue::integer(SQLiteDatabase::maximumPDFBytes)})
                  ->size(),
              SQLiteDatabase::maximumPDFBytes);
    expectInvalid([&] { db->queryCanvasPDFData(q("SELECT x''"), {}); }, "empty PDF");
}

// --- general forms ---

TEST_F(SQLiteDecoderTest, GeneralFormsHandEveryRowToTheReader)
{
    rows({q("1, 'a'"), q("2, 'b'"), q("3, 'c'")});
    const QString sql = q("SELECT a, b FROM t ORDER BY n");

    std::vector<QString> into;
    db->query(sql, {}, into, [](sqlite3_stmt *s, std::vector<QString> &acc) {
        acc.push_back(SQLiteDatabase::textColumn(s, 1));
    });
    EXPECT_EQ(into, (std::vector<QString>{q("a"), q("b"), q("c")}));

    std::set<qint64> seen;
    std::vector<qint64> odd;
    db->query(sql, {}, seen, odd, [](sqlite3_stmt *s, std::set<qint64> &first, std::vector<qint64> &second) {
        const qint64 n = SQLiteDatabase::int64Column(s, 0);
        first.insert(n);
        if (n % 2)
            second.push_back(n);
    });
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(odd, (std::vector<qint64>{1, 3}));

    std::vector<QString> optional;
    db->queryWithOptionalColumns(sql, {}, optional, true, [](sqlite3_stmt *s, bool extra, std::vector<QString> &acc) {
        acc.push_back(extra ? SQLiteDatabase::textColumn(s, 1) : QString());
    });
    EXPECT_EQ(optional.back(), q("c"));

    EXPECT_EQ(db->queryRecord(sql, {}, [](sqlite3_stmt *s, int column) { return SQLiteDatabase::textColumn(s, column + 1); }),
              q("c"));
    EXPECT_EQ(db->queryRecord(q("SELECT 1 WHERE 0"), {}, [](sqlite3_stmt *, int) { return 1; }), std::nullopt);
    EXPECT_EQ(db->queryRecordsFromColumn(sql, {}, [](sqlite3_stmt *s, int column) { return SQLiteDatabase::int64Column(s, column); }),
              (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(db->queryRecords(sql, {}, [](sqlite3_stmt *s) { return SQLiteDatabase::textColumn(s, 1); }),
              (std::vector<QString>{q("a"), q("b"), q("c")}));
}

TEST_F(SQLiteDecoderTest, KeyedReaders)
{
    const SQLiteDatabase::Values ab{SQLiteValue::text(idA), SQLiteValue::text(idB)};
    auto reader = [](sqlite3_stmt *s) {
        return std::pair<QUuid, QString>(SQLiteDatabase::requiredUUIDColumn(s, 0), SQLiteDatabase::textColumn(s, 1));
    };
    const SQLiteDatabase::Values a{SQLiteValue::text(idA)};
    EXPECT_EQ(db->queryRecordsDroppingKey(q("VALUES (?1, 'x'), (?1, 'y')"), a, reader),
              (std::vector<QString>{q("x"), q("y")}));
    EXPECT_EQ(db->queryUniqueRecords(q("VALUES (?1, 'x'), (?2, 'y')"), ab, reader),
              (std::map<QUuid, QString>{{uuid(idA), q("x")}, {uuid(idB), q("y")}}));
    expectInvalid([&] { db->queryUniqueRecords(q("VALUES (?1, 'x'), (?1, 'y')"), a, reader); }, "a repeated key");

    int calls = 0;
    EXPECT_THROW(db->queryRecordsDroppingKey(q("VALUES (?1, 'x'), (?1, 'y'), (?1, 'z'), (?1, 'w')"), a,
                                             [&](sqlite3_stmt *s) {
                                                 if (++calls == 3)
                                                     throw ReaderStop();
                                                 return reader(s);
                                             }),
                 ReaderStop);
    EXPECT_EQ(calls, 3);
}

TEST_F(SQLiteDecoderTest, ParameterMismatchFailsBeforeAnyRow)
{
    int calls = 0;
    try {
        db->queryRecords(q("SELECT ?"), {SQLiteValue::integer(1), SQLiteValue::integer(2)}, [&](sqlite3_stmt *) {
            return ++calls;
        });
        FAIL();
    } catch (const NoteStoreError &error) {
        EXPECT_EQ(error, NoteStoreError::database(q("잘못된 쿼리 매개변수입니다.")));
    }
    EXPECT_EQ(calls, 0);
}
