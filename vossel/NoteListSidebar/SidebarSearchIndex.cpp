#include "vossel/NoteListSidebar/SidebarSearchIndex.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteSearchQuery.h"
#include "VosselCore/Note/NoteTagRules.h"

#include <algorithm>

namespace vossel {

namespace {

// The memo search's comparison form (the same steps as the query's).
QString searchForm(QStringView text)
{
    return text::nfc(text::foldCase(text::nfc(text)));
}

// Characters between which a grapheme boundary always lies: printable ASCII, precomposed
// Hangul syllables and CJK ideographs (none of them joins a neighbour of these classes).
bool isSimple(char16_t c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x4E00 && c <= 0x9FFF);
}

bool isBoundary(const QString &text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return true;
    if (isSimple(text[at - 1].unicode()) && isSimple(text[at].unicode()))
        return true;
    return text::isGraphemeBoundary(text, at);
}

// Whole characters of `wanted` inside the folded `hay`.
bool containsFolded(const QString &hay, const QString &wanted)
{
    if (wanted.isEmpty())
        return true;
    for (qsizetype from = hay.indexOf(wanted); from >= 0; from = hay.indexOf(wanted, from + 1))
        if (isBoundary(hay, from) && isBoundary(hay, from + wanted.size()))
            return true;
    return false;
}

} // namespace

SidebarSearchIndex::Entry SidebarSearchIndex::make(const Note &note)
{
    Entry entry;
    entry.id = note.id;
    entry.title = note.title;
    entry.body = note.body;
    entry.tags = note.tags;
    entry.hasLinkedTags = note.linkedTags.has_value();
    if (note.linkedTags)
        entry.linkedTags = *note.linkedTags;
    entry.foldedTitle = searchForm(note.title);
    entry.foldedBody = searchForm(note.body);
    const auto addTags = [&](const std::vector<QString> &tags) {
        for (const QString &tag : tags)
            if (const std::optional<QString> normalized = NoteTagRules::normalize(tag))
                entry.foldedTags.push_back(searchForm(*normalized));
    };
    addTags(note.tags);
    if (note.linkedTags)
        addTags(*note.linkedTags);
    return entry;
}

bool SidebarSearchIndex::same(const Entry &entry, const Note &note)
{
    return entry.title == note.title && entry.body == note.body && entry.tags == note.tags
        && entry.hasLinkedTags == note.linkedTags.has_value()
        && (!note.linkedTags || entry.linkedTags == *note.linkedTags);
}

std::shared_ptr<const SidebarSearchIndex> SidebarSearchIndex::build(const std::vector<Note> &notes,
                                                                    const SidebarSearchIndex *previous)
{
    auto index = std::make_shared<SidebarSearchIndex>();
    index->m_entries.reserve(notes.size());
    index->m_byID.reserve(notes.size());
    for (const Note &note : notes) {
        const Entry *old = nullptr;
        if (previous) {
            if (const auto found = previous->m_byID.find(note.id); found != previous->m_byID.end())
                old = &previous->m_entries[found->second];
        }
        if (old && same(*old, note)) {
            index->m_entries.push_back(*old);
        } else {
            index->m_entries.push_back(make(note));
            ++index->m_folded;
        }
        index->m_byID.emplace(note.id, index->m_entries.size() - 1);
    }
    return index;
}

std::set<QUuid> SidebarSearchIndex::matches(const NoteSearchQuery &query) const
{
    std::set<QUuid> found;
    if (query.text.isEmpty()) {
        for (const Entry &entry : m_entries)
            found.insert(entry.id);
        return found;
    }
    const QString tagWanted = searchForm(query.tagFragment);
    const QString textWanted = searchForm(query.text);
    for (const Entry &entry : m_entries) {
        const bool tagHit = std::any_of(entry.foldedTags.begin(), entry.foldedTags.end(),
                                        [&](const QString &tag) { return containsFolded(tag, tagWanted); });
        if (tagHit || (!query.isTagOnly
                       && (containsFolded(entry.foldedTitle, textWanted) || containsFolded(entry.foldedBody, textWanted))))
            found.insert(entry.id);
    }
    return found;
}

} // namespace vossel
