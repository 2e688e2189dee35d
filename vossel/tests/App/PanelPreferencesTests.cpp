#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

TEST(BoardPanelChangeState, AModeOnScreenIsNeverMarked)
{
    BoardPanelChangeState state;
    state.visibleMode = BoardSidebarMode::calendar;
    state.markChanged(BoardSidebarMode::calendar);
    state.markChanged(BoardSidebarMode::today);
    EXPECT_EQ(state.values.calendar, 0u);
    EXPECT_EQ(state.newModes(), std::set<BoardSidebarMode>{BoardSidebarMode::today});
}

TEST(BoardPanelChangeState, AcknowledgingClearsOnlyThatMode)
{
    BoardPanelChangeState state;
    state.markChanged(BoardSidebarMode::todos);
    state.markChanged(BoardSidebarMode::calendar);
    state.acknowledge(BoardSidebarMode::todos);
    EXPECT_EQ(state.newModes(), std::set<BoardSidebarMode>{BoardSidebarMode::calendar});
    state.markChanged(BoardSidebarMode::todos);
    EXPECT_EQ(state.newModes(), (std::set<BoardSidebarMode>{BoardSidebarMode::todos, BoardSidebarMode::calendar}));
}

TEST(BoardPanelChangeState, EqualSetIsNotPublishedAgain)
{
    BoardPanelChangeState state;
    int published = 0;
    Cancellable c = state.newModes.subscribe([&](const std::set<BoardSidebarMode> &) { ++published; });
    state.markChanged(BoardSidebarMode::todos);
    state.markChanged(BoardSidebarMode::todos);
    EXPECT_EQ(published, 2); // the value at subscription, then the one change
}

