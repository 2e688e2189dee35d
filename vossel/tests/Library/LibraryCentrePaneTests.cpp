#include "vossel/Library/LibraryCentrePane.h"

#include <gtest/gtest.h>

namespace vossel {
namespace {

using namespace LibraryCentrePane;

TEST(LibraryCentrePane, FirstRuleThatAppliesChoosesTheScreen)
{
    struct Case
    {
        const char *name;
        Inputs in;
        Screen screen;
    };
    const auto D = [](LibraryDestination d) {
        Inputs in;
        in.destination = d;
        return in;
    };
    auto with = [](Inputs in, auto change) {
        change(in);
        return in;
    };
    const Case cases[] = {
        {"canvas", D(LibraryDestination::canvas), Screen::memoCanvas},
        {"storage error over the canvas", with(D(LibraryDestination::canvas), [](Inputs &i) { i.storageError = true; }),
         Screen::storageFailure},
        {"storage error over the browser", with(D(LibraryDestination::memos), [](Inputs &i) { i.storageError = true; }),
         Screen::storageFailure},
        {"archive with Today browse and archived canvas",
         with(D(LibraryDestination::archive),
              [](Inputs &i) {
                  i.todayBrowse = true;
                  i.archivedCanvasPresented = true;
              }),
         Screen::todayList},
        {"archive with archived canvas",
         with(D(LibraryDestination::archive), [](Inputs &i) { i.archivedCanvasPresented = true; }),
         Screen::archivedCanvas},
        {"archive alone", D(LibraryDestination::archive), Screen::memoBrowser},
        {"memos ignore an archived canvas",
         with(D(LibraryDestination::memos), [](Inputs &i) { i.archivedCanvasPresented = true; }), Screen::memoBrowser},
        {"hidden selected canvas",
         with(D(LibraryDestination::canvas),
              [](Inputs &i) {
                  i.selectedCanvasVisible = false;
                  i.selectedCanvasShowsByDay = true;
              }),
         Screen::allCanvasesHidden},
        {"day canvas", with(D(LibraryDestination::canvas), [](Inputs &i) { i.selectedCanvasShowsByDay = true; }),
         Screen::scheduleCanvas},
    };
    for (const Case &c : cases)
        EXPECT_EQ(screen(c.in), c.screen) << c.name;
}

TEST(LibraryCentrePane, BottomControlsStayOffGoalCanvasesAndStackWhenNarrow)
{
    Inputs in;
    EXPECT_EQ(bottomControls(in, 312), (BottomControls{true, false})) << "312 itself is not compact";
    EXPECT_EQ(bottomControls(in, 311.5), (BottomControls{true, true}));
    in.selectedCanvasHasGoal = true;
    EXPECT_EQ(bottomControls(in, 600), BottomControls{});
    // A hidden selected canvas keeps the controls, whatever its goal.
    in.selectedCanvasVisible = false;
    EXPECT_EQ(bottomControls(in, 300), (BottomControls{true, true}));
    in.destination = LibraryDestination::memos;
    EXPECT_EQ(bottomControls(in, 600), BottomControls{});

    EXPECT_EQ(headerHeight(LibraryDestination::canvas), 45);
    EXPECT_EQ(headerHeight(LibraryDestination::memos), 66);
    EXPECT_EQ(headerHeight(LibraryDestination::archive), 66);
}

} // namespace
} // namespace vossel
