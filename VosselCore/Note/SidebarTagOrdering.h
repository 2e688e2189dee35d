#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/RawEnum.h"
#include "VosselCore/Note/NoteTagGrouping.h"

#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// How the sidebar orders its tags.
enum class SidebarTagSort { name, created };

template<>
inline constexpr auto rawValueTable<SidebarTagSort> = std::to_array<RawCase<SidebarTagSort>>({
    {SidebarTagSort::name, u"name"},
    {SidebarTagSort::created, u"created"},
});

struct SidebarTagList
{
    std::vector<SidebarTagEntry> pinned;
    std::vector<SidebarTagEntry> entries;

    std::vector<SidebarTagEntry> all() const;
    size_t count() const { return pinned.size() + entries.size(); }
    friend bool operator==(const SidebarTagList &, const SidebarTagList &) = default;
};

struct SidebarTagSections
{
    std::vector<QString> pinned;
    std::vector<QString> manual;
    std::vector<QString> ai;
    std::vector<QString> other;
    friend bool operator==(const SidebarTagSections &, const SidebarTagSections &) = default;
};

// Splits tags into the sidebar's sections (pinned first) and orders each by the user's sort.
namespace SidebarTagOrdering {

// The creation date of a tag key; asked once per label, only for the creation-date sort.
using CreatedDate = std::function<std::optional<Date>(const QString &key)>;

SidebarTagList list(const std::vector<SidebarTagEntry> &entries, const std::set<QString> &pinnedKeys,
                    SidebarTagSort sort, bool descending, const CreatedDate &created);
SidebarTagSections sections(const std::vector<QString> &manual, const std::vector<QString> &ai,
                            const std::vector<QString> &other, const std::set<QString> &pinnedKeys,
                            SidebarTagSort sort, bool descending, const CreatedDate &created);

} // namespace SidebarTagOrdering
} // namespace vossel
