#include "StoreSchemaFixtures.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Store/NoteStore.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace vossel;
using namespace vossel::testing;

namespace {

QString id(int n)
{
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

void insertNote(SQLiteDatabase &db, const QString &noteID, double createdAt, const QString &color = QStringLiteral("sky"))
{
    db.execute(QStringLiteral("INSERT INTO notes (id, title, body, created_at, updated_at, color) VALUES (?, ?, '', ?, ?, ?)"),
               {SQLiteValue::text(noteID), SQLiteValue::text(QStringLiteral("memo ") + noteID.right(2)),
                SQLiteValue::number(createdAt), SQLiteValue::number(createdAt), SQLiteValue::text(color)});
}

std::map<QString, std::set<QString>> columnSets(SQLiteDatabase &db)
{
    std::map<QString, std::set<QString>> tables;
    for (const QString &table : namesOf(db, QStringLiteral("table"))) {
        const auto columns = columnsOf(db, table);
        tables[table] = std::set<QString>(columns.begin(), columns.end());
    }
    return tables;
}

struct CurrentSchema
{
    std::map<QString, std::set<QString>> tables;
    std::set<QString> indexes;
    std::set<QString> triggers;
};

CurrentSchema schemaOfANewFile()
{
    LibraryFolder folder;
    NoteStore store(folder.path(), 0, true);
    return {columnSets(store.database()), namesOf(store.database(), QStringLiteral("index")),
            namesOf(store.database(), QStringLiteral("trigger"))};
}

} // namespace

TEST(NoteStoreMigration, EveryOlderVersionArrivesAtTheCurrentSchema)
{
    const CurrentSchema current = schemaOfANewFile();
    for (qint64 version = 1; version < 75; ++version) {
        SCOPED_TRACE(version);
        LibraryFolder folder;
        createFileAtVersion(folder.path(), version);
        {
            SQLiteDatabase db(folder.path(), 0, false);
            insertNote(db, id(1), 1700000000);
        }
        NoteStore store(folder.path(), 0, false);
        SQLiteDatabase &db = store.database();
        EXPECT_EQ(NoteStoreMigrations::storedVersion(db), 75);
        EXPECT_EQ(columnSets(db), current.tables);
        EXPECT_EQ(namesOf(db, QStringLiteral("index")), current.indexes);
        EXPECT_EQ(namesOf(db, QStringLiteral("trigger")), current.triggers);
        EXPECT_EQ(db.queryPragmaInteger(QStringLiteral("PRAGMA foreign_keys"), {}, 0), 1);
        EXPECT_EQ(count(db, QStringLiteral("notes")), 1);
        db.queryExpectingNoRows(QStringLiteral("PRAGMA foreign_key_check"), {});
    }
}

TEST(NoteStoreMigration, WidensTheFiveColourMemoTableKeepingRowsIndexesAndTriggers)
{
    LibraryFolder folder;
    createFileAtVersion(folder.path(), 62);
    {
        SQLiteDatabase db(folder.path(), 0, false);
        insertNote(db, id(1), 100, QStringLiteral("rose"));
        insertNote(db, id(2), 200, QStringLiteral("paper"));
        db.execute(QStringLiteral("UPDATE notes SET rowid = 41 WHERE id = ?"), {SQLiteValue::text(id(2))});
        db.execute(QStringLiteral("INSERT INTO note_checklist_items (id, note_id, offset, is_completed) VALUES (?, ?, 0, 0)"),
                   {SQLiteValue::text(id(9)), SQLiteValue::text(id(2))});
        db.execute(QStringLiteral("CREATE INDEX notes_by_title ON notes(title)"));
        EXPECT_THROW(insertNote(db, id(3), 300, QStringLiteral("mint")), NoteStoreError);
    }

    NoteStore store(folder.path(), 0, false);
    SQLiteDatabase &db = store.database();
    const QString notes = *NoteStoreSchema::storedSQL(db, QStringLiteral("table"), QStringLiteral("notes"));
    EXPECT_EQ(notes.count(NoteStoreSchema::eightColourCheck), 1);
    EXPECT_EQ(notes.count(NoteStoreSchema::fiveColourCheck), 0);
    EXPECT_FALSE(store.tableExists(QStringLiteral("notes_color_expansion")));
    EXPECT_EQ(db.queryInt64(QStringLiteral("SELECT rowid FROM notes WHERE id = ?"), {SQLiteValue::text(id(2))}), 41);
    EXPECT_EQ(db.queryText(QStringLiteral("SELECT color FROM notes WHERE id = ?"), {SQLiteValue::text(id(1))}),
              QStringLiteral("rose"));
    EXPECT_TRUE(namesOf(db, QStringLiteral("index")).count(QStringLiteral("notes_by_title")));
    EXPECT_TRUE(namesOf(db, QStringLiteral("trigger")).count(QStringLiteral("note_chat_memory_note_visibility")));
    EXPECT_EQ(count(db, QStringLiteral("note_checklist_items")), 1);
    EXPECT_EQ(db.queryPragmaInteger(QStringLiteral("PRAGMA foreign_keys"), {}, 0), 1);
    EXPECT_EQ(db.queryPragmaInteger(QStringLiteral("PRAGMA legacy_alter_table"), {}, -1), 0);
    insertNote(db, id(3), 300, QStringLiteral("mint"));

    // Foreign keys work again: deleting a memo takes its checklist rows along.
    db.execute(QStringLiteral("DELETE FROM notes WHERE id = ?"), {SQLiteValue::text(id(2))});
    EXPECT_EQ(count(db, QStringLiteral("note_checklist_items")), 0);
}

TEST(NoteStoreMigration, DoesNotRebuildTheMemoTableAboveVersion62)
{
    LibraryFolder folder;
    createFileAtVersion(folder.path(), 62);
    {
        SQLiteDatabase db(folder.path(), 0, false);
        db.execute(QStringLiteral("PRAGMA user_version = 63"));
    }
    NoteStore store(folder.path(), 0, false);
    const QString notes = *NoteStoreSchema::storedSQL(store.database(), QStringLiteral("table"), QStringLiteral("notes"));
    EXPECT_EQ(notes.count(NoteStoreSchema::fiveColourCheck), 1);
}

TEST(NoteStoreMigration, AMemoTableWithoutOneKnownColourCheckFailsBeforeAnyChange)
{
    QString twice = fiveColourNotesTable();
    twice.replace(QStringLiteral("DEFAULT '[]'\n)"),
                  QStringLiteral("DEFAULT '[]',\n    ") + QString(NoteStoreSchema::fiveColourCheck) + QStringLiteral("\n)"));
    QString none = fiveColourNotesTable();
    none.replace(NoteStoreSchema::fiveColourCheck, QStringLiteral("CHECK(color != '')"));
    for (const QString &notesTable : {twice, none}) {
        LibraryFolder folder;
        createFileAtVersion(folder.path(), 30, notesTable);
        std::map<std::pair<QString, QString>, QString> before;
        {
            SQLiteDatabase db(folder.path(), 0, false);
            before = schemaObjects(db);
        }
        try {
            NoteStore store(folder.path(), 0, false);
            ADD_FAILURE() << "opened";
        } catch (const NoteStoreError &error) {
            EXPECT_EQ(error.code(), NoteStoreError::Case::invalidStoredData);
        }
        SQLiteDatabase db(folder.path(), 0, false);
        EXPECT_EQ(NoteStoreMigrations::storedVersion(db), 30);
        EXPECT_EQ(schemaObjects(db), before);
        EXPECT_EQ(db.queryPragmaInteger(QStringLiteral("PRAGMA foreign_keys"), {}, 0), 1);
    }
}

TEST(NoteStoreMigration, AFailingStepLeavesTheFileAsItWas)
{
    LibraryFolder folder;
    createFileAtVersion(folder.path(), 10);
    std::map<std::pair<QString, QString>, QString> before;
    {
        SQLiteDatabase db(folder.path(), 0, false);
        insertNote(db, id(1), 100);
        // The canvas step of version 10 creates this table, so it fails here.
        db.execute(QStringLiteral("CREATE TABLE memo_canvases (x)"));
        before = schemaObjects(db);
    }
    EXPECT_THROW(NoteStore(folder.path(), 0, false), NoteStoreError);
    SQLiteDatabase db(folder.path(), 0, false);
    EXPECT_EQ(NoteStoreMigrations::storedVersion(db), 10);
    EXPECT_EQ(schemaObjects(db), before);
    EXPECT_EQ(count(db, QStringLiteral("notes")), 1);
}

TEST(NoteStoreMigration, RenamesNumberedDefaultCanvasesOnly)
{
    LibraryFolder folder;
    createFileAtVersion(folder.path(), 16);
    {
        SQLiteDatabase db(folder.path(), 0, false);
        db.execute(QStringLiteral("UPDATE memo_canvases SET name = '메모 캔버스 2'"));
        int ordinal = 2;
        for (const char16_t *name : {u"메모 캔버스 3", u"메모 캔버스 10", u"메모 캔버스 3a", u"메모 캔버스  3", u"메모 캔버스3"}) {
            db.execute(QStringLiteral("INSERT INTO memo_canvases (id, name, created_at, sort_order) VALUES (?, ?, 0, ?)"),
                       {SQLiteValue::text(id(ordinal)), SQLiteValue::text(QString::fromUtf16(name)),
                        SQLiteValue::integer(ordinal)});
            ++ordinal;
        }
    }
    NoteStore store(folder.path(), 0, false);
    EXPECT_EQ(store.database().queryTextList(QStringLiteral("SELECT name FROM memo_canvases ORDER BY ordinal"), {}),
              (std::vector<QString>{QStringLiteral("메모 캔버스"), QStringLiteral("메모 캔버스"), QStringLiteral("메모 캔버스"),
                                    QStringLiteral("메모 캔버스 3a"), QStringLiteral("메모 캔버스  3"),
                                    QStringLiteral("메모 캔버스3")}));
}

TEST(NoteStoreMigration, KeepsTheTwentyNewestDebugRecords)
{
    LibraryFolder folder;
    createFileAtVersion(folder.path(), 25);
    {
        SQLiteDatabase db(folder.path(), 0, false);
        db.execute(QStringLiteral("CREATE TABLE ai_debug_history (sequence INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "id TEXT NOT NULL UNIQUE, started_at REAL NOT NULL, payload BLOB NOT NULL)"));
        for (int i = 1; i <= 30; ++i) {
            db.execute(QStringLiteral("INSERT INTO ai_debug_history (id, started_at, payload) VALUES (?, ?, x'01')"),
                       {SQLiteValue::text(id(i)), SQLiteValue::number(i)});
        }
    }
    NoteStore store(folder.path(), 0, false);
    const auto sequences = store.database().queryTextList(QStringLiteral("SELECT sequence FROM ai_debug_history ORDER BY sequence"), {});
    ASSERT_EQ(sequences.size(), 20u);
    EXPECT_EQ(sequences.front(), QStringLiteral("11"));
    EXPECT_EQ(sequences.back(), QStringLiteral("30"));
}

TEST(NoteStoreMigration, TakesTheLibrarysOriginFromItsOldestStorableMemo)
{
    struct Case { std::vector<double> createdAt; std::optional<double> origin; };
    const Case cases[] = {
        {{1600000000, 1500000000, 1700000000}, 1500000000},
        {{-62167219201.0, 253433923201.0}, std::nullopt},
        {{-62167219201.0, 1650000000}, 1650000000},
        {{}, std::nullopt},
    };
    for (const Case &c : cases) {
        LibraryFolder folder;
        createFileAtVersion(folder.path(), 29);
        {
            SQLiteDatabase db(folder.path(), 0, false);
            int n = 1;
            for (double createdAt : c.createdAt)
                insertNote(db, id(n++), createdAt);
        }
        NoteStore store(folder.path(), 0, false);
        std::optional<double> origin;
        store.database().query(QStringLiteral("SELECT created_at FROM ostrel_repository_origin WHERE singleton = 1"), {},
                               [&](sqlite3_stmt *s) { origin = SQLiteDatabase::doubleColumn(s, 0); });
        EXPECT_EQ(origin, c.origin);
    }
}

TEST(NoteStoreMigration, TurnsLegacyCanvasPDFsIntoPDFMemos)
{
    LibraryFolder folder;
    createFileAtVersion(folder.path(), 57);
    {
        SQLiteDatabase db(folder.path(), 0, false);
        int n = 1;
        for (const char *name : {"Report.PDF", "x.pd"}) {
            db.execute(QStringLiteral("INSERT INTO canvas_pdfs (id, canvas_id, filename, x, y, byte_count, data) "
                                      "VALUES (?, ?, ?, ?, 20, 5, x'255044462d')"),
                       {SQLiteValue::text(id(50 + n)), SQLiteValue::text(NoteStoreSchema::defaultCanvasIDText),
                        SQLiteValue::text(QString::fromLatin1(name)), SQLiteValue::number(10.0 * n)});
            ++n;
        }
    }
    NoteStore store(folder.path(), 0, false);
    SQLiteDatabase &db = store.database();
    EXPECT_FALSE(store.tableExists(QStringLiteral("canvas_pdfs")));
    struct Card { QString title; QString color; qint64 pinned; QString tags; double x; QString file; qint64 bytes; };
    std::vector<Card> cards;
    db.query(QStringLiteral("SELECT n.title, n.color, n.is_pinned, n.tags, p.x, a.filename, length(a.data) "
                            "FROM notes n JOIN note_canvas_positions p ON p.note_id = n.id "
                            "JOIN canvas_pdf_assets a ON a.note_id = n.id "
                            "JOIN note_canvas_memberships m ON m.note_id = n.id AND m.canvas_id = ? ORDER BY p.x"),
             {SQLiteValue::text(NoteStoreSchema::defaultCanvasIDText)}, [&](sqlite3_stmt *s) {
                 cards.push_back({SQLiteDatabase::textColumn(s, 0), SQLiteDatabase::textColumn(s, 1),
                                  SQLiteDatabase::int64Column(s, 2), SQLiteDatabase::textColumn(s, 3),
                                  SQLiteDatabase::doubleColumn(s, 4), SQLiteDatabase::textColumn(s, 5),
                                  SQLiteDatabase::int64Column(s, 6)});
             });
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].title, QStringLiteral("Report"));
    EXPECT_EQ(cards[1].title, QString());
    for (const Card &card : cards) {
        EXPECT_EQ(card.color, QStringLiteral("paper"));
        EXPECT_EQ(card.pinned, 0);
        EXPECT_EQ(card.tags, QStringLiteral("[]"));
        EXPECT_EQ(card.bytes, 5);
    }
    EXPECT_EQ(cards[1].file, QStringLiteral("x.pd"));
}

