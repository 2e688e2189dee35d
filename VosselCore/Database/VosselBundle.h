#pragma once

#include "platform/Defaults/UserDefaults.h"
#include "platform/Defaults/UserDefaultsDomains.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace vossel {

// The application's identifiers, past and present, and the one-time adoption of the
// preferences stored under the earlier identifier.
namespace VosselBundle {

inline constexpr QStringView applicationIdentifier = u"com.vossel.vossel";
inline constexpr QStringView previousApplicationIdentifier = u"com.ostrel.ostrel";
inline constexpr QStringView legacyApplicationIdentifier = u"app.wembi.mac";
// The phone edition's identifier; nothing here reads it.
inline constexpr QStringView mobileApplicationIdentifier = u"com.vossel.vossel.mobile";
inline constexpr QStringView preferencesAdoptedKey = u"vossel.preferencesAdopted.v1";

// True for the current, the previous and the legacy identifier (exact comparison).
bool isApplication(const std::optional<QString> &identifier);

// Once (until `preferencesAdoptedKey` is set), and only when `domain` equals
// `applicationIdentifier`: copies into `defaults` every entry of the `previousIdentifier`
// domain whose key the application's own domain lacks. Returns the number copied.
int adoptPreviousPreferences(UserDefaults &defaults, const std::optional<QString> &domain,
                             const QString &applicationIdentifier, const QString &previousIdentifier,
                             UserDefaultsDomains &domains);

} // namespace VosselBundle
} // namespace vossel
