#include "vossel/tests/AppEditing/EditingFixture.h"

#include "VosselCore/Goal/VosselGoal.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

// Diary goal 500 with its canvas 201 in the store; times in Seoul.
class DiaryTest : public EditingTest
{
public:
    void SetUp() override
    {
        EditingTest::SetUp();
        ASSERT_TRUE(executeSQL(databasePath(),
                               QStringLiteral("INSERT INTO goals (id, title, detail, status, created_at, updated_at) "
                                              "VALUES ('%1', 'diary', '', 'active', 0, 0);"
                                              "INSERT INTO memo_canvases (id, name, created_at, sort_order, goal_id) "
                                              "VALUES ('%2', 'diary canvas', 0, 5, '%1');")
                                   .arg(uuidText(goal), uuidText(idNumber(201)))));
        GoalListItem diary{goal, QStringLiteral("diary"), QStringLiteral("active"), Date{}};
        diary.templateID = QStringLiteral("diary");
        model->goals().goals = {diary, GoalListItem{idNumber(502), QStringLiteral("run"), QStringLiteral("active"), Date{}}};
        model->canvases = model->store->canvases();
        model->calendar = ModelCalendar(QStringLiteral("ko_KR"), QStringLiteral("Asia/Seoul"));
    }
    // 7 March 2025 (a Friday) at the time given, in Seoul.
    Date march7(int hour, int minute = 0) const
    {
        return Date{1'741'273'200}.addingSeconds(hour * 3600.0 + minute * 60.0);
    }
    // A memo in the model only, linked to the goal unless told otherwise.
    void addEntry(int n, Date createdAt, const QString &title, const QString &body, const QUuid &canvas,
                  bool dismissed = false)
    {
        Note note = memo(n, canvas, createdAt.secondsSince1970, body);
        note.title = title;
        model->changeNotes([&](std::vector<Note> &notes) { notes.push_back(note); });
        auto links = model->goals().storedLinks;
        links.push_back(GoalNoteLink{note.id, goal, GoalLinkSource::manual, {}, {}, dismissed, {}, {}});
        model->goals().replaceLinks(links, false);
    }
    const QUuid goal = idNumber(500);
};

} // namespace

TEST_F(DiaryTest, TitlesInBothForms)
{
    EXPECT_EQ(model->diaryTitle(march7(9), false), QStringLiteral("3월 7일 금요일 일기"));
    EXPECT_EQ(model->diaryTitle(march7(9), true), QStringLiteral("Friday, March 7 Diary"));
}

TEST_F(DiaryTest, BlocksRoundToTheNearestHalfHour)
{
    struct Case
    {
        int hour, minute;
        double start, end; // hours after the start of 7 March
    };
    const Case cases[] = {
        {10, 14, 10, 11}, {10, 15, 10.5, 11.5}, {23, 40, 23.5, 24}, {23, 50, 24, 25}, {0, 0, 0, 1},
    };
    for (const Case &c : cases) {
        const auto [start, end] = model->diaryBlock(march7(c.hour, c.minute));
        EXPECT_EQ(start, march7(0).addingSeconds(c.start * 3600)) << c.hour << ":" << c.minute;
        EXPECT_EQ(end, march7(0).addingSeconds(c.end * 3600)) << c.hour << ":" << c.minute;
    }
}

TEST_F(DiaryTest, WhichMemosAreTheDaysEntry)
{
    const QString korean = QStringLiteral("3월 7일 금요일 일기");
    const QString english = QStringLiteral("Friday, March 7 Diary");
    addEntry(10, march7(8), korean, QStringLiteral("  \n "), MemoCanvas::defaultID()); // blank, by title
    addEntry(11, march7(-2), korean, QStringLiteral("yesterday"), idNumber(201));    // 6 March
    addEntry(12, march7(9), QStringLiteral("any"), QStringLiteral("dismissed"), idNumber(201), true);
    addEntry(13, march7(9), QStringLiteral("other"), QStringLiteral("wrong canvas"), MemoCanvas::defaultID());
    EXPECT_EQ(model->diaryEntryID(goal, march7(12)), idNumber(10));
    EXPECT_FALSE(model->hasWrittenDiary(goal, march7(12)));

    addEntry(14, march7(10), english, QStringLiteral("written"), MemoCanvas::defaultID());
    addEntry(15, march7(11), QStringLiteral("any"), QStringLiteral("also written"), idNumber(201));
    EXPECT_EQ(model->diaryEntryID(goal, march7(12)), idNumber(14));
    EXPECT_TRUE(model->hasWrittenDiary(goal, march7(12)));

    // Not a diary goal.
    EXPECT_FALSE(model->diaryEntryID(idNumber(502), march7(12)));
}

TEST_F(DiaryTest, WrittenAnswerIsCachedUntilTheMemosChange)
{
    addEntry(10, march7(8), QStringLiteral("any"), QStringLiteral(""), idNumber(201));
    EXPECT_FALSE(model->hasWrittenDiary(goal, march7(12)));
    // A change behind the model's back keeps the cached answer ...
    const auto revision = model->browserNotesRevision;
    const_cast<Note &>(model->notes().back()).body = QStringLiteral("now written");
    EXPECT_EQ(model->browserNotesRevision, revision);
    EXPECT_FALSE(model->hasWrittenDiary(goal, march7(12)));
    // ... an edit through the model works it out again.
    model->changeNotes([](std::vector<Note> &) {});
    EXPECT_TRUE(model->hasWrittenDiary(goal, march7(12)));
}

TEST_F(DiaryTest, StartingMakesTitlesSavesAndSchedulesANewEntry)
{
    clock->setDate(march7(10, 14));
    const auto id = model->startDiaryEntry(goal, march7(10, 14));
    ASSERT_TRUE(id);
    const Note made = *model->note(*id);
    EXPECT_EQ(made.title, QStringLiteral("3월 7일 금요일 일기"));
    EXPECT_FALSE(model->dirtyIDs.contains(*id));
    bool stored = false;
    for (const Note &n : model->store->notes())
        stored = stored || (n.id == *id && n.title == made.title);
    EXPECT_TRUE(stored);
    ASSERT_EQ(neighbours->manualSchedules.size(), 1u);
    EXPECT_EQ(neighbours->manualSchedules.front().start, march7(10));
    EXPECT_EQ(neighbours->manualSchedules.front().end, march7(11));
    EXPECT_TRUE(neighbours->scheduleEventsAdded.empty());

    // Again the same day: the entry opens, nothing new is made.
    const auto count = model->notes().size();
    EXPECT_EQ(model->startDiaryEntry(goal, march7(20)), id);
    EXPECT_EQ(model->notes().size(), count);
    EXPECT_EQ(neighbours->focusedNotes.back(), *id);
}
