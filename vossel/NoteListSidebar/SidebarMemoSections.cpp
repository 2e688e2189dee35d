#include "vossel/NoteListSidebar/SidebarMemoSections.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Localization/CoreStrings.h"
#include "vossel/App/ModelCalendar.h"

#include <cmath>
#include <memory>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>

namespace vossel::SidebarMemoSections {

using CoreStrings::localized;

QString sectionKey(const SidebarMemoRow &row, const ModelCalendar &calendar)
{
    if (row.isPinned)
        return QStringLiteral("pinned");
    const double seconds = calendar.startOfDay(row.updatedAt).secondsSince2001();
    return QString::number(qint64(std::trunc(seconds)));
}

QString dayTitle(Date startOfDay, Date now, const ModelCalendar &calendar)
{
    const Date today = calendar.startOfDay(now);
    if (startOfDay == today)
        return localized(QStringLiteral("오늘"));
    if (startOfDay == calendar.addingDays(today, -1))
        return localized(QStringLiteral("어제"));
    const QString year = QStringLiteral("y");
    if (calendar.format(startOfDay, year) == calendar.format(now, year))
        return calendar.formatSkeleton(startOfDay, QStringLiteral("MMMdEEE"));
    return calendar.formatSkeleton(startOfDay, QStringLiteral("yMMMd"));
}

std::vector<DaySection> sections(const std::vector<SidebarMemoRow> &rows, int shownCount,
                                 const ModelCalendar &calendar, Date now)
{
    std::vector<DaySection> result;
    const size_t shown = shownCount <= 0 ? 0 : std::min(rows.size(), size_t(shownCount));
    for (size_t i = 0; i < shown; ++i) {
        const SidebarMemoRow &row = rows[i];
        const QString key = sectionKey(row, calendar);
        if (result.empty() || result.back().id != key) {
            DaySection section;
            section.id = key;
            section.title = row.isPinned ? localized(QStringLiteral("고정됨"))
                                         : dayTitle(calendar.startOfDay(row.updatedAt), now, calendar);
            result.push_back(std::move(section));
        }
        result.back().rows.push_back(row);
    }
    if (!result.empty() && shown < rows.size()) {
        int more = 0;
        for (size_t i = shown; i < rows.size() && sectionKey(rows[i], calendar) == result.back().id; ++i)
            ++more;
        if (more > 0)
            result.back().totalOverride = int(result.back().rows.size()) + more;
    }
    return result;
}

int shownCountRevealing(const std::vector<SidebarMemoRow> &rows, const std::optional<QUuid> &linked, int shownCount)
{
    if (!linked)
        return shownCount;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].id == *linked) {
            if (int(i) >= shownCount)
                return (int(i) / pageSize + 1) * pageSize;
            return shownCount;
        }
    }
    return shownCount;
}

namespace {

// Case- and diacritic-blind matching: the root collation at primary strength.
const icu::RuleBasedCollator *primaryCollator()
{
    static const std::unique_ptr<icu::RuleBasedCollator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        auto *rules = dynamic_cast<icu::RuleBasedCollator *>(made.get());
        if (U_FAILURE(status) || !rules)
            return std::unique_ptr<icu::RuleBasedCollator>();
        rules->setStrength(icu::Collator::PRIMARY);
        made.release();
        return std::unique_ptr<icu::RuleBasedCollator>(rules);
    }();
    return collator.get();
}

} // namespace

std::vector<std::pair<qsizetype, qsizetype>> highlightRanges(const QString &preview, const QString &highlight)
{
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    const icu::RuleBasedCollator *collator = primaryCollator();
    if (!collator || preview.isEmpty())
        return ranges;
    std::vector<QString> pieces;
    QString current;
    for (const char32_t c : text::scalars(highlight)) {
        if (text::isWhiteSpaceScalar(c)) {
            if (!current.isEmpty())
                pieces.push_back(std::exchange(current, QString()));
        } else {
            current += QString::fromUcs4(&c, 1);
        }
    }
    if (!current.isEmpty())
        pieces.push_back(current);

    const icu::UnicodeString target = text::alias(preview);
    for (QString piece : pieces) {
        if (piece.startsWith(u'#'))
            piece.remove(0, 1);
        if (piece.isEmpty())
            continue;
        UErrorCode status = U_ZERO_ERROR;
        icu::StringSearch search(text::alias(piece), target, const_cast<icu::RuleBasedCollator *>(collator), nullptr,
                                 status);
        if (U_FAILURE(status))
            continue;
        // A piece of ignorable characters only (a lone combining mark) matches with no
        // length: such matches mark nothing, and the search always moves on.
        for (int32_t at = search.first(status); U_SUCCESS(status) && at != USEARCH_DONE; at = search.next(status)) {
            const int32_t length = search.getMatchedLength();
            if (length > 0)
                ranges.emplace_back(at, length);
            else
                break;
        }
    }
    return ranges;
}

} // namespace vossel::SidebarMemoSections
