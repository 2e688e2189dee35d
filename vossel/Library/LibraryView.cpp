#include "vossel/Library/LibraryView.h"

#include "theme/Skin/VosselSkin.h"
#include "vossel/App/AppModel.h"
#include "vossel/Canvas/CanvasNativeScrollView.h"
#include "vossel/Canvas/NoteCanvasView.h"
#include "vossel/CanvasGeometry/CanvasViewportSessions.h"
#include "vossel/Library/CanvasFloatingButton.h"
#include "vossel/Library/CanvasHeaderPane.h"
#include "vossel/Library/CanvasCalendarDivider.h"
#include "vossel/Library/LibraryNotices.h"
#include "vossel/Library/LibraryPanes.h"
#include "vossel/NoteListSidebar/NoteListSidebar.h"
#include "vossel/NoteListSidebar/NoteListSidebarHost.h"

#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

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
    , m_focusButton(new CanvasFloatingButton(m_centre))
    , m_rightDivider(new CanvasCalendarDivider(QStringLiteral("canvas-calendar-divider"),
                                        QStringLiteral("메모 캔버스와 오른쪽 패널 경계"), true, this))
    , m_board(new BoardSidebarPane(model, this))
    , m_handle(new NoteSidebarEdgeHandle(this))
    , m_notices(new LibraryNoticeStack(this))
    , m_canvasController(new NoteCanvasView(model, this))
    , m_scroll(new CanvasNativeScrollView)
{
    setObjectName(QStringLiteral("library-view"));
    m_centre->setObjectName(QStringLiteral("canvas-column"));
    m_header->selectCanvasTab = [this](const QUuid &id) { m_state.selectCanvasTab(id); };
    m_sidebar->onReveal = [this](const QUuid &id) { m_state.revealNoteFromList(id); };
    m_sidebar->onEdit = [this](const QUuid &id) {
        m_model.selectNote(id);
        if (m_state.openNoteWindow)
            m_state.openNoteWindow(id);
    };
    // Clearing the sidebar's search gives the keyboard back to the canvas.
    m_sidebar->focusCanvas = [this] { m_scroll->setFocus(Qt::OtherFocusReason); };
    m_storageFailure->retry = [this] { m_model.openStore(); };
    connect(m_focusButton, &QAbstractButton::clicked, this, [this] { toggleCanvasFocus(); });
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

    // Change handlers, made after construction so none runs for the initial values.
    m_subscriptions.push_back(m_model.noteSidebarVisible.subscribe([this](const bool &) { m_state.panelsDidChange(); }));
    m_subscriptions.push_back(m_model.calendarVisible.subscribe([this](const bool &) { m_state.splitDrag.reset(); }));
    m_subscriptions.push_back(
        m_model.boardSidebarMode.subscribe([this](const BoardSidebarMode &) { m_state.panelsDidChange(); }));
    m_subscriptions.push_back(m_model.libraryDestination.subscribe(
        [this](const LibraryDestination &d) { m_state.libraryDestinationDidChange(d); }));
    m_subscriptions.push_back(
        m_model.selectedCanvasID.subscribe([this](const QUuid &id) { m_state.selectedCanvasDidChange(id); }));
    m_subscriptions.push_back(m_model.objectWillChange.subscribe([this] { scheduleRefresh(); }));
    m_subscriptions.push_back(m_model.canvasSelection.objectWillChange.subscribe([this] { scheduleRefresh(); }));
    connect(m_canvasController, &NoteCanvasView::changed, this,
            [this] { m_scroll->setInputs(m_canvasController->inputs()); });
    m_canvasController->confirmDeletion = [this](const NoteCanvasView::PendingDeletion &deletion) {
        QMessageBox box(QMessageBox::Warning, deletion.title(), deletion.title(), QMessageBox::NoButton, this);
        box.setObjectName(QStringLiteral("canvas-delete-confirmation"));
        box.setWindowModality(Qt::WindowModal);
        box.setInformativeText(deletion.message());
        auto *remove = box.addButton(QStringLiteral("삭제"), QMessageBox::DestructiveRole);
        box.addButton(QStringLiteral("취소"), QMessageBox::RejectRole);
        box.exec();
        if (box.clickedButton() == remove)
            m_canvasController->performDeletion(deletion);
        m_canvasController->deletionCandidate.reset();
    };
    m_canvasController->viewportSessions = &canvasViewportSessions();
    // Canvases that are gone take their saved viewports with them.
    m_subscriptions.push_back(m_model.canvases.subscribe([this](const std::vector<MemoCanvas> &canvases) {
        std::set<QUuid> ids;
        for (const MemoCanvas &canvas : canvases)
            ids.insert(canvas.id);
        canvasViewportSessions().prune(ids);
    }));
    setCanvasWidget(m_scroll);
    m_scroll->setInputs(m_canvasController->inputs());
    setMinimumSize(980, 700 - headerHeight);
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
        m_focusButton->raise();
    }
    relayout();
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
    const bool failed = m_model.storageError().has_value();
    m_storageFailure->setVisible(failed);
    if (failed)
        m_storageFailure->setFailure(*m_model.storageError(), m_model.dataDirectory);
    const auto look = CanvasFocusButtonLook::forCanvasOnly(m_state.isCanvasOnly());
    m_focusButton->setLook(look.symbol, look.badge, look.label, look.help, QStringLiteral("toggle-canvas-focus"));
    m_canvasController->focusRequest = m_state.canvasFocusRequest;
    refreshNotices();
    relayout();
}

void LibraryView::refreshNotices()
{
    std::vector<LibraryNotice> list;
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
    int x = 0;
    const bool sidebar = m_model.noteSidebarVisible();
    m_sidebar->setVisible(sidebar);
    m_leftDivider->setVisible(sidebar);
    if (sidebar) {
        m_sidebar->setGeometry(0, 0, qRound(m_metrics.sidebarWidth), h);
        x = qRound(m_metrics.sidebarWidth);
        m_leftDivider->setGeometry(x, 0, CanvasCalendarDivider::width, h);
        x += CanvasCalendarDivider::width;
    }
    const int centreWidth = qRound(m_metrics.centerWidth);
    m_centre->setGeometry(x, 0, centreWidth, h);
    m_header->setGeometry(12, 0, std::max(0, centreWidth - 24), headerHeight);
    const QRect body(0, headerHeight, centreWidth, std::max(0, h - headerHeight));
    if (m_canvas)
        m_canvas->setGeometry(body);
    m_storageFailure->setGeometry(body);
    m_storageFailure->raise();
    m_focusButton->move(14, h - 14 - m_focusButton->height());
    m_focusButton->raise();
    x += centreWidth;
    m_rightDivider->setVisible(m_metrics.boardVisible);
    m_board->setVisible(m_metrics.boardVisible);
    if (m_metrics.boardVisible) {
        m_rightDivider->setGeometry(x, 0, CanvasCalendarDivider::width, h);
        x += CanvasCalendarDivider::width;
        m_board->setGeometry(x, 0, qRound(m_metrics.boardWidth), h);
    }
    m_handle->setOpen(sidebar);
    m_handle->move(sidebar ? qRound(m_metrics.sidebarWidth) + 4 : 0,
                   (h - NoteSidebarEdgeHandle::handleHeight) / 2);
    m_handle->raise();
    m_notices->reposition();
}

void LibraryView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void LibraryView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VosselSkin::active().canvas);
}

} // namespace vossel