TEST(NoteStoreMigration, GivesEveryGoalACanvasOldestGoalFirst)
{
    LibraryFolder folder;
    createFileAtVersion(folder.path(), 59);
    {
        SQLiteDatabase db(folder.path(), 0, false);
        struct Goal { int n; const char16_t *title; const char *status; double createdAt; };
        for (const Goal &g : {Goal{1, u"새 목표", "active", 300}, Goal{2, u"\u0007읽기\u200B  ", "completed", 100},
                              Goal{3, u" \u0001 ", "archived", 200}}) {
            db.execute(QStringLiteral("INSERT INTO goals (id, title, detail, status, created_at, updated_at) "
                                      "VALUES (?, ?, '', ?, ?, ?)"),
                       {SQLiteValue::text(id(g.n)), SQLiteValue::text(QString::fromUtf16(g.title)),
                        SQLiteValue::text(QString::fromLatin1(g.status)), SQLiteValue::number(g.createdAt),
                        SQLiteValue::number(g.createdAt)});
        }
    }
    NoteStore store(folder.path(), 0, false);
    std::vector<std::pair<QString, QString>> canvases;
    store.database().query(QStringLiteral("SELECT goal_id, name FROM memo_canvases WHERE goal_id IS NOT NULL ORDER BY sort_order"),
                           {}, [&](sqlite3_stmt *s) {
                               canvases.emplace_back(SQLiteDatabase::textColumn(s, 0), SQLiteDatabase::textColumn(s, 1));
                           });
    EXPECT_EQ(canvases, (std::vector<std::pair<QString, QString>>{
                            {id(2), QStringLiteral("읽기")}, {id(3), QStringLiteral("목표")}, {id(1), QStringLiteral("새 목표")}}));
}

