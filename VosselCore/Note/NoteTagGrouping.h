#pragma once

#include <QString>
#include <vector>

namespace vossel {

// One entry of the sidebar's tag list: the text it shows and the tags it stands for.
struct SidebarTagEntry
{
    QString label;
    std::vector<QString> members; // display forms

    bool isGroup() const { return members.size() > 1; }
    friend bool operator==(const SidebarTagEntry &, const SidebarTagEntry &) = default;
};

// Which tags the sidebar folds together: multi-word tags under a shared first word that is
// not itself a tag, and every tag under the shorter tag it carries. Compared by tag key,
// shown in normalised form (a tag that does not normalise is shown unchanged).
namespace NoteTagGrouping {

// The first word of the tag's display form.
QString groupLabel(const QString &tag);
QString groupKey(const QString &tag);
// Whether `member` carries `group`: the group plus more words, the same words written
// apart, or (for a non-Latin group of two or more characters) a longer word containing it.
bool carries(const QString &member, const QString &group);
// The tags (as given) that the sidebar label stands for.
std::vector<QString> members(const QString &groupLabel, const std::vector<QString> &among);
std::vector<SidebarTagEntry> entries(const std::vector<QString> &tags);

} // namespace NoteTagGrouping
} // namespace vossel
