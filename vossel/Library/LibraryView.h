#pragma once

#include "vossel/App/Published.h"
#include "vossel/Library/LibraryCentrePane.h"
#include "vossel/Library/LibraryViewState.h"

#include <QPointer>
#include <memory>
#include <QWidget>
#include <vector>

class QTimer;
class QVariantAnimation;

namespace vossel {

class AllCanvasesHiddenState;
class AppModel;
class BoardSidebarPane;
class CentrePlaceholderPane;
class VideoLinkComposer;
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
    static constexpr QSize minimumSize{980, 700};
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
    // The screen the centre shows now.
    LibraryCentrePane::Screen centreScreen() const { return m_screen; }
    // The video link button: a link on the clipboard becomes a memo at once, anything else
    // opens the link composer.
    void addVideoFromClipboard();
    VideoLinkComposer *videoComposer() const { return m_videoComposer; }
    // The daily paper's catch-up, run when the window appears and then 60 seconds after
    // each run returned, while the window is shown.
    std::function<void()> dailyPaperTick;
    // Opening and closing a panel slides the columns over this time, unless switched off.
    bool animatesColumns = true;
    static constexpr int columnAnimationMilliseconds = 140;
    QVariantAnimation *columnAnimation() const { return m_columnAnimation; }
    static constexpr int dailyPaperInterval = 60'000;
    bool dailyPaperTickRunning() const;
    NoteCanvasView &canvas() { return *m_canvasController; }
    CanvasNativeScrollView &canvasScrollView() { return *m_scroll; }
    // Saved zoom and origin per canvas, made on first use from the model's data folder.
    CanvasViewportSessions &canvasViewportSessions();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void scheduleRefresh();
    void relayout();
    void refreshNotices();
    LibraryCentrePane::Inputs centreInputs() const;
    void layoutBottomControls(int centreWidth, int height);
    void panelVisibilityWillChange();

    AppModel &m_model;
    LibraryViewState m_state;
    LibrarySplitMetrics m_metrics;
    NoteListSidebar *m_sidebar;
    CanvasCalendarDivider *m_leftDivider;
    QWidget *m_centre;
    CanvasHeaderPane *m_header;
    QPointer<QWidget> m_canvas;
    StorageFailurePanel *m_storageFailure;
    QWidget *m_contentDivider;
    AllCanvasesHiddenState *m_emptyState;
    CentrePlaceholderPane *m_placeholder;
    QWidget *m_bottomControls;
    CanvasFloatingButton *m_focusButton;
    CanvasFloatingButton *m_videoButton;
    VideoLinkComposer *m_videoComposer = nullptr;
    LibraryCentrePane::Screen m_screen = LibraryCentrePane::Screen::memoCanvas;
    CanvasCalendarDivider *m_rightDivider;
    BoardSidebarPane *m_board;
    NoteSidebarEdgeHandle *m_handle;
    LibraryNoticeStack *m_notices;
    std::unique_ptr<CanvasViewportSessions> m_viewportSessions;
    NoteCanvasView *m_canvasController;
    CanvasNativeScrollView *m_scroll;
    std::vector<Cancellable> m_subscriptions;
    bool m_refreshQueued = false;
    QTimer *m_dailyPaper;
    QVariantAnimation *m_columnAnimation;
    std::optional<LibrarySplitMetrics> m_columnsFrom;
    double m_columnProgress = 1;
};

} // namespace vossel
