#include "vossel/tests/AppLists/ListsFixture.h"

#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Note/TodoOrderStoreError.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

// A memo whose body holds one "☐ text" line per item; item n has the id idNumber(n).
Note checklistMemo(int n, const QUuid &canvas, std::vector<std::pair<int, bool>> items)
{
    Note note = memo(n, canvas, 1'700'000'000 + n);
    std::vector<NoteChecklistItem> checklist;
    for (const auto &[item, done] : items) {
        if (!note.body.isEmpty())
            note.body += u'\n';
        checklist.push_back({idNumber(item), note.body.size(), done});
        note.body += QChar(done ? NoteChecklist::tickedBox : NoteChecklist::openBox);
        note.body += QStringLiteral(" item %1").arg(item);
    }
    note.checklist = checklist;
    return note;
}

std::vector<QUuid> entryIDs(const std::vector<NoteTodoEntry> &entries)
{
    std::vector<QUuid> ids;
    for (const auto &e : entries)
        ids.push_back(e.id);
    return ids;
}

std::vector<QUuid> items(std::initializer_list<int> numbers)
{
    std::vector<QUuid> ids;
    for (int n : numbers)
        ids.push_back(idNumber(n));
    return ids;
}

} // namespace

// Two canvases: memo 1 (items 11, 12) and memo 2 (item 21) on the default canvas, memo 3
// (items 31, 32 done) on the second.
class TodoListsTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            second = store.createCanvas().id;
            store.save(checklistMemo(1, MemoCanvas::defaultID(), {{11, false}, {12, false}}));
            store.save(checklistMemo(2, MemoCanvas::defaultID(), {{21, false}}));
            store.save(checklistMemo(3, second, {{31, false}, {32, true}}));
        });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->selectedCanvasID = MemoCanvas::defaultID();
        model->refreshTodoProjection();
        willChange = model->objectWillChange.subscribe([this] { ++willChangeCount; });
    }

    void archiveMemo(int n)
    {
        model->changeNotes([&](std::vector<Note> &notes) {
            for (Note &note : notes) {
                if (note.id == idNumber(n))
                    note.archivedAt = Date{1'700'000'500};
            }
        });
    }

    QUuid second;
    std::unique_ptr<AppModel> model;
    Cancellable willChange;
    int willChangeCount = 0;
};

TEST_F(TodoListsTest, StoreOpeningProjectsTheOpenItems)
{
    EXPECT_EQ(entryIDs(model->allPendingTodos()), items({11, 12, 21, 31}));
    EXPECT_EQ(entryIDs(model->pendingTodos()), items({11, 12, 21}));
    EXPECT_EQ(model->allPendingTodos().front().text, QStringLiteral("item 11"));
}

TEST_F(TodoListsTest, OrderIDWithoutEntryIsSkipped)
{
    const auto revision = model->todoEntriesRevision;
    model->todoProjection.order.insert(model->todoProjection.order.begin(), idNumber(99));
    willChangeCount = 0;
    model->refreshTodoProjection();
    EXPECT_EQ(entryIDs(model->allPendingTodos()), items({11, 12, 21, 31}));
    EXPECT_EQ(entryIDs(model->pendingTodos()), items({11, 12, 21}));
    EXPECT_EQ(model->todoEntriesRevision, revision);
    EXPECT_EQ(willChangeCount, 0); // equal lists publish nothing
}

