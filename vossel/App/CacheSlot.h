#pragma once

#include <QtGlobal>
#include <optional>
#include <utility>

namespace vossel {

// One memoised value with the key it was built from. A slot holds one entry: a request
// with another key rebuilds and replaces it, so alternating keys rebuild every time.
template<typename Key, typename Value>
class CacheSlot
{
public:
    // The stored value when the slot holds an entry with an equal key.
    const Value *find(const Key &key) const
    {
        return m_entry && m_entry->first == key ? &m_entry->second : nullptr;
    }
    const Value &store(Key key, Value value)
    {
        m_entry.emplace(std::move(key), std::move(value));
        ++m_buildCount;
        return m_entry->second;
    }
    // Returns the stored value for the key, building and storing it when there is none.
    template<typename Build>
    const Value &get(const Key &key, Build &&build)
    {
        if (const Value *hit = find(key))
            return *hit;
        return store(key, build());
    }
    void clear() { m_entry.reset(); }
    bool isEmpty() const { return !m_entry.has_value(); }
    const Key *key() const { return m_entry ? &m_entry->first : nullptr; }
    // How many times a value was stored: what a view of the slot rebuilt.
    quint64 buildCount() const { return m_buildCount; }

private:
    std::optional<std::pair<Key, Value>> m_entry;
    quint64 m_buildCount = 0;
};

} // namespace vossel
