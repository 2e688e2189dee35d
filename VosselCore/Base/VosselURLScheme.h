#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace vossel::VosselURLScheme {

// The application's URL scheme, and the earlier ones it still answers to.
inline constexpr char16_t current[] = u"vossel";
inline constexpr std::array<const char16_t *, 2> earlier = {u"ostrel", u"wembi"};

// True when the scheme, lower-cased, is the current scheme or an earlier one.
bool accepts(const std::optional<QString> &scheme);

} // namespace vossel::VosselURLScheme
