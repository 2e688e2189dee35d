#pragma once

#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/TodoOrderStorage.h"

#include <QLatin1String>
#include <QString>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace vossel {

// What every part of the note store shares: the one connection, the to-do order cache and
// the transaction frames.
//
// The store's operations are spread over features. A feature is a class that derives
// *virtually* from NoteStoreFeature and declares its operations in a header of its own:
//
//   class NoteStoreCanvases : public virtual NoteStoreFeature
//   {
//   public:
//       std::vector<MemoCanvas> canvases();   // defined in NoteStore+Canvases.cpp
//   protected:
//       NoteStoreCanvases() = default;
//   };
//
// and is listed once in NoteStoreFeatures.h. NoteStore derives from every listed feature,
// so `store.canvases()` is the feature's operation, and every feature reaches the same
// connection through database() and the same frames below. A feature keeps no state of
// its own; state shared by the store lives here.
class NoteStoreFeature
{
public:
    NoteStoreFeature(const NoteStoreFeature &) = delete;
    NoteStoreFeature &operator=(const NoteStoreFeature &) = delete;

    // The store's connection, open for the whole life of the store. Never share it (or the
    // store) with another thread.
    SQLiteDatabase &database() const { return *m_database; }

    // The to-do order as last read or written by this store, keyed to the file's data
    // version; empty when the store is opened, and again after a failed write that had
    // changed it (see writeTransactionWithCacheCopy).
    std::optional<TodoOrderStorage::Cache> todoOrderCache;

    // Schema probes on the store's connection.
    bool tableExists(const QString &table) const;
    bool columnExists(const QString &column, const QString &table) const;

protected:
    NoteStoreFeature() = default;
    ~NoteStoreFeature();

    // "BEGIN IMMEDIATE", the body, "COMMIT". On any failure of the body or the COMMIT:
    // "ROLLBACK" (its own failure ignored) and the first error rethrown, so a failed
    // operation changes nothing. A failed BEGIN runs nothing. Returns the body's value.
    template<typename Body>
    auto writeTransaction(Body &&body) -> std::invoke_result_t<Body &>
    {
        return inTransaction(QLatin1String("BEGIN IMMEDIATE"), body);
    }

    // The same with "BEGIN DEFERRED": one consistent snapshot over several reads without
    // taking the write lock.
    template<typename Body>
    auto readTransaction(Body &&body) -> std::invoke_result_t<Body &>
    {
        return inTransaction(QLatin1String("BEGIN DEFERRED"), body);
    }

    // A write transaction whose body works on todoOrderCache (passed as its argument) in
    // place; when the transaction fails after the body changed the cache, the cache is
    // emptied, so a rolled-back write never leaves an order in it that the file did not
    // receive. (The cache holds every open item of the library: it is never copied.)
    template<typename Body>
    auto writeTransactionWithCacheCopy(Body &&body)
        -> std::invoke_result_t<Body &, std::optional<TodoOrderStorage::Cache> &>
    {
        TodoOrderStorage::CacheRollback rollback(todoOrderCache);
        try {
            return writeTransaction([&] { return body(todoOrderCache); });
        } catch (...) {
            rollback.failed();
            throw;
        }
    }

private:
    friend class NoteStore;

    template<typename Body>
    auto inTransaction(QLatin1String begin, Body &body) -> std::invoke_result_t<Body &>
    {
        using Result = std::invoke_result_t<Body &>;
        database().execute(begin);
        try {
            if constexpr (std::is_void_v<Result>) {
                body();
                database().execute(QStringLiteral("COMMIT"));
            } else {
                Result result = body();
                database().execute(QStringLiteral("COMMIT"));
                return result;
            }
        } catch (...) {
            rollbackIgnoringFailure();
            throw;
        }
    }

    void rollbackIgnoringFailure() noexcept;

    std::unique_ptr<SQLiteDatabase> m_database;
};

} // namespace vossel
