#include "vossel/Library/LibraryViewState.h"

#include "vossel/App/AppModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vossel {

namespace {

bool finiteNonNegative(double v)
{
    return std::isfinite(v) && v >= 0;
}

double boardFraction(double width, double space)
{
    return std::clamp(width / space, 0.1, 0.8);
}

} // namespace

LibraryViewState::LibraryViewState(AppModel &model) : m_model(model) {}

LibrarySplitMetrics LibraryViewState::metrics(double windowWidth) const
{
    LibrarySplitInputs in;
    in.width = windowWidth;
    in.noteSidebarVisible = m_model.noteSidebarVisible();
    in.calendarVisible = m_model.calendarVisible();
    in.libraryDestination = m_model.libraryDestination();
    in.todayBrowse = todayBrowse;
    in.boardSidebarMode = m_model.boardSidebarMode();
    in.sidebarWidthScale = m_model.sidebarWidthScale();
    in.calendarWidthFraction = m_model.calendarWidthFraction();
    in.splitDrag = splitDrag;
    in.sidebarDrag = sidebarDrag;
    return LibrarySplitMetrics::compute(in);
}

bool LibraryViewState::isCanvasOnly() const
{
    return !m_model.noteSidebarVisible() && !m_model.calendarVisible();
}

void LibraryViewState::toggleCanvasFocus()
{
    if (m_model.noteSidebarVisible() || m_model.calendarVisible()) {
        panelsBeforeCanvasFocus = SavedPanels{m_model.noteSidebarVisible(), m_model.calendarVisible()};
        m_model.setNoteSidebarVisible(false);
        // The model's observer of the flag writes it to the preferences.
        m_model.calendarVisible = false;
    } else {
        const SavedPanels saved = panelsBeforeCanvasFocus.value_or(SavedPanels{});
        m_model.setNoteSidebarVisible(saved.sidebar);
        m_model.calendarVisible = saved.board;
        panelsBeforeCanvasFocus.reset();
    }
    panelsDidChange();
}

double LibraryViewState::clampedSidebar(double width, double base) const
{
    if (!std::isfinite(width))
        width = base;
    return std::min(std::max(width, base), 2 * base);
}

void LibraryViewState::sidebarDividerChanged(double windowWidth, double t)
{
    const auto m = metrics(windowWidth);
    const double initial = sidebarDrag ? sidebarDrag->initialWidth : m.sidebarWidth;
    std::optional<double> held;
    if (sidebarDrag && sidebarDrag->heldCalendarWidth)
        held = sidebarDrag->heldCalendarWidth;
    else if (m.boardVisible)
        held = m.boardWidth;
    const double base = finiteNonNegative(m.sidebarBaseWidth) ? m.sidebarBaseWidth : 0;
    sidebarDrag = LibrarySplitDrag{initial, clampedSidebar(initial + t, base), held};
}

void LibraryViewState::sidebarDividerEnded(double windowWidth, double t)
{
    const auto m = metrics(windowWidth);
    const double initial = sidebarDrag ? sidebarDrag->initialWidth : m.sidebarWidth;
    const double base = finiteNonNegative(m.sidebarBaseWidth) ? m.sidebarBaseWidth : 0;
    const auto ended = std::exchange(sidebarDrag, std::nullopt);
    if (!(base > 0))
        return;
    const double scale = clampedSidebar(initial + t, base) / base;
    m_model.setSidebarWidthScale(scale);
    if (!ended || !ended->heldCalendarWidth || !m.boardVisible || !(m_model.calendarWidthFraction() > 0))
        return;
    // Keep the board at its width in pixels under the new sidebar width.
    const double width = finiteNonNegative(windowWidth) ? windowWidth : 0;
    const double avail = std::max(width - LibrarySplitMetrics::dividerWidth, 0.0);
    const double base2 = LibrarySplitMetrics::sidebarBase(avail);
    const double s = std::isfinite(scale) ? scale : 1.0;
    const double sidebar = std::min(std::max(s * base2, base2), 2 * base2);
    const double space = std::max(avail - sidebar - LibrarySplitMetrics::dividerWidth, 0.0);
    if (!(space > 0))
        return;
    const double fraction =
        boardFraction(LibrarySplitMetrics::boardPanelWidth(*ended->heldCalendarWidth, space, m.boardMinimumWidth), space);
    if (std::isfinite(fraction))
        m_model.setCalendarWidthFraction(fraction);
}

void LibraryViewState::sidebarDividerReset()
{
    // The model's setter writes 1.0 to the preferences.
    m_model.setSidebarWidthScale(1.0);
}

void LibraryViewState::sidebarDividerAdjusted(double windowWidth, double d)
{
    const auto m = metrics(windowWidth);
    if (m.sidebarBaseWidth > 0)
        m_model.setSidebarWidthScale(clampedSidebar(m.sidebarWidth + d, m.sidebarBaseWidth) / m.sidebarBaseWidth);
}

