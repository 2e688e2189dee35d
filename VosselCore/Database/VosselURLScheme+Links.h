#pragma once

#include "VosselCore/Base/VosselURLScheme.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

// Comparing and respelling links across the application's current and earlier schemes.
namespace vossel::VosselURLScheme {

inline constexpr std::array<QStringView, 2> previous{u"ostrel", u"wembi"};

// True when the scheme, lower-cased, is the current or an earlier one (as accepts()).
inline bool isKnownScheme(const std::optional<QString> &scheme) { return accepts(scheme); }

// The link with the current scheme in lower case; other links unchanged.
QString canonicalLink(const QString &link);
// Whether two links are the same once canonical.
bool sameLink(const QString &a, const QString &b);
// The link spelled with each scheme, the current first; another link alone.
std::vector<QString> variants(const QString &link);
// True only when the link's scheme is exactly "vossel", letter case included.
bool isCurrent(const QString &link);

} // namespace vossel::VosselURLScheme
