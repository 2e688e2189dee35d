#include "vossel/Inbox/InboxPanel.h"

#include "vossel/Inbox/InboxCanvasController.h"
#include "vossel/Inbox/InboxCanvasView.h"

#include <QVBoxLayout>

namespace vossel {

InboxPanel::InboxPanel(InboxCanvasController *controller)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_controller(controller)
{
    setObjectName(QStringLiteral("vossel-inbox-panel"));
    setWindowTitle(QStringLiteral("Inbox"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    m_pinState.setSide(InboxPlacement::Side::right);
    m_content = new InboxCanvasView(controller, &m_pinState, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content);
    // A pinned panel may be dragged down to 60 points (and to 1 while a drag runs): the
    // header clips rather than holding the window wide.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_content->setMinimumSize(1, 1);
    setMinimumSize(1, 1);
}

void InboxPanel::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_controller)
        m_controller->followPanel();
}

void InboxPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_controller)
        m_controller->followPanel();
}

} // namespace vossel
