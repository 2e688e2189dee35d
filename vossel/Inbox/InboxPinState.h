#pragma once

#include "vossel/Inbox/InboxPlacement.h"

#include <QObject>
#include <optional>

namespace vossel {

// The state of one open inbox panel, shared between the controller and the panel's
// content. Main thread only; every setter publishes only real changes.
class InboxPinState : public QObject
{
    Q_OBJECT
public:
    using Side = InboxPlacement::Side;

    bool isPinned() const { return m_isPinned; }
    std::optional<bool> collectsClipboard() const { return m_collectsClipboard; }
    Side side() const { return m_side; }
    bool showsSettings() const { return m_showsSettings; }
    double contentBottom() const { return m_contentBottom; }

    void setPinned(bool pinned);
    void setCollectsClipboard(std::optional<bool> collects);
    void setSide(Side side);
    void setShowsSettings(bool shows);
    void setContentBottom(double bottom);

signals:
    void changed();
    void pinnedChanged(bool pinned);
    void showsSettingsChanged(bool shows);
    void contentBottomChanged(double bottom);

private:
    bool m_isPinned = false;
    std::optional<bool> m_collectsClipboard;
    Side m_side = Side::right;
    bool m_showsSettings = false;
    double m_contentBottom = 0;
};

} // namespace vossel
