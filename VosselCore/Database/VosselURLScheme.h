#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

namespace vossel {

// The application's URL scheme and the earlier ones it still answers to.
namespace VosselURLScheme {

inline constexpr QStringView current = u"vossel";
inline constexpr std::array<QStringView, 2> previous{u"ostrel", u"wembi"};

// True when the scheme, lower-cased, is the current or an earlier one.
bool isKnownScheme(const std::optional<QString> &scheme);
inline bool accepts(const std::optional<QString> &scheme) { return isKnownScheme(scheme); }

// The link with the current scheme in lower case; other links unchanged.
QString canonicalLink(const QString &link);
// Whether two links are the same once canonical.
bool sameLink(const QString &a, const QString &b);
// The link spelled with each scheme, the current first; another link alone.
std::vector<QString> variants(const QString &link);
// True only when the link's scheme is exactly "vossel", letter case included.
bool isCurrent(const QString &link);

} // namespace VosselURLScheme
} // namespace vossel
