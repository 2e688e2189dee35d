#pragma once

#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/TodoOrderStoreError.h"

#include <QString>
#include <QUuid>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// The stored manual order of the to-do list: table `todo_order`, one row per checklist item
// id with its position. The order is the ids sorted by (position, id); a write numbers the
// positions 0, 1, 2 … and a read accepts gaps.
//
// Every function runs on the store's connection inside the transaction the store opened,
// except the two migration steps, which run inside the migration's transaction.
namespace TodoOrderStorage {

// The last order read from or written to the table, keyed to SQLite's "PRAGMA
// data_version": that value moves when another connection commits, and stays the same
// after commits of the store's own connection.
struct Cache
{
    qint64 dataVersion = 0;
    std::vector<QUuid> ids;
    qint64 databaseReadCount = 0;        // table reads into this cache
    qint64 databaseReplacementCount = 0; // writes that changed the cached order
    qint64 lastPosition = -1;            // the largest stored position; appends go after it

    friend bool operator==(const Cache &, const Cache &) = default;
};

inline const QString openItemsSQL = QStringLiteral(
    "SELECT item.id FROM note_checklist_items AS item JOIN notes ON notes.id = item.note_id\n"
    "WHERE item.is_completed = 0 ORDER BY notes.created_at, notes.id, item.offset, item.id");

// "PRAGMA data_version": exactly one row holding an INTEGER of at least 0.
qint64 dataVersion(SQLiteDatabase &database);

// The stored order. Each id must be UUID text appearing once, each position an INTEGER of
// at least 0; anything else throws NoteStoreError invalidStoredData.
std::vector<QUuid> load(SQLiteDatabase &database);

// The stored order through the cache: the cached ids while the data version is unchanged,
// else a fresh load that refills the cache (its read count grows by one). The cache is set
// only after the load succeeded.
//
// Inside a write transaction, use the frame of withCacheCopy: a rolled-back write must not
// leave an order in the cache that the database never received.
std::vector<QUuid> cachedOrder(SQLiteDatabase &database, std::optional<Cache> &cache);
// The same without a copy: the cache itself, filled or refreshed first when needed.
Cache &freshCache(SQLiteDatabase &database, std::optional<Cache> &cache);

// Replaces every row by the order, positions 0, 1, 2 …. Does not test for repeated ids
// (the table's key refuses them).
void write(SQLiteDatabase &database, const std::vector<QUuid> &order);

// Stores a new order: nothing is written when it equals the cached order; an order naming
// an id twice throws TodoOrderStoreError duplicateIDs; otherwise the table is rewritten and
// the cache takes the new order (its data version stays: the store's own commit does not
// move it). `cache` must be the transaction's copy (see cachedOrder).
void store(SQLiteDatabase &database, const std::vector<QUuid> &order, std::optional<Cache> &cache);

// Fits the order to one memo's changed checklist: the previous ids that are not current
// leave it, the current ids it lacks are appended in their order, everything else keeps
// its place. `current` is the memo's open items in ascending offset; an id in it twice
// throws TodoOrderStoreError duplicateIDs before anything is written. Only the rows that
// change are written (appended rows take positions after the last one), and a memo with
// no items before or now touches neither the table nor the cache.
void reconcileAfterChecklistChange(SQLiteDatabase &database, const std::set<QUuid> &previous,
                                   const std::vector<QUuid> &current, std::optional<Cache> &cache);

// The write frame of the cache: runs `body` on the store's cache between BEGIN IMMEDIATE
// and COMMIT. The cache is changed in place (never copied: it holds every open item of the
// library); when the transaction fails after the body changed the cache, the cache is
// emptied, so that the next read takes the order from the table again. The first error is
// rethrown.
// Remembers the state of a cache when a write transaction begins, so that a failure can
// forget a cache the transaction changed (the rolled-back table no longer matches it).
class CacheRollback
{
public:
    explicit CacheRollback(std::optional<Cache> &cache);
    // After a failed transaction: empties the cache when it changed since construction.
    void failed();

private:
    std::optional<Cache> &m_cache;
    std::optional<Cache> m_counters; // the counters only; ids are never copied
};

void withCacheCopy(SQLiteDatabase &database, std::optional<Cache> &storeCache,
                   const std::function<void(std::optional<Cache> &copy)> &body);

// The store's own saving of an order: store() in the write frame with the cache copy.
void saveOrder(SQLiteDatabase &database, const std::vector<QUuid> &order, std::optional<Cache> &storeCache);

// The open items of all memos: by the memo's creation time, memo id, offset, item id.
std::vector<QUuid> openItemIDs(SQLiteDatabase &database);

// Schema step for databases at version 5 or lower: creates the table and fills it with the
// open items in openItemIDs order. Does not use a cache.
void createTodoOrderTable(SQLiteDatabase &database);

// Schema step for databases at version 68 or lower: keeps the stored ids that are still
// open, in stored order, and appends the open ids it lacks; rewrites only on a change.
// Does not use a cache.
void refitTodoOrder(SQLiteDatabase &database);

// Names the store's transaction frames and schema ladder use for the same operations.
inline std::vector<QUuid> storedOrder(SQLiteDatabase &database) { return load(database); }
inline void replaceOrder(const std::vector<QUuid> &order, SQLiteDatabase &database) { write(database, order); }
inline void createTable(SQLiteDatabase &database) { createTodoOrderTable(database); }
inline void reconcileWithOpenItems(SQLiteDatabase &database) { refitTodoOrder(database); }

} // namespace TodoOrderStorage
} // namespace vossel
