#pragma once

// Bare sqlite3 steps shared by the benchmark programs: the raw side of each comparison and
// the bulk generation of libraries, which would take most of a run through the store.

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace vossel::bench {

inline void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

inline sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), db);
    return statement;
}

inline void bindText(sqlite3_stmt *s, int index, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(s, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

inline void run(sqlite3 *db, sqlite3_stmt *s)
{
    check(sqlite3_step(s), db);
    sqlite3_reset(s);
}

} // namespace vossel::bench
