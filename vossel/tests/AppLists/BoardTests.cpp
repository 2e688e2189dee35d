#include "vossel/tests/AppLists/ListsFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

using Link = AppModel::BoardLink;
using Source = AppModel::BoardLink::Source;

NoteScheduleEvent eventOf(int note, const QString &id, double start, bool dismissed = false)
{
    auto event = NoteScheduleEvent::manual(idNumber(note), id, id, Date{start}, Date{start + 3600});
    event.id = id;
    if (dismissed)
        event.dismissedAt = Date{1};
    return event;
}

} // namespace

class BoardTest : public ListsTest
{
public:
    void SetUp() override
    {
        ListsTest::SetUp();
        setLibrary({memo(1), memo(2)});
        setEvents({eventOf(1, QStringLiteral("e1"), 1000), eventOf(2, QStringLiteral("e2"), 2000)});
    }

    void setEvents(std::vector<NoteScheduleEvent> events)
    {
        auto before = std::exchange(model->calendarEvents, std::move(events));
        model->updateCalendarEvents(before);
    }
};

TEST_F(BoardTest, ChoosingAModeKeepsOnlyATaskLinkForTheToDoList)
{
    struct Case
    {
        const char *name;
        Source source;
        BoardSidebarMode mode;
        bool kept;
    };
    const Case cases[] = {
        {"task link, to-dos", Source::task(idNumber(50)), BoardSidebarMode::todos, true},
        {"task link, today", Source::task(idNumber(50)), BoardSidebarMode::today, false},
        {"task link, calendar", Source::task(idNumber(50)), BoardSidebarMode::calendar, false},
        {"event link, to-dos", Source::event(QStringLiteral("e1")), BoardSidebarMode::todos, false},
        {"memo link, to-dos", Source::memo(idNumber(1)), BoardSidebarMode::todos, false},
    };
    for (const auto &c : cases) {
        model->calendarVisible = false;
        model->setBoardLink(Link{c.source, idNumber(1)});
        model->showBoardPanel(c.mode);
        EXPECT_EQ(model->boardLink().has_value(), c.kept) << c.name;
        EXPECT_EQ(model->boardSidebarMode(), c.mode) << c.name;
        EXPECT_TRUE(model->calendarVisible()) << c.name;
        model->clearBoardLink();
    }
}

TEST_F(BoardTest, ChoosingTheCalendarClearsEveryHighlightAndScrollsAutomatically)
{
    for (const bool owned : {true, false}) {
        if (owned)
            model->revealCalendarEvent(Date{1000}, QStringLiteral("e1"));
        else
            model->highlightCalendarEvent(model->calendarEvents[0]);
        ASSERT_TRUE(model->highlightedCalendarEventID().has_value());
        const Date before = Date::now();
        model->showBoardPanel(BoardSidebarMode::calendar);
        EXPECT_FALSE(model->highlightedCalendarEventID().has_value());
        EXPECT_FALSE(model->highlightOwnerNoteID.has_value());
        ASSERT_TRUE(model->calendarFocusRequest().has_value());
        EXPECT_TRUE(model->calendarFocusRequest()->target.isAutomatic());
        EXPECT_GE(model->calendarDate(), before);
    }
}

TEST_F(BoardTest, SettingTheSameLinkTwicePublishesOnce)
{
    int published = 0;
    Cancellable watch = model->boardLink.subscribe([&](const std::optional<Link> &) { ++published; });
    const Link link{Source::memo(idNumber(1)), idNumber(1)};
    model->setBoardLink(link);
    model->setBoardLink(link);
    EXPECT_EQ(published, 2); // the current value on subscribing, then the link once
    model->setBoardLink(Link{Source::memo(idNumber(2)), idNumber(2)});
    EXPECT_EQ(published, 4); // cleared, then the new link
}

