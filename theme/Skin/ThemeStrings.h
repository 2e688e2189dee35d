#pragma once

#include <QString>

namespace vossel {

// The theme's user-facing texts: the Korean text is the key, looked up in the installed
// translators and shown itself where none has it.
QString themeLocalized(const char *koreanKey);

} // namespace vossel
