#include "vossel/tests/AppEditing/EditingFixture.h"

#include "VosselCore/Goal/GoalStoreError.h"

#include <cmath>
#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

// Goal 500 with its canvas 201 in the store; the model knows goals 500 and 501 (no canvas).
class CreationTest : public EditingTest
{
public:
    void SetUp() override
    {
        EditingTest::SetUp();
        addGoalWithCanvas(idNumber(500), idNumber(201), QStringLiteral("goal"));
        model->goals().goals = {GoalListItem{idNumber(500), QStringLiteral("goal"), QStringLiteral("active"), Date{}},
                                GoalListItem{idNumber(501), QStringLiteral("lost"), QStringLiteral("active"), Date{}}};
        model->canvases = model->store->canvases();
        model->calendar = ModelCalendar(QStringLiteral("ko_KR"), QStringLiteral("Asia/Seoul"));
    }
};

} // namespace

TEST_F(CreationTest, NewMemoFieldsAndPublication)
{
    const auto count = model->notes().size();
    const auto layout = model->canvasLayoutGeneration;
    const auto created = model->createMemo(QPointF(30, 40), false, false);
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->title.isEmpty());
    EXPECT_TRUE(created->body.isEmpty());
    EXPECT_EQ(created->color, NoteColor::paper);
    EXPECT_EQ(created->createdAt, clock->date());
    EXPECT_EQ(created->canvasPosition, (NoteCanvasPosition{30, 40}));
    EXPECT_EQ(created->canvasID, MemoCanvas::defaultID());
    EXPECT_EQ(model->notes().size(), count + 1);
    EXPECT_EQ(model->notes().front().id, created->id);
    EXPECT_EQ(model->canvasLayoutGeneration, layout + 1);
    EXPECT_TRUE(model->suggestionNotesByID.contains(created->id));
    EXPECT_TRUE(model->dirtyIDs.empty());
    EXPECT_TRUE(model->saveTasks.empty());
    EXPECT_EQ(model->canvasSelection.id(), created->id);
    EXPECT_EQ(stored(0).has_value(), false);
    bool inStore = false;
    for (const Note &n : model->store->notes())
        inStore = inStore || n.id == created->id;
    EXPECT_TRUE(inStore);
}

TEST_F(CreationTest, InvalidPointsGiveNoPosition)
{
    const double inf = std::numeric_limits<double>::infinity();
    const QPointF points[] = {{-1, 10}, {10, 100'001}, {inf, 10}, {10, std::nan("")}};
    for (const QPointF &point : points) {
        const auto created = model->createMemo(point, false, false);
        ASSERT_TRUE(created);
        EXPECT_FALSE(created->canvasPosition.has_value());
    }
}

TEST_F(CreationTest, GoalCanvasMemoIsTitledWithTheTimeAndGetsNoCalendarEntry)
{
    neighbours->scheduleEvent = NoteScheduleEvent::manual({}, QStringLiteral("t"), QStringLiteral("s"), Date{}, Date{});
    model->selectedCanvasID = idNumber(201);
    neighbours->askedSizes.clear();
    const auto created = model->createMemo(QPointF(10, 10), false, true);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->title, model->calendar.shortTime(created->createdAt));
    EXPECT_FALSE(created->title.isEmpty());
    EXPECT_EQ(neighbours->askedSizes, std::vector<QSizeF>{QSizeF(240, 116)});
    for (const auto &event : model->calendarEvents)
        EXPECT_NE(event.noteID, created->id);
}

TEST_F(CreationTest, CalendarEntryOnAnOrdinaryCanvas)
{
    NoteScheduleEvent entry = NoteScheduleEvent::manual({}, QStringLiteral("new"), QStringLiteral("new"), Date{},
                                                        Date{});
    neighbours->scheduleEvent = entry;
    std::vector<QUuid> handed;
    model->savedCalendarEventsDidChange = [&](const QUuid &id, const std::vector<NoteScheduleEvent> &) {
        handed.push_back(id);
    };
    // The double gives a zero-length entry, which the store refuses: the creation fails whole.
    EXPECT_FALSE(model->createMemo(std::nullopt, false, true));
    EXPECT_TRUE(model->actionError()->startsWith(AppModelCreation::newMemoFailureLead));
    EXPECT_TRUE(handed.empty());
}

TEST_F(CreationTest, FailedWriteChangesNothingInMemory)
{
    WriteLockHolder lock(databasePath());
    const auto notes = model->notes();
    const auto revision = model->browserNotesRevision;
    const auto layout = model->canvasLayoutGeneration;
    EXPECT_FALSE(model->createMemo(QPointF(1, 1), true, true));
    EXPECT_EQ(model->notes(), notes);
    EXPECT_EQ(model->browserNotesRevision, revision);
    EXPECT_EQ(model->canvasLayoutGeneration, layout);
    EXPECT_TRUE(model->stickyWindows->opened.empty());
    EXPECT_TRUE(model->actionError()->startsWith(AppModelCreation::newMemoFailureLead));
}

TEST_F(CreationTest, HiddenSelectedCanvasFallsBackToTheFirstShown)
{
    model->selectedCanvasID = idNumber(999);
    const auto created = model->createMemo(std::nullopt, true, false);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->canvasID, model->visibleCanvases.front().id);
    EXPECT_EQ(model->stickyWindows->opened, std::vector<QUuid>{created->id});
}

TEST_F(CreationTest, DietDayCarriesTheCurrentTimeOfDay)
{
    const Date now = clock->date();
    neighbours->mealDate = model->calendar.addingDays(model->calendar.startOfDay(now), -2);
    const auto created = model->createMemo(std::nullopt, false, false);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->createdAt, model->calendar.addingDays(now, -2));
}

