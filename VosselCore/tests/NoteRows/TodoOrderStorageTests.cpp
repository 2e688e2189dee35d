#include "NoteRowsFixture.h"

#include "VosselCore/Note/NoteChecklistItemRows.h"
#include "VosselCore/Note/TodoOrderStorage.h"

namespace vossel::testing {
namespace {

using Cache = TodoOrderStorage::Cache;

class TodoOrderStorageTest : public NoteRowsTest
{
protected:
    std::vector<QUuid> ids(int n)
    {
        std::vector<QUuid> out;
        for (int i = 0; i < n; ++i)
            out.push_back(newUUID());
        return out;
    }

    std::vector<std::pair<QString, qint64>> rows()
    {
        std::vector<std::pair<QString, qint64>> out;
        db->query(QStringLiteral("SELECT id, position FROM todo_order ORDER BY position"), {}, [&](sqlite3_stmt *row) {
            out.emplace_back(SQLiteDatabase::textColumn(row, 0), sqlite3_column_int64(row, 1));
        });
        return out;
    }

    void commitFromAnotherConnection()
    {
        SQLiteDatabase other(path, 1000, false);
        other.execute(QStringLiteral("INSERT INTO notes (id, title, body, created_at, updated_at, color) "
                                     "VALUES (?, '', '', 0, 0, 'paper')"),
                      {SQLiteValue::uuid(newUUID())});
    }

    void addItems(const QUuid &note, const std::vector<NoteChecklistItem> &items)
    {
        Note memo;
        memo.id = note;
        memo.checklist = items;
        NoteChecklistItemRows::replaceChecklistItems(*db, memo);
    }
};

TEST_F(TodoOrderStorageTest, ReadingTwiceWithoutAnotherCommitReadsTheTableOnce)
{
    const auto order = ids(2);
    TodoOrderStorage::write(*db, order);
    std::optional<Cache> cache;
    EXPECT_EQ(TodoOrderStorage::cachedOrder(*db, cache), order);
    EXPECT_EQ(TodoOrderStorage::cachedOrder(*db, cache), order);
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->databaseReadCount, 1);
    EXPECT_EQ(cache->databaseReplacementCount, 0);
}

TEST_F(TodoOrderStorageTest, ACommitOfAnotherConnectionMakesTheNextReadLoadAgain)
{
    const auto order = ids(1);
    TodoOrderStorage::write(*db, order);
    std::optional<Cache> cache;
    TodoOrderStorage::cachedOrder(*db, cache);
    db->execute(QStringLiteral("DELETE FROM todo_order")); // the store's own commit: the cache stays
    EXPECT_EQ(TodoOrderStorage::cachedOrder(*db, cache), order);
    EXPECT_EQ(cache->databaseReadCount, 1);

    commitFromAnotherConnection();
    EXPECT_TRUE(TodoOrderStorage::cachedOrder(*db, cache).empty());
    EXPECT_EQ(cache->databaseReadCount, 2);
}

TEST_F(TodoOrderStorageTest, SavingTheCachedOrderWritesNothing)
{
    const auto order = ids(3);
    TodoOrderStorage::write(*db, order);
    std::optional<Cache> cache;
    TodoOrderStorage::saveOrder(*db, order, cache);
    EXPECT_EQ(cache->databaseReplacementCount, 0);
    EXPECT_EQ(cache->databaseReadCount, 1);
    const auto changed = std::vector{order[2], order[0], order[1]};
    TodoOrderStorage::saveOrder(*db, changed, cache);
    EXPECT_EQ(cache->databaseReplacementCount, 1);
    EXPECT_EQ(cache->ids, changed);
    EXPECT_EQ(TodoOrderStorage::load(*db), changed);
}

TEST_F(TodoOrderStorageTest, PositionsWithGapsReadInOrderAndAreRenumberedOnTheNextWrite)
{
    const auto order = ids(3);
    db->execute(QStringLiteral("INSERT INTO todo_order VALUES (?, 9), (?, 0), (?, 5)"),
                {SQLiteValue::uuid(order[2]), SQLiteValue::uuid(order[0]), SQLiteValue::uuid(order[1])});
    EXPECT_EQ(TodoOrderStorage::load(*db), order);
    std::optional<Cache> cache;
    TodoOrderStorage::saveOrder(*db, {order[1], order[0], order[2]}, cache);
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0], std::pair(uuidText(order[1]), qint64(0)));
    EXPECT_EQ(stored[1], std::pair(uuidText(order[0]), qint64(1)));
    EXPECT_EQ(stored[2], std::pair(uuidText(order[2]), qint64(2)));
}

