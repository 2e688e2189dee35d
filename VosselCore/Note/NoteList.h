#pragma once

#include "VosselCore/Note/Note.h"

#include <QUuid>
#include <compare>
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vossel {

// Memos in order, each held once and shared. A list is a sequence of pointers to immutable
// memos, with their ids in a contiguous array beside them, so that a second list over the
// same memos (a snapshot taken before an edit) costs a pointer per memo, not a copy of each,
// and finding a memo by id reads the ids only. The pointers sit in a deque: removing a memo
// moves the pointers of the shorter side only. Reading it is reading a sequence of
// `const Note &`; a memo changes by replacing it.
class NoteList
{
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
        reference operator*() const { return *m_list->m_notes[m_index]; }
        pointer operator->() const { return m_list->m_notes[m_index].get(); }
        reference operator[](difference_type n) const { return *m_list->m_notes[size_type(difference_type(m_index) + n)]; }
        // The shared memo and its id, without touching the memo.
        const std::shared_ptr<const Note> &shared() const { return m_list->m_notes[m_index]; }
        const QUuid &id() const { return m_list->m_ids[m_index]; }

        const_iterator &operator++() { ++m_index; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++m_index; return old; }
        const_iterator &operator--() { --m_index; return *this; }
        const_iterator operator--(int) { const_iterator old = *this; --m_index; return old; }
        const_iterator &operator+=(difference_type n) { m_index = size_type(difference_type(m_index) + n); return *this; }
        const_iterator &operator-=(difference_type n) { m_index = size_type(difference_type(m_index) - n); return *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b)
        {
            return difference_type(a.m_index) - difference_type(b.m_index);
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.m_index == b.m_index; }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b) { return a.m_index <=> b.m_index; }

    private:
        friend class NoteList;
        const_iterator(const NoteList *list, size_type index) : m_list(list), m_index(index) {}
        const NoteList *m_list = nullptr;
        size_type m_index = 0;
    };
    using iterator = const_iterator;

    NoteList() = default;
    // A list of plain memos (each copied into a shared one once).
    NoteList(std::vector<Note> notes);
    NoteList(std::initializer_list<Note> notes);

    size_type size() const { return m_ids.size(); }
    bool empty() const { return m_ids.empty(); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_ids.size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const Note &operator[](size_type i) const { return *m_notes[i]; }
    const Note &at(size_type i) const { return *m_notes.at(i); }
    const Note &front() const { return *m_notes.front(); }
    const Note &back() const { return *m_notes.back(); }
    const std::shared_ptr<const Note> &shared(size_type i) const { return m_notes[i]; }
    const QUuid &idAt(size_type i) const { return m_ids[i]; }

    // The first memo with the id; reads the ids only.
    const_iterator find(const QUuid &id) const;
    std::optional<size_type> indexOf(const QUuid &id) const;
    bool contains(const QUuid &id) const { return indexOf(id).has_value(); }

    void reserve(size_type n) { m_ids.reserve(n); }
    void clear();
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
        size_type kept = 0;
        for (size_type i = 0; i < m_ids.size(); ++i) {
            if (pred(*m_notes[i]))
                continue;
            if (kept != i) {
                m_ids[kept] = m_ids[i];
                m_notes[kept] = std::move(m_notes[i]);
            }
            ++kept;
        }
        const size_type removed = m_ids.size() - kept;
        m_ids.resize(kept);
        m_notes.resize(kept);
        return removed;
    }
    // Replaces every memo with the id by a copy changed through change(Note &); reads the
    // ids only to find them. Returns how many changed.
    template<typename Change>
    size_type updateID(const QUuid &id, Change change)
    {
        size_type changed = 0;
        for (size_type i = 0; i < m_ids.size(); ++i) {
            if (m_ids[i] != id)
                continue;
            Note copy = *m_notes[i];
            change(copy);
            replace(i, std::move(copy));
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
    std::vector<QUuid> m_ids;
    std::deque<std::shared_ptr<const Note>> m_notes;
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
