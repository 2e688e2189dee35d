#include "VosselCore/Database/SQLiteStatementCache.h"

#include <cassert>
#include <utility>

namespace vossel {

namespace {

// Leaves a statement as a fresh one: not running, no values bound. A failure of the last
// step is reported again by sqlite3_reset; the caller has taken its error already.
void rewind(sqlite3_stmt *statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

} // namespace

SQLiteStatementCache::SQLiteStatementCache(std::size_t capacity) : m_capacity(capacity < 1 ? 1 : capacity) {}

SQLiteStatementCache::Found SQLiteStatementCache::find(const QString &sql) const
{
    const auto found = m_index.find(sql);
    if (found == m_index.end())
        return Found::absent;
    return found->second->lent ? Found::lent : Found::idle;
}

SQLiteStatementCache::Lease SQLiteStatementCache::lend(const QString &sql)
{
    const auto found = m_index.find(sql);
    if (found == m_index.end() || found->second->lent)
        return {};
    const Entries::iterator entry = found->second;
    m_entries.splice(m_entries.begin(), m_entries, entry);
    rewind(entry->statement);
    entry->lent = true;
    Lease lease;
    lease.m_cache = this;
    lease.m_entry = entry;
    lease.m_statement = entry->statement;
    return lease;
}

SQLiteStatementCache::Lease SQLiteStatementCache::insert(const QString &sql, sqlite3_stmt *statement)
{
    if (m_index.count(sql))
        return uncached(statement);
    m_entries.push_front(Entry{sql, statement, true});
    const Entries::iterator entry = m_entries.begin();
    try {
        m_index.emplace(sql, entry);
    } catch (...) {
        m_entries.pop_front();
        sqlite3_finalize(statement);
        throw;
    }
    Lease lease;
    lease.m_cache = this;
    lease.m_entry = entry;
    lease.m_statement = statement;
    evictIdleBeyondCapacity();
    return lease;
}

SQLiteStatementCache::Lease SQLiteStatementCache::uncached(sqlite3_stmt *statement)
{
    Lease lease;
    lease.m_statement = statement;
    return lease;
}

void SQLiteStatementCache::clear()
{
    for (Entry &entry : m_entries) {
        assert(!entry.lent);
        sqlite3_finalize(entry.statement);
    }
    m_index.clear();
    m_entries.clear();
}

void SQLiteStatementCache::giveBack(Entries::iterator entry)
{
    rewind(entry->statement);
    entry->lent = false;
    // A nested call may have pushed the cache past its bound while this one was lent.
    evictIdleBeyondCapacity();
}

void SQLiteStatementCache::evictIdleBeyondCapacity()
{
    // Lent statements stay whatever their age: a call up the stack is still stepping them.
    auto entry = m_entries.end();
    while (m_entries.size() > m_capacity && entry != m_entries.begin()) {
        --entry;
        if (entry->lent)
            continue;
        sqlite3_finalize(entry->statement);
        m_index.erase(entry->sql);
        entry = m_entries.erase(entry);
    }
}

SQLiteStatementCache::Lease &SQLiteStatementCache::Lease::operator=(Lease &&other) noexcept
{
    if (this != &other) {
        release();
        m_cache = std::exchange(other.m_cache, nullptr);
        m_entry = other.m_entry;
        m_statement = std::exchange(other.m_statement, nullptr);
    }
    return *this;
}

void SQLiteStatementCache::Lease::release() noexcept
{
    if (!m_statement)
        return;
    if (m_cache)
        m_cache->giveBack(m_entry);
    else
        sqlite3_finalize(m_statement);
    m_cache = nullptr;
    m_statement = nullptr;
}

} // namespace vossel
