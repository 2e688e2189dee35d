#pragma once

#include "vossel/Library/BoardPanelButtons.h"

#include <QAbstractButton>
#include <QWidget>

namespace vossel {

class AppModel;
class MemoCanvasTabsView;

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
    explicit CanvasHeaderPane(AppModel &model, QWidget *parent = nullptr);

    // Rebuilds the tab strip and the buttons from the model.
    void refresh();
    MemoCanvasTabsView &tabs() { return *m_tabs; }
    BoardPanelButtons &panelButtons() { return m_buttons; }
    BoardPanelButtonView *button(BoardSidebarMode mode) const;

    std::function<void(const QUuid &)> selectCanvasTab;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();
    AppModel &m_model;
    BoardPanelButtons m_buttons;
    MemoCanvasTabsView *m_tabs;
    std::vector<BoardPanelButtonView *> m_buttonViews;
    bool m_compact = false;
};

} // namespace vossel
