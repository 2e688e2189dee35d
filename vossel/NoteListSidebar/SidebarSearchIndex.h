#pragma once

#include "VosselCore/Base/UUID.h"

#include <QString>
#include <QUuid>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace vossel {

struct Note;
struct NoteSearchQuery;

// The memos' texts in the memo search's folded form, worked out once per memo and kept
// while its title, body and tags stay the same, so that a keystroke's query only looks for
// a folded word. The match set equals NoteSearchQuery::matches over the same memos.
class SidebarSearchIndex
{
public:
    // Builds over the memos, reusing the entries of `previous` for unchanged memos.
    static std::shared_ptr<const SidebarSearchIndex> build(const std::vector<Note> &notes,
                                                           const SidebarSearchIndex *previous = nullptr);

    std::set<QUuid> matches(const NoteSearchQuery &query) const;
    size_t size() const { return m_entries.size(); }
    // Entries folded anew by the last build (the others were reused).
    size_t foldedCount() const { return m_folded; }

private:
    struct Entry
    {
        QUuid id;
        // What the entry was made from.
        QString title;
        QString body;
        std::vector<QString> tags;
        std::vector<QString> linkedTags;
        bool hasLinkedTags = false;
        // The folded forms.
        QString foldedTitle;
        QString foldedBody;
        std::vector<QString> foldedTags; // of the tags that normalise, both lists
    };

    static Entry make(const Note &note);
    static bool same(const Entry &entry, const Note &note);

    std::vector<Entry> m_entries;
    std::unordered_map<QUuid, size_t> m_byID;
    size_t m_folded = 0;
};

} // namespace vossel
