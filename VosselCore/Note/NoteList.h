#pragma once

#include "VosselCore/Note/Note.h"

#include <QUuid>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vossel {

// Memos in order, each held once and shared. A list is a vector of pointers to immutable
// memos with their ids beside them, so that a second list over the same memos (a snapshot
// taken before an edit) costs a pointer per memo, not a copy of each, and inserting or
// removing one memo moves pointers, not memos. Reading it is reading a sequence of
// `const Note &`; a memo changes by replacing it.
class NoteList
{
    struct Entry
    {
        QUuid id;
        std::shared_ptr<const Note> note;
    };
    using Entries = std::vector<Entry>;

public:
    using value_type = Note;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = const Note &;
    using const_reference = const Note &;
    using pointer = const Note *;
    using const_pointer = const Note *;

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = Note;
        using difference_type = std::ptrdiff_t;
        using pointer = const Note *;
        using reference = const Note &;

        const_iterator() = default;
        reference operator*() const { return *m_it->note; }
        pointer operator->() const { return m_it->note.get(); }
        reference operator[](difference_type n) const { return *m_it[n].note; }
        // The shared memo and its id, without touching the memo.
        const std::shared_ptr<const Note> &shared() const { return m_it->note; }
        const QUuid &id() const { return m_it->id; }

        const_iterator &operator++() { ++m_it; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++m_it; return old; }
        const_iterator &operator--() { --m_it; return *this; }
        const_iterator operator--(int) { const_iterator old = *this; --m_it; return old; }
        const_iterator &operator+=(difference_type n) { m_it += n; return *this; }
        const_iterator &operator-=(difference_type n) { m_it -= n; return *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b) { return a.m_it - b.m_it; }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.m_it == b.m_it; }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b) { return a.m_it <=> b.m_it; }

    private:
        friend class NoteList;
        explicit const_iterator(Entries::const_iterator it) : m_it(it) {}
        Entries::const_iterator m_it{};
    };
    using iterator = const_iterator;

    NoteList() = default;
    // A list of plain memos (each copied into a shared one once).
    NoteList(std::vector<Note> notes);
    NoteList(std::initializer_list<Note> notes);

    size_type size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const_iterator begin() const { return const_iterator(m_entries.cbegin()); }
    const_iterator end() const { return const_iterator(m_entries.cend()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const Note &operator[](size_type i) const { return *m_entries[i].note; }
    const Note &at(size_type i) const { return *m_entries.at(i).note; }
    const Note &front() const { return *m_entries.front().note; }
    const Note &back() const { return *m_entries.back().note; }
    const std::shared_ptr<const Note> &shared(size_type i) const { return m_entries[i].note; }
    const QUuid &idAt(size_type i) const { return m_entries[i].id; }

    // The first memo with the id; reads the ids only.
    const_iterator find(const QUuid &id) const;
    std::optional<size_type> indexOf(const QUuid &id) const;
    bool contains(const QUuid &id) const { return indexOf(id).has_value(); }

    void reserve(size_type n) { m_entries.reserve(n); }
    void clear() { m_entries.clear(); }
    void push_back(Note note);
    void push_back(std::shared_ptr<const Note> note);
    const_iterator insert(const_iterator position, Note note);
    const_iterator insert(const_iterator position, std::shared_ptr<const Note> note);
    void replace(size_type i, Note note);
    void replace(size_type i, std::shared_ptr<const Note> note);
    const_iterator erase(const_iterator position);
    // Removes every memo with the id; reads the ids only. Returns how many went.
    size_type eraseID(const QUuid &id);
    // Removes every memo for which pred(const Note &) holds. Returns how many went.
    template<typename Pred>
    size_type eraseIf(Pred pred)
    {
        return size_type(std::erase_if(m_entries, [&](const Entry &e) { return pred(*e.note); }));
    }

    // Replaces every memo with the id by a copy changed through change(Note &); reads the
    // ids only to find them. Returns how many changed.
    template<typename Change>
    size_type updateID(const QUuid &id, Change change)
    {
        size_type changed = 0;
        for (Entry &entry : m_entries) {
            if (entry.id != id)
                continue;
            Note copy = *entry.note;
            change(copy);
            entry.id = copy.id;
            entry.note = make(std::move(copy));
            ++changed;
        }
        return changed;
    }

    // Takes the plain memos as the new list, keeping the shared memo of every one that did
    // not change, so that other lists holding it still share it.
    void assignKeepingUnchanged(std::vector<Note> notes);

    // A plain copy of every memo.
    std::vector<Note> toVector() const;
    operator std::vector<Note>() const { return toVector(); }

    friend bool operator==(const NoteList &a, const NoteList &b);

private:
    static std::shared_ptr<const Note> make(Note note);
    Entries m_entries;
};

// Memos by id, each shared (see NoteList). Reads like a std::map<QUuid, Note>: an entry's
// `first` is the id and its `second` the memo.
class NoteMap
{
    using Map = std::map<QUuid, std::shared_ptr<const Note>>;

public:
    struct Entry
    {
        const QUuid &first;
        const Note &second;
    };

    class const_iterator
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using reference = Entry;
        struct Arrow
        {
            Entry entry;
            const Entry *operator->() const { return &entry; }
        };
        using pointer = Arrow;

        const_iterator() = default;
        Entry operator*() const { return Entry{m_it->first, *m_it->second}; }
        Arrow operator->() const { return Arrow{**this}; }
        const std::shared_ptr<const Note> &shared() const { return m_it->second; }
        const_iterator &operator++() { ++m_it; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++m_it; return old; }
        const_iterator &operator--() { --m_it; return *this; }
        const_iterator operator--(int) { const_iterator old = *this; --m_it; return old; }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.m_it == b.m_it; }

    private:
        friend class NoteMap;
        explicit const_iterator(Map::const_iterator it) : m_it(it) {}
        Map::const_iterator m_it{};
    };
    using iterator = const_iterator;

    std::size_t size() const { return m_map.size(); }
    bool empty() const { return m_map.empty(); }
    const_iterator begin() const { return const_iterator(m_map.cbegin()); }
    const_iterator end() const { return const_iterator(m_map.cend()); }
    const_iterator find(const QUuid &id) const { return const_iterator(m_map.find(id)); }
    bool contains(const QUuid &id) const { return m_map.contains(id); }
    std::size_t count(const QUuid &id) const { return m_map.count(id); }
    // Throws std::out_of_range for an unknown id.
    const Note &at(const QUuid &id) const { return *m_map.at(id); }

    void clear() { m_map.clear(); }
    std::size_t erase(const QUuid &id) { return m_map.erase(id); }
    void insert_or_assign(const QUuid &id, Note note);
    void insert_or_assign(const QUuid &id, std::shared_ptr<const Note> note);
    // Every memo of the list by id (a later one of a repeated id wins).
    void assign(const NoteList &notes);

private:
    Map m_map;
};

} // namespace vossel
