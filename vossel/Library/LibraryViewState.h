#pragma once

#include "vossel/App/AppModelBoard.h"
#include "vossel/App/AppModelCreation.h"
#include "vossel/App/Published.h"
#include "vossel/Canvas/CanvasFocusRequest.h"
#include "vossel/Library/LibrarySplitMetrics.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

namespace vossel {

class AppModel;
struct NoteScheduleEvent;

// A change handler on a published property: runs with the new value only when it differs
// from the last one (not for the current value at subscription, nor for equal assignments).
template<typename T, typename Handler>
Cancellable subscribeToChanges(Published<T> &property, Handler handler)
{
    auto last = std::make_shared<std::optional<T>>();
    return property.subscribe([last, handler = std::move(handler)](const T &value) {
        const bool initial = !last->has_value();
        if (!initial && **last == value)
            return;
        *last = value;
        if (!initial)
            handler(value);
    });
}

// The link from an open book canvas to the main canvas's scroll view.
struct BookCanvasBridge
{
    QPointer<QObject> parentScroll;
};

// What the navigation actions call of features that other parts of the application own.
// An unset one does nothing (or answers no), so the actions run headless in tests.
struct LibraryNavigationServices
{
    // Brings the centre back to the canvas: ends archive and Today browsing and the search.
    // Unset: the model's destination becomes the canvas and the search and tag are cleared.
    std::function<void()> showCanvasDestination;
    // Selects the memo's tab, brings its window forward and focuses its text.
    std::function<void(const QUuid &noteID)> focusNote;
    // Whether the book canvas belongs to a book with a reading goal.
    std::function<bool(const QUuid &bookCanvasID)> hasReadingGoal;
    // Deletes a goal and, when that succeeds, its canvas. Unset: the model's own.
    std::function<bool(const QUuid &goalID)> requestCanvasDeletion;
    // The trash sound.
    std::function<void()> playTrashSound;
    // Runs a step after a delay on the main thread; tests run it on their own clock.
    std::function<void(int milliseconds, std::function<void()>)> runLater;
};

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
    std::optional<CanvasInlineEditRequest> canvasInlineEditRequest;
    BookCanvasBridge bookCanvasBridge;
    // The calendar-event link whose line has been drawn.
    std::optional<AppModelBoardLink> presentedCalendarLink;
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

    // The dividers' values: the sidebar's scale in whole percent ("메모 목록 150퍼센트"), the
    // board's share of its space (0 without space).
    static QString sidebarDividerValue(double scale);
    static double boardDividerFraction(const LibrarySplitMetrics &metrics);

    // Reactions to the model's changes.
    void panelsDidChange(); // sidebar or board shown/hidden, or the board mode changed
    void libraryDestinationDidChange(LibraryDestination destination);
    void selectedCanvasDidChange(const QUuid &selectedCanvasID);
    void canvasWritingRequestDidChange(const std::optional<CanvasInlineEditRequest> &request);
    void canvasTabStepRequestDidChange(const std::optional<QUuid> &canvasID);
    void boardLinkDidChange();
    // The link line was drawn for `link`.
    void boardLinkPresented(const AppModelBoardLink &link);
    // Thought threads show unless the board links a calendar event whose line is not drawn.
    bool showsThoughtThreads() const;

    // Navigation. Each sets `preservesNextCanvasSwitch` only for a switch that really
    // happened, so a refused switch cannot swallow the next real one's card reveal.
    bool selectCanvasTab(const QUuid &canvasID);
    std::optional<QUuid> createCanvas(const std::function<std::optional<QUuid>()> &create);
    void revealNoteFromList(const QUuid &noteID);
    // Selects the memo and opens its window.
    void editNote(const QUuid &noteID);
    // Opens a memo in its own window (the memo window coordinator).
    std::function<void(const QUuid &noteID)> openNoteWindow;
    LibraryNavigationServices services;

    // Navigation actions of the panes (all may switch the selected canvas).
    void revealOnCanvas(const QUuid &noteID, bool slides);
    void revealActiveNote(const QUuid &noteID);
    void openTodoLink(const QUuid &taskID, const QUuid &noteID);
    void pickCalendarEvent(const NoteScheduleEvent &event);
    void openCalendarNote(const QUuid &noteID);
    void writeInNote(const QUuid &noteID);
    void continueTodayWriting(const QUuid &noteID);
    bool deleteCanvasTab(const QUuid &canvasID);
    bool deleteGoalCanvas(const QUuid &goalID);
    bool openBook(const QUuid &bookNoteID, const QRectF &spineRect);
    void attachCanvasScrollView(QObject *scrollView);
    void bookCanvasPresentationChanged();
    // The pick of a calendar event waits this long before revealing its memo.
    static constexpr int calendarPickDelayMilliseconds = 30;

    // Fresh ids of requests; tests replace it.
    std::function<QUuid()> makeID = [] { return QUuid::createUuid(); };

private:
    void showCanvasDestination();
    void clearSearchAndTag();
    void requestFocus(const QUuid &noteID, CanvasFocusPosition position);
    // Runs a step that may switch the selected canvas, with the flag set beforehand when
    // `expectsSwitch`; the flag is dropped again when the canvas stayed the same.
    bool preservingSwitch(bool expectsSwitch, const std::function<bool()> &step);
    double clampedSidebar(double width, double base) const;
    AppModel &m_model;
    // Delayed steps check that the state still exists.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace vossel
