#include "vossel/Library/LibraryView.h"

#include "vossel/CanvasInteractions/CanvasInteractionBridge.h"

#include "theme/Skin/VosselSkin.h"
#include "vossel/App/AppModel.h"
#include "vossel/Canvas/CanvasNativeScrollView.h"
#include "vossel/Canvas/NoteCanvasView.h"
#include "vossel/CanvasFurniture/CanvasDeleteAlert.h"
#include "vossel/CanvasGeometry/CanvasViewportSessions.h"
#include "vossel/Library/CanvasFloatingButton.h"
#include "vossel/Library/CanvasHeaderPane.h"
#include "vossel/Library/CanvasCalendarDivider.h"
#include "vossel/Library/LibraryNotices.h"
#include "vossel/Library/LibraryPanes.h"
#include "vossel/Library/VideoLinkComposer.h"
#include "vossel/NoteListSidebar/NoteListSidebar.h"
#include "vossel/NoteListSidebar/NoteListSidebarHost.h"

#include <QApplication>
#include <QClipboard>
#include <QVariantAnimation>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace vossel {

LibraryView::LibraryView(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_state(model)
    , m_sidebar(makeNoteListSidebar(model, this))
    , m_leftDivider(new CanvasCalendarDivider(QStringLiteral("note-sidebar-divider"), QStringLiteral("메모 목록과 캔버스 경계"),
                                       false, this))
    , m_centre(new QWidget(this))
    , m_header(new CanvasHeaderPane(model, m_centre))
    , m_storageFailure(new StorageFailurePanel(m_centre))
    , m_contentDivider(new QWidget(m_centre))
    , m_emptyState(new AllCanvasesHiddenState(m_centre))
    , m_placeholder(new CentrePlaceholderPane(m_centre))
    , m_bottomControls(new QWidget(m_centre))
    , m_focusButton(new CanvasFloatingButton(m_bottomControls))
    , m_videoButton(new CanvasFloatingButton(m_bottomControls))
    , m_rightDivider(new CanvasCalendarDivider(QStringLiteral("canvas-calendar-divider"),
                                        QStringLiteral("메모 캔버스와 오른쪽 패널 경계"), true, this))
    , m_board(new BoardSidebarPane(model, this))
    , m_handle(new NoteSidebarEdgeHandle(this))
    , m_notices(new LibraryNoticeStack(this))
    , m_canvasController(new NoteCanvasView(model, this))
    , m_scroll(new CanvasNativeScrollView)
{
    setObjectName(QStringLiteral("library-view"));
    // The desktop's animation setting stands in for Reduce Motion.
    animatesColumns = QApplication::isEffectEnabled(Qt::UI_General);
    m_columnAnimation = new QVariantAnimation(this);
    m_columnAnimation->setStartValue(0.0);
    m_columnAnimation->setEndValue(1.0);
    m_columnAnimation->setDuration(columnAnimationMilliseconds);
    QEasingCurve easeInOut(QEasingCurve::BezierSpline);
    easeInOut.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    m_columnAnimation->setEasingCurve(easeInOut);
    connect(m_columnAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_columnProgress = value.toDouble();
        relayout();
    });
    connect(m_columnAnimation, &QVariantAnimation::finished, this, [this] {
        m_columnsFrom.reset();
        relayout();
    });
    m_dailyPaper = new QTimer(this);
    m_dailyPaper->setSingleShot(true);
    m_dailyPaper->setTimerType(Qt::PreciseTimer);
    connect(m_dailyPaper, &QTimer::timeout, this, [this] {
        if (dailyPaperTick)
            dailyPaperTick();
        // The next run waits a full interval after this one returned.
        if (isVisible())
            m_dailyPaper->start(dailyPaperInterval);
    });
    m_centre->setObjectName(QStringLiteral("canvas-column"));
    m_header->selectCanvasTab = [this](const QUuid &id) { m_state.selectCanvasTab(id); };
    m_header->createCanvas = [this](const std::function<std::optional<QUuid>()> &make) {
        return m_state.createCanvas(make);
    };
    m_header->deleteCanvasTab = [this](const QUuid &id) { return m_state.deleteCanvasTab(id); };
    m_header->deleteGoalCanvas = [this](const QUuid &goalID) { return m_state.deleteGoalCanvas(goalID); };
    m_header->windowState = [this] {
        CanvasHeaderSnapshot::WindowState window;
        window.todayBrowse = m_state.todayBrowse;
        return window;
    };
    m_header->actions().services.confirm = [this](const QString &message, const QString &detail) {
        QMessageBox box(QMessageBox::Warning, message, message, QMessageBox::NoButton, this);
        box.setObjectName(QStringLiteral("empty-trash-confirmation"));
        box.setInformativeText(detail);
        auto *empty = box.addButton(CanvasHeaderToolbars::emptyTrashConfirm, QMessageBox::DestructiveRole);
        box.addButton(CanvasHeaderToolbars::cancel, QMessageBox::RejectRole);
        box.exec();
        return box.clickedButton() == empty;
    };
    m_sidebar->onReveal = [this](const QUuid &id) { m_state.revealNoteFromList(id); };
    m_board->onOpenCalendarNote = [this](const QUuid &id) { m_state.openCalendarNote(id); };
    m_board->onPickCalendarEvent = [this](const NoteScheduleEvent &event) { m_state.pickCalendarEvent(event); };
    m_board->onWriteInCalendarNote = [this](const QUuid &id) { m_state.writeInNote(id); };
    m_board->onOpenTodo = [this](const QUuid &taskID, const QUuid &noteID) { m_state.openTodoLink(taskID, noteID); };
    m_board->onContinueTodayWriting = [this](const QUuid &id) { m_state.continueTodayWriting(id); };
    m_sidebar->onEdit = [this](const QUuid &id) { m_state.editNote(id); };
    // Memo windows open through the model's memo window service.
    m_state.openNoteWindow = [this](const QUuid &id) { m_model.stickyWindows->openWindow(id); };
    m_canvasController->openNoteWindow = m_state.openNoteWindow;
    m_storageFailure->retry = [this] { m_model.openStore(); };
    connect(m_focusButton, &QAbstractButton::clicked, this, [this] { toggleCanvasFocus(); });
    m_bottomControls->setObjectName(QStringLiteral("canvas-bottom-controls"));
    m_contentDivider->setObjectName(QStringLiteral("canvas-content-divider"));
    m_contentDivider->setAutoFillBackground(true);
    m_videoButton->setLook(SymbolName(u"play.rectangle"), std::nullopt, QStringLiteral("YouTube 영상 추가"),
                           QStringLiteral("YouTube 영상 추가"), QStringLiteral("youtube-add"));
    connect(m_videoButton, &QAbstractButton::clicked, this, [this] { addVideoFromClipboard(); });
    m_handle->action = [this] { m_model.setNoteSidebarVisible(!m_model.noteSidebarVisible()); };

    m_leftDivider->onChanged = [this](double t) {
        m_state.sidebarDividerChanged(width(), t);
        relayout();
    };
    m_leftDivider->onEnded = [this](double t) {
        m_state.sidebarDividerEnded(width(), t);
        relayout();
    };
    m_leftDivider->onReset = [this] { m_state.sidebarDividerReset(); };
    m_leftDivider->onAdjust = [this](double d) { m_state.sidebarDividerAdjusted(width(), d); };
    m_rightDivider->onChanged = [this](double t) {
        m_state.boardDividerChanged(width(), t);
        relayout();
    };
    m_rightDivider->onEnded = [this](double t) {
        m_state.boardDividerEnded(width(), t);
        relayout();
    };
    m_rightDivider->onReset = [this] { m_state.boardDividerReset(); };
    // The left arrow moves the divider left, which widens the board.
    m_rightDivider->onAdjust = [this](double d) { m_state.boardDividerAdjusted(width(), -d); };

    // Change handlers: none runs for the current values, nor for an equal assignment.
    m_subscriptions.push_back(subscribeToChanges(m_model.canvasWritingRequest,
        [this](const std::optional<CanvasInlineEditRequest> &r) { m_state.canvasWritingRequestDidChange(r); }));
    m_subscriptions.push_back(
        subscribeToChanges(m_model.canvasTabStepRequest, [this](const std::optional<CanvasTabStepRequest> &r) {
            m_state.canvasTabStepRequestDidChange(r ? std::optional(r->canvasID) : std::nullopt);
        }));
    m_subscriptions.push_back(subscribeToChanges(m_model.calendarVisible, [this](const bool &) {
        m_state.splitDrag.reset();
        panelVisibilityWillChange();
    }));
    m_subscriptions.push_back(
        subscribeToChanges(m_model.boardSidebarMode, [this](const BoardSidebarMode &) { m_state.panelsDidChange(); }));
    m_subscriptions.push_back(subscribeToChanges(
        m_model.boardLink, [this](const std::optional<AppModelBoardLink> &) { m_state.boardLinkDidChange(); }));
    m_subscriptions.push_back(subscribeToChanges(m_model.noteSidebarVisible, [this](const bool &) {
        m_state.panelsDidChange();
        panelVisibilityWillChange();
    }));
    m_subscriptions.push_back(subscribeToChanges(
        m_model.libraryDestination, [this](const LibraryDestination &d) { m_state.libraryDestinationDidChange(d); }));
    m_subscriptions.push_back(subscribeToChanges(
        m_model.selectedCanvasID, [this](const QUuid &id) { m_state.selectedCanvasDidChange(id); }));
    m_subscriptions.push_back(m_model.objectWillChange.subscribe([this] { scheduleRefresh(); }));
    m_subscriptions.push_back(m_model.canvasSelection.objectWillChange.subscribe([this] { scheduleRefresh(); }));
    connect(m_canvasController, &NoteCanvasView::changed, this,
            [this] { m_scroll->setInputs(m_canvasController->inputs()); });
    m_canvasController->confirmDeletion = [this](const NoteCanvasView::PendingDeletion &deletion) {
        CanvasDeleteAlert::present(*m_canvasController, deletion, this);
    };
    m_canvasController->viewportSessions = &canvasViewportSessions();
    // The card interactions reach the canvas view and the windows through their bridge.
    new CanvasInteractionBridge(*m_canvasController, *m_scroll);
    // Canvases that are gone take their saved viewports with them.
    m_subscriptions.push_back(m_model.canvases.subscribe([this](const std::vector<MemoCanvas> &canvases) {
        std::set<QUuid> ids;
        for (const MemoCanvas &canvas : canvases)
            ids.insert(canvas.id);
        canvasViewportSessions().prune(ids);
    }));
    setCanvasWidget(m_scroll);
    // An open book canvas reaches the main canvas's scroll view through the bridge.
    m_state.attachCanvasScrollView(m_scroll);
    m_scroll->setInputs(m_canvasController->inputs());
    setMinimumSize(minimumSize);
    refreshNow();
}