TEST_F(BoardTest, ClearingAnEventLinkEndsOnlyAnUnownedHighlight)
{
    model->highlightCalendarEvent(model->calendarEvents[0]);
    model->clearBoardLink();
    EXPECT_FALSE(model->highlightedCalendarEventID().has_value());

    model->revealCalendarEvent(Date{1000}, QStringLiteral("e1"));
    EXPECT_EQ(model->highlightOwnerNoteID, idNumber(1));
    model->setBoardLink(Link{Source::event(QStringLiteral("e1")), idNumber(1)});
    model->clearBoardLink();
    EXPECT_EQ(model->highlightedCalendarEventID(), QStringLiteral("e1"));
}

TEST_F(BoardTest, ClearingALinkToAnotherEventKeepsTheHighlight)
{
    model->highlightCalendarEvent(model->calendarEvents[0]);
    model->boardLink = Link{Source::event(QStringLiteral("e2")), idNumber(2)};
    model->clearBoardLink();
    EXPECT_EQ(model->highlightedCalendarEventID(), QStringLiteral("e1"));
}

TEST_F(BoardTest, RevealingACalendarEvent)
{
    model->setBoardLink(Link{Source::memo(idNumber(2)), idNumber(2)});
    model->revealCalendarEvent(Date{1000}, QStringLiteral("e1"));
    EXPECT_EQ(model->calendarDate(), Date{1000});
    EXPECT_EQ(model->calendarFocusRequest()->target, CalendarVerticalTarget::at(Date{1000}));
    EXPECT_EQ(model->boardSidebarMode(), BoardSidebarMode::calendar);
    EXPECT_TRUE(model->calendarVisible());
    EXPECT_FALSE(model->boardLink().has_value());
    EXPECT_EQ(model->highlightedCalendarEventID(), QStringLiteral("e1"));
    EXPECT_EQ(model->highlightOwnerNoteID, idNumber(1));

    model->highlightSurvivesNextDeactivation = true;
    model->revealCalendarEvent(Date{3000}, std::nullopt);
    EXPECT_FALSE(model->highlightedCalendarEventID().has_value());
    EXPECT_FALSE(model->highlightOwnerNoteID.has_value());
    EXPECT_FALSE(model->highlightSurvivesNextDeactivation);
}

TEST_F(BoardTest, RevealingAMemosSchedule)
{
    struct Case
    {
        const char *name;
        std::vector<NoteScheduleEvent> events;
        double now;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"the earliest that has not ended",
         {eventOf(1, QStringLiteral("b"), 5000), eventOf(1, QStringLiteral("a"), 9000), eventOf(1, QStringLiteral("c"), 100)},
         4000, QStringLiteral("b")},
        {"equal starts: the smaller id", {eventOf(1, QStringLiteral("y"), 5000), eventOf(1, QStringLiteral("x"), 5000)}, 0,
         QStringLiteral("x")},
        {"all ended: the latest", {eventOf(1, QStringLiteral("old"), 100), eventOf(1, QStringLiteral("late"), 200)}, 1e6,
         QStringLiteral("late")},
        {"all ended, equal starts: the larger id",
         {eventOf(1, QStringLiteral("p"), 200), eventOf(1, QStringLiteral("q"), 200)}, 1e6, QStringLiteral("q")},
        {"dismissed ones are skipped",
         {eventOf(1, QStringLiteral("gone"), 5000, true), eventOf(1, QStringLiteral("kept"), 100)}, 1e6,
         QStringLiteral("kept")},
        {"all dismissed", {eventOf(1, QStringLiteral("gone"), 5000, true)}, 0, std::nullopt},
        {"another memo's events", {eventOf(2, QStringLiteral("other"), 5000)}, 0, std::nullopt},
    };
    for (const auto &c : cases) {
        model->clearBoardLink();
        model->highlightedCalendarEventID = std::nullopt;
        model->boardSidebarMode = BoardSidebarMode::todos;
        setEvents(c.events);
        const bool shown = model->revealSchedule(idNumber(1), Date{c.now});
        EXPECT_EQ(shown, c.expected.has_value()) << c.name;
        if (!c.expected) {
            EXPECT_EQ(model->boardSidebarMode(), BoardSidebarMode::todos) << c.name;
            EXPECT_FALSE(model->boardLink().has_value()) << c.name;
            continue;
        }
        EXPECT_EQ(model->highlightedCalendarEventID(), c.expected) << c.name;
        EXPECT_EQ(model->boardLink(), (Link{Source::event(*c.expected), idNumber(1)})) << c.name;
        EXPECT_EQ(model->boardSidebarMode(), BoardSidebarMode::calendar) << c.name;
        EXPECT_FALSE(model->highlightOwnerNoteID.has_value()) << c.name;
    }
}

