#pragma once

#include "vossel/App/BoardPanelChangeState.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace vossel {

class AppModel;

// A press of a board panel button, shown at once and applied to the model a moment later.
struct BoardPanelPress
{
    enum class Kind { open, close };
    Kind kind = Kind::close;
    BoardSidebarMode mode = BoardSidebarMode::calendar; // open only
    static BoardPanelPress open(BoardSidebarMode m) { return {Kind::open, m}; }
    static BoardPanelPress close() { return {}; }
    friend bool operator==(const BoardPanelPress &a, const BoardPanelPress &b)
    {
        return a.kind == b.kind && (a.kind == Kind::close || a.mode == b.mode);
    }
};

// The fixed description of one board button.
struct BoardPanelButtonInfo
{
    BoardSidebarMode mode;
    QString title;
    QString icon;
    QString compactText; // empty: the compact form shows the icon alone
    QString identifier;
};

// What one button shows now.
struct BoardPanelButtonState
{
    BoardPanelButtonInfo info;
    bool selected = false;
    bool isVisible = false;
    bool isNew = false;
    QString accessibilityValue() const;
    QString helpText() const;
};

// The three buttons at the end of the canvas toolbar that open, switch and close the board.
class BoardPanelButtons
{
public:
    static const std::array<BoardPanelButtonInfo, 3> &buttons();
    static constexpr int applyDelayMilliseconds = 30;

    explicit BoardPanelButtons(AppModel &model);

    std::optional<BoardPanelPress> panelPress;
    // Runs a step after a delay on the main thread; tests run it on their own clock.
    std::function<void(int milliseconds, std::function<void()>)> runLater;

    BoardPanelButtonState state(BoardSidebarMode mode) const;
    void pressPanel(BoardSidebarMode mode, bool selected);
    void applyPanelPress(const BoardPanelPress &press);
    // A board on screen never keeps its badge.
    void acknowledgeVisible();

private:
    AppModel &m_model;
};

} // namespace vossel
