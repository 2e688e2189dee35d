#pragma once

#include "vossel/Canvas/CanvasFocusRequest.h"
#include "vossel/Library/LibrarySplitMetrics.h"

#include <QUuid>
#include <functional>
#include <optional>

namespace vossel {

class AppModel;

// The library window's own state shared by its columns and panes (drags of the dividers,
// the panels saved by canvas-only mode, the card-reveal requests), and the decisions made on
// it. No widget: the window forwards input here and lays out what `metrics` answers.
class LibraryViewState
{
public:
    struct SavedPanels
    {
        bool sidebar = true;
        bool board = true;
        friend bool operator==(const SavedPanels &, const SavedPanels &) = default;
    };

    explicit LibraryViewState(AppModel &model);

    std::optional<LibrarySplitDrag> splitDrag;
    std::optional<LibrarySplitDrag> sidebarDrag;
    std::optional<CanvasFocusRequest> canvasFocusRequest;
    bool preservesNextCanvasSwitch = false;
    std::optional<SavedPanels> panelsBeforeCanvasFocus;
    // Set while a Today browse shows beside the memo browser or the archive.
    bool todayBrowse = false;

    LibrarySplitMetrics metrics(double windowWidth) const;

    // Closes both panels, or reopens exactly those it closed (both when nothing was saved).
    void toggleCanvasFocus();
    bool isCanvasOnly() const;

    // The left divider (sidebar width); `t` is the drag's translation, `d` a key step.
    void sidebarDividerChanged(double windowWidth, double t);
    void sidebarDividerEnded(double windowWidth, double t);
    void sidebarDividerReset();
    void sidebarDividerAdjusted(double windowWidth, double d);
    // The right divider (board width); dragging right narrows the board.
    void boardDividerChanged(double windowWidth, double t);
    void boardDividerEnded(double windowWidth, double t);
    void boardDividerReset();
    void boardDividerAdjusted(double windowWidth, double d);

    // Reactions to the model's changes.
    void panelsDidChange(); // sidebar or board shown/hidden, or the board mode changed
    void libraryDestinationDidChange(LibraryDestination destination);
    void selectedCanvasDidChange(const QUuid &selectedCanvasID);

    // Navigation. Each sets `preservesNextCanvasSwitch` only for a switch that really
    // happened, so a refused switch cannot swallow the next real one's card reveal.
    bool selectCanvasTab(const QUuid &canvasID);
    std::optional<QUuid> createCanvas(const std::function<std::optional<QUuid>()> &create);
    void revealNoteFromList(const QUuid &noteID);
    // Selects the memo and opens its window.
    void editNote(const QUuid &noteID);
    // Opens a memo in its own window (the memo window coordinator).
    std::function<void(const QUuid &noteID)> openNoteWindow;

    // Fresh ids of requests; tests replace it.
    std::function<QUuid()> makeID = [] { return QUuid::createUuid(); };

private:
    // Runs a step that may switch the selected canvas, with the flag set beforehand when
    // `expectsSwitch`; the flag is dropped again when the canvas stayed the same.
    template<typename Step>
    auto preservingSwitch(bool expectsSwitch, Step step);
    double clampedSidebar(double width, double base) const;
    AppModel &m_model;
};

} // namespace vossel
