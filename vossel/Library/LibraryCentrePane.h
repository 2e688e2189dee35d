#pragma once

#include "vossel/App/AppModelValues.h"

namespace vossel {

// What the centre of the canvas column shows, and the controls floating over its lower
// left corner: decisions only, from the model's and the window's state.
namespace LibraryCentrePane {

enum class Screen {
    storageFailure,    // the store failed to open: nothing else shows
    todayList,         // a Today browse beside the memo browser or the archive
    archivedCanvas,    // an archived canvas opened for viewing
    memoBrowser,       // the memo browser (also the archive's memo list)
    allCanvasesHidden, // the selected canvas is not among the open ones
    scheduleCanvas,    // the selected canvas is laid out by day
    memoCanvas,        // the memo canvas of the selected canvas
};

struct Inputs
{
    bool storageError = false;
    LibraryDestination destination = LibraryDestination::canvas;
    bool todayBrowse = false;
    bool archivedCanvasPresented = false;
    bool selectedCanvasVisible = true;
    bool selectedCanvasShowsByDay = false;
    // The selected canvas belongs to a goal.
    bool selectedCanvasHasGoal = false;
};

Screen screen(const Inputs &inputs);

// The bottom controls: shown only on the canvas destination and never on a goal's canvas
// (a hidden selected canvas still shows them); stacked vertically below 312 pixels.
struct BottomControls
{
    bool shown = false;
    bool compact = false;
    friend bool operator==(const BottomControls &, const BottomControls &) = default;
};
BottomControls bottomControls(const Inputs &inputs, double columnWidth);
inline constexpr double compactBottomControlsWidth = 312;
inline constexpr int bottomControlsSpacing = 24;
inline constexpr int bottomControlsPadding = 12;

// The header strip is taller when a browser toolbar shows in it.
int headerHeight(LibraryDestination destination);
inline constexpr int headerPadding = 24;

} // namespace LibraryCentrePane

} // namespace vossel