TEST_F(TodoOrderStorageTest, TickingLeavesTheOrderAndUntickingAppendsAtTheEnd)
{
    const auto other = ids(2);
    const auto mine = ids(2);
    TodoOrderStorage::write(*db, {other[0], mine[0], mine[1], other[1]});
    std::optional<Cache> cache;

    // mine[0] is ticked: previous ids are both items, current open ids only mine[1].
    TodoOrderStorage::withCacheCopy(*db, cache, [&](std::optional<Cache> &copy) {
        TodoOrderStorage::reconcileAfterChecklistChange(*db, {mine[0], mine[1]}, {mine[1]}, copy);
    });
    EXPECT_EQ(TodoOrderStorage::load(*db), (std::vector{other[0], mine[1], other[1]}));

    // Unticked again: it comes back at the end.
    TodoOrderStorage::withCacheCopy(*db, cache, [&](std::optional<Cache> &copy) {
        TodoOrderStorage::reconcileAfterChecklistChange(*db, {mine[0], mine[1]}, {mine[0], mine[1]}, copy);
    });
    EXPECT_EQ(TodoOrderStorage::load(*db), (std::vector{other[0], mine[1], other[1], mine[0]}));
    EXPECT_EQ(cache->ids, TodoOrderStorage::load(*db));
    EXPECT_EQ(cache->databaseReplacementCount, 2);
}

TEST_F(TodoOrderStorageTest, DeletingAMemoRemovesAllItsIdsAndOthersKeepTheirPlaces)
{
    const auto other = ids(3);
    const auto mine = ids(2);
    TodoOrderStorage::write(*db, {other[0], mine[0], other[1], mine[1], other[2]});
    std::optional<Cache> cache;
    TodoOrderStorage::withCacheCopy(*db, cache, [&](std::optional<Cache> &copy) {
        TodoOrderStorage::reconcileAfterChecklistChange(*db, {mine[0], mine[1]}, {}, copy);
    });
    EXPECT_EQ(TodoOrderStorage::load(*db), other);
}

TEST_F(TodoOrderStorageTest, AnOrderWithARepeatedIdIsRefusedAndTheTableKeepsItsRows)
{
    const auto order = ids(2);
    TodoOrderStorage::write(*db, order);
    std::optional<Cache> cache;
    try {
        TodoOrderStorage::saveOrder(*db, {order[0], order[1], order[0]}, cache);
        FAIL() << "no error";
    } catch (const TodoOrderStoreError &error) {
        EXPECT_EQ(error.code(), TodoOrderStoreError::Case::duplicateIDs);
        EXPECT_EQ(error.errorDescription(), QStringLiteral("해야 할 일 순서에 같은 항목이 중복되어 저장하지 못했습니다."));
    }
    EXPECT_EQ(TodoOrderStorage::load(*db), order);
    EXPECT_FALSE(cache); // the failed write never replaced the store's cache

    // A current id given twice is refused the same way.
    EXPECT_THROW(TodoOrderStorage::withCacheCopy(*db, cache, [&](std::optional<Cache> &copy) {
                     TodoOrderStorage::reconcileAfterChecklistChange(*db, {}, {order[0], newUUID(), newUUID()}, copy);
                     const QUuid twice = newUUID();
                     TodoOrderStorage::reconcileAfterChecklistChange(*db, {}, {twice, twice}, copy);
                 }),
                 TodoOrderStoreError);
    EXPECT_EQ(TodoOrderStorage::load(*db), order);
}

