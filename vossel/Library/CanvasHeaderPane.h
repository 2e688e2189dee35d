#pragma once

#include "vossel/Library/BoardPanelButtons.h"
#include "vossel/Library/CanvasHeaderToolbars.h"

#include <QAbstractButton>
#include <QWidget>
#include <set>

namespace vossel {

class AppModel;
class BrowserToolbarView;
class MemoCanvasTabsView;
class NewGoalSheet;

// One board panel button: its title (or symbol), its pressed look and its "new" mark.
class BoardPanelButtonView : public QAbstractButton
{
    Q_OBJECT
public:
    explicit BoardPanelButtonView(QWidget *parent = nullptr);
    void setState(const BoardPanelButtonState &state, bool compact);
    const BoardPanelButtonState &state() const { return m_state; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BoardPanelButtonState m_state;
    bool m_compact = false;
};

// The strip at the top of the canvas column: the canvas tabs, then the three board buttons.
class CanvasHeaderPane : public QWidget
{
    Q_OBJECT
public:
    using PanelPress = BoardPanelPress;
    using CanvasPanelButton = BoardPanelButtonView;

    explicit CanvasHeaderPane(AppModel &model, QWidget *parent = nullptr);

    // Rebuilds the tab strip and the buttons from the model.
    void refresh();
    MemoCanvasTabsView &tabs() { return *m_tabs; }
    BoardPanelButtons &panelButtons() { return m_buttons; }
    BoardPanelButtonView *button(BoardSidebarMode mode) const;

    std::function<void(const QUuid &)> selectCanvasTab;
    // The window's canvas actions (they keep its canvas-switch bookkeeping); unset ones go
    // to the model directly.
    std::function<std::optional<QUuid>(const std::function<std::optional<QUuid>()> &)> createCanvas;
    std::function<bool(const QUuid &)> deleteCanvasTab;
    std::function<bool(const QUuid &goalID)> deleteGoalCanvas;
    // What the window adds to the model's state for the snapshot.
    std::function<CanvasHeaderSnapshot::WindowState()> windowState;

    const CanvasHeaderSnapshot &snapshot() const { return m_snapshot; }
    CanvasHeaderToolbars::Toolbar toolbar() const { return CanvasHeaderToolbars::choose(m_snapshot); }
    CanvasHeaderActions &actions() { return m_actions; }
    // The new-goal sheet while it is open.
    NewGoalSheet *newGoalSheet() const { return m_goalSheet; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();
    void presentNewGoalSheet();
    AppModel &m_model;
    CanvasHeaderActions m_actions;
    CanvasHeaderSnapshot m_snapshot;
    bool m_hasSnapshot = false;
    std::set<QUuid> m_scheduleCanvasIDs;
    std::set<QUuid> m_diaryCanvasIDs;
    BrowserToolbarView *m_browser;
    NewGoalSheet *m_goalSheet = nullptr;
    BoardPanelButtons m_buttons;
    MemoCanvasTabsView *m_tabs;
    std::vector<BoardPanelButtonView *> m_buttonViews;
    bool m_compact = false;
};

} // namespace vossel
