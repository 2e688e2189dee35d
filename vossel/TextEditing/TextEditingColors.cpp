#include "vossel/TextEditing/TextEditingColors.h"

namespace vossel {

QColor textEditingColor(TextEditingColor role)
{
    // The default paper skin's values.
    switch (role) {
    case TextEditingColor::paper: return QColor(0xFB, 0xF8, 0xF1);
    case TextEditingColor::ink: return QColor(0x2B, 0x28, 0x24);
    case TextEditingColor::muted: return QColor(0x86, 0x80, 0x76);
    case TextEditingColor::accent: return QColor(0xD9, 0x77, 0x3A);
    case TextEditingColor::selection: return QColor(0xF3, 0xD9, 0xB8);
    case TextEditingColor::selectionText: return QColor(0x2B, 0x28, 0x24);
    case TextEditingColor::accentForeground: return QColor(Qt::white);
    }
    return {};
}

} // namespace vossel
