#include "vossel/Shell/VosselAuxiliaryWindow.h"

#include "vossel/Inbox/InboxOnlyMode.h"
#include "vossel/Shell/MarkedTextClient.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace vossel {

namespace {
// Marks a top-level window whose key events pass through closeOnEscape first.
const char *const closesOnEscapeProperty = "vosselClosesOnEscape";

QPointer<QWidget> &mainWindowSlot()
{
    static QPointer<QWidget> slot;
    return slot;
}
std::function<void()> &openerSlot()
{
    static std::function<void()> opener;
    return opener;
}

bool isUsable(const QWidget *w)
{
    return w && w->isVisible() && !w->isMinimized();
}
} // namespace

VosselPopoverDismissal::VosselPopoverDismissal()
{
    qApp->installEventFilter(this);
}

VosselPopoverDismissal &VosselPopoverDismissal::shared()
{
    static VosselPopoverDismissal *registry = new VosselPopoverDismissal;
    return *registry;
}

void VosselPopoverDismissal::popoverWillShow(QWidget *popover, QWidget *owner)
{
    m_entries.removeIf([popover](const Entry &e) { return !e.popover || e.popover == popover; });
    m_entries.append(Entry{popover, owner});
}

void VosselPopoverDismissal::popoverDidClose(QWidget *popover)
{
    m_entries.removeIf([popover](const Entry &e) { return !e.popover || e.popover == popover; });
}

bool VosselPopoverDismissal::closeTopmostPopover(QWidget *window)
{
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
        if (!it->owner || it->owner != window || !it->popover || !it->popover->isVisible())
            continue;
        QPointer<QWidget> popover = it->popover;
        popover->close();
        return true;
    }
    return false;
}

bool VosselPopoverDismissal::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !widget->isWindow() || widget->windowType() != Qt::Popup)
            break;
        if (event->type() == QEvent::Show)
            popoverWillShow(widget, QApplication::activeWindow());
        else
            popoverDidClose(widget);
        break;
    }
    case QEvent::KeyPress: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !widget->isWidgetType())
            break;
        QWidget *window = widget->window();
        if (!window || !window->property(closesOnEscapeProperty).toBool())
            break;
        // The event reaches the filter once per widget it propagates to; act on the first.
        if (widget != QApplication::focusWidget() && widget != window)
            break;
        if (closeOnEscape(static_cast<QKeyEvent *>(event), window))
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool closeOnEscape(QKeyEvent *event, QWidget *window)
{
    if (!event || !window || event->type() != QEvent::KeyPress || event->key() != Qt::Key_Escape)
        return false;
    const auto relevant = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event->modifiers() & relevant)
        return false;
    if (QApplication::mouseButtons() != Qt::NoButton)
        return false;
    if (auto *client = dynamic_cast<MarkedTextClient *>(window->focusWidget()); client && client->hasMarkedText())
        return false;
    if (VosselPopoverDismissal::shared().closeTopmostPopover(window))
        return true;
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != window)
        return false;
    const bool closable = !window->windowFlags().testFlag(Qt::CustomizeWindowHint)
                          || window->windowFlags().testFlag(Qt::WindowCloseButtonHint);
    if (!closable)
        return false;
    window->close();
    return true;
}

VosselAuxiliaryWindow::VosselAuxiliaryWindow(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::Window), m_popovers(&VosselPopoverDismissal::shared())
{
    setProperty(closesOnEscapeProperty, true);
}

VosselAuxiliaryPanel::VosselAuxiliaryPanel(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_popovers(&VosselPopoverDismissal::shared())
{
    setProperty(closesOnEscapeProperty, true);
}

void setVosselNativeHelp(QWidget *view, const std::optional<QString> &text)
{
    if (!view)
        return;
    const QString wanted = text && !text->isEmpty() ? *text : QString();
    if (view->toolTip() != wanted)
        view->setToolTip(wanted);
}

QWidget *rememberedMainWindow()
{
    return mainWindowSlot();
}

void setRememberedMainWindow(QWidget *window)
{
    mainWindowSlot() = window;
}

void setMainWindowOpener(std::function<void()> opener)
{
    openerSlot() = std::move(opener);
}

namespace {
void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
} // namespace

void placeWindowBesideMainWindow(QWidget *window, QWidget *fallback)
{
    if (!window)
        return;
    QWidget *anchor = nullptr;
    if (QWidget *main = rememberedMainWindow(); isUsable(main)) {
        anchor = main;
    } else {
        for (QWidget *candidate : QApplication::topLevelWidgets()) {
            if (candidate != window && isUsable(candidate) && candidate->objectName().startsWith(u"library")) {
                anchor = candidate;
                break;
            }
        }
    }
    if (anchor == window) {
        centreOnScreen(window);
        return;
    }
    if (!anchor) {
        if (fallback && fallback != window) {
            anchor = fallback;
        } else {
            centreOnScreen(window);
            return;
        }
    }
    const QRect anchorFrame = anchor->frameGeometry();
    const QSize size = window->frameGeometry().size();
    int x = int(anchorFrame.x() + anchorFrame.width() * 0.5 - size.width() * 0.5);
    int y = int(anchorFrame.y() + anchorFrame.height() * 0.5 - size.height() * 0.5);
    QScreen *screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect visible = screen->availableGeometry();
        x = std::max(visible.left(), std::min(x, visible.left() + visible.width() - size.width()));
        y = std::max(visible.top(), std::min(y, visible.top() + visible.height() - size.height()));
    }
    window->move(x, y);
}

void bringMainWindowForward()
{
    InboxOnlyMode::shared().exit();
    if (openerSlot()) {
        openerSlot()();
    } else {
        QWidget *main = rememberedMainWindow();
        if (!main) {
            for (QWidget *candidate : QApplication::topLevelWidgets())
                if (candidate->objectName().startsWith(u"library")) {
                    main = candidate;
                    break;
                }
        }
        if (main) {
            if (main->isMinimized())
                main->showNormal();
            main->show();
            main->raise();
        }
    }
    if (QWidget *main = rememberedMainWindow())
        main->activateWindow();
}

} // namespace vossel