LibraryView::~LibraryView()
{
    // The canvas controller reads the sessions until it goes.
    delete m_canvasController;
    m_canvasController = nullptr;
}

CanvasViewportSessions &LibraryView::canvasViewportSessions()
{
    if (!m_viewportSessions)
        m_viewportSessions = std::make_unique<CanvasViewportSessions>(
            m_model.dataDirectory.isEmpty() ? std::nullopt : std::optional(m_model.dataDirectory), m_model.preferences);
    return *m_viewportSessions;
}

void LibraryView::setCanvasWidget(QWidget *canvas)
{
    delete m_canvas;
    m_canvas = canvas;
    if (canvas) {
        canvas->setParent(m_centre);
        canvas->show();
    }
    relayout();
}

void LibraryView::addVideoFromClipboard()
{
    if (!m_model.store)
        return;
    if (VideoLinkComposer::importLink(QGuiApplication::clipboard()->text(), m_model))
        return;
    if (!m_videoComposer)
        m_videoComposer = new VideoLinkComposer(m_model, m_centre);
    m_videoComposer->present(QRect(m_videoButton->mapTo(m_centre, QPoint(0, 0)), m_videoButton->size()));
}

void LibraryView::toggleCanvasFocus()
{
    m_state.toggleCanvasFocus();
    refreshNow();
}

