#include "vossel/Inbox/InboxEnabledState.h"

namespace vossel {

bool inboxEnabledPreference(const UserDefaults &defaults)
{
    return defaults.boolValue(InboxKeys::enabled).value_or(true);
}

InboxEnabledState &InboxEnabledState::shared()
{
    static InboxEnabledState *state = new InboxEnabledState;
    return *state;
}

void InboxEnabledState::setOn(bool on)
{
    if (m_isOn == on)
        return;
    m_isOn = on;
    emit isOnChanged(on);
}

} // namespace vossel
