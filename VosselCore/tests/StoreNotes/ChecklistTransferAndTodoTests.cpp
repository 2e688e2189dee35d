#include "StoreNotesFixture.h"

#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Note/NoteChecklistTransfer.h"
#include "VosselCore/Note/NoteImageStoreError.h"
#include "VosselCore/Note/TodoOrderStoreError.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

using TransferError = NoteChecklistTransferError;

class ChecklistTransfer : public StoreNotesTest
{
public:
    // "☐ a\n☐ b" with items 1 and 2, and an existing destination "☐ c" with item 3.
    void SetUp() override
    {
        StoreNotesTest::SetUp();
        source = plainNote(1, QStringLiteral("☐ a\n☐ b"));
        source.checklist = std::vector<NoteChecklistItem>{item(1, 0), item(2, 4)};
        destination = plainNote(2, QStringLiteral("☐ c"));
        destination.checklist = std::vector<NoteChecklistItem>{item(3, 0)};
        write(source);
        write(destination);
    }

    NoteChecklistDocument document(const Note &note) { return {note.body, note.checklist.value_or(std::vector<NoteChecklistItem>{})}; }

    // Moves item 2 into `to` and returns the two memos as they must be stored.
    std::pair<Note, Note> moved(const NoteChecklistTransferResult &result, Note to)
    {
        Note from = source;
        from.body = result.source.body;
        from.checklist = result.source.items;
        to.body = result.destination.body;
        to.checklist = result.destination.items;
        return {from, to};
    }

    NoteChecklistTransferResult transferTo(const Note &to)
    {
        return NoteChecklist::transfer(item(2, 4).id, document(source), document(to));
    }

    // A new memo made of the moved line, prepared as the application prepares it.
    std::pair<NoteChecklistTransferResult, std::pair<Note, Note>> toNewMemo(const QUuid &canvasID)
    {
        Note fresh = plainNote(3);
        fresh.title.clear();
        fresh.canvasID = canvasID;
        const auto result = transferTo(fresh);
        return {result, moved(result, fresh)};
    }

    std::vector<QUuid> stored(const QString &sql) { return db().queryUUIDList(sql, {}); }
    QString bodyOf(const QUuid &id)
    {
        return db().queryText(QStringLiteral("SELECT body FROM notes WHERE id = ?"), {SQLiteValue::uuid(id)}).value_or(QString());
    }

    Note source;
    Note destination;
};

TEST_F(ChecklistTransfer, MovesALineToAnExistingMemoWithTheOrder)
{
    const auto result = transferTo(destination);
    const auto [from, to] = moved(result, destination);
    const std::vector<QUuid> order{item(2, 4).id, item(1, 0).id, item(3, 0).id};
    store->saveChecklistTransfer(result, from, {}, to, {}, order, false);
    EXPECT_EQ(bodyOf(source.id), from.body);
    EXPECT_EQ(bodyOf(destination.id), to.body);
    EXPECT_EQ(stored(QStringLiteral("SELECT id FROM note_checklist_items WHERE note_id = '") + uuidText(destination.id)
                     + QStringLiteral("' ORDER BY offset")),
              (std::vector<QUuid>{item(3, 0).id, item(2, 4).id}));
    EXPECT_EQ(store->todoOrder(), order);
    EXPECT_EQ(store->notes().size(), 2u);
}

TEST_F(ChecklistTransfer, MovesALineToANewMemo)
{
    const auto [result, memos] = toNewMemo(MemoCanvas::defaultID());
    store->saveChecklistTransfer(result, memos.first, {}, memos.second, {}, store->todoOrder(), true);
    const auto notes = store->notes();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(bodyOf(memos.second.id), memos.second.body);
}

TEST_F(ChecklistTransfer, RefusalsBeforeAnyWrite)
{
    const auto result = transferTo(destination);
    const auto [from, to] = moved(result, destination);
    expectError([&] { store->saveChecklistTransfer(result, from, {}, from, {}, {}, false); },
                TransferError(TransferError::Case::sameNote), "same memo");
    Note stale = from;
    stale.body += QStringLiteral(" ");
    expectError([&] { store->saveChecklistTransfer(result, stale, {}, to, {}, {}, false); },
                TransferError(TransferError::Case::preparedDocumentMismatch), "source changed since");

    auto [newResult, newMemos] = toNewMemo(MemoCanvas::defaultID());
    Note twoLines = newMemos.second;
    twoLines.body += QStringLiteral("\nmore");
    newResult.destination.body = twoLines.body;
    expectError([&] { store->saveChecklistTransfer(newResult, newMemos.first, {}, twoLines, {}, {}, true); },
                TransferError(TransferError::Case::preparedDocumentMismatch), "two lines");
    EXPECT_EQ(bodyOf(source.id), source.body);
}

