#pragma once

#include "vossel/App/AppModelFeature.h"
#include "vossel/App/BoardPanelChangeState.h"

#include <QSizeF>
#include <QString>
#include <optional>

namespace vossel {

// Layout preferences kept across launches: the content size of new memo windows, the
// memo list sidebar's width scale and each board mode's share of the width.
class AppModelLayout : public virtual AppModelFeature
{
public:
    static inline const QString noteWindowContentSizeKey = QStringLiteral("vossel.noteWindowContentSize");
    static inline const QString legacyNoteWindowContentSizeKey = QStringLiteral("Wembi.noteWindowContentSize");
    static constexpr double minimumNoteWindowWidth = 430;
    static constexpr double minimumNoteWindowHeight = 450;
    static constexpr double maximumNoteWindowSide = 20000;

    // The stored content size of a new memo window; none opens it at 430 × 650.
    std::optional<QSizeF> noteWindowContentSize() const;
    void saveNoteWindowContentSize(QSizeF size);
    void setSidebarWidthScale(double scale);
    void setCalendarWidthFraction(double fraction);
    void resetCalendarWidthFraction();
    static QString boardSidebarWidthFractionKey(BoardSidebarMode mode);

protected:
    AppModelLayout();
    ~AppModelLayout();
};

} // namespace vossel