TEST_F(CreationTest, ArchivedCanvasCreation)
{
    EXPECT_FALSE(model->createNewMemo(MemoCanvas::defaultID(), true));
    EXPECT_EQ(model->actionError(), AppModelCreation::archivedCanvasMissingText);

    MemoCanvas archived;
    archived.id = idNumber(300);
    archived.name = QStringLiteral("old");
    archived.hiddenAt = Date{1};
    ASSERT_TRUE(executeSQL(databasePath(), QStringLiteral("INSERT INTO memo_canvases (id, name, created_at, sort_order, "
                                                          "hidden_at) VALUES ('%1', 'old', 0, 9, 1)")
                                              .arg(uuidText(archived.id))));
    model->canvases = model->store->canvases();
    neighbours->landing = NoteCanvasPosition{5, 6};
    const auto selectedBefore = model->selectedCanvasID();
    const auto created = model->createNewMemo(archived.id, true);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->canvasID, archived.id);
    EXPECT_EQ(created->canvasPosition, (NoteCanvasPosition{5, 6}));
    EXPECT_EQ(model->selectedCanvasID(), selectedBefore);
    EXPECT_EQ(model->stickyWindows->opened, std::vector<QUuid>{created->id});
}

TEST_F(CreationTest, NewMemoCommandChoosesCardOrWindow)
{
    struct Case
    {
        const char *name;
        std::optional<QString> setting;
        LibraryDestination destination;
        bool inboxKey;
        bool card;
    };
    const Case cases[] = {
        {"missing", std::nullopt, LibraryDestination::canvas, false, true},
        {"empty", QString(), LibraryDestination::canvas, false, true},
        {"other case", QStringLiteral("Window"), LibraryDestination::canvas, false, true},
        {"card", QStringLiteral("card"), LibraryDestination::canvas, false, true},
        {"window", QStringLiteral("window"), LibraryDestination::canvas, false, false},
        {"memo list", QStringLiteral("card"), LibraryDestination::memos, false, false},
        {"archive", QStringLiteral("card"), LibraryDestination::archive, false, false},
        {"inbox key window", QStringLiteral("window"), LibraryDestination::memos, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setting)
            preferences->setString(AppModelCreation::newMemoDestinationKey, *c.setting);
        else
            preferences->removeValue(AppModelCreation::newMemoDestinationKey);
        model->libraryDestination = c.destination;
        neighbours->inboxKey = c.inboxKey;
        const auto request = model->canvasNewMemoRequest();
        const auto windows = model->stickyWindows->opened.size();
        model->newMemoFromCommand();
        EXPECT_EQ(model->canvasNewMemoRequest() != request, c.card);
        EXPECT_EQ(model->stickyWindows->opened.size() != windows, !c.card);
    }
}

TEST_F(CreationTest, WritingRequestsAreFreshEachTime)
{
    model->beginCanvasWriting(idNumber(1));
    const auto first = model->canvasWritingRequest();
    model->beginCanvasWriting(idNumber(1));
    ASSERT_TRUE(first && model->canvasWritingRequest());
    EXPECT_EQ(model->canvasWritingRequest()->noteID, idNumber(1));
    EXPECT_NE(model->canvasWritingRequest()->id, first->id);
    model->beginCanvasWriting(idNumber(99));
    EXPECT_EQ(model->canvasWritingRequest()->noteID, idNumber(1));
}

TEST_F(CreationTest, MemoLinkedToAGoal)
{
    EXPECT_FALSE(model->createMemoLinkedToGoal(idNumber(77), true, false));
    EXPECT_FALSE(model->actionError().has_value());

    EXPECT_FALSE(model->createMemoLinkedToGoal(idNumber(501), true, false));
    EXPECT_EQ(model->actionError(), AppModelCreation::goalMemoFailureLead
                                        + GoalStoreError(GoalStoreErrorCase::invalidGoal).userText());

    const auto id = model->createMemoLinkedToGoal(idNumber(500), false, true);
    ASSERT_TRUE(id);
    const auto links = model->goals().links(*id);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front().goalID, idNumber(500));
    EXPECT_EQ(links.front().source, GoalLinkSource::manual);
    EXPECT_EQ(model->note(*id)->canvasID, idNumber(201));
    EXPECT_EQ(neighbours->focusedNotes, std::vector<QUuid>{*id});
    EXPECT_TRUE(neighbours->scheduleEventsAdded.empty());
    EXPECT_TRUE(neighbours->windowsForWriting.empty());
}

TEST_F(CreationTest, MemoLinkedToTheBirthLandsOnTheSelectedCanvas)
{
    EXPECT_FALSE(model->createMemoLinkedToBirth());
    ASSERT_TRUE(executeSQL(databasePath(),
                           QStringLiteral("INSERT INTO life_history_profile VALUES (1, 631152000, 90)")));
    model->goals().timeline.lifeHistory.profile = Date{631152000};
    const auto id = model->createMemoLinkedToBirth();
    ASSERT_TRUE(id);
    EXPECT_EQ(model->note(*id)->canvasID, model->selectedCanvasID());
    EXPECT_FALSE(model->note(*id)->canvasPosition);
    EXPECT_TRUE(model->goals().timeline.lifeHistory.birthLinkedNoteIDs.contains(*id));
    EXPECT_TRUE(neighbours->scheduleEventsAdded.empty());
    EXPECT_EQ(neighbours->windowsForWriting, std::vector<QUuid>{*id});
}
