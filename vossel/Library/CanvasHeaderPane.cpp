#include "vossel/Library/CanvasHeaderPane.h"

#include "theme/Skin/VosselSkin.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/App/AppModel.h"
#include "vossel/CanvasTabs/MemoCanvasTabsView.h"
#include "vossel/Library/BrowserToolbarView.h"
#include "vossel/Library/NewGoalSheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace vossel {

namespace {

constexpr int buttonSpacing = 5;
constexpr int stripSpacing = 10;
constexpr int minimumStripWidth = 160;

QString labelText(const BoardPanelButtonState &s, bool compact)
{
    if (compact)
        return s.info.compactText;
    return s.info.title;
}

// Titles with symbols wide, symbols alone compact; a button with a short text shows text only.
bool showsIcon(const BoardPanelButtonState &s)
{
    return s.info.compactText.isEmpty();
}

} // namespace

BoardPanelButtonView::BoardPanelButtonView(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void BoardPanelButtonView::setState(const BoardPanelButtonState &state, bool compact)
{
    m_state = state;
    m_compact = compact;
    setObjectName(state.info.identifier);
    setAccessibleName(state.info.title);
    setAccessibleDescription(state.helpText());
    setToolTip(state.helpText());
    updateGeometry();
    update();
}

QSize BoardPanelButtonView::sizeHint() const
{
    const QFontMetrics fm(VosselFont::system(11, QFont::DemiBold));
    const QString text = labelText(m_state, m_compact);
    int w = text.isEmpty() ? 0 : fm.horizontalAdvance(text);
    if (showsIcon(m_state))
        w += text.isEmpty() ? 13 : 13 + 4;
    w += m_compact ? 0 : 20;
    if (m_compact)
        w = std::max(w, 28);
    return {w, std::max(13, fm.height()) + 14};
}

void BoardPanelButtonView::paintEvent(QPaintEvent *)
{
    const VosselSkin &skin = VosselSkin::active();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool selected = m_state.selected;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0, 6, 0, 0), 8, 8);
    p.fillPath(shape, selected ? skin.accent : withOpacity(skin.accent, 0.06));
    const QColor ink = selected ? skin.paper : skin.accent;
    const QFont font = VosselFont::system(11, selected ? QFont::DemiBold : QFont::Medium);
    const QString text = labelText(m_state, m_compact);
    const QRectF body = QRectF(rect()).adjusted(m_compact ? 0 : 10, 6, m_compact ? 0 : -10, 0);
    const QFontMetricsF fm(font);
    const double textWidth = text.isEmpty() ? 0 : fm.horizontalAdvance(text);
    const bool icon = showsIcon(m_state);
    const double total = textWidth + (icon ? (text.isEmpty() ? 13 : 17) : 0);
    double x = body.center().x() - total / 2;
    if (icon) {
        VosselSymbol::paintNamed(p, m_state.info.icon, QRectF(x, body.center().y() - 6.5, 13, 13), ink, 11);
        x += text.isEmpty() ? 13 : 17;
    }
    if (!text.isEmpty()) {
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QRectF(x, body.top(), textWidth + 1, body.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    }
    if (m_state.isNew) {
        const QFont badge = VosselFont::system(8, QFont::Bold);
        const QFontMetricsF bm(badge);
        const QRectF mark(width() - bm.horizontalAdvance(QStringLiteral("new")) - 8 + 5, 6 - 7 + 6,
                          bm.horizontalAdvance(QStringLiteral("new")) + 8, bm.height() + 2);
        QPainterPath capsule;
        capsule.addRoundedRect(mark, mark.height() / 2, mark.height() / 2);
        p.fillPath(capsule, skin.highlightSurface);
        p.setFont(badge);
        p.setPen(skin.highlightInk);
        p.drawText(mark, Qt::AlignCenter, QStringLiteral("new"));
    }
}

