#pragma once

#include "platform/Defaults/UserDefaults.h"

#include <QObject>
#include <functional>
#include <memory>

class QClipboard;

namespace vossel {

// The inbox's switch and its life cycle as the shell drives it. The panel itself (its
// canvas, handle, keys and clipboard collector) arrives with the inbox; until then attach,
// open and paste only keep the bookkeeping the shell relies on.
class InboxCanvasController : public QObject
{
    Q_OBJECT
public:
    static InboxCanvasController &shared();

    // The preferences of the model the inbox works for (weakly: the model owns them).
    std::weak_ptr<UserDefaults> preferences;
    // Asks the application to terminate (through its quit guard).
    std::function<void()> requestTermination;

    // Stores the switch, updates InboxEnabledState, attaches or detaches, and emits
    // enabledDidChange.
    void setEnabled(bool enabled, std::shared_ptr<UserDefaults> defaults);
    // In inbox-only mode: quits completely. Otherwise switches the inbox off.
    void switchOff();
    void attach(std::shared_ptr<UserDefaults> defaults);
    void detach();
    bool isAttached() const { return m_attached; }
    // Shows the inbox panel; none exists yet, so nothing shows.
    void open(bool makeKey);
    // Whether the inbox panel is the key window; never while it has no panel.
    bool panelIsKey() const { return false; }
    bool paste(QClipboard *clipboard);

signals:
    void enabledDidChange();

private:
    bool m_attached = false;
};

} // namespace vossel
