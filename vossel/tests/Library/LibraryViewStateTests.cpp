#include "vossel/Library/LibraryViewState.h"
#include "vossel/tests/App/AppModelFixture.h"

namespace vossel {
namespace {

using testing::AppModelTest;

class LibraryViewStateTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        model = makeModel();
        state = std::make_unique<LibraryViewState>(*model);
    }
    std::unique_ptr<AppModel> model;
    std::unique_ptr<LibraryViewState> state;
};

TEST_F(LibraryViewStateTest, CanvasOnlyReopensExactlyThePanelsItClosed)
{
    struct Case
    {
        bool sidebar, board;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(::testing::PrintToString(c.sidebar) + ::testing::PrintToString(c.board));
        model->setNoteSidebarVisible(c.sidebar);
        model->calendarVisible = c.board;
        state->toggleCanvasFocus();
        EXPECT_TRUE(state->isCanvasOnly());
        EXPECT_EQ(preferences->boolValue(AppModelPanels::calendarVisibleKey), false);
        state->toggleCanvasFocus();
        EXPECT_EQ(model->noteSidebarVisible(), c.sidebar);
        EXPECT_EQ(model->calendarVisible(), c.board);
        EXPECT_FALSE(state->panelsBeforeCanvasFocus);
    }
    // Both closed by other means and nothing saved: both come back.
    model->setNoteSidebarVisible(false);
    model->calendarVisible = false;
    state->toggleCanvasFocus();
    EXPECT_TRUE(model->noteSidebarVisible());
    EXPECT_TRUE(model->calendarVisible());
}

TEST_F(LibraryViewStateTest, BoardDividerDragNarrowsTheBoardAndStoresItsFraction)
{
    model->calendarVisible = true;
    model->setCalendarWidthFraction(300.0 / 776);
    ASSERT_DOUBLE_EQ(state->metrics(1000).boardWidth, 300);
    state->boardDividerChanged(1000, 60);
    state->boardDividerChanged(1000, 100); // translations are from the drag's start
    EXPECT_DOUBLE_EQ(state->metrics(1000).boardWidth, 200);
    state->boardDividerEnded(1000, 100);
    EXPECT_FALSE(state->splitDrag);
    EXPECT_DOUBLE_EQ(model->calendarWidthFraction(), 200.0 / 776);

    state->boardDividerChanged(1000, 900); // far right: the board stops at its minimum
    EXPECT_DOUBLE_EQ(state->metrics(1000).boardWidth, 196);
    state->panelsDidChange();
    EXPECT_FALSE(state->splitDrag);
}

TEST_F(LibraryViewStateTest, SidebarDragKeepsTheBoardWidthDuringAndAfter)
{
    model->calendarVisible = true;
    model->setCalendarWidthFraction(0.4);
    const double board = state->metrics(1400).boardWidth;
    state->sidebarDividerChanged(1400, 120);
    EXPECT_DOUBLE_EQ(state->metrics(1400).sidebarWidth, 328);
    EXPECT_DOUBLE_EQ(state->metrics(1400).boardWidth, board);
    state->sidebarDividerEnded(1400, 120);
    EXPECT_DOUBLE_EQ(model->sidebarWidthScale(), 328.0 / 208);
    EXPECT_NEAR(state->metrics(1400).boardWidth, board, 1e-9);

    state->sidebarDividerReset();
    EXPECT_DOUBLE_EQ(model->sidebarWidthScale(), 1.0);
    EXPECT_EQ(preferences->doubleValue(AppModelPanels::sidebarWidthScaleKey), 1.0);
}

TEST_F(LibraryViewStateTest, PreservedSwitchIsSpentOnTheNextChange)
{
    state->preservesNextCanvasSwitch = true;
    state->selectedCanvasDidChange(QUuid::createUuid());
    EXPECT_FALSE(state->preservesNextCanvasSwitch);
    EXPECT_FALSE(state->canvasFocusRequest);
}

TEST_F(LibraryViewStateTest, RefusedSwitchLeavesNothingToSwallowTheNextReveal)
{
    // A canvas the model does not know: selectCanvas answers false and nothing switches.
    EXPECT_FALSE(state->selectCanvasTab(QUuid::createUuid()));
    EXPECT_FALSE(state->preservesNextCanvasSwitch);
    // Revealing a memo that does not exist changes nothing either.
    state->revealNoteFromList(QUuid::createUuid());
    EXPECT_FALSE(state->preservesNextCanvasSwitch);
    EXPECT_FALSE(state->canvasFocusRequest);
}

} // namespace
} // namespace vossel
