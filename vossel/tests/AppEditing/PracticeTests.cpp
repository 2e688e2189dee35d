#include "vossel/tests/AppEditing/EditingFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

// Routine goal 500 with its canvas 201, times in Seoul.
class PracticeTest : public EditingTest
{
public:
    void SetUp() override
    {
        EditingTest::SetUp();
        addGoalWithCanvas(idNumber(500), idNumber(201), QStringLiteral("달리기"));
        model->goals().goals = {GoalListItem{idNumber(500), QStringLiteral("달리기"), QStringLiteral("active"), Date{}}};
        model->canvases = model->store->canvases();
        model->calendar = ModelCalendar(QStringLiteral("ko_KR"), QStringLiteral("Asia/Seoul"));
        goal.id = idNumber(500);
        goal.title = QStringLiteral("달리기");
        goal.tracking.kind = GoalProgressKind::routine;
        goal.tracking.routineCalendarEnabled = true;
    }
    // 5 March 2025 at the time given, in Seoul.
    Date march5(int hour, int minute = 0) const
    {
        return Date{1'741'100'400}.addingSeconds(hour * 3600.0 + minute * 60.0);
    }
    std::vector<NoteScheduleEvent> eventsOf(const QUuid &id) const
    {
        std::vector<NoteScheduleEvent> events;
        for (const auto &e : model->calendarEvents) {
            if (e.noteID == id)
                events.push_back(e);
        }
        return events;
    }
    VosselGoal goal;
};

} // namespace

TEST_F(PracticeTest, SharedLogMemoGetsOneRecordPerDay)
{
    model->recordRoutinePractice(goal, march5(0, 30));
    ASSERT_EQ(model->goals().savedGoals.size(), 1u);
    const QUuid log = *model->goals().savedGoals.front().tracking.routineLogNoteID;
    const Note memo = *model->note(log);
    EXPECT_EQ(memo.title, QStringLiteral("달리기 실천 기록"));
    EXPECT_EQ(memo.canvasID, idNumber(201));
    EXPECT_EQ(model->goals().links(log).size(), 1u);
    auto events = eventsOf(log);
    ASSERT_EQ(events.size(), 1u);
    // A practice at 00:30 is the hour from 23:30 of the day before, and counts for the new day.
    EXPECT_EQ(events.front().start, march5(-1, 30));
    EXPECT_EQ(events.front().end, march5(0, 30));
    EXPECT_EQ(events.front().title, QStringLiteral("달리기 실천"));
    EXPECT_EQ(events.front().sourceText, AppModelPractice::practiceRecordMarker);

    goal.tracking.routineLogNoteID = log;
    model->recordRoutinePractice(goal, march5(18));
    EXPECT_EQ(eventsOf(log).size(), 1u);

    // Withdrawn: the record goes, the memo stays.
    model->cancelRoutinePractice(goal, march5(12));
    EXPECT_TRUE(eventsOf(log).empty());
    EXPECT_TRUE(model->note(log));
}

TEST_F(PracticeTest, NothingIsRecordedForOtherGoalsOrWithTheSwitchOff)
{
    VosselGoal other = goal;
    other.tracking.kind = GoalProgressKind::count;
    model->recordRoutinePractice(other, march5(9));
    VosselGoal off = goal;
    off.tracking.routineCalendarEnabled = false;
    model->recordRoutinePractice(off, march5(9));
    EXPECT_EQ(model->notes().size(), 3u);
    EXPECT_TRUE(model->goals().savedGoals.empty());
}

TEST_F(PracticeTest, PerDayMemoOpensOnceAndGoesWhenLeftBlank)
{
    goal.tracking.routineNewNotePerPractice = true;
    model->recordRoutinePractice(goal, march5(9));
    const std::optional<QUuid> day = model->practiceMemoID(goal, march5(20));
    ASSERT_TRUE(day);
    EXPECT_EQ(model->note(*day)->title, QStringLiteral("달리기 실천 · 3월 5일"));
    EXPECT_EQ(model->canvasWritingRequest()->noteID, *day);
    EXPECT_TRUE(model->goals().savedGoals.empty());

    const auto count = model->notes().size();
    model->recordRoutinePractice(goal, march5(21));
    EXPECT_EQ(model->notes().size(), count);
    EXPECT_EQ(eventsOf(*day).size(), 1u);

    model->cancelRoutinePractice(goal, march5(10));
    EXPECT_FALSE(model->note(*day));
    // Closed by the withdrawal, and again by the deletion.
    EXPECT_EQ(model->stickyWindows->closed.front(), *day);
}

TEST_F(PracticeTest, PerDayMemoWithTextStays)
{
    goal.tracking.routineNewNotePerPractice = true;
    model->recordRoutinePractice(goal, march5(9));
    const QUuid day = *model->practiceMemoID(goal, march5(9));
    model->updateNote(day, true, false, [](Note &n) { n.body = QStringLiteral("5km"); });
    model->cancelRoutinePractice(goal, march5(9));
    EXPECT_TRUE(model->note(day));
    EXPECT_TRUE(eventsOf(day).empty());
}

TEST_F(PracticeTest, FailedMemoWriteLeavesNothingBehind)
{
    WriteLockHolder lock(databasePath());
    model->recordRoutinePractice(goal, march5(9));
    EXPECT_TRUE(model->actionError()->startsWith(AppModelPractice::practiceMemoFailureLead));
    EXPECT_EQ(model->notes().size(), 3u);
    EXPECT_TRUE(model->goals().storedLinks.empty());
    EXPECT_TRUE(model->goals().savedGoals.empty());
}
