#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;

namespace vossel {

// The registry of shown popovers (Qt::Popup widgets) and of the window that was active when
// each appeared, so Escape in a window closes that window's newest popover first.
class VosselPopoverDismissal : public QObject
{
public:
    struct Entry
    {
        QPointer<QWidget> popover;
        QPointer<QWidget> owner;
    };

    static VosselPopoverDismissal &shared();

    const QList<Entry> &entries() const { return m_entries; }
    // The newest shown popover owned by `window` is closed; false when there is none.
    bool closeTopmostPopover(QWidget *window);

    // Called on the show and close of a popover; the application-wide filter does it.
    void popoverWillShow(QWidget *popover, QWidget *owner);
    void popoverDidClose(QWidget *popover);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VosselPopoverDismissal();
    QList<Entry> m_entries;
};

// Whether Escape, as `event`, was used for `window`: closes its newest popover, else the
// window itself (its close check may refuse). Modified Escape, a drag in progress, an open
// input-method composition, an attached sheet or an application-modal dialog leave it alone.
bool closeOnEscape(QKeyEvent *event, QWidget *window);

// A top-level window the application makes itself: Escape closes its popover, else it.
class VosselAuxiliaryWindow : public QWidget
{
    Q_OBJECT
public:
    explicit VosselAuxiliaryWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Window);

    VosselPopoverDismissal *popovers() const { return m_popovers; }

private:
    VosselPopoverDismissal *m_popovers;
};

// A panel (a tool window) the application makes itself, with the same Escape behaviour.
class VosselAuxiliaryPanel : public QWidget
{
    Q_OBJECT
public:
    explicit VosselAuxiliaryPanel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Tool);
    VosselPopoverDismissal *popovers() const { return m_popovers; }

private:
    VosselPopoverDismissal *m_popovers;
};

// The tool tip of an area: an empty or absent text removes it.
void setVosselNativeHelp(QWidget *view, const std::optional<QString> &text);

// The main window, remembered weakly by the library window when it is built.
QWidget *rememberedMainWindow();
void setRememberedMainWindow(QWidget *window);
// Opens or brings back the library window; installed by the window menu's commands.
void setMainWindowOpener(std::function<void()> opener);

// Centres `window` on the main window inside the screen's available area (or on `fallback`,
// or on its screen when there is no anchor).
void placeWindowBesideMainWindow(QWidget *window, QWidget *fallback = nullptr);
// Leaves inbox-only mode and opens or raises the library window.
void bringMainWindowForward();

} // namespace vossel
