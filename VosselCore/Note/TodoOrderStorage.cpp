#include "VosselCore/Note/TodoOrderStorage.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Note/NoteRowColumns.h"
#include "VosselCore/Store/NoteStoreSchema.h"

#include <unordered_set>
#include <utility>

namespace vossel::TodoOrderStorage {

namespace {

bool hasRepeatedID(const std::vector<QUuid> &order)
{
    std::unordered_set<QUuid> seen;
    for (const QUuid &id : order)
        if (!seen.insert(id).second)
            return true;
    return false;
}

// Stored ids that are still wanted, in stored order, then the wanted ids the stored order
// lacks, in their own order.
std::vector<QUuid> keptThenAdded(const std::vector<QUuid> &stored, const std::vector<QUuid> &wanted)
{
    const std::unordered_set<QUuid> wantedSet(wanted.begin(), wanted.end());
    std::vector<QUuid> order;
    std::unordered_set<QUuid> kept;
    for (const QUuid &id : stored) {
        if (wantedSet.count(id)) {
            order.push_back(id);
            kept.insert(id);
        }
    }
    for (const QUuid &id : wanted)
        if (!kept.count(id))
            order.push_back(id);
    return order;
}

} // namespace

qint64 dataVersion(SQLiteDatabase &database)
{
    std::optional<qint64> version;
    database.query(QStringLiteral("PRAGMA data_version"), {}, [&](sqlite3_stmt *row) {
        if (version)
            throw NoteStoreError::invalidStoredData();
        version = rowColumns::integer(row, 0);
    });
    if (!version || *version < 0)
        throw NoteStoreError::invalidStoredData();
    return *version;
}

namespace {

std::vector<QUuid> loadWithLastPosition(SQLiteDatabase &database, qint64 &lastPosition)
{
    std::vector<QUuid> order;
    std::unordered_set<QUuid> seen;
    lastPosition = -1;
    database.query(QStringLiteral("SELECT id, position FROM todo_order ORDER BY position, id"), {},
                   [&](sqlite3_stmt *row) {
                       const QUuid id = rowColumns::uuid(row, 0);
                       const qint64 position = rowColumns::integer(row, 1);
                       if (position < 0 || !seen.insert(id).second)
                           throw NoteStoreError::invalidStoredData();
                       order.push_back(id);
                       lastPosition = position;
                   });
    return order;
}

// Whether the cache records a change since `before` (a write or a fresh read).
bool changedSince(const std::optional<Cache> &cache, const std::optional<Cache> &before)
{
    if (cache.has_value() != before.has_value())
        return true;
    return cache && (cache->databaseReadCount != before->databaseReadCount
                     || cache->databaseReplacementCount != before->databaseReplacementCount
                     || cache->dataVersion != before->dataVersion);
}

// The counters of a cache, without its ids (which are never copied).
std::optional<Cache> countersOf(const std::optional<Cache> &cache)
{
    if (!cache)
        return std::nullopt;
    Cache counters;
    counters.dataVersion = cache->dataVersion;
    counters.databaseReadCount = cache->databaseReadCount;
    counters.databaseReplacementCount = cache->databaseReplacementCount;
    return counters;
}

} // namespace

std::vector<QUuid> load(SQLiteDatabase &database)
{
    qint64 lastPosition = -1;
    return loadWithLastPosition(database, lastPosition);
}

Cache &freshCache(SQLiteDatabase &database, std::optional<Cache> &cache)
{
    const qint64 version = dataVersion(database);
    if (cache && cache->dataVersion == version)
        return *cache;
    Cache refreshed;
    refreshed.ids = loadWithLastPosition(database, refreshed.lastPosition);
    refreshed.dataVersion = version;
    refreshed.databaseReadCount = cache ? cache->databaseReadCount + 1 : 1;
    refreshed.databaseReplacementCount = cache ? cache->databaseReplacementCount : 0;
    cache = std::move(refreshed);
    return *cache;
}

std::vector<QUuid> cachedOrder(SQLiteDatabase &database, std::optional<Cache> &cache)
{
    return freshCache(database, cache).ids;
}

void write(SQLiteDatabase &database, const std::vector<QUuid> &order)
{
    database.execute(QStringLiteral("DELETE FROM todo_order"));
    qint64 position = 0;
    for (const QUuid &id : order) {
        database.execute(QStringLiteral("INSERT INTO todo_order (id, position) VALUES (?, ?)"),
                         {SQLiteValue::uuid(id), SQLiteValue::integer(position)});
        ++position;
    }
}

void store(SQLiteDatabase &database, const std::vector<QUuid> &order, std::optional<Cache> &cache)
{
    if (freshCache(database, cache).ids == order)
        return;
    if (hasRepeatedID(order))
        throw TodoOrderStoreError(TodoOrderStoreError::Case::duplicateIDs);
    write(database, order);
    cache->ids = order;
    cache->lastPosition = qint64(order.size()) - 1;
    cache->databaseReplacementCount += 1;
}

void reconcileAfterChecklistChange(SQLiteDatabase &database, const std::set<QUuid> &previous,
                                   const std::vector<QUuid> &current, std::optional<Cache> &cache)
{
    // Most memos have no items: nothing to read, nothing to write.
    if (previous.empty() && current.empty())
        return;
    if (hasRepeatedID(current))
        throw TodoOrderStoreError(TodoOrderStoreError::Case::duplicateIDs);
    const std::unordered_set<QUuid> currentSet(current.begin(), current.end());
    std::unordered_set<QUuid> removed;
    for (const QUuid &id : previous)
        if (!currentSet.count(id))
            removed.insert(id);

    Cache &order = freshCache(database, cache);
    bool changed = false;
    std::unordered_set<QUuid> deleted;
    for (const QUuid &id : removed) {
        database.execute(QStringLiteral("DELETE FROM todo_order WHERE id = ?"), {SQLiteValue::uuid(id)});
        if (sqlite3_changes(database.handle()) > 0)
            deleted.insert(id);
    }
    if (!deleted.empty()) {
        std::erase_if(order.ids, [&](const QUuid &id) { return deleted.count(id) > 0; });
        changed = true;
    }
    for (const QUuid &id : current) {
        if (database.queryExists(QStringLiteral("SELECT 1 FROM todo_order WHERE id = ? LIMIT 1"), {SQLiteValue::uuid(id)}))
            continue;
        // A load orders by (position, id): a position after the last one appends.
        order.lastPosition += 1;
        database.execute(QStringLiteral("INSERT INTO todo_order (id, position) VALUES (?, ?)"),
                         {SQLiteValue::uuid(id), SQLiteValue::integer(order.lastPosition)});
        order.ids.push_back(id);
        changed = true;
    }
    if (changed)
        order.databaseReplacementCount += 1;
}

CacheRollback::CacheRollback(std::optional<Cache> &cache) : m_cache(cache), m_counters(countersOf(cache))
{
}

void CacheRollback::failed()
{
    if (changedSince(m_cache, m_counters))
        m_cache.reset();
}

void withCacheCopy(SQLiteDatabase &database, std::optional<Cache> &storeCache,
                   const std::function<void(std::optional<Cache> &copy)> &body)
{
    CacheRollback rollback(storeCache);
    try {
        database.immediateTransaction([&] { body(storeCache); });
    } catch (...) {
        rollback.failed();
        throw;
    }
}

void saveOrder(SQLiteDatabase &database, const std::vector<QUuid> &order, std::optional<Cache> &storeCache)
{
    withCacheCopy(database, storeCache, [&](std::optional<Cache> &copy) { store(database, order, copy); });
}

std::vector<QUuid> openItemIDs(SQLiteDatabase &database)
{
    std::vector<QUuid> ids;
    database.query(openItemsSQL, {}, [&](sqlite3_stmt *row) { ids.push_back(rowColumns::uuid(row, 0)); });
    return ids;
}

void createTodoOrderTable(SQLiteDatabase &database)
{
    database.execute(NoteStoreDDL::todoOrderTable);
    const std::vector<QUuid> open = openItemIDs(database);
    if (hasRepeatedID(open))
        throw TodoOrderStoreError(TodoOrderStoreError::Case::duplicateIDs);
    if (open != load(database))
        write(database, open);
}

void refitTodoOrder(SQLiteDatabase &database)
{
    const std::vector<QUuid> open = openItemIDs(database);
    const std::vector<QUuid> stored = load(database);
    const std::vector<QUuid> order = keptThenAdded(stored, open);
    if (hasRepeatedID(order))
        throw TodoOrderStoreError(TodoOrderStoreError::Case::duplicateIDs);
    if (order != stored)
        write(database, order);
}

} // namespace vossel::TodoOrderStorage
