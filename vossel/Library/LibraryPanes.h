#pragma once

#include "vossel/App/AppModelBoard.h"

#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class QListWidget;
class QLabel;

namespace vossel {

class AppModel;
struct NoteScheduleEvent;

// The memo list on the left: the memos of the selected canvas as plain rows. A click
// selects, a double-click reveals the card, the row's menu opens the memo's window, the
// button writes a new memo.
class NoteSidebarPane : public QWidget
{
    Q_OBJECT
public:
    explicit NoteSidebarPane(AppModel &model, QWidget *parent = nullptr);
    void refresh();
    QListWidget *list() const { return m_list; }

    std::function<void(const QUuid &)> onEdit;
    std::function<void(const QUuid &)> onReveal;
    std::function<void()> onCreate;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppModel &m_model;
    QListWidget *m_list;
};

// The board on the right (calendar, to-dos or Today). The boards themselves arrive with
// their features; until then the pane shows the board's name under the board's identifier,
// and carries the window's handlers and the board-link decisions the boards will use.
class BoardSidebarPane : public QWidget
{
    Q_OBJECT
public:
    // Which end of the drawn board link a board carries.
    enum class AnchorRole { pane };

    explicit BoardSidebarPane(AppModel &model, QWidget *parent = nullptr);
    void refresh();

    // The calendar event of the board link, when the link starts at one.
    static std::optional<QString> linkedCalendarEventID(const std::optional<AppModelBoardLink> &link);
    static std::optional<AnchorRole> calendarAnchorRole(const std::optional<AppModelBoardLink> &link);
    static std::optional<AnchorRole> todoAnchorRole(const std::optional<AppModelBoardLink> &link);
    // The identifier of the board shown for a mode ("calendar-sidebar", "todo-sidebar"; none
    // for Today).
    static QString boardIdentifier(BoardSidebarMode mode);
    QWidget *board() const { return m_board; }

    std::function<void(const QUuid &)> onOpenCalendarNote;
    std::function<void(const NoteScheduleEvent &)> onPickCalendarEvent;
    std::function<void(const QUuid &)> onWriteInCalendarNote;
    std::function<void(const QUuid &taskID, const QUuid &noteID)> onOpenTodo;
    std::function<void(const QUuid &)> onContinueTodayWriting;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppModel &m_model;
    QWidget *m_board;
    QLabel *m_title;
};

// The centre when the selected canvas is not among the open ones.
class AllCanvasesHiddenState : public QWidget
{
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("열린 캔버스가 없어요");
    static inline const QString hint = QStringLiteral("+ 버튼에서 새 캔버스를 만들거나 캔버스 보관함을 열어 주세요.");
    explicit AllCanvasesHiddenState(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A centre screen whose own pane is not here yet (memo browser, Today list, archived canvas,
// day canvas): its name on the canvas colour.
class CentrePlaceholderPane : public QWidget
{
    Q_OBJECT
public:
    explicit CentrePlaceholderPane(QWidget *parent = nullptr);
    void setScreen(const QString &identifier, const QString &title);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};

// The round handle on the sidebar's edge that opens and closes the memo list.
class NoteSidebarEdgeHandle : public QWidget
{
    Q_OBJECT
public:
    static constexpr int handleHeight = 46;
    explicit NoteSidebarEdgeHandle(QWidget *parent = nullptr);
    void setOpen(bool open);
    std::function<void()> action;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_open = true;
};

} // namespace vossel