TEST_F(TodoListsTest, ArchivedMemoAndArchivedCanvas)
{
    const auto revision = model->todoEntriesRevision;
    archiveMemo(2);
    model->refreshTodoProjection();
    EXPECT_EQ(entryIDs(model->allPendingTodos()), items({11, 12, 31}));
    EXPECT_EQ(entryIDs(model->pendingTodos()), items({11, 12}));
    EXPECT_EQ(model->todoEntriesRevision, revision + 1);

    model->canvases.modify([&](std::vector<MemoCanvas> &list) {
        for (auto &c : list) {
            if (c.id == second)
                c.hiddenAt = Date{1'700'000'600};
        }
    });
    EXPECT_EQ(entryIDs(model->allPendingTodos()), items({11, 12}));
    model->selectedCanvasID = second;
    model->refreshTodoProjection();
    EXPECT_EQ(entryIDs(model->pendingTodos()), items({31})); // still on its own canvas
}

TEST_F(TodoListsTest, SelectingAnotherCanvasChangesOnlyTheCanvasList)
{
    const auto revision = model->todoEntriesRevision;
    const auto all = model->allPendingTodos();
    model->selectedCanvasID = second;
    model->refreshTodoProjection();
    EXPECT_EQ(entryIDs(model->pendingTodos()), items({31}));
    EXPECT_EQ(model->allPendingTodos(), all);
    EXPECT_EQ(model->todoEntriesRevision, revision);
}

TEST_F(TodoListsTest, MovingTodos)
{
    struct Case
    {
        const char *name;
        int item;
        std::optional<int> before;
        std::vector<QUuid> expected;
    };
    const Case cases[] = {
        {"before an item of another canvas", 11, 31, items({11, 12, 21, 31})},
        {"no target: after the last item of its canvas", 11, std::nullopt, items({12, 21, 11, 31})},
        {"before the first of its canvas", 21, 12, items({21, 12, 11, 31})},
        {"an item without canvas", 99, std::nullopt, items({21, 12, 11, 31})},
    };
    for (const auto &c : cases) {
        model->moveTodo(idNumber(c.item), c.before ? std::optional(idNumber(*c.before)) : std::nullopt);
        EXPECT_EQ(model->todoProjection.order, c.expected) << c.name;
        EXPECT_EQ(model->store->todoOrder(), c.expected) << c.name;
        EXPECT_EQ(entryIDs(model->allPendingTodos()), c.expected) << c.name;
    }
}

TEST_F(TodoListsTest, FailedMoveLeavesTheProjectionAndShowsWhy)
{
    // An order naming an item twice is refused by the store.
    model->todoProjection.order = items({11, 12, 21, 31, 31});
    const auto before = model->todoProjection.order;
    model->moveTodo(idNumber(11), std::nullopt);
    EXPECT_EQ(model->todoProjection.order, before);
    ASSERT_TRUE(model->actionError().has_value());
    EXPECT_EQ(*model->actionError(),
              AppModel::moveFailureLead + TodoOrderStoreError(TodoOrderStoreErrorCase::duplicateIDs).userText());
}

TEST_F(TodoListsTest, ClearingCompletedTodos)
{
    EXPECT_FALSE(model->clearCompletedTodos()); // none completed
    EXPECT_FALSE(model->actionError().has_value());

    model->toggleTodo(idNumber(12));
    ASSERT_TRUE(model->todoProjection.entriesByID.at(idNumber(12)).isCompleted);
    EXPECT_TRUE(model->note(idNumber(1))->body.contains(QChar(NoteChecklist::tickedBox)));
    EXPECT_TRUE(model->clearCompletedTodos());
    EXPECT_EQ(model->todoProjection.order, items({11, 21, 31}));
    EXPECT_EQ(model->store->todoOrder(), items({11, 21, 31}));
    EXPECT_EQ(entryIDs(model->allPendingTodos()), items({11, 21, 31}));
    // The completed line stays in the memo's text.
    EXPECT_TRUE(model->note(idNumber(1))->body.contains(QStringLiteral("item 12")));
}

TEST_F(TodoListsTest, FailedClearShowsWhy)
{
    model->toggleTodo(idNumber(12));
    model->todoProjection.order = items({11, 12, 21, 31, 31});
    EXPECT_FALSE(model->clearCompletedTodos());
    EXPECT_TRUE(model->todoProjection.entriesByID.contains(idNumber(12)));
    ASSERT_TRUE(model->actionError().has_value());
    EXPECT_TRUE(model->actionError()->startsWith(AppModel::clearFailureLead));
}

TEST_F(TodoListsTest, ToggleWritesTheMemo)
{
    // A tick is an edit of the memo: written with the memo's delayed save.
    auto clock = std::make_shared<ManualModelClock>();
    model->clock = clock;
    model->toggleTodo(idNumber(11));
    EXPECT_TRUE(model->allPendingTodos().front().isCompleted);
    EXPECT_TRUE(model->dirtyIDs.contains(idNumber(1)));
    clock->advance(3);
    EXPECT_FALSE(model->dirtyIDs.contains(idNumber(1)));
    const auto stored = model->store->notes();
    const auto memo1 = std::find_if(stored.begin(), stored.end(), [](const Note &n) { return n.id == idNumber(1); });
    ASSERT_NE(memo1, stored.end());
    EXPECT_TRUE(memo1->checklist->front().isCompleted);
    EXPECT_EQ(model->noteRevision(idNumber(1)), 1);

    const auto notes = model->notes();
    model->toggleTodo(idNumber(99)); // no memo holds it
    EXPECT_EQ(model->notes(), notes);
}

TEST_F(TodoListsTest, ToggleKeepsTheOrderOtherStoresWroteAndTheTickedItemsPlace)
{
    // Another window (its own store) reorders after this model loaded.
    NoteStore other(databasePath(), 0, false);
    other.saveTodoOrder(items({31, 21, 12, 11}));

    model->toggleTodo(idNumber(12));
    EXPECT_EQ(model->store->todoOrder(), items({31, 21, 12, 11})); // ticked, still listed in place
    model->toggleTodo(idNumber(12));
    EXPECT_EQ(model->store->todoOrder(), items({31, 21, 12, 11}));
    EXPECT_EQ(other.todoOrder(), items({31, 21, 12, 11}));
}

TEST_F(TodoListsTest, WithoutStoreTheOperationsDoNothing)
{
    model->store.reset();
    const auto order = model->todoProjection.order;
    const auto notes = model->notes();
    model->moveTodo(idNumber(11), std::nullopt);
    model->toggleTodo(idNumber(11));
    EXPECT_FALSE(model->clearCompletedTodos());
    EXPECT_EQ(model->todoProjection.order, order);
    EXPECT_EQ(model->notes(), notes);
}

TEST_F(TodoListsTest, FlushingDeferredProjections)
{
    // Not pending: nothing happens.
    Note changed = checklistMemo(2, MemoCanvas::defaultID(), {{21, false}, {22, false}});
    model->changeNotes([&](std::vector<Note> &notes) {
        for (Note &n : notes) {
            if (n.id == changed.id)
                n = changed;
        }
    });
    model->flushPendingBoardSync(changed.id);
    EXPECT_EQ(entryIDs(model->allPendingTodos()), items({11, 12, 21, 31}));

    model->pendingBoardSync.insert(changed.id);
    model->flushPendingBoardSync(changed.id);
    EXPECT_FALSE(model->pendingBoardSync.contains(changed.id));
    EXPECT_EQ(entryIDs(model->allPendingTodos()), items({11, 12, 21, 31, 22}));

    // A deleted memo: only the id goes.
    model->pendingBoardSync.insert(idNumber(77));
    model->flushPendingBoardSync(idNumber(77));
    EXPECT_TRUE(model->pendingBoardSync.empty());
}
