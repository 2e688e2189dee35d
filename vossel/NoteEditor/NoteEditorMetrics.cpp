#include "vossel/NoteEditor/NoteEditorMetrics.h"

#include <algorithm>
#include <cmath>

namespace vossel {

bool NoteEditorMetrics::isTight() const
{
    return compact && available.height() < 540;
}

double NoteEditorMetrics::headerSpacing() const
{
    if (!compact)
        return 9;
    return available.width() < 360 ? 0 : 4;
}

double NoteEditorMetrics::headerTopPadding() const
{
    if (embedded)
        return 6;
    return compact ? 8 : 12;
}

double NoteEditorMetrics::bodySpacing() const
{
    if (isTight())
        return 6;
    return compact ? 10 : 16;
}

double NoteEditorMetrics::bodyTopPadding() const
{
    if (isTight())
        return 10;
    return compact ? 22 : 24;
}

double NoteEditorMetrics::bodyBottomPadding() const
{
    if (!lowerPanelVisible)
        return 4;
    if (isTight())
        return 8;
    if (compact || embedded)
        return 12;
    return 19;
}

double NoteEditorMetrics::bodyMinimumHeight() const
{
    if (isTight())
        return 36;
    if (embedded)
        return 140;
    return compact ? 60 : 170;
}

double NoteEditorMetrics::tagChipSpacing() const
{
    if (isTight())
        return 8;
    if (compact || embedded)
        return 12;
    return 19;
}

double NoteEditorMetrics::summaryBottomPadding() const
{
    if (isTight())
        return 8;
    return compact || embedded ? 12 : 16;
}

double NoteEditorMetrics::bodyFontSize(double stored)
{
    if (!std::isfinite(stored))
        return 13;
    return std::round(std::clamp(stored, 12.0, 18.0)); // std::round rounds halves away from zero
}

double NoteEditorMetrics::titleFontSize(double stored)
{
    if (!std::isfinite(stored))
        return 19;
    return bodyFontSize(stored) + 6;
}

} // namespace vossel
