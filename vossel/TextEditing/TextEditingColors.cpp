#include "vossel/TextEditing/TextEditingColors.h"

#include "theme/Skin/VosselTheme.h"

namespace vossel {

QColor textEditingColor(TextEditingColor role)
{
    switch (role) {
    case TextEditingColor::paper: return VosselTheme::paper();
    case TextEditingColor::ink: return VosselTheme::ink();
    case TextEditingColor::muted: return VosselTheme::muted();
    case TextEditingColor::accent: return VosselTheme::accent();
    case TextEditingColor::manualTag: return VosselTheme::manualTag();
    case TextEditingColor::line: return VosselTheme::line();
    case TextEditingColor::selection: return VosselTheme::selection();
    case TextEditingColor::selectionText: return VosselTheme::selectionText();
    case TextEditingColor::accentForeground: return VosselTheme::controlAccentForeground();
    }
    return {};
}

} // namespace vossel
