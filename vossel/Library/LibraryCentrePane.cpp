#include "vossel/Library/LibraryCentrePane.h"

namespace vossel::LibraryCentrePane {

Screen screen(const Inputs &in)
{
    if (in.storageError)
        return Screen::storageFailure;
    if (in.destination != LibraryDestination::canvas) {
        if (in.todayBrowse)
            return Screen::todayList;
        if (in.destination == LibraryDestination::archive && in.archivedCanvasPresented)
            return Screen::archivedCanvas;
        return Screen::memoBrowser;
    }
    if (!in.selectedCanvasVisible)
        return Screen::allCanvasesHidden;
    return in.selectedCanvasShowsByDay ? Screen::scheduleCanvas : Screen::memoCanvas;
}

BottomControls bottomControls(const Inputs &in, double columnWidth)
{
    if (in.destination != LibraryDestination::canvas)
        return {};
    if (in.selectedCanvasVisible && in.selectedCanvasHasGoal)
        return {};
    return {true, columnWidth < compactBottomControlsWidth};
}

int headerHeight(LibraryDestination destination)
{
    return destination == LibraryDestination::canvas ? 45 : 66;
}

} // namespace vossel::LibraryCentrePane
