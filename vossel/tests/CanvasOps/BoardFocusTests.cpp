#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

// Memos 1 and 2 both hold checklist item X (the list order decides), memo 3 holds none.
class BoardFocusTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            for (int n = 1; n <= 3; ++n)
                store.save(memo(n));
        });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->changeNotes([&](std::vector<Note> &notes) {
            for (Note &note : notes) {
                if (note.id != idNumber(3))
                    note.checklist = std::vector<NoteChecklistItem>{NoteChecklistItem{item, 0, false}};
            }
        });
        first = model->notes().front().id;
        ASSERT_NE(first, idNumber(3));
    }

    QUuid item = idNumber(500);
    QUuid first;
    std::unique_ptr<AppModel> model;
};

TEST_F(BoardFocusTest, AChecklistItemOpensTheFirstMemoHoldingItFocusedOnTheItem)
{
    model->openNoteWithBodyFocus(idNumber(404));
    EXPECT_TRUE(model->bodyFocusRequests().empty()) << "an item no memo holds opens nothing";
    EXPECT_TRUE(model->stickyWindows->opened.empty());

    model->openNoteWithBodyFocus(item);
    ASSERT_EQ(model->bodyFocusRequests().size(), 1u);
    const NoteBodyFocusRequest request = model->bodyFocusRequests().at(first);
    EXPECT_EQ(request.intent, NoteBodyFocusRequest::Intent::checklist);
    EXPECT_EQ(request.checklistItemID, item);
    EXPECT_EQ(model->stickyWindows->opened, std::vector<QUuid>{first});

    model->revealChecklistItem(item);
    EXPECT_NE(model->bodyFocusRequests().at(first).id, request.id) << "a new request replaces the last one";
    EXPECT_EQ(model->selectedCanvasID(), MemoCanvas::defaultID());
}

TEST_F(BoardFocusTest, TheTransferPickerOpensOnlyForAKnownMemo)
{
    std::vector<QUuid> discarded;
    model->canvasServices.discardThoughtPromptEdit = [&](const QUuid &id) { discarded.push_back(id); };
    model->openChecklistTransferPicker(idNumber(404));
    EXPECT_TRUE(model->checklistTransferPickerNotes.empty());
    model->openChecklistTransferPicker(idNumber(3));
    EXPECT_EQ(model->checklistTransferPickerNotes, std::set<QUuid>{idNumber(3)});
    EXPECT_EQ(discarded, std::vector<QUuid>{idNumber(3)});
    EXPECT_EQ(model->checklistTransferGeneration(idNumber(3)), 0);
}

TEST_F(BoardFocusTest, ACreatedGoalBringsItsCanvasAndFirstMemoOnce)
{
    GoalCreationResult result;
    result.canvas = model->store->createCanvas();
    Note first = memo(9, result.canvas.id);
    first.tags = {QStringLiteral("목표")};
    result.firstNote = first;
    const auto revision = model->browserNotesRevision;
    model->goalWasCreated(result);
    const auto &canvases = model->canvases();
    EXPECT_TRUE(std::any_of(canvases.begin(), canvases.end(), [&](const MemoCanvas &c) { return c.id == result.canvas.id; }));
    ASSERT_EQ(model->notes().front().id, first.id);
    EXPECT_GT(model->browserNotesRevision, revision);
    EXPECT_EQ(model->canvasState().canvasIDByNoteID.at(first.id), result.canvas.id);

    const auto count = model->notes().size();
    model->goalWasCreated(result);
    EXPECT_EQ(model->notes().size(), count) << "a memo the list holds is not added twice";
}
