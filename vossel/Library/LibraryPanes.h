#pragma once

#include <QUuid>
#include <QWidget>
#include <functional>

class QListWidget;
class QLabel;

namespace vossel {

class AppModel;

// The memo list on the left: the memos of the selected canvas as plain rows. A click
// selects, a double-click reveals the card, the button writes a new memo.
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

// The board on the right (calendar, to-dos or Today) until those boards arrive: its name.
class BoardSidebarPane : public QWidget
{
    Q_OBJECT
public:
    explicit BoardSidebarPane(AppModel &model, QWidget *parent = nullptr);
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppModel &m_model;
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