CanvasHeaderPane::CanvasHeaderPane(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_actions(model)
    , m_browser(new BrowserToolbarView(model, m_actions, this))
    , m_buttons(model)
    , m_tabs(new MemoCanvasTabsView(this))
{
    setObjectName(QStringLiteral("canvas-toolbar"));
    m_actions.services.goalIDs = [&model] {
        std::set<QUuid> ids;
        for (const GoalListItem &goal : model.goals().goals())
            ids.insert(goal.id);
        return ids;
    };
    for (const auto &info : BoardPanelButtons::buttons()) {
        auto *view = new BoardPanelButtonView(this);
        view->setState(m_buttons.state(info.mode), false);
        connect(view, &QAbstractButton::clicked, this, [this, mode = info.mode] {
            m_buttons.pressPanel(mode, m_buttons.state(mode).selected);
            refresh();
        });
        m_buttonViews.push_back(view);
    }
    auto apply = m_buttons.runLater;
    m_buttons.runLater = [this, apply](int ms, std::function<void()> step) {
        apply(ms, [this, step = std::move(step)] {
            step();
            refresh();
        });
    };
    refresh();
}

BoardPanelButtonView *CanvasHeaderPane::button(BoardSidebarMode mode) const
{
    for (auto *view : m_buttonViews)
        if (view->state().info.mode == mode)
            return view;
    return nullptr;
}

void CanvasHeaderPane::refresh()
{
    AppModel &m = m_model;
    CanvasHeaderSnapshot snapshot = CanvasHeaderSnapshot::make(m, windowState ? windowState() : CanvasHeaderSnapshot::WindowState{});
    // The day and diary canvases are marked in the strip but are not part of the snapshot.
    auto scheduleIDs = m.scheduleCanvasIDs();
    auto diaryIDs = m.diaryCanvasIDs();
    const bool changed = !m_hasSnapshot || snapshot != m_snapshot || scheduleIDs != m_scheduleCanvasIDs
                         || diaryIDs != m_diaryCanvasIDs;
    m_scheduleCanvasIDs = std::move(scheduleIDs);
    m_diaryCanvasIDs = std::move(diaryIDs);
    m_snapshot = std::move(snapshot);
    m_hasSnapshot = true;
    const bool canvasToolbar = toolbar() == CanvasHeaderToolbars::Toolbar::canvas;
    m_tabs->setVisible(canvasToolbar);
    m_browser->setVisible(!canvasToolbar);
    for (auto *view : m_buttonViews)
        view->setVisible(canvasToolbar);
    if (!canvasToolbar)
        m_browser->setSnapshot(m_snapshot, toolbar());
    if (changed && canvasToolbar) {
        // The tab strip is rebuilt only when what it shows changed.
        CanvasTabStripInputs in;
        in.canvases = m_snapshot.tabs;
        in.selectedCanvasID = m_snapshot.selectedTabID;
        in.canWrite = m_snapshot.canWrite;
        in.select = [this](const QUuid &id) {
            if (selectCanvasTab)
                selectCanvasTab(id);
        };
        in.create = [this, &m] {
            auto make = [&m] { return m.createCanvas(); };
            return createCanvas ? createCanvas(make) : make();
        };
        in.rename = [&m](const QUuid &id, const QString &name) { return m.renameCanvas(id, name); };
        in.deleteCanvas = [this, &m](const QUuid &id) { return deleteCanvasTab ? deleteCanvasTab(id) : m.deleteCanvas(id); };
        in.deletionReason = [this](const QUuid &id) -> std::optional<QString> {
            const auto it = m_snapshot.deletionReasons.find(id);
            return it != m_snapshot.deletionReasons.end() ? std::optional(it->second) : std::nullopt;
        };
        in.deletionMemoCount = [&m](const QUuid &id) { return m.activeNoteCount(id); };
        in.move = [&m](const QUuid &id, int index) { return m.moveCanvas(id, index); };
        in.canRename = [](const QUuid &) { return true; };
        in.archivedCanvases = m_snapshot.archivedCanvases;
        in.archiveCanvas = [&m](const QUuid &id) { return m.hideCanvas(id); };
        in.restoreCanvas = [&m](const QUuid &id) { return m.unhideCanvas(id); };
        in.createGoal = [this] {
            m_actions.startNewGoal();
            presentNewGoalSheet();
        };
        in.editGoal = [this](const QUuid &goalID) { m_actions.editGoal(goalID); };
        in.convertToGoal = [this](const QUuid &canvasID) {
            m_actions.convertCanvasToGoal(canvasID, m_snapshot.tabs);
            if (m_actions.showsNewGoal)
                presentNewGoalSheet();
        };
        in.deleteGoal = [this, &m](const QUuid &goalID) {
            return deleteGoalCanvas ? deleteGoalCanvas(goalID) : m.deleteGoalAndCanvas(goalID);
        };
        in.scheduleCanvasIDs = m_scheduleCanvasIDs;
        in.createSchedule = [this, &m] {
            auto make = [&m] { return m.createScheduleCanvas(); };
            return createCanvas ? createCanvas(make) : make();
        };
        in.diaryCanvasIDs = m_diaryCanvasIDs;
        m_tabs->setInputs(std::move(in));
    }
    m_buttons.acknowledgeVisible();
    for (auto *view : m_buttonViews)
        view->setState(m_buttons.state(view->state().info.mode), m_compact);
    layoutButtons();
}

void CanvasHeaderPane::presentNewGoalSheet()
{
    if (m_goalSheet)
        return;
    m_goalSheet = new NewGoalSheet(m_actions.newGoalStarter ? m_actions.newGoalStarter->title : QString(), this);
    m_goalSheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_goalSheet, &QDialog::finished, this, [this] {
        m_goalSheet = nullptr;
        m_actions.finishNewGoal();
    });
    m_goalSheet->open();
}

void CanvasHeaderPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void CanvasHeaderPane::layoutButtons()
{
    // The wide form when it fits beside a strip of at least 160 pixels, else the compact one.
    auto measure = [this](bool compact) {
        int w = 0;
        for (auto *view : m_buttonViews) {
            view->setState(view->state(), compact);
            w += view->sizeHint().width();
        }
        return w + buttonSpacing * int(m_buttonViews.size() - 1);
    };
    m_compact = false;
    int buttonsWidth = measure(false);
    if (width() < minimumStripWidth + stripSpacing + buttonsWidth) {
        m_compact = true;
        buttonsWidth = measure(true);
    }
    int x = width() - buttonsWidth;
    for (auto *view : m_buttonViews) {
        const QSize s = view->sizeHint();
        view->setGeometry(x, height() - 7 - s.height(), s.width(), s.height());
        x += s.width() + buttonSpacing;
    }
    const int stripWidth = std::max(minimumStripWidth, width() - buttonsWidth - stripSpacing);
    m_tabs->setGeometry(0, 0, stripWidth, height());
    m_browser->setGeometry(0, 0, width(), height());
}

} // namespace vossel
