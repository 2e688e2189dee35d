#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

// Memo 1 on the default canvas (a tab), memo 2 archived there, memo 3 on a hidden canvas
// (no tab).
class WritingFocusTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            store.save(memo(1));
            Note archived = memo(2);
            archived.archivedAt = Date{1'700'000'100};
            store.save(archived);
            const QUuid hidden = store.createCanvas().id;
            store.save(memo(3, hidden));
            store.setCanvasHidden(hidden, true, Date{1'700'000'200});
        });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->showLibraryWindow = [this] { ++libraryShown; };
    }

    std::unique_ptr<AppModel> model;
    int libraryShown = 0;
};

TEST_F(WritingFocusTest, LiveMemoOnATabIsFocusedOnItsCard)
{
    model->focusNote(idNumber(1));
    ASSERT_TRUE(model->bodyFocusRequests().count(idNumber(1)));
    EXPECT_EQ(model->bodyFocusRequests().at(idNumber(1)).intent, NoteBodyFocusRequest::Intent::continueWriting);
    EXPECT_EQ(libraryShown, 1);
    ASSERT_TRUE(model->canvasWritingRequest());
    EXPECT_EQ(model->canvasWritingRequest()->noteID, idNumber(1));
    EXPECT_TRUE(model->stickyWindows->opened.empty());
}

TEST_F(WritingFocusTest, OtherMemosAreFocusedInTheirWindow)
{
    model->openNoteWindows.insert(idNumber(1));
    for (int n : {1, 2, 3}) {
        model->focusNote(idNumber(n));
        EXPECT_TRUE(model->bodyFocusRequests().count(idNumber(n))) << n;
    }
    EXPECT_EQ(model->stickyWindows->opened, (std::vector<QUuid>{idNumber(1), idNumber(2), idNumber(3)}));
    EXPECT_EQ(libraryShown, 0);
    EXPECT_FALSE(model->canvasWritingRequest());

    model->focusNote(idNumber(99));
    EXPECT_EQ(model->stickyWindows->opened.size(), 3u) << "an unknown memo";
}

TEST_F(WritingFocusTest, EveryRequestIsNew)
{
    model->focusNoteInWindow(idNumber(1));
    const QUuid first = model->bodyFocusRequests().at(idNumber(1)).id;
    model->focusNoteInWindow(idNumber(1));
    EXPECT_NE(model->bodyFocusRequests().at(idNumber(1)).id, first);
    EXPECT_EQ(model->bodyFocusRequests().size(), 1u);
}
