#pragma once

#include "platform/Defaults/UserDefaults.h"

#include <QObject>
#include <QString>

namespace vossel {

// The inbox's stored keys, read by the menus, the delegate and the settings.
namespace InboxKeys {
inline const QString enabled = QStringLiteral("vossel.inboxEnabled");
// Posted (as a signal of InboxEnabledState) after every switch of the inbox.
inline const QString enabledDidChange = QStringLiteral("vossel.inboxEnabledDidChange");
} // namespace InboxKeys

// Whether the inbox is switched on: the stored Bool, and on when the key is absent or
// holds anything but a Bool.
bool inboxEnabledPreference(const UserDefaults &defaults);

// The switch as the views see it. Written only by the inbox controller when the stored
// switch differs; observed by the menus.
class InboxEnabledState : public QObject
{
    Q_OBJECT
public:
    static InboxEnabledState &shared();

    bool isOn() const { return m_isOn; }
    void setOn(bool on);

signals:
    void isOnChanged(bool isOn);

private:
    bool m_isOn = true;
};

} // namespace vossel