TEST_F(AppModelTest, ScheduleChangeMarksByVisibility)
{
    auto model = makeModel();
    model->calendarVisible = true; // the calendar is on screen
    auto before = model->calendarEvents;
    model->calendarEvents.push_back(NoteScheduleEvent::calendarOnly(QStringLiteral("e"), Date{1'800'000'000},
                                                                    Date{1'800'003'600}, false));
    model->updateCalendarEvents(before);
    EXPECT_EQ(model->boardPanelChanges.newModes(), std::set<BoardSidebarMode>{BoardSidebarMode::today});

    model->calendarVisible = false;
    before = model->calendarEvents;
    model->calendarEvents.clear();
    model->updateCalendarEvents(before);
    EXPECT_EQ(model->boardPanelChanges.newModes(),
              (std::set<BoardSidebarMode>{BoardSidebarMode::calendar, BoardSidebarMode::today}));
}

TEST_F(AppModelTest, PanelChoicesAreWrittenOnEveryAssignment)
{
    auto model = makeModel();
    model->calendarVisible = true;
    EXPECT_EQ(preferences->boolValue(QStringLiteral("Wembi.calendarVisible")), true);
    EXPECT_EQ(model->boardPanelChanges.visibleMode, BoardSidebarMode::calendar);

    model->calendarDraftCreatesNote = false;
    EXPECT_EQ(preferences->boolValue(QStringLiteral("Wembi.calendar.draftCreatesNote.v1")), false);
    EXPECT_EQ(preferences->boolValue(QStringLiteral("Wembi.newMemoCalendarEntry")), false);

    model->setNoteSidebarVisible(false);
    EXPECT_FALSE(model->noteSidebarVisible());
    EXPECT_EQ(preferences->boolValue(QStringLiteral("Wembi.noteSidebarVisible")), false);

    model->todoMemoSortOrder = TodoMemoSortOrder::name;
    EXPECT_EQ(preferences->stringValue(QStringLiteral("Wembi.todoMemoSortOrder.v1")), QStringLiteral("name"));
    model->tagSort = SidebarTagSort::created;
    EXPECT_EQ(preferences->stringValue(QStringLiteral("Ostrel.tagSort")), QStringLiteral("created"));
    model->setTagSortDescending(true);
    EXPECT_EQ(preferences->boolValue(QStringLiteral("Ostrel.tagSortDescending")), true);

    model->calendarVisible = false;
    EXPECT_EQ(model->boardPanelChanges.visibleMode, std::nullopt);
}

TEST_F(AppModelTest, SwitchingTheModeLoadsItsStoredWidth)
{
    preferences->setDouble(QStringLiteral("Ostrel.boardSidebar.widthFraction.v1.todos"), 0.4);
    auto model = makeModel();
    model->calendarVisible = true;
    model->boardSidebarMode = BoardSidebarMode::todos;
    EXPECT_DOUBLE_EQ(model->calendarWidthFraction(), 0.4);
    EXPECT_EQ(preferences->stringValue(QStringLiteral("Wembi.boardSidebarMode")), QStringLiteral("todos"));
    EXPECT_EQ(model->boardPanelChanges.visibleMode, BoardSidebarMode::todos);

    model->calendarWidthFraction = 0.6;
    model->boardSidebarMode = BoardSidebarMode::todos; // same mode again: the width stays
    EXPECT_DOUBLE_EQ(model->calendarWidthFraction(), 0.6);
}

TEST_F(AppModelTest, ChoosingAnotherTagClearsTheMember)
{
    auto model = makeModel();
    model->selectedTag = QStringLiteral("a");
    model->selectedTagMember = QStringLiteral("a1");
    model->selectedTag = QStringLiteral("a");
    EXPECT_EQ(model->selectedTagMember(), QStringLiteral("a1"));
    model->selectedTag = QStringLiteral("b");
    EXPECT_EQ(model->selectedTagMember(), std::nullopt);
    model->selectedTagMember = QStringLiteral("b1");
    model->selectedTag = std::nullopt;
    EXPECT_EQ(model->selectedTagMember(), std::nullopt);
}

TEST_F(AppModelTest, ToDoChangesRaiseTheRevisionAndAlwaysNotify)
{
    auto model = makeModel();
    int notices = 0;
    Cancellable c = model->objectWillChange.subscribe([&] { ++notices; });
    model->allPendingTodosDidChange(false);
    EXPECT_EQ(model->todoEntriesRevision, 0u);
    EXPECT_EQ(notices, 1);
    model->allPendingTodosDidChange(true);
    EXPECT_EQ(model->todoEntriesRevision, 1u);
    EXPECT_EQ(model->boardPanelChanges.newModes(), std::set<BoardSidebarMode>{BoardSidebarMode::todos});
}

TEST_F(AppModelTest, HidingTheMinimapAssignsOnlyWhatChanges)
{
    auto model = makeModel();
    model->minimapVisible = true;
    int changes = 0;
    Cancellable c = model->objectWillChange.subscribe([&] { ++changes; });
    model->hideMinimap();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(model->minimapVisible());
    EXPECT_FALSE(model->minimapPinned());
}

TEST_F(AppModelTest, OlderSelectionRequestLeavesTheNewerOne)
{
    auto model = makeModel();
    const TodoCanvasSelectionRequest newer{idNumber(2), idNumber(10), idNumber(11), Date{1}};
    model->todoCanvasSelectionRequest = newer;
    model->clearTodoCanvasSelectionRequest(idNumber(1));
    EXPECT_EQ(model->todoCanvasSelectionRequest(), newer);
    model->clearTodoCanvasSelectionRequest(idNumber(2));
    EXPECT_EQ(model->todoCanvasSelectionRequest(), std::nullopt);
    model->todoCanvasSelectionRequest = newer;
    model->clearTodoCanvasSelectionRequest(std::nullopt);
    EXPECT_EQ(model->todoCanvasSelectionRequest(), std::nullopt);
}

TEST_F(AppModelTest, ChosenModelIsWrittenUnderTheSelectedProvidersKey)
{
    preferences->setString(QStringLiteral("Wembi.selectedAIProvider"), QStringLiteral("claude"));
    auto model = makeModel();
    const int cancellations = model->aiWorkCancellationCount;
    model->selectedModel = QStringLiteral("deep");
    EXPECT_EQ(preferences->stringValue(QStringLiteral("Wembi.selectedAccountModel.claude")), QStringLiteral("deep"));
    EXPECT_FALSE(preferences->value(QStringLiteral("Wembi.selectedModel")).has_value());
    EXPECT_FALSE(preferences->value(QStringLiteral("Wembi.selectedAntigravityModel")).has_value());
    EXPECT_EQ(model->aiWorkCancellationCount, cancellations + 1);

    preferences->removeValue(QStringLiteral("Wembi.selectedAccountModel.claude"));
    model->selectedModel = QStringLiteral("deep");
    EXPECT_EQ(preferences->stringValue(QStringLiteral("Wembi.selectedAccountModel.claude")), QStringLiteral("deep"));
    EXPECT_EQ(model->aiWorkCancellationCount, cancellations + 1);
}

TEST_F(AppModelTest, ScheduleCanvasesReachTheRegistry)
{
    auto model = makeModel();
    model->scheduleCanvasIDs = std::set<QUuid>{idNumber(7)};
    EXPECT_EQ(AppModelSideData::scheduleCanvasRegistry(), std::set<QUuid>{idNumber(7)});
}
