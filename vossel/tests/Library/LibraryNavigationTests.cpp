#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "vossel/Library/LibraryViewState.h"
#include "vossel/tests/App/AppModelFixture.h"

#include <deque>

namespace vossel {
namespace {

using testing::idNumber;
using testing::memo;

// Two canvases with memos 1-2 on the first, 3 on the second and 4 archived; the state is
// wired to the model's canvas switches the way the window wires it.
class LibraryNavigationTest : public testing::AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            second = store.createCanvas().id;
            store.save(memo(1));
            store.save(memo(2));
            store.save(memo(3, second));
            Note archived = memo(4);
            archived.archivedAt = Date{1'700'000'100};
            store.save(archived);
        });
        model = makeModel();
        first = model->selectedCanvasID();
        state = std::make_unique<LibraryViewState>(*model);
        state->openNoteWindow = [this](const QUuid &id) { windows.push_back(id); };
        state->services.runLater = [this](int, std::function<void()> step) { later.push_back(std::move(step)); };
        state->services.playTrashSound = [this] { ++sounds; };
        switches = subscribeToChanges(model->selectedCanvasID,
                                      [this](const QUuid &id) { state->selectedCanvasDidChange(id); });
    }
    void TearDown() override
    {
        switches.cancel();
        state.reset();
        if (model)
            model->noteMatchingWorker.waitForDone();
        model.reset();
    }
    void runLater()
    {
        while (!later.empty()) {
            auto step = std::move(later.front());
            later.pop_front();
            step();
        }
    }
    CanvasFocusPosition position() const { return state->canvasFocusRequest->position; }

    std::unique_ptr<AppModel> model;
    std::unique_ptr<LibraryViewState> state;
    Cancellable switches;
    QUuid first, second;
    std::vector<QUuid> windows;
    std::deque<std::function<void()>> later;
    int sounds = 0;
};

TEST_F(LibraryNavigationTest, RevealOnCanvasPicksThePositionFromWhereTheMemoIs)
{
    struct Case
    {
        const char *name;
        int memo;
        bool slides;
        LibraryDestination destination;
        CanvasFocusPosition position;
    };
    const Case cases[] = {
        {"same canvas, sliding", 2, true, LibraryDestination::canvas, CanvasFocusPosition::slideIntoView},
        {"same canvas, picked", 2, false, LibraryDestination::canvas, CanvasFocusPosition::revealFully},
        {"other canvas", 3, true, LibraryDestination::canvas, CanvasFocusPosition::trailingIfHidden},
        {"memo browser", 1, true, LibraryDestination::memos, CanvasFocusPosition::trailingIfHidden},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model->selectCanvas(first, false, false, false);
        model->libraryDestination = c.destination;
        state->revealOnCanvas(idNumber(c.memo), c.slides);
        ASSERT_TRUE(state->canvasFocusRequest);
        EXPECT_EQ(state->canvasFocusRequest->noteID, idNumber(c.memo));
        EXPECT_EQ(position(), c.position);
        EXPECT_EQ(model->libraryDestination(), LibraryDestination::canvas);
        EXPECT_EQ(model->selectedCanvasID(), model->note(idNumber(c.memo))->canvasID);
        // The switch was spent on this reveal; nothing is left to swallow the next one.
        EXPECT_FALSE(state->preservesNextCanvasSwitch);
    }
}

TEST_F(LibraryNavigationTest, RevealActiveNoteSkipsArchivedAndMissingMemos)
{
    state->revealActiveNote(idNumber(4));
    state->revealActiveNote(idNumber(99));
    EXPECT_FALSE(state->canvasFocusRequest);
    state->revealActiveNote(idNumber(3));
    EXPECT_EQ(model->selectedCanvasID(), second);
    EXPECT_EQ(position(), CanvasFocusPosition::trailing);
    EXPECT_FALSE(state->preservesNextCanvasSwitch);
}

TEST_F(LibraryNavigationTest, SecondClickOnTheLinkedTodoLeavesTheCanvasAlone)
{
    const QUuid task = QUuid::createUuid();
    state->openTodoLink(task, idNumber(3));
    ASSERT_TRUE(state->canvasFocusRequest);
    const CanvasFocusRequest firstRequest = *state->canvasFocusRequest;
    EXPECT_EQ(firstRequest.position, CanvasFocusPosition::trailingIfHidden);
    EXPECT_EQ(model->boardLink(), (AppModelBoardLink{AppModelBoardLink::Source::task(task), idNumber(3)}));
    state->openTodoLink(task, idNumber(3));
    EXPECT_EQ(state->canvasFocusRequest, firstRequest) << "the second click opens the memo instead";
}

