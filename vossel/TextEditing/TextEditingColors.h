#pragma once

#include <QColor>

namespace vossel {

// The skin colours the text views read at every restyle and drawing. Kept in one place
// so that they follow the application theme as soon as it is available.
enum class TextEditingColor { paper, ink, muted, accent, selection, selectionText, accentForeground };

QColor textEditingColor(TextEditingColor role);

} // namespace vossel
