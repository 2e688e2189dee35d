#pragma once

#include <QString>
#include <vector>

namespace vossel::TagMergeSuggestions {

// The tags of `among` (normalised) that look like another spelling of `tag`: a longer or
// shorter form first, then near misses (one character apart); not de-duplicated.
std::vector<QString> candidates(const QString &tag, const std::vector<QString> &among);

} // namespace vossel::TagMergeSuggestions
