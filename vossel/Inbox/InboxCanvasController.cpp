#include "vossel/Inbox/InboxCanvasController.h"

#include "vossel/Inbox/InboxEnabledState.h"
#include "vossel/Inbox/InboxOnlyMode.h"

namespace vossel {

InboxCanvasController &InboxCanvasController::shared()
{
    static InboxCanvasController *controller = new InboxCanvasController;
    return *controller;
}

void InboxCanvasController::setEnabled(bool enabled, std::shared_ptr<UserDefaults> defaults)
{
    if (!defaults)
        return;
    preferences = defaults;
    defaults->setBool(InboxKeys::enabled, enabled);
    InboxEnabledState::shared().setOn(enabled);
    if (enabled)
        attach(defaults);
    else
        detach();
    emit enabledDidChange();
}

void InboxCanvasController::switchOff()
{
    InboxOnlyMode &mode = InboxOnlyMode::shared();
    if (mode.isActive()) {
        mode.quitsCompletely = true;
        if (requestTermination)
            requestTermination();
        mode.quitsCompletely = false;
        return;
    }
    if (auto defaults = preferences.lock())
        setEnabled(false, defaults);
}

void InboxCanvasController::attach(std::shared_ptr<UserDefaults> defaults)
{
    if (!defaults)
        return;
    preferences = defaults;
    InboxEnabledState::shared().setOn(inboxEnabledPreference(*defaults));
    m_attached = inboxEnabledPreference(*defaults);
}

void InboxCanvasController::detach()
{
    m_attached = false;
}

void InboxCanvasController::open(bool) {}

bool InboxCanvasController::paste(QClipboard *)
{
    return false;
}

} // namespace vossel
