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
    m_entries.reserve(notes.size());
    for (Note &note : notes) {
        const QUuid id = note.id;
        m_entries.push_back(Entry{id, make(std::move(note))});
    }
}

NoteList::NoteList(std::initializer_list<Note> notes)
{
    m_entries.reserve(notes.size());
    for (const Note &note : notes)
        m_entries.push_back(Entry{note.id, make(note)});
}

NoteList::const_iterator NoteList::find(const QUuid &id) const
{
    return const_iterator(std::find_if(m_entries.cbegin(), m_entries.cend(), [&](const Entry &e) { return e.id == id; }));
}

std::optional<NoteList::size_type> NoteList::indexOf(const QUuid &id) const
{
    const auto found = find(id);
    if (found == end())
        return std::nullopt;
    return size_type(found - begin());
}

void NoteList::push_back(Note note)
{
    const QUuid id = note.id;
    m_entries.push_back(Entry{id, make(std::move(note))});
}

void NoteList::push_back(std::shared_ptr<const Note> note)
{
    const QUuid id = note->id;
    m_entries.push_back(Entry{id, std::move(note)});
}

NoteList::const_iterator NoteList::insert(const_iterator position, Note note)
{
    return insert(position, make(std::move(note)));
}

NoteList::const_iterator NoteList::insert(const_iterator position, std::shared_ptr<const Note> note)
{
    const QUuid id = note->id;
    return const_iterator(m_entries.insert(position.m_it, Entry{id, std::move(note)}));
}

void NoteList::replace(size_type i, Note note)
{
    replace(i, make(std::move(note)));
}

void NoteList::replace(size_type i, std::shared_ptr<const Note> note)
{
    Entry &entry = m_entries.at(i);
    entry.id = note->id;
    entry.note = std::move(note);
}

NoteList::const_iterator NoteList::erase(const_iterator position)
{
    return const_iterator(m_entries.erase(position.m_it));
}

NoteList::size_type NoteList::eraseID(const QUuid &id)
{
    return size_type(std::erase_if(m_entries, [&](const Entry &e) { return e.id == id; }));
}

void NoteList::assignKeepingUnchanged(std::vector<Note> notes)
{
    std::unordered_map<QUuid, std::shared_ptr<const Note>> old;
    old.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        old.emplace(entry.id, entry.note);
    Entries entries;
    entries.reserve(notes.size());
    for (Note &note : notes) {
        const QUuid id = note.id;
        const auto kept = old.find(id);
        if (kept != old.end() && *kept->second == note)
            entries.push_back(Entry{id, kept->second});
        else
            entries.push_back(Entry{id, make(std::move(note))});
    }
    m_entries = std::move(entries);
}

std::vector<Note> NoteList::toVector() const
{
    std::vector<Note> notes;
    notes.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        notes.push_back(*entry.note);
    return notes;
}

bool operator==(const NoteList &a, const NoteList &b)
{
    return std::equal(a.m_entries.begin(), a.m_entries.end(), b.m_entries.begin(), b.m_entries.end(),
                      [](const NoteList::Entry &x, const NoteList::Entry &y) {
                          return x.note == y.note || *x.note == *y.note;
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
    m_map.clear();
    for (auto it = notes.begin(); it != notes.end(); ++it)
        m_map.insert_or_assign(it.id(), it.shared());
}

} // namespace vossel
