#include "vossel/Shell/UniverseTitlebarAccessory.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QResizeEvent>
#include <cmath>

namespace vossel {

namespace {
constexpr double buttonHeight = 22;
const char *const accessoryName = "universe-titlebar-accessory";
} // namespace

UniverseTitlebarContainer::UniverseTitlebarContainer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(accessoryName));
    setFixedSize(288, 22);
}

double UniverseTitlebarContainer::buttonTop(double height)
{
    // Measured from the top here; the rule is stated from the bottom of an unflipped view.
    const double mid = height / 2;
    const double bottomOrigin = height >= buttonHeight ? std::max(0.0, mid - 15) : mid - 11;
    return height - bottomOrigin - buttonHeight;
}

void UniverseTitlebarContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const double top = buttonTop(height());
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (std::abs(child->y() - top) > 0.25)
            child->move(child->x(), int(std::lround(top)));
}

UniverseTitlebarAccessory::UniverseTitlebarAccessory(ButtonFactory universeButton, ButtonFactory dailyPaperButton,
                                                     std::function<void()> action, std::function<void()> dailyPaper,
                                                     QObject *parent)
    : QObject(parent),
      m_universeButton(std::move(universeButton)),
      m_dailyPaperButton(std::move(dailyPaperButton)),
      m_action(std::move(action)),
      m_dailyPaper(std::move(dailyPaper))
{
}

UniverseTitlebarAccessory::~UniverseTitlebarAccessory()
{
    teardown();
}

void UniverseTitlebarAccessory::update(std::function<void()> dailyPaper, std::function<void()> action)
{
    m_dailyPaper = std::move(dailyPaper);
    m_action = std::move(action);
}

void UniverseTitlebarAccessory::attach(QMainWindow *window)
{
    if (!m_action)
        return;
    if (window && window == m_window) {
        if (!m_isClosing)
            install();
        return;
    }
    if (m_window)
        m_window->removeEventFilter(this);
    uninstall();
    m_window = nullptr;
    m_isClosing = false;
    if (!window)
        return;
    m_window = window;
    window->installEventFilter(this);
    install();
}

bool UniverseTitlebarAccessory::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Close) {
            m_isClosing = true;
            uninstall();
        } else if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
            m_isClosing = false;
            install();
        }
    }
    return QObject::eventFilter(watched, event);
}

void UniverseTitlebarAccessory::install()
{
    if (!m_window || m_isClosing)
        return;
    QMenuBar *bar = m_window->menuBar();
    QWidget *corner = bar->cornerWidget(Qt::TopRightCorner);
    if (m_container && corner == m_container)
        return;
    if (corner && corner->objectName() == QLatin1String(accessoryName))
        return; // another accessory already decorates this window
    auto *container = new UniverseTitlebarContainer;
    const double top = UniverseTitlebarContainer::buttonTop(container->height());
    QPointer<UniverseTitlebarAccessory> self = this;
    if (m_dailyPaperButton) {
        if (QWidget *daily = m_dailyPaperButton([self] {
                if (self && self->m_dailyPaper)
                    self->m_dailyPaper();
            })) {
            daily->setParent(container);
            daily->setGeometry(8, int(top), 132, 22);
        }
    }
    if (m_universeButton) {
        if (QWidget *universe = m_universeButton([self] {
                if (self && self->m_action)
                    self->m_action();
            })) {
            universe->setParent(container);
            universe->setGeometry(container->width() - 140, int(top), 132, 22);
            universe->lower();
        }
    }
    bar->setCornerWidget(container, Qt::TopRightCorner);
    container->show();
    m_container = container;
}

void UniverseTitlebarAccessory::uninstall()
{
    if (m_container) {
        if (m_window && m_window->menuBar()->cornerWidget(Qt::TopRightCorner) == m_container)
            m_window->menuBar()->setCornerWidget(nullptr, Qt::TopRightCorner);
        delete m_container.data();
    }
    m_container = nullptr;
}

void UniverseTitlebarAccessory::teardown()
{
    m_action = nullptr;
    m_dailyPaper = nullptr;
    if (m_window)
        m_window->removeEventFilter(this);
    uninstall();
    m_window = nullptr;
    m_isClosing = false;
}

} // namespace vossel