void LibraryView::scheduleRefresh()
{
    // Model changes arrive before the value is stored: pull once, on the next turn.
    if (std::exchange(m_refreshQueued, true))
        return;
    QTimer::singleShot(0, this, [this] { refreshNow(); });
}

void LibraryView::refreshNow()
{
    m_refreshQueued = false;
    m_board->refresh();
    m_header->refresh();
    m_screen = LibraryCentrePane::screen(centreInputs());
    using Screen = LibraryCentrePane::Screen;
    const bool failed = m_screen == Screen::storageFailure;
    m_storageFailure->setVisible(failed);
    if (failed)
        m_storageFailure->setFailure(*m_model.storageError(), m_model.dataDirectory);
    m_emptyState->setVisible(m_screen == Screen::allCanvasesHidden);
    // The day canvas keeps the memo canvas until its own view arrives.
    const bool canvas = m_screen == Screen::memoCanvas || m_screen == Screen::scheduleCanvas;
    if (m_canvas)
        m_canvas->setVisible(canvas);
    const bool placeholder = m_screen == Screen::todayList || m_screen == Screen::archivedCanvas
                             || m_screen == Screen::memoBrowser;
    m_placeholder->setVisible(placeholder);
    if (m_screen == Screen::todayList)
        m_placeholder->setScreen(QStringLiteral("today-memo-list"), QStringLiteral("Today"));
    else if (m_screen == Screen::archivedCanvas)
        m_placeholder->setScreen(QStringLiteral("archived-canvas-pane"), QStringLiteral("보관된 캔버스"));
    else if (m_screen == Screen::memoBrowser)
        m_placeholder->setScreen(QStringLiteral("memo-browser"),
                                 m_model.libraryDestination() == LibraryDestination::archive
                                     ? QStringLiteral("보관함")
                                     : QStringLiteral("모든 메모"));
    m_videoButton->setEnabled(m_model.store != nullptr);
    QPalette divider = m_contentDivider->palette();
    divider.setColor(QPalette::Window, VosselSkin::active().line);
    m_contentDivider->setPalette(divider);
    const auto look = CanvasFocusButtonLook::forCanvasOnly(m_state.isCanvasOnly());
    m_focusButton->setLook(look.symbol, look.badge, look.label, look.help, QStringLiteral("toggle-canvas-focus"));
    // Canvas-only mode carries the selected state.
    m_focusButton->setCheckable(true);
    m_focusButton->setChecked(look.selected);
    m_canvasController->focusRequest = m_state.canvasFocusRequest;
    if (m_state.canvasInlineEditRequest)
        m_canvasController->inlineEditRequestID = m_state.canvasInlineEditRequest->noteID;
    refreshNotices();
    relayout();
}

