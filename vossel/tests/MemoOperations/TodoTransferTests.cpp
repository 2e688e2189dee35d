#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

const QString box = QString(QChar(NoteChecklist::openBox));

} // namespace

// Memo 1 "☐ a\n☐ b" (items 101 at 0, 102 at 4) and memo 2 "target" on the default canvas;
// memo 3 archived; memo 4 "☐ only" (item 104).
class TodoTransferTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            Note source = memo(1, MemoCanvas::defaultID(), 1'700'000'000, box + QStringLiteral(" a\n") + box + QStringLiteral(" b"));
            source.checklist = std::vector<NoteChecklistItem>{{idNumber(101), 0, false}, {idNumber(102), 4, false}};
            store.save(source);
            store.save(memo(2, MemoCanvas::defaultID(), 1'700'000'100, QStringLiteral("target")));
            Note archived = memo(3, MemoCanvas::defaultID(), 1'700'000'200, QStringLiteral("old"));
            archived.archivedAt = Date{1'700'000'300};
            store.save(archived);
            Note only = memo(4, MemoCanvas::defaultID(), 1'700'000'400, box + QStringLiteral(" only"));
            only.checklist = std::vector<NoteChecklistItem>{{idNumber(104), 0, false}};
            store.save(only);
        });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->clock = std::make_shared<ManualModelClock>();
    }

    std::unique_ptr<AppModel> model;
};

TEST_F(TodoTransferTest, LineMovesToTheTargetAndIsStored)
{
    ASSERT_TRUE(model->transferChecklistItem(idNumber(102), idNumber(1), idNumber(2)));
    const Note source = *model->note(idNumber(1));
    const Note target = *model->note(idNumber(2));
    ASSERT_TRUE(source.checklist);
    EXPECT_EQ(source.checklist->size(), 1u);
    ASSERT_TRUE(target.checklist);
    ASSERT_EQ(target.checklist->size(), 1u);
    EXPECT_EQ(target.checklist->front().id, idNumber(102));
    EXPECT_TRUE(target.body.contains(QStringLiteral("b")));
    EXPECT_FALSE(source.body.contains(QStringLiteral(" b")));
    EXPECT_EQ(model->checklistTransferGenerations[idNumber(1)], 1);
    EXPECT_EQ(model->checklistTransferGenerations[idNumber(2)], 1);
    EXPECT_FALSE(model->actionError());

    auto reopened = makeModel();
    EXPECT_EQ(reopened->note(idNumber(1))->body, source.body);
    EXPECT_EQ(reopened->note(idNumber(2))->body, target.body);
}

TEST_F(TodoTransferTest, MovingTheOnlyLineLeavesNoChecklist)
{
    ASSERT_TRUE(model->transferChecklistItem(idNumber(104), idNumber(4), idNumber(2)));
    EXPECT_FALSE(model->note(idNumber(4))->checklist.has_value());
}

TEST_F(TodoTransferTest, RefusedTransfersReportAndChangeNothing)
{
    struct Case
    {
        const char *name;
        QUuid item;
        QUuid source;
        QUuid target;
        QString error;
    };
    const std::vector<Case> cases{
        {"missing target", idNumber(102), idNumber(1), idNumber(99), AppModel::transferTargetMissingText},
        {"same memo", idNumber(102), idNumber(1), idNumber(1), AppModel::transferSameNoteText},
        {"missing source", idNumber(102), idNumber(98), idNumber(2), AppModel::transferNoteMissingText},
        {"archived target", idNumber(102), idNumber(1), idNumber(3), AppModel::transferArchivedTargetText},
        {"unknown item", idNumber(555), idNumber(1), idNumber(2), AppModel::transferItemMissingText},
    };
    const NoteList before = model->notes();
    for (const Case &c : cases) {
        model->actionError = std::nullopt;
        EXPECT_FALSE(model->transferChecklistItem(c.item, c.source, c.target)) << c.name;
        EXPECT_EQ(model->actionError(), c.error) << c.name;
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), model->notes().begin(), model->notes().end()));
}

TEST_F(TodoTransferTest, StoreFailureLeavesBothMemos)
{
    const Note source = *model->note(idNumber(1));
    const Note target = *model->note(idNumber(2));
    {
        SQLiteDatabase db(databasePath(), 1000, false);
        db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON notes BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        db.execute(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON notes BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    EXPECT_FALSE(model->transferChecklistItem(idNumber(102), idNumber(1), idNumber(2)));
    ASSERT_TRUE(model->actionError());
    EXPECT_TRUE(model->actionError()->startsWith(AppModel::transferFailureLead));
    EXPECT_EQ(*model->note(idNumber(1)), source);
    EXPECT_EQ(*model->note(idNumber(2)), target);
}

TEST_F(TodoTransferTest, LineOfAnArchivedMemoBecomesAMemoOnTheSelectedCanvas)
{
    // Memo 1 archived, then its line taken into a new memo.
    model->changeNotes([&](NoteList &notes) {
        Note archived = notes[*notes.indexOf(idNumber(1))];
        archived.archivedAt = Date{1'700'000'500};
        notes.replace(*notes.indexOf(idNumber(1)), archived);
    });
    const QUuid selected = model->selectedCanvasID();
    const auto newID = model->makeNoteFromChecklistItem(idNumber(101), idNumber(1));
    ASSERT_TRUE(newID);
    EXPECT_EQ(model->notes().front().id, *newID);
    const Note created = *model->note(*newID);
    EXPECT_EQ(created.canvasID, selected);
    ASSERT_TRUE(created.checklist);
    EXPECT_EQ(created.checklist->front().id, idNumber(101));
}

TEST_F(TodoTransferTest, NewOrderPutsTheItemAfterTheTargetCanvasLastTodo)
{
    const QUuid x = idNumber(800);
    const QUuid y = idNumber(801);
    struct Case
    {
        const char *name;
        std::vector<QUuid> order;
        QUuid canvas;
        std::vector<QUuid> expected;
    };
    model->todoProjection.canvasIDByItemID = {
        {idNumber(1), x}, {idNumber(2), y}, {idNumber(3), x}, {idNumber(4), y}, {idNumber(5), x}};
    const std::vector<Case> cases{
        {"after the last of the canvas", {idNumber(1), idNumber(2), idNumber(4), idNumber(3)}, y,
         {idNumber(2), idNumber(4), idNumber(1), idNumber(3)}},
        {"canvas without to-dos", {idNumber(1), idNumber(2), idNumber(3)}, idNumber(802),
         {idNumber(2), idNumber(3), idNumber(1)}},
        {"item not in the order", {idNumber(2), idNumber(3)}, x, {idNumber(2), idNumber(3)}},
    };
    for (const Case &c : cases) {
        model->todoProjection.order = c.order;
        EXPECT_EQ(model->todoOrder(idNumber(1), c.canvas), c.expected) << c.name;
    }
}