TEST_F(ChecklistTransfer, NewMemoRefusals)
{
    struct Case
    {
        const char *name;
        std::function<QUuid(ChecklistTransfer &)> canvas;
        std::function<void(ChecklistTransfer &, Note &)> prepare;
        std::function<void(const std::function<void()> &)> expect;
    };
    const std::vector<Case> cases = {
        {"deleted canvas", [](ChecklistTransfer &t) { return t.addCanvas(7, 1'700'000'000); }, [](ChecklistTransfer &, Note &) {},
         [](const std::function<void()> &f) { expectError(f, MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasDeleted)); }},
        {"missing canvas", [](ChecklistTransfer &) { return idNumber(404); }, [](ChecklistTransfer &, Note &) {},
         [](const std::function<void()> &f) { expectError(f, MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasNotFound)); }},
        // Last: it stores the memo whose id the new memo would take.
        {"id already used", [](ChecklistTransfer &) { return MemoCanvas::defaultID(); },
         [](ChecklistTransfer &t, Note &n) { t.write(plainNote(3)); (void)n; },
         [](const std::function<void()> &f) { expectError(f, TransferError(TransferError::Case::destinationCollision)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto [result, memos] = toNewMemo(c.canvas(*this));
        c.prepare(*this, memos.second);
        c.expect([&] { store->saveChecklistTransfer(result, memos.first, {}, memos.second, {}, {}, true); });
        EXPECT_EQ(bodyOf(source.id), source.body);
    }
}

TEST_F(ChecklistTransfer, OrderEqualToTheStoredOneWritesNoOrder)
{
    const auto result = transferTo(destination);
    const auto [from, to] = moved(result, destination);
    const std::vector<QUuid> current = store->todoOrder();
    const auto before = store->todoOrderCache;
    store->saveChecklistTransfer(result, from, {}, to, {}, current, false);
    EXPECT_EQ(store->todoOrder(), current);
    EXPECT_EQ(store->todoOrderCache->databaseReplacementCount, before->databaseReplacementCount);
}

TEST_F(ChecklistTransfer, RepeatedIDInTheOrderLeavesBothMemos)
{
    const auto result = transferTo(destination);
    const auto [from, to] = moved(result, destination);
    expectError([&] { store->saveChecklistTransfer(result, from, {}, to, {}, {item(1, 0).id, item(1, 0).id}, false); },
                TodoOrderStoreError(TodoOrderStoreError::Case::duplicateIDs));
    EXPECT_EQ(bodyOf(source.id), source.body);
    EXPECT_EQ(bodyOf(destination.id), destination.body);
}

TEST_F(ChecklistTransfer, FailureWhileRewritingTheDestinationLeavesTheSource)
{
    const auto result = transferTo(destination);
    auto [from, to] = moved(result, destination);
    to.images = std::vector<NoteImageAttachment>{imagePayload(1).attachment}; // never staged
    expectError([&] { store->saveChecklistTransfer(result, from, {}, to, {}, {}, false); },
                NoteImageStoreError(NoteImageStoreError::Case::missingAsset));
    EXPECT_EQ(bodyOf(source.id), source.body);
    EXPECT_EQ(store->notes().size(), 2u);
}

// --- to-do order cache and the frames around several memos ---

class TodoOrderCache : public StoreNotesTest
{
};

TEST_F(TodoOrderCache, ReadsTheTableAgainOnlyAfterAnotherConnectionCommits)
{
    Note note = plainNote(1, QStringLiteral("☐ a"));
    note.checklist = std::vector<NoteChecklistItem>{item(1, 0)};
    write(note);
    store->todoOrderCache.reset();
    store->todoOrder();
    store->todoOrder();
    EXPECT_EQ(store->todoOrderCache->databaseReadCount, 1);

    auto other = openStore();
    other->saveTodoOrder({});
    EXPECT_TRUE(store->todoOrder().empty());
    EXPECT_EQ(store->todoOrderCache->databaseReadCount, 2);
}

TEST_F(TodoOrderCache, SavingOrders)
{
    Note note = plainNote(1, QStringLiteral("☐ a ☐ b"));
    note.checklist = std::vector<NoteChecklistItem>{item(1, 0), item(2, 4)};
    write(note);
    const std::vector<QUuid> stored = store->todoOrder();
    const auto before = *store->todoOrderCache;

    store->saveTodoOrder(stored);
    EXPECT_EQ(store->todoOrderCache->databaseReplacementCount, before.databaseReplacementCount);

    expectError([&] { store->saveTodoOrder({item(1, 0).id, item(1, 0).id}); },
                TodoOrderStoreError(TodoOrderStoreError::Case::duplicateIDs));
    EXPECT_EQ(*store->todoOrderCache, before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM todo_order")), 2);

    store->saveTodoOrder({});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM todo_order")), 0);
    EXPECT_EQ(store->todoOrderCache->databaseReplacementCount, before.databaseReplacementCount + 1);
}

TEST_F(TodoOrderCache, FailedMemoOfSeveralStoresNoneAndForgetsTheChangedCache)
{
    store->todoOrder();
    std::vector<std::pair<Note, QString>> prepared;
    for (int i = 1; i <= 3; ++i) {
        Note note = plainNote(i, QStringLiteral("☐ x"));
        note.checklist = std::vector<NoteChecklistItem>{item(i, 0)};
        if (i == 3)
            note.canvasID = idNumber(404);
        prepared.emplace_back(note, NoteStoreMemos::validateForWriting(note));
    }
    expectError([&] { store->writeNotes(prepared); }, MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasNotFound));
    EXPECT_TRUE(store->notes().empty());
    // The first two memos had appended to the cache in place: it is forgotten, and the
    // order read next is the table's.
    EXPECT_FALSE(store->todoOrderCache.has_value());
    EXPECT_TRUE(store->todoOrder().empty());

    prepared.pop_back();
    store->writeNotes(prepared);
    EXPECT_EQ(store->notes().size(), 2u);
    EXPECT_EQ(store->todoOrder().size(), 2u);
}

TEST_F(TodoOrderCache, MemosWithoutCanvasOrigin)
{
    write(plainNote(1));
    EXPECT_TRUE(store->noteIDsWithoutCanvasOrigin().empty());
    db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    db().execute(QStringLiteral("UPDATE notes SET has_canvas_origin = 2"));
    expectError([&] { store->noteIDsWithoutCanvasOrigin(); }, NoteStoreError::invalidStoredData());
}

} // namespace
