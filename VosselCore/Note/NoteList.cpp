#include "VosselCore/Note/NoteList.h"

#include "VosselCore/Base/UUID.h"

#include <algorithm>
#include <unordered_map>

namespace vossel {

std::shared_ptr<const Note> NoteList::make(Note note)
{
    return std::make_shared<const Note>(std::move(note));
}

NoteList::NoteList(std::vector<Note> notes)
{
    m_ids.reserve(notes.size());
    for (Note &note : notes) {
        m_ids.push_back(note.id);
        m_notes.push_back(make(std::move(note)));
    }
}

NoteList::NoteList(std::initializer_list<Note> notes)
{
    m_ids.reserve(notes.size());
    for (const Note &note : notes) {
        m_ids.push_back(note.id);
        m_notes.push_back(make(note));
    }
}

NoteList::const_iterator NoteList::find(const QUuid &id) const
{
    return const_iterator(this, size_type(std::find(m_ids.begin(), m_ids.end(), id) - m_ids.begin()));
}

std::optional<NoteList::size_type> NoteList::indexOf(const QUuid &id) const
{
    const auto found = std::find(m_ids.begin(), m_ids.end(), id);
    if (found == m_ids.end())
        return std::nullopt;
    return size_type(found - m_ids.begin());
}

void NoteList::clear()
{
    m_ids.clear();
    m_notes.clear();
}

void NoteList::push_back(Note note)
{
    push_back(make(std::move(note)));
}

void NoteList::push_back(std::shared_ptr<const Note> note)
{
    m_ids.push_back(note->id);
    m_notes.push_back(std::move(note));
}

NoteList::const_iterator NoteList::insert(const_iterator position, Note note)
{
    return insert(position, make(std::move(note)));
}

NoteList::const_iterator NoteList::insert(const_iterator position, std::shared_ptr<const Note> note)
{
    const size_type i = position.m_index;
    m_ids.insert(m_ids.begin() + difference_type(i), note->id);
    m_notes.insert(m_notes.begin() + difference_type(i), std::move(note));
    return const_iterator(this, i);
}

void NoteList::replace(size_type i, Note note)
{
    replace(i, make(std::move(note)));
}

void NoteList::replace(size_type i, std::shared_ptr<const Note> note)
{
    m_ids.at(i) = note->id;
    m_notes[i] = std::move(note);
}

NoteList::const_iterator NoteList::erase(const_iterator position)
{
    const size_type i = position.m_index;
    m_ids.erase(m_ids.begin() + difference_type(i));
    m_notes.erase(m_notes.begin() + difference_type(i));
    return const_iterator(this, i);
}

NoteList::size_type NoteList::eraseID(const QUuid &id)
{
    size_type removed = 0;
    auto found = std::find(m_ids.begin(), m_ids.end(), id);
    while (found != m_ids.end()) {
        const difference_type i = found - m_ids.begin();
        m_notes.erase(m_notes.begin() + i);
        const auto next = m_ids.erase(found);
        found = std::find(next, m_ids.end(), id);
        ++removed;
    }
    return removed;
}

void NoteList::assignKeepingUnchanged(std::vector<Note> notes)
{
    std::unordered_map<QUuid, std::shared_ptr<const Note>> old;
    old.reserve(m_ids.size());
    for (size_type i = 0; i < m_ids.size(); ++i)
        old.emplace(m_ids[i], m_notes[i]);
    NoteList list;
    list.reserve(notes.size());
    for (Note &note : notes) {
        const auto kept = old.find(note.id);
        if (kept != old.end() && *kept->second == note)
            list.push_back(kept->second);
        else
            list.push_back(make(std::move(note)));
    }
    *this = std::move(list);
}

std::vector<Note> NoteList::toVector() const
{
    std::vector<Note> notes;
    notes.reserve(m_notes.size());
    for (const auto &note : m_notes)
        notes.push_back(*note);
    return notes;
}

bool operator==(const NoteList &a, const NoteList &b)
{
    return std::equal(a.m_notes.begin(), a.m_notes.end(), b.m_notes.begin(), b.m_notes.end(),
                      [](const std::shared_ptr<const Note> &x, const std::shared_ptr<const Note> &y) {
                          return x == y || *x == *y;
                      });
}

void NoteMap::insert_or_assign(const QUuid &id, Note note)
{
    m_map.insert_or_assign(id, std::make_shared<const Note>(std::move(note)));
}

void NoteMap::insert_or_assign(const QUuid &id, std::shared_ptr<const Note> note)
{
    m_map.insert_or_assign(id, std::move(note));
}

void NoteMap::assign(const NoteList &notes)
{
    // Sorted first, then added at the end: a tree built in order, without a search per memo.
    // The sort is stable, so of a repeated id the later memo wins, as when added one by one.
    std::vector<std::pair<QUuid, std::shared_ptr<const Note>>> entries;
    entries.reserve(notes.size());
    for (auto it = notes.begin(); it != notes.end(); ++it)
        entries.emplace_back(it.id(), it.shared());
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return std::less<QUuid>()(a.first, b.first); });
    m_map.clear();
    for (auto &[id, note] : entries)
        m_map.insert_or_assign(m_map.end(), id, std::move(note));
}

} // namespace vossel
