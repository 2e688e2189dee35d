#include "vossel/Inbox/InboxPinState.h"

namespace vossel {

void InboxPinState::setPinned(bool pinned)
{
    if (m_isPinned == pinned)
        return;
    m_isPinned = pinned;
    emit pinnedChanged(pinned);
    emit changed();
}

void InboxPinState::setCollectsClipboard(std::optional<bool> collects)
{
    if (m_collectsClipboard == collects)
        return;
    m_collectsClipboard = collects;
    emit changed();
}

void InboxPinState::setSide(Side side)
{
    if (m_side == side)
        return;
    m_side = side;
    emit changed();
}

void InboxPinState::setShowsSettings(bool shows)
{
    if (m_showsSettings == shows)
        return;
    m_showsSettings = shows;
    emit showsSettingsChanged(shows);
    emit changed();
}

void InboxPinState::setContentBottom(double bottom)
{
    if (m_contentBottom == bottom)
        return;
    m_contentBottom = bottom;
    emit contentBottomChanged(bottom);
    emit changed();
}

} // namespace vossel
