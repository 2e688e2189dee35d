#pragma once

#include "VosselCore/Note/NoteColor.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace vossel {

// The card fill of a memo colour in the active skin.
QColor fill(NoteColor color);
// The memo colour's Korean display name.
QString label(NoteColor color);
// An 18-point rounded swatch of the fill with a faint ink border, for menus. Cached by
// skin and colour (up to 64), so repeated calls return the same image.
QImage menuSwatch(NoteColor color);

} // namespace vossel
