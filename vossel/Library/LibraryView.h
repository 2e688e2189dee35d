#pragma once

#include "vossel/App/Published.h"
#include "vossel/Library/LibraryViewState.h"

#include <QPointer>
#include <memory>
#include <QWidget>
#include <vector>

namespace vossel {

class AppModel;
class BoardSidebarPane;
class CanvasFloatingButton;
class CanvasHeaderPane;
class CanvasCalendarDivider;
class LibraryNoticeStack;
class CanvasNativeScrollView;
class CanvasViewportSessions;
class NoteCanvasView;
class NoteSidebarEdgeHandle;
class NoteListSidebar;
class StorageFailurePanel;

// The library window's content: memo list, centre column (header over the canvas) and the
// board, side by side with 8-pixel dividers, widths from LibrarySplitMetrics.
class LibraryView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int headerHeight = 48;
    using SplitDrag = LibrarySplitDrag;

    explicit LibraryView(AppModel &model, QWidget *parent = nullptr);
    ~LibraryView() override;

    LibraryViewState &state() { return m_state; }
    const LibrarySplitMetrics &metrics() const { return m_metrics; }
    // The canvas shown in the centre column (owned by the view from now on).
    void setCanvasWidget(QWidget *canvas);
    QWidget *canvasWidget() const { return m_canvas; }

    CanvasHeaderPane &header() { return *m_header; }
    NoteListSidebar &noteSidebar() { return *m_sidebar; }
    LibraryNoticeStack &notices() { return *m_notices; }
    // Pulls everything from the model now (otherwise it happens once per event-loop turn).
    void refreshNow();

    void toggleCanvasFocus();
    NoteCanvasView &canvas() { return *m_canvasController; }
    CanvasNativeScrollView &canvasScrollView() { return *m_scroll; }
    // Saved zoom and origin per canvas, made on first use from the model's data folder.
    CanvasViewportSessions &canvasViewportSessions();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void scheduleRefresh();
    void relayout();
    void refreshNotices();

    AppModel &m_model;
    LibraryViewState m_state;
    LibrarySplitMetrics m_metrics;
    NoteListSidebar *m_sidebar;
    CanvasCalendarDivider *m_leftDivider;
    QWidget *m_centre;
    CanvasHeaderPane *m_header;
    QPointer<QWidget> m_canvas;
    StorageFailurePanel *m_storageFailure;
    CanvasFloatingButton *m_focusButton;
    CanvasCalendarDivider *m_rightDivider;
    BoardSidebarPane *m_board;
    NoteSidebarEdgeHandle *m_handle;
    LibraryNoticeStack *m_notices;
    std::unique_ptr<CanvasViewportSessions> m_viewportSessions;
    NoteCanvasView *m_canvasController;
    CanvasNativeScrollView *m_scroll;
    std::vector<Cancellable> m_subscriptions;
    bool m_refreshQueued = false;
};

} // namespace vossel
