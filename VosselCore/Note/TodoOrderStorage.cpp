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

std::vector<QUuid> load(SQLiteDatabase &database)
{
    std::vector<QUuid> order;
    std::unordered_set<QUuid> seen;
    database.query(QStringLiteral("SELECT id, position FROM todo_order ORDER BY position, id"), {},
                   [&](sqlite3_stmt *row) {
                       const QUuid id = rowColumns::uuid(row, 0);
                       const qint64 position = rowColumns::integer(row, 1);
                       if (position < 0 || !seen.insert(id).second)
                           throw NoteStoreError::invalidStoredData();
                       order.push_back(id);
                   });
    return order;
}

std::vector<QUuid> cachedOrder(SQLiteDatabase &database, std::optional<Cache> &cache)
{
    const qint64 version = dataVersion(database);
    if (cache && cache->dataVersion == version)
        return cache->ids;
    std::vector<QUuid> order = load(database);
    Cache refreshed;
    refreshed.dataVersion = version;
    refreshed.ids = order;
    refreshed.databaseReadCount = cache ? cache->databaseReadCount + 1 : 1;
    refreshed.databaseReplacementCount = cache ? cache->databaseReplacementCount : 0;
    cache = std::move(refreshed);
    return order;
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
    if (cachedOrder(database, cache) == order)
        return;
    if (hasRepeatedID(order))
        throw TodoOrderStoreError(TodoOrderStoreError::Case::duplicateIDs);
    write(database, order);
    if (cache) {
        cache->ids = order;
        cache->databaseReplacementCount += 1;
    }
}

void reconcileAfterChecklistChange(SQLiteDatabase &database, const std::set<QUuid> &previous,
                                   const std::vector<QUuid> &current, std::optional<Cache> &cache)
{
    const std::unordered_set<QUuid> currentSet(current.begin(), current.end());
    std::unordered_set<QUuid> removed;
    for (const QUuid &id : previous)
        if (!currentSet.count(id))
            removed.insert(id);

    std::vector<QUuid> order;
    std::unordered_set<QUuid> kept;
    for (const QUuid &id : cachedOrder(database, cache)) {
        if (!removed.count(id)) {
            order.push_back(id);
            kept.insert(id);
        }
    }
    // A current id given twice stays twice, so that store() refuses it.
    for (const QUuid &id : current)
        if (!kept.count(id))
            order.push_back(id);
    store(database, order, cache);
}

void withCacheCopy(SQLiteDatabase &database, std::optional<Cache> &storeCache,
                   const std::function<void(std::optional<Cache> &copy)> &body)
{
    std::optional<Cache> copy = storeCache;
    database.immediateTransaction([&] { body(copy); });
    storeCache = std::move(copy);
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
