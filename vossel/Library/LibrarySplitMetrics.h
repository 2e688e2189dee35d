#pragma once

#include "vossel/App/AppModelValues.h"
#include "vossel/App/BoardPanelChangeState.h"

#include <optional>

namespace vossel {

// The state of one divider drag.
struct LibrarySplitDrag
{
    double initialWidth = 0;
    double width = 0;
    // The board width kept fixed while the sidebar is dragged; none for board drags.
    std::optional<double> heldCalendarWidth;
    friend bool operator==(const LibrarySplitDrag &, const LibrarySplitDrag &) = default;
};

// What one layout pass of the library window reads.
struct LibrarySplitInputs
{
    double width = 0;
    bool noteSidebarVisible = true;
    bool calendarVisible = false;
    LibraryDestination libraryDestination = LibraryDestination::canvas;
    bool todayBrowse = false;
    BoardSidebarMode boardSidebarMode = BoardSidebarMode::calendar;
    double sidebarWidthScale = 1.0;
    double calendarWidthFraction = 0.25;
    std::optional<LibrarySplitDrag> splitDrag;
    std::optional<LibrarySplitDrag> sidebarDrag;
};

// The widths of one layout pass, in pixels.
struct LibrarySplitMetrics
{
    static constexpr double dividerWidth = 8;
    static constexpr double minimumSidebarWidth = 208;
    static constexpr double minimumCenterWidth = 320;

    double sidebarWidth = 0;
    double sidebarBaseWidth = 0;
    double boardSpace = 0;
    double boardWidth = 0;
    double centerWidth = 0;
    double boardMinimumWidth = 196;
    bool boardVisible = false;
    friend bool operator==(const LibrarySplitMetrics &, const LibrarySplitMetrics &) = default;

    static LibrarySplitMetrics compute(const LibrarySplitInputs &inputs);
    // Beside the memo browser and the archive the board shows only during a Today browse.
    static bool isBoardVisible(bool calendarVisible, LibraryDestination destination, bool todayBrowse);
    static double boardMinimumWidthFor(BoardSidebarMode mode);
    // The board's width: at least its minimum, while the centre keeps 320 when it can.
    static double boardPanelWidth(double preferred, double space, double minimum);
    // The sidebar's width at scale 1 for an available width.
    static double sidebarBase(double available);
};

// Where the columns stand on the way from one layout to another: the sidebar with its
// divider slides in from the left edge, the board with its divider from the right edge,
// and the centre takes what lies between. Progress 1 is the target layout itself.
struct LibraryColumnFrames
{
    bool sidebarShown = false;
    double sidebarX = 0;
    double sidebarWidth = 0;
    double leftDividerX = 0;
    double centreX = 0;
    double centreWidth = 0;
    bool boardShown = false;
    double rightDividerX = 0;
    double boardX = 0;
    double boardWidth = 0;
    friend bool operator==(const LibraryColumnFrames &, const LibraryColumnFrames &) = default;

    static LibraryColumnFrames between(const LibrarySplitMetrics &from, const LibrarySplitMetrics &to, double progress,
                                       double windowWidth);
};

} // namespace vossel