void LibraryViewState::boardDividerChanged(double windowWidth, double t)
{
    const auto m = metrics(windowWidth);
    const double initial = splitDrag ? splitDrag->initialWidth : m.boardWidth;
    splitDrag = LibrarySplitDrag{
        initial, LibrarySplitMetrics::boardPanelWidth(initial - t, m.boardSpace, m.boardMinimumWidth), std::nullopt};
}

void LibraryViewState::boardDividerEnded(double windowWidth, double t)
{
    const auto m = metrics(windowWidth);
    const double initial = splitDrag ? splitDrag->initialWidth : m.boardWidth;
    const double width = LibrarySplitMetrics::boardPanelWidth(initial - t, m.boardSpace, m.boardMinimumWidth);
    if (m.boardSpace > 0 && std::isfinite(width / m.boardSpace))
        m_model.setCalendarWidthFraction(boardFraction(width, m.boardSpace));
    splitDrag.reset();
}

void LibraryViewState::boardDividerReset()
{
    splitDrag.reset();
    m_model.resetCalendarWidthFraction();
}

void LibraryViewState::boardDividerAdjusted(double windowWidth, double d)
{
    const auto m = metrics(windowWidth);
    if (!(m.boardSpace > 0))
        return;
    const double fraction =
        LibrarySplitMetrics::boardPanelWidth(m.boardWidth + d, m.boardSpace, m.boardMinimumWidth) / m.boardSpace;
    if (std::isfinite(fraction))
        m_model.setCalendarWidthFraction(std::clamp(fraction, 0.1, 0.8));
}

QString LibraryViewState::sidebarDividerValue(double scale)
{
    // Rounded half away from zero.
    const double percent = std::isfinite(scale) ? std::round(scale * 100) : 100;
    return QStringLiteral("메모 목록 %1퍼센트").arg(qint64(percent));
}

double LibraryViewState::boardDividerFraction(const LibrarySplitMetrics &metrics)
{
    return metrics.boardSpace > 0 ? metrics.boardWidth / metrics.boardSpace : 0;
}

void LibraryViewState::panelsDidChange()
{
    splitDrag.reset();
    sidebarDrag.reset();
}

void LibraryViewState::libraryDestinationDidChange(LibraryDestination destination)
{
    if (destination != LibraryDestination::canvas)
        canvasFocusRequest.reset();
}

void LibraryViewState::selectedCanvasDidChange(const QUuid &selectedCanvasID)
{
    if (std::exchange(preservesNextCanvasSwitch, false))
        return;
    const auto selected = m_model.canvasSelection.id();
    if (!selected)
        return;
    const auto note = m_model.note(*selected);
    const std::optional<QUuid> canvasID = note ? std::optional(note->canvasID) : std::nullopt;
    if (canvasID == selectedCanvasID)
        canvasFocusRequest = CanvasFocusRequest{makeID(), *selected, CanvasFocusPosition::topLeading};
}

bool LibraryViewState::preservingSwitch(bool expectsSwitch, const std::function<bool()> &step)
{
    const QUuid before = m_model.selectedCanvasID();
    if (expectsSwitch)
        preservesNextCanvasSwitch = true;
    const bool result = step();
    if (m_model.selectedCanvasID() == before)
        preservesNextCanvasSwitch = false;
    return result;
}

bool LibraryViewState::selectCanvasTab(const QUuid &canvasID)
{
    canvasFocusRequest.reset();
    return preservingSwitch(canvasID != m_model.selectedCanvasID(),
                            [&] { return m_model.selectCanvas(canvasID, true, true, true); });
}

std::optional<QUuid> LibraryViewState::createCanvas(const std::function<std::optional<QUuid>()> &create)
{
    std::optional<QUuid> id;
    preservingSwitch(true, [&] {
        id = create();
        return id.has_value();
    });
    if (!id)
        preservesNextCanvasSwitch = false;
    return id;
}

void LibraryViewState::editNote(const QUuid &noteID)
{
    m_model.selectNote(noteID);
    if (openNoteWindow)
        openNoteWindow(noteID);
}

void LibraryViewState::revealNoteFromList(const QUuid &noteID)
{
    const auto note = m_model.note(noteID);
    if (!note)
        return;
    if (note->isArchived() && !note->secureCard) {
        if (openNoteWindow)
            openNoteWindow(noteID);
        return;
    }
    const bool onScreen = note->canvasID == m_model.selectedCanvasID()
                          && m_model.libraryDestination() == LibraryDestination::canvas;
    const CanvasFocusPosition position =
        onScreen ? CanvasFocusPosition::slideIntoView : CanvasFocusPosition::leadingIfHidden;
    preservingSwitch(note->canvasID != m_model.selectedCanvasID(), [&] {
        if (m_model.libraryDestination() != LibraryDestination::canvas)
            showCanvasDestination();
        m_model.revealNote(noteID);
        return true;
    });
    canvasFocusRequest = CanvasFocusRequest{makeID(), noteID, position};
    if (!note->isArchived())
        m_model.setBoardLink({AppModelBoardLink::Source::memo(noteID), noteID});
}

} // namespace vossel
