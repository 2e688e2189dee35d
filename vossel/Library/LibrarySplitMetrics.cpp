#include "vossel/Library/LibrarySplitMetrics.h"

#include <algorithm>
#include <cmath>

namespace vossel {

bool LibrarySplitMetrics::isBoardVisible(bool calendarVisible, LibraryDestination destination, bool todayBrowse)
{
    return calendarVisible && (destination == LibraryDestination::canvas || todayBrowse);
}

double LibrarySplitMetrics::boardMinimumWidthFor(BoardSidebarMode mode)
{
    return mode == BoardSidebarMode::today ? 280 : 196;
}

double LibrarySplitMetrics::boardPanelWidth(double preferred, double space, double minimum)
{
    const double lower = std::isfinite(minimum) ? std::max(minimum, 0.0) : 196.0;
    const double upper = std::isfinite(space) && space >= 0 ? std::max(space - minimumCenterWidth, 0.0) : 0.0;
    const double floor = std::min(lower, upper);
    const double p = std::isfinite(preferred) ? preferred : floor;
    return std::min(std::max(floor, p), upper);
}

double LibrarySplitMetrics::sidebarBase(double available)
{
    return std::min(std::max(minimumSidebarWidth, 0.135 * available), available);
}

LibrarySplitMetrics LibrarySplitMetrics::compute(const LibrarySplitInputs &in)
{
    LibrarySplitMetrics m;
    m.boardVisible = isBoardVisible(in.calendarVisible, in.libraryDestination, in.todayBrowse);
    m.boardMinimumWidth = boardMinimumWidthFor(in.boardSidebarMode);

    std::optional<double> boardOverride;
    if (in.splitDrag)
        boardOverride = in.splitDrag->width;
    else if (in.sidebarDrag)
        boardOverride = in.sidebarDrag->heldCalendarWidth;

    const double width = std::isfinite(in.width) && in.width >= 0 ? in.width : 0.0;
    const double avail = in.noteSidebarVisible ? std::max(width - dividerWidth, 0.0) : width;
    m.sidebarBaseWidth = sidebarBase(avail);

    if (in.noteSidebarVisible) {
        const double scale = std::isfinite(in.sidebarWidthScale) ? in.sidebarWidthScale : 1.0;
        const double base = std::isfinite(m.sidebarBaseWidth) ? m.sidebarBaseWidth : 0.0;
        double preferred = in.sidebarDrag ? in.sidebarDrag->width : scale * m.sidebarBaseWidth;
        if (!std::isfinite(preferred))
            preferred = m.sidebarBaseWidth;
        m.sidebarWidth = std::min(std::max(preferred, base), 2 * base);
    }

    const double rest = avail - m.sidebarWidth;
    if (m.boardVisible) {
        m.boardSpace = std::max(rest - dividerWidth, 0.0);
        const double fraction = std::isfinite(in.calendarWidthFraction) ? in.calendarWidthFraction : 0.25;
        const double preferred = boardOverride ? *boardOverride : fraction * m.boardSpace;
        m.boardWidth = boardPanelWidth(preferred, m.boardSpace, m.boardMinimumWidth);
        m.centerWidth = m.boardSpace - m.boardWidth;
    } else {
        m.boardWidth = 0;
        m.boardSpace = std::max(rest, 0.0);
        m.centerWidth = m.boardSpace;
    }
    return m;
}

LibraryColumnFrames LibraryColumnFrames::between(const LibrarySplitMetrics &from, const LibrarySplitMetrics &to,
                                                 double progress, double windowWidth)
{
    const double d = LibrarySplitMetrics::dividerWidth;
    auto sidebarBlock = [d](const LibrarySplitMetrics &m) { return m.sidebarWidth > 0 ? m.sidebarWidth + d : 0.0; };
    auto boardBlock = [d](const LibrarySplitMetrics &m) { return m.boardVisible ? m.boardWidth + d : 0.0; };
    const double p = std::clamp(std::isfinite(progress) ? progress : 1.0, 0.0, 1.0);
    const double s = sidebarBlock(from) + (sidebarBlock(to) - sidebarBlock(from)) * p;
    const double b = boardBlock(from) + (boardBlock(to) - boardBlock(from)) * p;
    const double w = std::isfinite(windowWidth) && windowWidth > 0 ? windowWidth : 0;
    LibraryColumnFrames f;
    f.sidebarShown = s > 0;
    f.sidebarWidth = to.sidebarWidth > 0 ? to.sidebarWidth : from.sidebarWidth;
    f.leftDividerX = s - d;
    f.sidebarX = f.leftDividerX - f.sidebarWidth;
    f.centreX = s;
    f.centreWidth = std::max(w - s - b, 0.0);
    f.boardShown = b > 0;
    f.boardWidth = to.boardVisible ? to.boardWidth : from.boardWidth;
    f.rightDividerX = w - b;
    f.boardX = f.rightDividerX + d;
    return f;
}

} // namespace vossel
