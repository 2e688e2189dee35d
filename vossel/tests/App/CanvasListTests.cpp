#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

MemoCanvas canvasNumbered(int n)
{
    MemoCanvas canvas;
    canvas.id = idNumber(100 + n);
    canvas.name = QStringLiteral("canvas %1").arg(n);
    canvas.createdAt = Date{1'700'000'000};
    return canvas;
}

NoteScheduleEvent eventOf(const QUuid &noteID, const QString &id, double start)
{
    auto event = NoteScheduleEvent::manual(noteID, id, id, Date{start}, Date{start + 3600});
    event.id = id;
    return event;
}

} // namespace

class CanvasListTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            second = store.createCanvas();
            store.save(memo(1));
            store.save(memo(2, second.id));
        });
        model = makeModel();
    }

    void setEvents(std::vector<NoteScheduleEvent> events)
    {
        auto before = std::exchange(model->calendarEvents, std::move(events));
        model->updateCalendarEvents(before);
    }

    void setHidden(const QUuid &id, bool hidden)
    {
        model->canvases.modify([&](std::vector<MemoCanvas> &list) {
            for (auto &c : list) {
                if (c.id == id)
                    c.hiddenAt = hidden ? std::optional(Date{1'700'000'100}) : std::nullopt;
            }
        });
    }

    MemoCanvas second;
    std::unique_ptr<AppModel> model;
};

TEST_F(CanvasListTest, HidingACanvasTakesItsSchedulesOffTheCalendar)
{
    const auto onlyCalendar = NoteScheduleEvent::calendarOnly(QStringLiteral("alone"), Date{1'800'000'000},
                                                              Date{1'800'003'600}, false);
    setEvents({eventOf(idNumber(1), QStringLiteral("a"), 1'800'000'100),
               eventOf(idNumber(2), QStringLiteral("b"), 1'800'000'200), onlyCalendar});
    ASSERT_EQ(model->visibleCalendarEventSnapshot.size(), 3u);
    const quint64 revision = model->calendarEventsRevision;
    model->boardPanelChanges.acknowledgeAll();

    setHidden(second.id, true);
    EXPECT_EQ(model->archivedCanvasIDs, std::set<QUuid>{second.id});
    EXPECT_FALSE(model->visibleCanvasIDs.contains(second.id));
    ASSERT_EQ(model->visibleCalendarEventSnapshot.size(), 2u);
    EXPECT_EQ(model->calendarConnectedNoteIDs, std::set<QUuid>{idNumber(1)});
    EXPECT_EQ(model->calendarEventsRevision, revision + 1);
    EXPECT_EQ(model->boardPanelChanges.newModes(),
              (std::set<BoardSidebarMode>{BoardSidebarMode::calendar, BoardSidebarMode::today}));

    setHidden(second.id, false);
    EXPECT_EQ(model->visibleCalendarEventSnapshot.size(), 3u);
    EXPECT_EQ(model->calendarEventsRevision, revision + 2);
}

TEST_F(CanvasListTest, RenamingRecomputesListsWithoutTouchingTheCalendar)
{
    setEvents({eventOf(idNumber(1), QStringLiteral("a"), 1'800'000'100)});
    const quint64 revision = model->calendarEventsRevision;
    model->canvases.modify([&](std::vector<MemoCanvas> &list) { list.back().name = QStringLiteral("renamed"); });
    EXPECT_EQ(model->visibleCanvases.back().name, QStringLiteral("renamed"));
    EXPECT_EQ(model->calendarEventsRevision, revision);
}

TEST_F(CanvasListTest, InboxIsNeverVisibleButIsArchivedWhenHidden)
{
    model->inboxCanvasID = second.id;
    model->canvasesDidChange();
    EXPECT_FALSE(model->visibleCanvasIDs.contains(second.id));
    EXPECT_FALSE(model->archivedCanvasIDs.contains(second.id));
    setHidden(second.id, true);
    EXPECT_TRUE(model->archivedCanvasIDs.contains(second.id));
}

TEST_F(CanvasListTest, PlanetColoursTakeTheLaterCanvasAndSkipUncoloured)
{
    const QUuid goal = idNumber(500);
    const QUuid history = idNumber(501);
    MemoCanvas a = canvasNumbered(1), b = canvasNumbered(2), c = canvasNumbered(3), d = canvasNumbered(4);
    a.goalID = goal;
    a.noteColor = NoteColor::sky;
    b.goalID = goal;
    b.noteColor = NoteColor::rose;
    c.historyID = history;
    d.historyID = idNumber(502); // no colour: no entry
    model->canvases = {a, b, c, d};
    const std::map<LifeUniverseNodeID, NoteColor> expected{{LifeUniverseNodeID::goal(goal), NoteColor::rose}};
    EXPECT_EQ(model->universePlanetColors(), expected);

    int published = 0;
    Cancellable s = model->universePlanetColors.subscribe([&](const auto &) { ++published; });
    model->canvases = {a, b, c, d};
    EXPECT_EQ(published, 1) << "an equal map is not published";
}

TEST_F(CanvasListTest, GoalControllerHearsOfHiddenGoalCanvases)
{
    MemoCanvas goalCanvas = canvasNumbered(1);
    goalCanvas.goalID = idNumber(600);
    goalCanvas.hiddenAt = Date{1'700'000'000};
    model->canvases = {goalCanvas};
    ASSERT_NE(goalController, nullptr);
    EXPECT_EQ(goalController->hiddenGoalIDs, std::vector<QUuid>{idNumber(600)});
}

TEST_F(CanvasListTest, SnapshotDropsDismissedAndOrdersByStartThenId)
{
    auto dismissed = eventOf(idNumber(1), QStringLiteral("z"), 1'800'000'000);
    dismissed.dismissedAt = Date{1'700'000'000};
    auto unknownMemo = eventOf(idNumber(99), QStringLiteral("c"), 1'800'000'100);
    setEvents({eventOf(idNumber(1), QStringLiteral("b"), 1'800'000'100), dismissed, unknownMemo,
               eventOf(idNumber(1), QStringLiteral("a"), 1'800'000'200)});
    setHidden(second.id, true); // archived filtering is on; the unknown memo's event stays
    QStringList order;
    for (const auto &e : model->visibleCalendarEventSnapshot)
        order << e.id;
    EXPECT_EQ(order, (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
}

TEST_F(CanvasListTest, EqualEventListStillNotifiesButRaisesNothing)
{
    setEvents({eventOf(idNumber(1), QStringLiteral("a"), 1'800'000'100)});
    const quint64 revision = model->calendarEventsRevision;
    model->boardPanelChanges.acknowledgeAll();
    int notices = 0;
    Cancellable c = model->objectWillChange.subscribe([&] { ++notices; });
    setEvents(model->calendarEvents);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(model->calendarEventsRevision, revision);
    EXPECT_TRUE(model->boardPanelChanges.newModes().empty());
}

TEST_F(CanvasListTest, RecentCanvasesKeepTheTwelveLatestOldestFirst)
{
    model->recordRecentCanvas(model->selectedCanvasID());
    EXPECT_TRUE(model->recentCanvasIDs.empty()) << "the current canvas is not recent";
    for (int n = 1; n <= 13; ++n)
        model->selectedCanvasID = idNumber(200 + n);
    ASSERT_EQ(model->recentCanvasIDs.size(), 12u);
    EXPECT_EQ(model->recentCanvasIDs.front(), idNumber(201));
    EXPECT_EQ(model->recentCanvasIDs.back(), idNumber(212));
}
