#pragma once

#include <QSizeF>

namespace vossel {

// The memo editor's layout numbers for one size of the space it is given. Compact is the
// memo window's narrow layout; embedded editors sit inside another view.
struct NoteEditorMetrics
{
    bool compact = true;
    bool embedded = false;
    bool lowerPanelVisible = true;
    QSizeF available;

    // A compact editor under 540 points high squeezes every gap.
    bool isTight() const;
    double headerSpacing() const;
    double headerMinimumGap() const { return compact ? 2 : 8; }
    double headerHorizontalPadding() const { return compact ? 14 : 42; }
    double headerTopPadding() const;
    double headerBottomPadding() const { return compact ? 2 : 4; }
    double bodySpacing() const;
    double bodyHorizontalPadding() const { return compact ? 26 : 42; }
    double bodyTopPadding() const;
    double bodyBottomPadding() const;
    double bodyMinimumHeight() const;
    double tagChipSpacing() const;
    double summaryTopPadding() const { return 6; }
    double summaryBottomPadding() const;
    double bodyTextWidth() const { return available.width() - (compact ? 52 : 84); }
    double searchFieldWidth() const { return compact ? 110 : 150; }

    // The stored body size made safe: 13 when not finite, else 12…18 rounded half away
    // from zero; the title is 6 larger (19 when the stored size is not finite).
    static double bodyFontSize(double stored);
    static double titleFontSize(double stored);
};

} // namespace vossel
