#pragma once

#include <QColor>

namespace vossel {

// The skin colours the text views read at every restyle and drawing, from the active skin.
enum class TextEditingColor { paper, ink, muted, accent, manualTag, line, selection, selectionText, accentForeground };

QColor textEditingColor(TextEditingColor role);

} // namespace vossel