TEST(NoteStoreMigration, ReducesOlderParentLinksToOneParentPerGoal)
{
    LibraryFolder folder;
    createFileAtVersion(folder.path(), 36);
    {
        SQLiteDatabase db(folder.path(), 0, false);
        for (int n = 1; n <= 6; ++n) {
            db.execute(QStringLiteral("INSERT INTO goals (id, title, detail, status, created_at, updated_at) "
                                      "VALUES (?, 'g', '', 'active', 0, 0)"),
                       {SQLiteValue::text(id(n))});
        }
        struct Link { int n; int from; int to; double at; };
        // Two parents of goal 3 (the later one stays), and a loop 4 -> 5 -> 6 -> 4 whose
        // oldest link goes.
        for (const Link &l : {Link{11, 1, 3, 10}, Link{12, 2, 3, 20}, Link{13, 4, 5, 30}, Link{14, 5, 6, 40},
                              Link{15, 6, 4, 5}}) {
            db.execute(QStringLiteral("INSERT INTO goal_journey_links (id, from_goal_id, to_goal_id, reason, created_at) "
                                      "VALUES (?, ?, ?, '', ?)"),
                       {SQLiteValue::text(id(l.n)), SQLiteValue::text(id(l.from)), SQLiteValue::text(id(l.to)),
                        SQLiteValue::number(l.at)});
        }
    }
    NoteStore store(folder.path(), 0, false);
    EXPECT_EQ(store.database().queryTextList(QStringLiteral("SELECT id FROM goal_journey_links ORDER BY id"), {}),
              (std::vector<QString>{id(12), id(13), id(14)}));
    EXPECT_THROW(store.database().execute(QStringLiteral("INSERT INTO goal_journey_links VALUES (?, ?, ?, '', 0)"),
                                          {SQLiteValue::text(id(16)), SQLiteValue::text(id(1)), SQLiteValue::text(id(5))}),
                 NoteStoreError);
}

