#include "NoteRowsFixture.h"

#include "VosselCore/Note/MemoCanvasRows.h"

namespace vossel::testing {
namespace {

class CanvasRows : public NoteRowsTest
{
protected:
    // The tests lay out all canvases themselves: the new library's default canvas goes.
    void SetUp() override
    {
        NoteRowsTest::SetUp();
        db->execute(QStringLiteral("DELETE FROM memo_canvases"));
    }

    // Inserts a canvas row; returns its id.
    QUuid insertCanvas(const QString &name, std::optional<qint64> sortOrder = std::nullopt, bool deleted = false,
                       std::optional<qint64> ordinal = std::nullopt)
    {
        const QUuid id = newUUID();
        db->execute(QStringLiteral("INSERT INTO memo_canvases (ordinal, id, name, created_at, deleted_at, sort_order) "
                                   "VALUES (?, ?, ?, 1000.5, ?, ?)"),
                    {ordinal ? SQLiteValue::integer(*ordinal) : SQLiteValue::null(), SQLiteValue::uuid(id),
                     SQLiteValue::text(name), deleted ? SQLiteValue::number(2000) : SQLiteValue::null(),
                     SQLiteValue::optionalInteger(sortOrder)});
        return id;
    }

    std::vector<QUuid> idsOf(const std::vector<MemoCanvas> &canvases)
    {
        std::vector<QUuid> out;
        for (const auto &c : canvases)
            out.push_back(c.id);
        return out;
    }
};

TEST_F(CanvasRows, ReadsEveryFieldOfAStoredCanvas)
{
    const QUuid id = insertCanvas(QStringLiteral("여행"), 4);
    const QUuid goal = newUUID();
    db->execute(QStringLiteral("UPDATE memo_canvases SET goal_id = ?, hidden_at = 3000, note_color = 'sage' WHERE id = ?"),
                {SQLiteValue::text(uuidText(goal).toLower()), SQLiteValue::uuid(id)});
    const auto canvases = MemoCanvasRows::readCanvases(*db);
    ASSERT_EQ(canvases.size(), 1u);
    const MemoCanvas expected{id, QStringLiteral("여행"), Date{1000.5}, std::nullopt, 4, goal, std::nullopt, Date{3000},
                              NoteColor::sage};
    EXPECT_EQ(canvases.front(), expected);
    EXPECT_EQ(MemoCanvasRows::liveCanvas(id, *db), expected);
}

TEST_F(CanvasRows, ListsInTabOrderWithOrdinalTakingThePlaceOfAMissingSortOrder)
{
    const QUuid third = insertCanvas(QStringLiteral("c"), std::nullopt, false, 3);
    const QUuid second = insertCanvas(QStringLiteral("b"), std::nullopt, false, 2);
    const QUuid first = insertCanvas(QStringLiteral("a"), 1, false, 7);
    const auto canvases = MemoCanvasRows::readCanvases(*db);
    EXPECT_EQ(idsOf(canvases), (std::vector{first, second, third}));
    EXPECT_EQ(canvases[1].sortOrder, 2); // the effective sort order
}

TEST_F(CanvasRows, DeletedCanvasesAreListedButAreNotLive)
{
    insertCanvas(QStringLiteral("live"));
    const QUuid gone = insertCanvas(QStringLiteral("gone"), std::nullopt, true);
    EXPECT_EQ(MemoCanvasRows::readCanvases(*db).size(), 2u);
    EXPECT_EQ(MemoCanvasRows::liveCanvas(gone, *db), std::nullopt);
    EXPECT_EQ(MemoCanvasRows::liveCanvas(newUUID(), *db), std::nullopt);
}

TEST_F(CanvasRows, ALibraryWithoutALiveCanvasIsDamaged)
{
    EXPECT_TRUE(failsWithInvalidStoredData([&] { MemoCanvasRows::readCanvases(*db); }));
    insertCanvas(QStringLiteral("gone"), std::nullopt, true);
    EXPECT_TRUE(failsWithInvalidStoredData([&] { MemoCanvasRows::readCanvases(*db); }));
}

TEST_F(CanvasRows, AStatementWithoutTheLaterColumnsReadsThemAsAbsent)
{
    const QUuid id = insertCanvas(QStringLiteral("old"), 1);
    std::optional<MemoCanvas> canvas;
    db->query(QStringLiteral("SELECT id, name, created_at, deleted_at, COALESCE(sort_order, ordinal) FROM memo_canvases"),
              {}, [&](sqlite3_stmt *row) { canvas = MemoCanvasRows::readCanvas(row, 0); });
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->id, id);
    EXPECT_FALSE(canvas->goalID || canvas->historyID || canvas->hiddenAt || canvas->noteColor);
}

TEST_F(CanvasRows, TheCanvasOfAMemo)
{
    const QUuid canvas = insertCanvas(QStringLiteral("a"));
    const QUuid member = insertNote();
    const QUuid loose = insertNote();
    db->execute(QStringLiteral("INSERT INTO note_canvas_memberships VALUES (?, ?)"),
                {SQLiteValue::uuid(member), SQLiteValue::uuid(canvas)});
    EXPECT_EQ(MemoCanvasRows::canvasIDOfNote(member, *db), canvas);
    EXPECT_EQ(MemoCanvasRows::canvasIDOfNote(loose, *db), std::nullopt);

    plant(QStringLiteral("INSERT INTO note_canvas_memberships VALUES (?, 'canvas')"), {SQLiteValue::uuid(loose)});
    EXPECT_TRUE(failsWithInvalidStoredData([&] { MemoCanvasRows::canvasIDOfNote(loose, *db); }));
}

struct BadCanvasRow
{
    const char *what;
    const char *set; // the SET clause applied to the second of two canvases
};

class CanvasBadRows : public CanvasRows, public ::testing::WithParamInterface<BadCanvasRow>
{
};

TEST_P(CanvasBadRows, OneBadRowFailsTheWholeList)
{
    insertCanvas(QStringLiteral("a"));
    const QUuid bad = insertCanvas(QStringLiteral("b"));
    ASSERT_EQ(MemoCanvasRows::readCanvases(*db).size(), 2u);
    plant(QStringLiteral("UPDATE memo_canvases SET %1 WHERE id = ?").arg(QString::fromUtf8(GetParam().set)),
          {SQLiteValue::uuid(bad)});
    EXPECT_TRUE(failsWithInvalidStoredData([&] { MemoCanvasRows::readCanvases(*db); }));
}

INSTANTIATE_TEST_SUITE_P(, CanvasBadRows,
    ::testing::Values(BadCanvasRow{"idNotUUID", "id = 'canvas-b'"},
                      BadCanvasRow{"nameTrailingSpace", "name = 'b '"},
                      BadCanvasRow{"nameEmpty", "name = ''"},
                      BadCanvasRow{"nameWithTab", "name = 'a' || char(9) || 'b'"},
                      BadCanvasRow{"nameTooLong", "name = substr(hex(zeroblob(61)), 1, 121)"},
                      BadCanvasRow{"nameBlob", "name = x'41'"},
                      BadCanvasRow{"createdAtText", "created_at = 'yesterday'"},
                      BadCanvasRow{"createdAtInfinite", "created_at = 9e999"},
                      BadCanvasRow{"deletedAtText", "deleted_at = 'x'"},
                      BadCanvasRow{"sortOrderZero", "sort_order = 0"},
                      BadCanvasRow{"sortOrderReal", "sort_order = 1.5"},
                      BadCanvasRow{"goalNotUUID", "goal_id = 'goal'"},
                      BadCanvasRow{"goalAndHistory", "goal_id = '6D656D6F-4361-4E76-8173-0000000000AA', "
                                                     "history_id = '6D656D6F-4361-4E76-8173-0000000000BB'"},
                      BadCanvasRow{"historyNotUUID", "history_id = ''"},
                      BadCanvasRow{"hiddenAtBlob", "hidden_at = x'00'"},
                      BadCanvasRow{"colourUnknown", "note_color = 'navy'"},
                      BadCanvasRow{"colourCapitalised", "note_color = 'Sage'"}),
    [](const ::testing::TestParamInfo<BadCanvasRow> &info) { return std::string(info.param.what); });

using CanvasSchemaSteps = EarlyLibraryTest;

TEST_F(CanvasSchemaSteps, CreationPutsEveryMemoOnTheDefaultCanvas)
{
    const QUuid a = insertNote();
    const QUuid b = insertNote();
    MemoCanvasRows::migrateCreateMemoCanvases(*db);

    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM memo_canvases WHERE ordinal = 1 AND sort_order = 1 AND id = ? "
                                   "AND name = ?"),
                    {SQLiteValue::uuid(MemoCanvas::defaultID()), SQLiteValue::text(MemoCanvas::defaultName)}),
              1);
    EXPECT_EQ(MemoCanvasRows::canvasIDOfNote(a, *db), MemoCanvas::defaultID());
    EXPECT_EQ(MemoCanvasRows::canvasIDOfNote(b, *db), MemoCanvas::defaultID());
    EXPECT_EQ(db->queryText(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'memo_canvases'"), {}),
              QString(NoteStoreDDL::memoCanvasesTable));
}