void LibraryView::refreshNotices()
{
    std::vector<LibraryNotice> list;
    AppModel &m = m_model;
    if (const auto &notice = m.archiveNotice())
        list.push_back(LibraryNotices::archive(int(notice->companionIDs.size()), [&m] { m.undoArchive(); },
                                               [&m] { m.dismissArchiveNotice(); }));
    if (const auto &notice = m.canvasArchiveNotice())
        list.push_back(LibraryNotices::canvasArchive(notice->canvas.displayName(), [&m] { m.undoCanvasArchive(); },
                                                     [&m] { m.dismissCanvasArchiveNotice(); }));
    if (const auto &notice = m.moveNotice())
        list.push_back(LibraryNotices::move(int(notice->noteIDs.size()), notice->toCanvasName, [&m] { m.undoMove(); },
                                            [&m] { m.dismissMoveNotice(); }));
    if (m.mergeNotice())
        list.push_back(LibraryNotices::merge([&m] { m.undoMerge(); }, [&m] { m.dismissMergeNotice(); }));
    if (m.splitNotice())
        list.push_back(LibraryNotices::split([&m] { m.undoSplit(); }, [&m] { m.dismissSplitNotice(); }));
    if (m_model.memoPhotoReading())
        list.push_back(LibraryNotices::photoReading());
    if (m_model.actionError())
        list.push_back(LibraryNotices::error(*m_model.actionError(), [this] { m_model.actionError = std::nullopt; }));
    m_notices->setNotices(std::move(list));
}