TEST(NoteStoreMigration, RebuildsGoalMemoryFromUndismissedLinks)
{
    LibraryFolder folder;
    createFileAtVersion(folder.path(), 26);
    {
        SQLiteDatabase db(folder.path(), 0, false);
        insertNote(db, id(1), 100);
        insertNote(db, id(2), 100);
        db.execute(QStringLiteral("INSERT INTO goals (id, title, detail, status, created_at, updated_at) "
                                  "VALUES (?, 'g', '', 'active', 0, 0)"),
                   {SQLiteValue::text(id(9))});
        for (int note : {1, 2}) {
            db.execute(QStringLiteral("INSERT INTO goal_note_links VALUES (?, ?, 'manual', '', '', ?, 0, 0)"),
                       {SQLiteValue::text(id(note)), SQLiteValue::text(id(9)), SQLiteValue::integer(note == 2)});
        }
        // Whatever an earlier goal memory held is dropped.
        db.execute(QStringLiteral("CREATE TABLE goal_memory_states (goal_id TEXT, stale INTEGER)"));
    }
    NoteStore store(folder.path(), 0, false);
    SQLiteDatabase &db = store.database();
    EXPECT_EQ(db.queryTextList(QStringLiteral("SELECT note_id FROM goal_memory_sources WHERE is_deleted = 0"), {}),
              std::vector<QString>{id(1)});
    EXPECT_EQ(db.queryInt64(QStringLiteral("SELECT source_revision FROM goal_memory_sources"), {}), 1);
    EXPECT_EQ(db.queryInt64(QStringLiteral("SELECT state_revision FROM goal_memory_states WHERE goal_id = ?"),
                            {SQLiteValue::text(id(9))}),
              1);
    EXPECT_FALSE(db.queryText(QStringLiteral("SELECT configuration_signature FROM goal_memory_states"), {})->isEmpty());
    EXPECT_FALSE(db.queryText(QStringLiteral("SELECT extraction_signature FROM goal_memory_states"), {})->isEmpty());
}

