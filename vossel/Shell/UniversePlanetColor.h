#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/NoteColor.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <map>

namespace vossel {

// How a memo colour is drawn as a planet on the goal map and the life map.
struct UniversePlanetColor
{
    QColor fill;
    QColor border;
    QColor selectionFill;
    QColor selectionBorder;
    QImage menuSwatch;

    static QColor baseColor(NoteColor color, bool dark);
    // The colours for a skin of that darkness and ink.
    static UniversePlanetColor make(NoteColor color, bool dark, const QColor &ink);
    // One entry per memo colour, built once from the skin active at first use.
    static const std::map<NoteColor, UniversePlanetColor> &palette();
};

// The one-line rotating tip under the goal map and the life map.
namespace UniverseTipLine {
inline constexpr double secondsPerTip = 8;
// The tip shown at a time: every 8 seconds since 2001 the next one, the same in every view.
QString tip(const QStringList &tips, Date at);
} // namespace UniverseTipLine

} // namespace vossel
