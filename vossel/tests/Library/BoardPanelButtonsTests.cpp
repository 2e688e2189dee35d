#include "vossel/Library/BoardPanelButtons.h"
#include "vossel/tests/App/AppModelFixture.h"

#include <deque>

namespace vossel {
namespace {

class BoardPanelButtonsTest : public testing::AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        model = makeModel();
        buttons = std::make_unique<BoardPanelButtons>(*model);
        buttons->runLater = [this](int ms, std::function<void()> step) {
            EXPECT_EQ(ms, 30);
            pending.push_back(std::move(step));
        };
    }
    void runNext()
    {
        auto step = std::move(pending.front());
        pending.pop_front();
        step();
    }
    std::unique_ptr<AppModel> model;
    std::unique_ptr<BoardPanelButtons> buttons;
    std::deque<std::function<void()>> pending;
};

TEST_F(BoardPanelButtonsTest, PressShowsAtOnceAndReachesTheModelAfterTheDelay)
{
    buttons->pressPanel(BoardSidebarMode::calendar, false);
    EXPECT_TRUE(buttons->state(BoardSidebarMode::calendar).selected);
    EXPECT_FALSE(model->calendarVisible());
    runNext();
    EXPECT_TRUE(model->calendarVisible());
    EXPECT_FALSE(buttons->panelPress);
    EXPECT_EQ(buttons->state(BoardSidebarMode::calendar).accessibilityValue(), QStringLiteral("열림"));
    EXPECT_EQ(buttons->state(BoardSidebarMode::calendar).helpText(), QStringLiteral("캘린더 숨기기"));

    // Switching, then closing, in quick succession: each reaches the model in order, and
    // only the latest press's apply step clears the pending value.
    buttons->pressPanel(BoardSidebarMode::todos, false);
    EXPECT_FALSE(buttons->state(BoardSidebarMode::calendar).selected);
    buttons->pressPanel(BoardSidebarMode::todos, true);
    EXPECT_FALSE(buttons->state(BoardSidebarMode::todos).selected);
    runNext();
    EXPECT_EQ(model->boardSidebarMode(), BoardSidebarMode::todos);
    EXPECT_TRUE(buttons->panelPress);
    runNext();
    EXPECT_FALSE(model->calendarVisible());
    EXPECT_FALSE(buttons->panelPress);
}

TEST_F(BoardPanelButtonsTest, ChangedHiddenBoardCarriesTheNewMarkUntilOpened)
{
    model->boardPanelChanges.values[BoardSidebarMode::today] += 1;
    model->boardPanelChanges.refreshNewModes();
    const auto today = buttons->state(BoardSidebarMode::today);
    EXPECT_TRUE(today.isNew);
    EXPECT_EQ(today.helpText(), QStringLiteral("Today · new"));
    EXPECT_EQ(today.accessibilityValue(), QStringLiteral("new"));
    buttons->pressPanel(BoardSidebarMode::today, false);
    EXPECT_FALSE(buttons->state(BoardSidebarMode::today).isNew);
}

} // namespace
} // namespace vossel
