#include "vossel/Library/BoardPanelButtons.h"

#include "vossel/App/AppModel.h"

#include <QTimer>

namespace vossel {

const std::array<BoardPanelButtonInfo, 3> &BoardPanelButtons::buttons()
{
    static const std::array<BoardPanelButtonInfo, 3> list{{
        {BoardSidebarMode::todos, QStringLiteral("해야할 일"), QStringLiteral("checklist"), QString(),
         QStringLiteral("show-todos")},
        {BoardSidebarMode::calendar, QStringLiteral("캘린더"), QStringLiteral("calendar"), QString(),
         QStringLiteral("toggle-calendar")},
        {BoardSidebarMode::today, QStringLiteral("Today"), QStringLiteral("waveform.path.ecg"), QStringLiteral("T"),
         QStringLiteral("show-daily-state")},
    }};
    return list;
}

QString BoardPanelButtonState::accessibilityValue() const
{
    if (selected)
        return QStringLiteral("열림");
    return isNew ? QStringLiteral("new") : QStringLiteral("닫힘");
}

QString BoardPanelButtonState::helpText() const
{
    if (selected)
        return info.title + QStringLiteral(" 숨기기");
    return isNew ? info.title + QStringLiteral(" · new") : info.title;
}

BoardPanelButtons::BoardPanelButtons(AppModel &model)
    : runLater([](int ms, std::function<void()> step) { QTimer::singleShot(ms, std::move(step)); }), m_model(model)
{
}

BoardPanelButtonState BoardPanelButtons::state(BoardSidebarMode mode) const
{
    BoardPanelButtonState s;
    for (const auto &info : buttons())
        if (info.mode == mode)
            s.info = info;
    s.isVisible = m_model.calendarVisible() && m_model.boardSidebarMode() == mode;
    if (panelPress)
        s.selected = panelPress->kind == BoardPanelPress::Kind::open && panelPress->mode == mode;
    else
        s.selected = s.isVisible;
    s.isNew = m_model.boardPanelChanges.newModes().contains(mode) && !s.isVisible;
    return s;
}

void BoardPanelButtons::pressPanel(BoardSidebarMode mode, bool selected)
{
    const BoardPanelPress press = selected ? BoardPanelPress::close() : BoardPanelPress::open(mode);
    panelPress = press;
    if (press.kind == BoardPanelPress::Kind::open)
        m_model.boardPanelChanges.acknowledge(mode);
    runLater(applyDelayMilliseconds, [this, press] { applyPanelPress(press); });
}

void BoardPanelButtons::applyPanelPress(const BoardPanelPress &press)
{
    if (press.kind == BoardPanelPress::Kind::close)
        m_model.calendarVisible = false; // its observer stores the flag and the visible mode
    else
        m_model.showBoardPanel(press.mode);
    if (panelPress && *panelPress == press)
        panelPress.reset();
}

void BoardPanelButtons::acknowledgeVisible()
{
    if (m_model.calendarVisible())
        m_model.boardPanelChanges.acknowledge(m_model.boardSidebarMode());
}

} // namespace vossel