TEST_F(BoardTest, RevealingTheScheduleOfAnArchivedOrMissingMemoChangesNothing)
{
    Note archived = memo(1);
    archived.archivedAt = Date{5};
    setLibrary({archived, memo(2)});
    model->boardSidebarMode = BoardSidebarMode::today;
    EXPECT_FALSE(model->revealSchedule(idNumber(1), Date{0}));
    EXPECT_FALSE(model->revealSchedule(idNumber(9), Date{0}));
    EXPECT_EQ(model->boardSidebarMode(), BoardSidebarMode::today);
    EXPECT_FALSE(model->highlightedCalendarEventID().has_value());
}

TEST_F(BoardTest, PreferredEventFollowsTheLinkThenTheHighlight)
{
    const auto &events = model->calendarEvents;
    EXPECT_FALSE(model->preferredCalendarEventID(events).has_value());
    model->highlightedCalendarEventID = QStringLiteral("e2");
    EXPECT_EQ(model->preferredCalendarEventID(events), QStringLiteral("e2"));
    model->boardLink = Link{Source::event(QStringLiteral("e1")), idNumber(1)};
    EXPECT_EQ(model->preferredCalendarEventID(events), QStringLiteral("e1"));
    model->boardLink = Link{Source::event(QStringLiteral("elsewhere")), idNumber(1)};
    EXPECT_EQ(model->preferredCalendarEventID(events), QStringLiteral("e2"));
    EXPECT_FALSE(model->preferredCalendarEventID({}).has_value());
}

TEST_F(BoardTest, EndingAHighlight)
{
    model->revealCalendarEvent(Date{1000}, QStringLiteral("e1"));

    model->endCalendarHighlight(idNumber(2)); // not the owner
    EXPECT_EQ(model->highlightedCalendarEventID(), QStringLiteral("e1"));

    model->highlightSurvivesNextDeactivation = true;
    model->endCalendarHighlight(idNumber(1)); // spared once
    EXPECT_EQ(model->highlightedCalendarEventID(), QStringLiteral("e1"));
    EXPECT_FALSE(model->highlightSurvivesNextDeactivation);

    model->endCalendarHighlight(idNumber(1));
    EXPECT_FALSE(model->highlightedCalendarEventID().has_value());
    EXPECT_FALSE(model->highlightOwnerNoteID.has_value());

    // An unowned highlight is never ended here.
    model->highlightCalendarEvent(model->calendarEvents[1]);
    model->endCalendarHighlight(idNumber(2));
    EXPECT_EQ(model->highlightedCalendarEventID(), QStringLiteral("e2"));
}

TEST_F(BoardTest, NoteOfAnEvent)
{
    EXPECT_EQ(model->noteID(QStringLiteral("e2")), idNumber(2));
    EXPECT_FALSE(model->noteID(QStringLiteral("nothing")).has_value());
}

TEST(CalendarFocusRequests, FreshIDsMakeRequestsDistinct)
{
    const auto a = CalendarFocusRequest::make(CalendarVerticalTarget::at(Date{5}));
    const auto b = CalendarFocusRequest::make(CalendarVerticalTarget::at(Date{5}));
    EXPECT_EQ(a.target, b.target);
    EXPECT_NE(a, b);
    EXPECT_NE(CalendarVerticalTarget::automatic(), CalendarVerticalTarget::at(Date{5}));
}