TEST_F(LibraryNavigationTest, OnlyTheLatestPickedEventIsRevealed)
{
    const Date start{1'800'000'000};
    const auto eventA = NoteScheduleEvent::manual(idNumber(1), QStringLiteral("a"), QString(), start, start);
    const auto eventB = NoteScheduleEvent::manual(idNumber(3), QStringLiteral("b"), QString(), start, start);
    state->pickCalendarEvent(eventA);
    state->pickCalendarEvent(eventB);
    EXPECT_FALSE(state->canvasFocusRequest) << "nothing moves before the delay";
    runLater();
    ASSERT_TRUE(state->canvasFocusRequest);
    EXPECT_EQ(state->canvasFocusRequest->noteID, idNumber(3));
    EXPECT_EQ(model->selectedCanvasID(), second);

    // An archived memo opens in its window and leaves the canvas alone; a calendar-only
    // event does nothing at all.
    state->canvasFocusRequest.reset();
    state->pickCalendarEvent(NoteScheduleEvent::manual(idNumber(4), QStringLiteral("c"), QString(), start, start));
    state->pickCalendarEvent(NoteScheduleEvent::calendarOnly(QStringLiteral("d"), start, start, false));
    runLater();
    EXPECT_EQ(windows, std::vector<QUuid>{idNumber(4)});
    EXPECT_FALSE(state->canvasFocusRequest);
    EXPECT_EQ(model->selectedCanvasID(), second);
}

TEST_F(LibraryNavigationTest, WritingInAMemoClearsTheSearchAndAsksForInPlaceEditing)
{
    model->search = QStringLiteral("찾기");
    model->selectedTag = QStringLiteral("여행");
    state->writeInNote(idNumber(3));
    EXPECT_EQ(model->search(), QString());
    EXPECT_FALSE(model->selectedTag());
    EXPECT_EQ(model->selectedCanvasID(), second);
    EXPECT_EQ(position(), CanvasFocusPosition::slideIntoView);
    ASSERT_TRUE(state->canvasInlineEditRequest);
    EXPECT_EQ(state->canvasInlineEditRequest->noteID, idNumber(3));

    const auto before = state->canvasInlineEditRequest;
    state->writeInNote(NoteScheduleEvent::calendarOnlyNoteID());
    EXPECT_EQ(state->canvasInlineEditRequest, before);

    // The model's writing request brings the centre back to the canvas first.
    model->libraryDestination = LibraryDestination::archive;
    state->canvasWritingRequestDidChange(CanvasInlineEditRequest{QUuid::createUuid(), idNumber(1)});
    EXPECT_EQ(model->libraryDestination(), LibraryDestination::canvas);
    EXPECT_EQ(state->canvasInlineEditRequest->noteID, idNumber(1));
}

TEST_F(LibraryNavigationTest, CalendarMemoOpensInItsWindowAfterTheReveal)
{
    state->openCalendarNote(idNumber(3));
    EXPECT_EQ(model->selectedCanvasID(), second);
    EXPECT_EQ(position(), CanvasFocusPosition::topLeading);
    EXPECT_EQ(model->canvasSelection.id(), idNumber(3));
    EXPECT_EQ(windows, std::vector<QUuid>{idNumber(3)});
}

TEST_F(LibraryNavigationTest, ContinuingTodayWritingFocusesTheMemo)
{
    std::vector<QUuid> focused;
    state->services.focusNote = [&](const QUuid &id) { focused.push_back(id); };
    state->continueTodayWriting(idNumber(99));
    EXPECT_TRUE(focused.empty());
    state->continueTodayWriting(idNumber(3));
    EXPECT_EQ(position(), CanvasFocusPosition::revealIfOutside);
    EXPECT_EQ(model->selectedCanvasID(), second);
    // Archived memos are focused without touching the canvas.
    state->canvasFocusRequest.reset();
    state->continueTodayWriting(idNumber(4));
    EXPECT_FALSE(state->canvasFocusRequest);
    EXPECT_EQ(focused, (std::vector<QUuid>{idNumber(3), idNumber(4)}));
}

TEST_F(LibraryNavigationTest, DeletingACanvasPlaysTheTrashSoundOnlyWithMemos)
{
    model->canvasServices.deleteNote = [this](const QUuid &id) { return model->deleteNote(id); };
    const QUuid empty = *model->createCanvas(QStringLiteral("빈 캔버스"));
    EXPECT_TRUE(state->deleteCanvasTab(empty));
    EXPECT_EQ(sounds, 0);
    model->selectCanvas(second, false, false, false);
    EXPECT_TRUE(state->deleteCanvasTab(second));
    EXPECT_EQ(sounds, 1);
    EXPECT_FALSE(state->preservesNextCanvasSwitch);
    // A refused deletion withdraws the flag.
    EXPECT_FALSE(state->deleteCanvasTab(QUuid::createUuid()));
    EXPECT_FALSE(state->preservesNextCanvasSwitch);
}

TEST_F(LibraryNavigationTest, ClosingTheBookCanvasClearsOnlyItsOwnFocusRequest)
{
    state->canvasFocusRequest = CanvasFocusRequest{QUuid::createUuid(), idNumber(1), CanvasFocusPosition::besideBookWorkspace};
    state->bookCanvasPresentationChanged();
    EXPECT_FALSE(state->canvasFocusRequest);
    state->canvasFocusRequest = CanvasFocusRequest{QUuid::createUuid(), idNumber(1), CanvasFocusPosition::trailing};
    state->bookCanvasPresentationChanged();
    EXPECT_TRUE(state->canvasFocusRequest);
}

TEST_F(LibraryNavigationTest, ThoughtThreadsHideForAnUndrawnCalendarLink)
{
    EXPECT_TRUE(state->showsThoughtThreads());
    model->setBoardLink({AppModelBoardLink::Source::task(QUuid::createUuid()), idNumber(1)});
    EXPECT_TRUE(state->showsThoughtThreads());
    const AppModelBoardLink event{AppModelBoardLink::Source::event(QStringLiteral("e1")), idNumber(1)};
    model->setBoardLink(event);
    EXPECT_FALSE(state->showsThoughtThreads());
    // A drawn line for another link is not this one.
    state->boardLinkPresented({AppModelBoardLink::Source::event(QStringLiteral("e2")), idNumber(1)});
    EXPECT_FALSE(state->showsThoughtThreads());
    state->boardLinkPresented(event);
    EXPECT_TRUE(state->showsThoughtThreads());
    state->boardLinkDidChange();
    EXPECT_FALSE(state->showsThoughtThreads());
}

} // namespace
} // namespace vossel
