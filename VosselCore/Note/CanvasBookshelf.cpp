#include "VosselCore/Note/CanvasBookshelf.h"

#include "VosselCore/Base/UnicodeText.h"

#include <algorithm>

namespace vossel {

std::optional<QString> CanvasBookshelf::normalizedName(const QString &name)
{
    const QString trimmed = text::trimmedWhiteSpaceProperty(name);
    if (trimmed.isEmpty() || text::graphemeCount(trimmed) > maximumNameLength)
        return std::nullopt;
    const auto scalars = text::scalars(trimmed);
    if (std::any_of(scalars.begin(), scalars.end(), [](char32_t c) { return text::isControlScalar(c); }))
        return std::nullopt;
    return trimmed;
}

} // namespace vossel