TEST(NoteStoreMigration, TwoStoresOpeningAnOldFileAtOnceRunTheLadderOnce)
{
    for (int round = 0; round < 4; ++round) {
        LibraryFolder folder;
        createFileAtVersion(folder.path(), 10);
        {
            SQLiteDatabase db(folder.path(), 0, false);
            insertNote(db, id(1), 100);
        }
        // Every step of version 10 creates its tables without IF NOT EXISTS: a second run
        // of the ladder would fail.
        std::atomic<int> opened{0};
        std::vector<std::string> failures(2);
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i) {
            threads.emplace_back([&, i] {
                try {
                    NoteStore store(folder.path(), 3000, false);
                    ++opened;
                } catch (const VosselError &error) {
                    failures[i] = error.userText().toStdString();
                }
            });
        }
        for (std::thread &t : threads)
            t.join();
        EXPECT_EQ(opened.load(), 2) << failures[0] << failures[1];
        SQLiteDatabase db(folder.path(), 0, false);
        EXPECT_EQ(count(db, QStringLiteral("memo_canvases")), 1);
        EXPECT_EQ(count(db, QStringLiteral("note_canvas_memberships")), 1);
    }
}

TEST(NoteStoreMigration, AVersionReadBeforeAnotherStoreMigratedRunsNothing)
{
    LibraryFolder folder;
    createFileAtVersion(folder.path(), 10);
    SQLiteDatabase late(folder.path(), 0, false);
    const qint64 staleVersion = NoteStoreMigrations::storedVersion(late);
    { NoteStore first(folder.path(), 0, false); }

    SQLiteDatabase observer(folder.path(), 0, false);
    const qint64 before = dataVersion(observer);
    NoteStoreMigrations::migrate(late, staleVersion);
    EXPECT_EQ(dataVersion(observer), before);
    EXPECT_EQ(count(observer, QStringLiteral("memo_canvases")), 1);
}

TEST(NoteStoreMigration, WaitsForAnotherWriterUpToItsTimeOut)
{
    LibraryFolder folder;
    createFileAtVersion(folder.path(), 40);
    SQLiteDatabase writer(folder.path(), 0, false);
    writer.execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        NoteStore store(folder.path(), 0, false);
        ADD_FAILURE() << "opened while another connection held the write lock";
    } catch (const NoteStoreError &error) {
        EXPECT_EQ(error.code(), NoteStoreError::Case::busy);
    }
    writer.execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(NoteStoreMigrations::storedVersion(writer), 40);
    NoteStore store(folder.path(), 0, false);
    EXPECT_EQ(NoteStoreMigrations::storedVersion(store.database()), 75);
}