TEST_F(CanvasSchemaSteps, TheResetRenamesOnlyNumberedDefaultNames)
{
    MemoCanvasRows::migrateCreateMemoCanvases(*db);
    const QString base = MemoCanvas::defaultName;
    const std::vector<std::pair<QString, QString>> cases{
        {base + QStringLiteral(" 2"), base},
        {base + QStringLiteral(" 10"), base},
        {base + QStringLiteral(" a"), base + QStringLiteral(" a")},
        {base + QStringLiteral("  3"), base + QStringLiteral("  3")},
        {base + QStringLiteral("4"), base + QStringLiteral("4")},
        {base + QStringLiteral(" 5\n"), base + QStringLiteral(" 5\n")},
        {QStringLiteral("새 ") + base + QStringLiteral(" 2"), QStringLiteral("새 ") + base + QStringLiteral(" 2")},
    };
    std::vector<QUuid> ids;
    for (const auto &[name, expected] : cases) {
        ids.push_back(newUUID());
        db->execute(QStringLiteral("INSERT INTO memo_canvases (id, name, created_at) VALUES (?, ?, 0)"),
                    {SQLiteValue::uuid(ids.back()), SQLiteValue::text(name)});
    }
    MemoCanvasRows::migrateRenameNumberedCanvases(*db);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(db->queryText(QStringLiteral("SELECT name FROM memo_canvases WHERE id = ?"), {SQLiteValue::uuid(ids[i])}),
                  cases[i].second)
            << cases[i].first.toStdString();
    }
}

TEST(MemoCanvasStoreError, DescribesEachCaseInKorean)
{
    EXPECT_EQ(MemoCanvasStoreError(MemoCanvasStoreError::Case::invalidName).errorDescription(),
              QStringLiteral("캔버스 이름은 1자 이상 120자 이하의 일반 텍스트여야 합니다."));
    EXPECT_EQ(MemoCanvasStoreError(MemoCanvasStoreError::Case::lastCanvas).errorDescription(),
              QStringLiteral("마지막 메모 캔버스는 삭제할 수 없습니다."));
    EXPECT_NE(MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasDeleted),
              MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasNotFound));
}

} // namespace
} // namespace vossel::testing
