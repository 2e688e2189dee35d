#include "vossel/Shell/VosselSceneWindowPresentation.h"

#include "vossel/Shell/VosselAuxiliaryWindow.h"

#include <QEvent>

namespace vossel {

VosselSceneWindowPresentation::VosselSceneWindowPresentation(QWidget *window, bool isMainWindow)
    : QObject(window), m_window(window), m_isMainWindow(isMainWindow)
{
    if (isMainWindow) {
        setRememberedMainWindow(window);
        return;
    }
    VosselPopoverDismissal::shared();
    window->setProperty("vosselClosesOnEscape", true);
    window->installEventFilter(this);
}

bool VosselSceneWindowPresentation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide) {
            m_needsCenter = true;
        } else if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
            if (m_needsCenter && m_window) {
                m_needsCenter = false;
                placeWindowBesideMainWindow(m_window);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

SceneWindow::SceneWindow(const QString &identifier, const QString &title, QSize defaultSize, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(identifier);
    setWindowTitle(title);
    resize(defaultSize);
    new VosselSceneWindowPresentation(this, false);
}

} // namespace vossel
