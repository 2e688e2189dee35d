#include "NoteRowsFixture.h"

#include "VosselCore/Note/NoteChecklistItemRows.h"
#include "VosselCore/Note/NoteChecklistStoreError.h"

namespace vossel::testing {
namespace {

using ChecklistItemRows = NoteRowsTest;

Note noteWithItems(const QUuid &id, std::optional<std::vector<NoteChecklistItem>> items)
{
    Note note;
    note.id = id;
    note.checklist = std::move(items);
    return note;
}

TEST_F(ChecklistItemRows, WritesItemsInAscendingOffsetAndReadsThemBackGroupedByMemo)
{
    const QUuid first = insertNote();
    const QUuid second = insertNote();
    const NoteChecklistItem a{newUUID(), 12, false};
    const NoteChecklistItem b{newUUID(), 0, true};
    const NoteChecklistItem c{newUUID(), 5, false};
    NoteChecklistItemRows::replaceChecklistItems(*db, noteWithItems(first, std::vector{a, b, c}));
    const NoteChecklistItem d{newUUID(), 3, false};
    NoteChecklistItemRows::replaceChecklistItems(*db, noteWithItems(second, std::vector{d}));

    std::vector<qint64> writtenOffsets;
    db->query(QStringLiteral("SELECT offset FROM note_checklist_items WHERE note_id = ? ORDER BY rowid"),
              {SQLiteValue::uuid(first)}, [&](sqlite3_stmt *row) { writtenOffsets.push_back(sqlite3_column_int64(row, 0)); });
    EXPECT_EQ(writtenOffsets, (std::vector<qint64>{0, 5, 12}));

    const auto items = NoteChecklistItemRows::checklistItemsByNote(*db);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items.at(first), (std::vector{b, c, a}));
    EXPECT_EQ(items.at(second), (std::vector{d}));
    EXPECT_EQ(NoteChecklistItemRows::checklistItemIDs(*db, first), (std::set{a.id, b.id, c.id}));
    EXPECT_TRUE(NoteChecklistItemRows::checklistItemIDs(*db, newUUID()).empty());
}

TEST_F(ChecklistItemRows, AMemoWithoutChecklistLosesAllItsRows)
{
    const QUuid note = insertNote();
    NoteChecklistItemRows::replaceChecklistItems(*db, noteWithItems(note, std::vector{NoteChecklistItem{newUUID(), 1, false}}));
    NoteChecklistItemRows::replaceChecklistItems(*db, noteWithItems(note, std::nullopt));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM note_checklist_items")), 0);
}

TEST_F(ChecklistItemRows, ItemsSharingAnOffsetFailOnTheUniquePairAndTheErrorReachesTheCaller)
{
    const QUuid note = insertNote();
    EXPECT_THROW(NoteChecklistItemRows::replaceChecklistItems(
                     *db, noteWithItems(note, std::vector{NoteChecklistItem{newUUID(), 4, false},
                                                          NoteChecklistItem{newUUID(), 4, true}})),
                 NoteStoreError);
}

TEST_F(ChecklistItemRows, IdsAreWrittenAsUpperCaseText)
{
    const QUuid note = insertNote();
    const QUuid item = newUUID();
    NoteChecklistItemRows::replaceChecklistItems(*db, noteWithItems(note, std::vector{NoteChecklistItem{item, 0, false}}));
    EXPECT_EQ(db->queryText(QStringLiteral("SELECT id FROM note_checklist_items"), {}), uuidText(item));
}

TEST_F(ChecklistItemRows, ALowerCaseIdReadsAsTheSameItem)
{
    const QUuid note = insertNote();
    const QUuid item = newUUID();
    plant(QStringLiteral("INSERT INTO note_checklist_items VALUES (?, ?, 0, 0)"),
          {SQLiteValue::text(uuidText(item).toLower()), SQLiteValue::uuid(note)});
    EXPECT_EQ(NoteChecklistItemRows::checklistItemsByNote(*db).at(note).front().id, item);
}

struct BadRow
{
    const char *what;
    const char *values; // the planted row, after a valid one
};

class ChecklistItemBadRows : public NoteRowsTest, public ::testing::WithParamInterface<BadRow>
{
};

TEST_P(ChecklistItemBadRows, OneBadRowFailsTheWholeRead)
{
    const QUuid note = insertNote();
    NoteChecklistItemRows::replaceChecklistItems(*db, noteWithItems(note, std::vector{NoteChecklistItem{newUUID(), 0, false}}));
    plant(QStringLiteral("INSERT INTO note_checklist_items (id, note_id, offset, is_completed) VALUES ")
              + fill(GetParam().values, uuidText(note), uuidText(newUUID())));
    EXPECT_TRUE(failsWithInvalidStoredData([&] { NoteChecklistItemRows::checklistItemsByNote(*db); }));
}

// %1 is the memo id, %2 a fresh item id.
INSTANTIATE_TEST_SUITE_P(, ChecklistItemBadRows,
    ::testing::Values(BadRow{"offsetStoredAsText", "('%2', '%1', 'x5', 0)"},
                      BadRow{"offsetNegative", "('%2', '%1', -1, 0)"},
                      BadRow{"offsetReal", "('%2', '%1', 2.5, 0)"},
                      BadRow{"completedTwo", "('%2', '%1', 7, 2)"},
                      BadRow{"completedText", "('%2', '%1', 7, 'yes')"},
                      BadRow{"idNotUUID", "('item-1', '%1', 7, 0)"},
                      BadRow{"idBraced", "('{%2}', '%1', 7, 0)"},
                      BadRow{"idBlob", "(CAST('%2' AS BLOB), '%1', 7, 0)"},
                      BadRow{"noteIDNotUUID", "('%2', 'note', 7, 0)"}),
    [](const ::testing::TestParamInfo<BadRow> &info) { return std::string(info.param.what); });

TEST(NoteChecklistStoreError, DescribesItselfInKorean)
{
    const NoteChecklistStoreError error(NoteChecklistStoreError::Case::invalidItems);
    EXPECT_EQ(error.errorDescription(), QStringLiteral("메모의 체크박스 정보가 올바르지 않아 저장하지 못했습니다."));
}

} // namespace
} // namespace vossel::testing
