#pragma once

#include "VosselCore/Base/Date.h"
#include "vossel/App/SidebarMemoRow.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <utility>
#include <vector>

namespace vossel {

class ModelCalendar;

// The decisions of the sidebar's memo list, apart from any widget: day sections of the
// shown rows, paging and the search words marked in a row.
namespace SidebarMemoSections {

inline constexpr int pageSize = 10;

struct DaySection
{
    QString id;
    QString title;
    std::vector<SidebarMemoRow> rows;
    // The whole day's count when the day is only partly shown.
    std::optional<int> totalOverride;

    int headerNumber() const { return totalOverride ? *totalOverride : int(rows.size()); }
    friend bool operator==(const DaySection &, const DaySection &) = default;
};

// "pinned", or the start of the row's day as whole seconds since 2001 (truncated).
QString sectionKey(const SidebarMemoRow &row, const ModelCalendar &calendar);
// "오늘", "어제", the date with weekday in this year, else with the year.
QString dayTitle(Date startOfDay, Date now, const ModelCalendar &calendar);
// The sections of the first `shownCount` rows; the last one counts its whole day.
std::vector<DaySection> sections(const std::vector<SidebarMemoRow> &rows, int shownCount,
                                 const ModelCalendar &calendar, Date now);
// The shown count that brings the linked memo into view (it never shrinks).
int shownCountRevealing(const std::vector<SidebarMemoRow> &rows, const std::optional<QUuid> &linked, int shownCount);
// The ranges (UTF-16 start, length) of the search words in the preview, ignoring case and
// diacritics. Pieces are split at white space; a leading "#" is dropped.
std::vector<std::pair<qsizetype, qsizetype>> highlightRanges(const QString &preview, const QString &highlight);

} // namespace SidebarMemoSections
} // namespace vossel
