#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QMainWindow;

namespace vossel {

// Keeps its buttons vertically placed when resized (rule: a 22-point button sits 4 points
// below centre when there is room, never below the bottom edge).
class UniverseTitlebarContainer : public QWidget
{
    Q_OBJECT
public:
    explicit UniverseTitlebarContainer(QWidget *parent = nullptr);
    // The top of a 22-point button in a container of this height (a top-left origin).
    static double buttonTop(double height);

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// The daily-paper and goal-universe buttons at the right end of a window's title area: on
// this platform the corner of the library window's menu bar. At most one per window; taken
// away while the window closes and put back when it is shown again.
class UniverseTitlebarAccessory : public QObject
{
    Q_OBJECT
public:
    // The buttons: the goal-universe button (observing the attention object) and the
    // daily-paper button, each given the action to run.
    using ButtonFactory = std::function<QWidget *(std::function<void()> action)>;

    UniverseTitlebarAccessory(ButtonFactory universeButton, ButtonFactory dailyPaperButton,
                              std::function<void()> action, std::function<void()> dailyPaper,
                              QObject *parent = nullptr);
    ~UniverseTitlebarAccessory() override;

    void update(std::function<void()> dailyPaper, std::function<void()> action);
    void attach(QMainWindow *window);
    void teardown();
    UniverseTitlebarContainer *container() const { return m_container; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void install();
    void uninstall();

    ButtonFactory m_universeButton, m_dailyPaperButton;
    std::function<void()> m_action, m_dailyPaper;
    QPointer<QMainWindow> m_window;
    QPointer<UniverseTitlebarContainer> m_container;
    bool m_isClosing = false;
};

} // namespace vossel