TEST_F(TodoOrderStorageTest, ARolledBackWriteLeavesNoOrderInTheCacheThatTheTableLacks)
{
    const auto order = ids(2);
    TodoOrderStorage::write(*db, order);
    std::optional<Cache> cache;
    TodoOrderStorage::cachedOrder(*db, cache);

    struct LaterStepFailed : std::exception {};
    EXPECT_THROW(TodoOrderStorage::withCacheCopy(*db, cache, [&](std::optional<Cache> &copy) {
                     TodoOrderStorage::store(*db, {order[1], order[0]}, copy);
                     ASSERT_EQ(copy->ids, (std::vector{order[1], order[0]}));
                     throw LaterStepFailed();
                 }),
                 LaterStepFailed);
    // The cache, changed in place (never copied), is forgotten rather than left ahead.
    EXPECT_FALSE(cache.has_value());
    EXPECT_EQ(TodoOrderStorage::load(*db), order);
    // And the next read still agrees with the table.
    EXPECT_EQ(TodoOrderStorage::cachedOrder(*db, cache), order);
}

TEST_F(TodoOrderStorageTest, AFailureBeforeTheCacheChangedKeepsIt)
{
    const auto order = ids(2);
    TodoOrderStorage::write(*db, order);
    std::optional<Cache> cache;
    TodoOrderStorage::cachedOrder(*db, cache);
    const Cache before = *cache;
    EXPECT_THROW(TodoOrderStorage::saveOrder(*db, {order[0], order[0]}, cache), TodoOrderStoreError);
    ASSERT_TRUE(cache.has_value());
    EXPECT_EQ(*cache, before);
}

TEST_F(TodoOrderStorageTest, OnlyTheChangedRowsAreWrittenAndGapsReadBackInOrder)
{
    const auto other = ids(3);
    TodoOrderStorage::write(*db, other);
    std::optional<Cache> cache;
    const auto mine = ids(2);
    int statements = 0;
    sqlite3_trace_v2(
        db->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *counter, void *, void *sql) -> int {
            const QByteArray text(static_cast<const char *>(sql));
            if (text.startsWith("INSERT") || text.startsWith("DELETE"))
                ++*static_cast<int *>(counter);
            return 0;
        },
        &statements);
    TodoOrderStorage::withCacheCopy(*db, cache, [&](std::optional<Cache> &c) {
        TodoOrderStorage::reconcileAfterChecklistChange(*db, {}, {mine[0], mine[1]}, c);
    });
    EXPECT_EQ(statements, 2); // two appended rows, nothing rewritten
    statements = 0;
    TodoOrderStorage::withCacheCopy(*db, cache, [&](std::optional<Cache> &c) {
        TodoOrderStorage::reconcileAfterChecklistChange(*db, {mine[0], mine[1]}, {mine[1]}, c);
        TodoOrderStorage::reconcileAfterChecklistChange(*db, {}, {}, c); // a memo without items
    });
    EXPECT_EQ(statements, 1); // one row deleted
    sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);

    const std::vector<QUuid> expected{other[0], other[1], other[2], mine[1]};
    EXPECT_EQ(TodoOrderStorage::load(*db), expected); // positions 0, 1, 2, 4
    EXPECT_EQ(cache->ids, expected);
    // Appending after a gap still goes last.
    TodoOrderStorage::withCacheCopy(*db, cache, [&](std::optional<Cache> &c) {
        TodoOrderStorage::reconcileAfterChecklistChange(*db, {}, {mine[0]}, c);
    });
    EXPECT_EQ(TodoOrderStorage::load(*db), (std::vector{other[0], other[1], other[2], mine[1], mine[0]}));
}

TEST_F(TodoOrderStorageTest, ACommittedWriteReplacesTheStoresCache)
{
    const auto order = ids(2);
    std::optional<Cache> cache;
    TodoOrderStorage::saveOrder(*db, order, cache);
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->ids, order);
    EXPECT_EQ(cache->databaseReadCount, 1);
    EXPECT_EQ(cache->databaseReplacementCount, 1);
    EXPECT_EQ(TodoOrderStorage::cachedOrder(*db, cache), order);
    EXPECT_EQ(cache->databaseReadCount, 1);
}

struct BadOrderRow
{
    const char *what;
    const char *values; // %1 and %2 are fresh ids
};

class TodoOrderBadRows : public NoteRowsTest, public ::testing::WithParamInterface<BadOrderRow>
{
};