void LibraryView::relayout()
{
    m_metrics = m_state.metrics(width());
    const int h = height();
    const bool animating = m_columnsFrom.has_value();
    const LibraryColumnFrames f =
        LibraryColumnFrames::between(animating ? *m_columnsFrom : m_metrics, m_metrics, animating ? m_columnProgress : 1,
                                     width());
    m_sidebar->setVisible(f.sidebarShown);
    m_leftDivider->setVisible(f.sidebarShown);
    if (f.sidebarShown) {
        m_sidebar->setGeometry(qRound(f.sidebarX), 0, qRound(f.sidebarWidth), h);
        m_leftDivider->setGeometry(qRound(f.leftDividerX), 0, CanvasCalendarDivider::width, h);
    }
    const int centreWidth = qRound(f.centreWidth);
    m_centre->setGeometry(qRound(f.centreX), 0, centreWidth, h);
    const int headerHeight = LibraryCentrePane::headerHeight(m_model.libraryDestination());
    const int pad = LibraryCentrePane::headerPadding;
    m_header->setGeometry(pad, 0, std::max(0, centreWidth - 2 * pad), headerHeight);
    m_contentDivider->setGeometry(0, headerHeight, centreWidth, 1);
    const QRect body(0, headerHeight + 1, centreWidth, std::max(0, h - headerHeight - 1));
    if (m_canvas)
        m_canvas->setGeometry(body);
    m_emptyState->setGeometry(body);
    m_placeholder->setGeometry(body);
    m_storageFailure->setGeometry(body);
    m_storageFailure->raise();
    layoutBottomControls(centreWidth, h);
    m_leftDivider->setFraction(m_model.sidebarWidthScale());
    m_leftDivider->setAccessibleValue(LibraryViewState::sidebarDividerValue(m_model.sidebarWidthScale()));
    m_rightDivider->setFraction(LibraryViewState::boardDividerFraction(m_metrics));
    m_rightDivider->setVisible(f.boardShown);
    m_board->setVisible(f.boardShown);
    if (f.boardShown) {
        m_rightDivider->setGeometry(qRound(f.rightDividerX), 0, CanvasCalendarDivider::width, h);
        m_board->setGeometry(qRound(f.boardX), 0, qRound(f.boardWidth), h);
    }
    const bool sidebar = m_model.noteSidebarVisible();
    m_handle->setOpen(sidebar);
    m_handle->move(f.sidebarShown ? qRound(f.leftDividerX) + 4 : 0, (h - NoteSidebarEdgeHandle::handleHeight) / 2);
    m_handle->raise();
    m_notices->reposition();
}

void LibraryView::panelVisibilityWillChange()
{
    // Opening or closing a panel slides the columns to their new frames; a second change
    // during the slide carries on from where the first one started.
    if (!animatesColumns || !isVisible())
        return;
    if (!m_columnsFrom)
        m_columnsFrom = m_metrics;
    m_columnProgress = 0;
    m_columnAnimation->stop();
    m_columnAnimation->start();
}

LibraryCentrePane::Inputs LibraryView::centreInputs() const
{
    LibraryCentrePane::Inputs in;
    in.storageError = m_model.storageError().has_value();
    in.destination = m_model.libraryDestination();
    in.todayBrowse = m_state.todayBrowse;
    const QUuid selected = m_model.selectedCanvasID();
    in.selectedCanvasVisible = m_model.visibleCanvasIDs.contains(selected);
    in.selectedCanvasShowsByDay = m_model.showsByDay(selected);
    const auto &canvases = m_model.canvases();
    in.selectedCanvasHasGoal = std::any_of(canvases.begin(), canvases.end(), [&](const MemoCanvas &c) {
        return c.id == selected && c.goalID.has_value();
    });
    return in;
}

void LibraryView::layoutBottomControls(int centreWidth, int h)
{
    const auto controls = LibraryCentrePane::bottomControls(centreInputs(), centreWidth);
    m_bottomControls->setVisible(controls.shown);
    if (!controls.shown)
        return;
    // The buttons' tiles sit 12 from the column's left and bottom edges, 24 apart; the
    // widgets carry room for their shadows around the tiles.
    const int room = CanvasFloatingButton::shadowRoom, side = CanvasFloatingButton::side;
    const int pad = LibraryCentrePane::bottomControlsPadding, gap = LibraryCentrePane::bottomControlsSpacing;
    const QPoint video = controls.compact ? QPoint(pad, h - pad - side) : QPoint(pad + side + gap, h - pad - side);
    const QPoint focus = controls.compact ? QPoint(pad, video.y() - gap - side) : QPoint(pad, h - pad - side);
    const QRect focusFrame(focus - QPoint(room, room), m_focusButton->size());
    const QRect videoFrame(video - QPoint(room, room), m_videoButton->size());
    // One group over the canvas; the gap between the buttons stays the canvas's.
    const QRect group = focusFrame.united(videoFrame);
    m_bottomControls->setGeometry(group);
    m_focusButton->move(focusFrame.topLeft() - group.topLeft());
    m_videoButton->move(videoFrame.topLeft() - group.topLeft());
    m_bottomControls->setMask(QRegion(m_focusButton->geometry()).united(m_videoButton->geometry()));
    m_bottomControls->raise();
}

void LibraryView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void LibraryView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_dailyPaper->isActive())
        m_dailyPaper->start(0);
}

void LibraryView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_dailyPaper->stop();
}

bool LibraryView::dailyPaperTickRunning() const
{
    return m_dailyPaper->isActive();
}

void LibraryView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VosselSkin::active().canvas);
}

} // namespace vossel
