#include "VosselCore/Base/VosselURLScheme.h"

#include "VosselCore/Base/UnicodeText.h"

namespace vossel::VosselURLScheme {

bool accepts(const std::optional<QString> &scheme)
{
    if (!scheme)
        return false;
    const QString lower = text::lowercased(*scheme);
    if (lower == QStringView(current))
        return true;
    for (const char16_t *name : earlier)
        if (lower == QStringView(name))
            return true;
    return false;
}

} // namespace vossel::VosselURLScheme