TEST_P(TodoOrderBadRows, EveryReadFails)
{
    const QUuid good = newUUID();
    TodoOrderStorage::write(*db, {good});
    const QUuid fresh = newUUID();
    plant(QStringLiteral("INSERT INTO todo_order (id, position) VALUES ")
          + fill(GetParam().values, uuidText(fresh), uuidText(good)));
    EXPECT_TRUE(failsWithInvalidStoredData([&] { TodoOrderStorage::load(*db); }));
    std::optional<Cache> cache;
    EXPECT_TRUE(failsWithInvalidStoredData([&] { TodoOrderStorage::cachedOrder(*db, cache); }));
    EXPECT_FALSE(cache);
    EXPECT_TRUE(failsWithInvalidStoredData([&] { TodoOrderStorage::saveOrder(*db, {}, cache); }));
}

INSTANTIATE_TEST_SUITE_P(, TodoOrderBadRows,
    ::testing::Values(BadOrderRow{"idNotUUID", "('first', 4)"},
                      BadOrderRow{"positionNegative", "('%1', -1)"},
                      BadOrderRow{"positionText", "('%1', 'third')"},
                      BadOrderRow{"positionReal", "('%1', 1.5)"},
                      BadOrderRow{"sameIdInLowerCase", "(lower('%2'), 7)"}),
    [](const ::testing::TestParamInfo<BadOrderRow> &info) { return std::string(info.param.what); });

class TodoOrderMigration : public EarlyLibraryTest
{
protected:
    void addItems(const QUuid &note, const std::vector<NoteChecklistItem> &items)
    {
        Note memo;
        memo.id = note;
        memo.checklist = items;
        NoteChecklistItemRows::replaceChecklistItems(*db, memo);
    }
};

TEST_F(TodoOrderMigration, TheFirstOrderFollowsMemoCreationMemoIdOffsetAndItemId)
{
    const QUuid later = insertNote(200);
    const QUuid earlier = insertNote(100);
    const NoteChecklistItem l0{newUUID(), 0, false};
    const NoteChecklistItem e5{newUUID(), 5, false};
    const NoteChecklistItem e2{newUUID(), 2, false};
    const NoteChecklistItem eDone{newUUID(), 9, true};
    addItems(later, {l0});
    addItems(earlier, {e5, eDone, e2});

    TodoOrderStorage::createTodoOrderTable(*db);
    EXPECT_EQ(TodoOrderStorage::load(*db), (std::vector{e2.id, e5.id, l0.id}));
    EXPECT_EQ(db->queryText(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'todo_order'"), {}),
              QString(NoteStoreDDL::todoOrderTable));
}

TEST_F(TodoOrderMigration, RefittingKeepsStoredOpenIdsAndAppendsTheMissingOnes)
{
    const QUuid note = insertNote();
    const NoteChecklistItem a{newUUID(), 0, false};
    const NoteChecklistItem b{newUUID(), 1, false};
    const NoteChecklistItem c{newUUID(), 2, false};
    const NoteChecklistItem done{newUUID(), 3, true};
    addItems(note, {a, b, c, done});
    db->execute(QString(NoteStoreDDL::todoOrderTable));
    const QUuid gone = newUUID();
    TodoOrderStorage::write(*db, {c.id, gone, done.id, a.id});

    TodoOrderStorage::refitTodoOrder(*db);
    EXPECT_EQ(TodoOrderStorage::load(*db), (std::vector{c.id, a.id, b.id}));

    // Already fitting: nothing is rewritten (positions keep their gaps).
    db->execute(QStringLiteral("UPDATE todo_order SET position = position * 10"));
    TodoOrderStorage::refitTodoOrder(*db);
    EXPECT_EQ(count(QStringLiteral("SELECT max(position) FROM todo_order")), 20);
}

TEST_F(TodoOrderMigration, AnOpenItemIdThatIsNotAUUIDFailsTheStep)
{
    const QUuid note = insertNote();
    plant(QStringLiteral("INSERT INTO note_checklist_items VALUES ('item', ?, 0, 0)"), {SQLiteValue::uuid(note)});
    EXPECT_TRUE(failsWithInvalidStoredData([&] { TodoOrderStorage::createTodoOrderTable(*db); }));
}

} // namespace
} // namespace vossel::testing
