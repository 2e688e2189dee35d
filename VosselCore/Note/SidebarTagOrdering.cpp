#include "VosselCore/Note/SidebarTagOrdering.h"

#include "VosselCore/Note/NoteTagCatalog.h"
#include "VosselCore/Note/NoteTagRules.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>

namespace vossel {

std::vector<SidebarTagEntry> SidebarTagList::all() const
{
    std::vector<SidebarTagEntry> out = pinned;
    out.insert(out.end(), entries.begin(), entries.end());
    return out;
}

namespace SidebarTagOrdering {

namespace {

std::vector<QString> ordered(std::vector<QString> labels, SidebarTagSort sort, bool descending,
                             const CreatedDate &created)
{
    if (sort == SidebarTagSort::created) {
        // Asked once per label up front, never inside the comparison; no date sorts first.
        QHash<QString, double> dates;
        for (const QString &label : labels) {
            if (dates.contains(label))
                continue;
            const std::optional<Date> date = created ? created(NoteTagRules::key(label)) : std::nullopt;
            dates.insert(label, date ? date->secondsSince1970 : -std::numeric_limits<double>::infinity());
        }
        std::stable_sort(labels.begin(), labels.end(), [&](const QString &a, const QString &b) {
            const double da = dates.value(a);
            const double db = dates.value(b);
            if (da != db)
                return da < db;
            return tagOrderLess(a, b);
        });
    } else {
        sortInTagOrder(labels);
    }
    if (descending)
        std::reverse(labels.begin(), labels.end());
    return labels;
}

} // namespace

SidebarTagSections sections(const std::vector<QString> &manual, const std::vector<QString> &ai,
                            const std::vector<QString> &other, const std::set<QString> &pinnedKeys,
                            SidebarTagSort sort, bool descending, const CreatedDate &created)
{
    QSet<QString> seen;
    std::vector<QString> pinned;
    std::vector<QString> lists[3];
    const std::vector<QString> *inputs[3] = {&manual, &ai, &other};
    for (int i = 0; i < 3; ++i)
        for (const QString &label : *inputs[i]) {
            const QString k = NoteTagRules::key(label);
            if (seen.contains(k))
                continue;
            seen.insert(k);
            (pinnedKeys.contains(k) ? pinned : lists[i]).push_back(label);
        }
    return SidebarTagSections{ordered(std::move(pinned), sort, descending, created),
                              ordered(std::move(lists[0]), sort, descending, created),
                              ordered(std::move(lists[1]), sort, descending, created),
                              ordered(std::move(lists[2]), sort, descending, created)};
}

SidebarTagList list(const std::vector<SidebarTagEntry> &entries, const std::set<QString> &pinnedKeys,
                    SidebarTagSort sort, bool descending, const CreatedDate &created)
{
    QHash<QString, const SidebarTagEntry *> byKey;
    std::vector<QString> labels;
    labels.reserve(entries.size());
    for (const SidebarTagEntry &entry : entries) {
        const QString k = NoteTagRules::key(entry.label);
        if (!byKey.contains(k))
            byKey.insert(k, &entry);
        labels.push_back(entry.label);
    }
    const SidebarTagSections sorted = sections(labels, {}, {}, pinnedKeys, sort, descending, created);
    const auto back = [&](const std::vector<QString> &from) {
        std::vector<SidebarTagEntry> out;
        out.reserve(from.size());
        for (const QString &label : from)
            out.push_back(*byKey.value(NoteTagRules::key(label)));
        return out;
    };
    return SidebarTagList{back(sorted.pinned), back(sorted.manual)};
}

} // namespace SidebarTagOrdering
} // namespace vossel
