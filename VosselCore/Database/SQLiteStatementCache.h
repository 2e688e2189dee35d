#pragma once

#include <QHashFunctions>
#include <QString>
#include <cstddef>
#include <list>
#include <sqlite3.h>
#include <unordered_map>

namespace vossel {

// The prepared statements of one connection, keyed by their SQL text, so that a statement
// the stores run again and again is compiled once. Bounded: past the capacity the least
// recently used idle statement is finalized. A statement is lent out through a Lease and
// is never lent twice at once; a lease gives it back reset with its bindings cleared.
//
// The cache knows nothing of the connection's rules: the caller decides what may enter
// (a text that the connection refused never does) and must clear the cache before it
// closes the connection.
class SQLiteStatementCache
{
public:
    static constexpr std::size_t defaultCapacity = 128;

    class Lease;

    explicit SQLiteStatementCache(std::size_t capacity = defaultCapacity);
    ~SQLiteStatementCache() { clear(); }
    SQLiteStatementCache(const SQLiteStatementCache &) = delete;
    SQLiteStatementCache &operator=(const SQLiteStatementCache &) = delete;

    std::size_t capacity() const { return m_capacity; }
    std::size_t size() const { return m_entries.size(); }

    enum class Found { idle, lent, absent };
    // Whether `sql` has a statement here and whether it is lent out at the moment.
    Found find(const QString &sql) const;
    // Lends the idle statement cached for `sql` (reset, no bindings); an empty lease when
    // there is none or it is lent out already.
    Lease lend(const QString &sql);
    // Takes `statement`, freshly prepared from `sql`, into the cache and lends it at once.
    // When `sql` already has a statement here, `statement` stays outside (see uncached).
    Lease insert(const QString &sql, sqlite3_stmt *statement);
    // A lease of a statement that is not cached: it is finalized when the lease ends.
    static Lease uncached(sqlite3_stmt *statement);
    // Finalizes every statement. None may be lent out.
    void clear();

private:
    struct Entry
    {
        QString sql;
        sqlite3_stmt *statement = nullptr;
        bool lent = false;
    };
    using Entries = std::list<Entry>; // most recently used first
    struct Hash
    {
        std::size_t operator()(const QString &text) const noexcept { return qHash(text); }
    };

    void giveBack(Entries::iterator entry);
    void evictIdleBeyondCapacity();

    std::size_t m_capacity;
    Entries m_entries;
    std::unordered_map<QString, Entries::iterator, Hash> m_index;

public:
    // One statement in use by one call. Move-only; empty when nothing was lent.
    class Lease
    {
    public:
        Lease() = default;
        Lease(Lease &&other) noexcept { *this = std::move(other); }
        Lease &operator=(Lease &&other) noexcept;
        ~Lease() { release(); }
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;

        sqlite3_stmt *get() const { return m_statement; }
        explicit operator bool() const { return m_statement != nullptr; }
        // Whether the statement belongs to the cache (and goes back to it).
        bool isCached() const { return m_cache != nullptr; }

    private:
        friend class SQLiteStatementCache;
        void release() noexcept;

        SQLiteStatementCache *m_cache = nullptr;
        Entries::iterator m_entry{};
        sqlite3_stmt *m_statement = nullptr;
    };
};

} // namespace vossel
