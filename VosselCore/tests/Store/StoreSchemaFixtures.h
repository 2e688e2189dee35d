#pragma once

// Library files of older versions, built by SQL: a file "made at version N" holds what a
// program of version N wrote into a new file, so opening it runs the ladder from N.

#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Store/NoteStoreMigrations.h"
#include "VosselCore/Store/NoteStoreSchema.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace vossel::testing {

struct LibraryFolder
{
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("wembi.sqlite")); }
};

// The memo table of files before the colour widening.
inline QString fiveColourNotesTable()
{
    QString sql = NoteStoreDDL::notesTable;
    sql.replace(NoteStoreSchema::eightColourCheck, NoteStoreSchema::fiveColourCheck);
    return sql;
}

// Builds, at `path`, the schema a program of `version` gave a new file: every ladder step
// that such a program ran on an empty file, with `notesTable` as the memo table.
inline void createFileAtVersion(const QString &path, qint64 version, const QString &notesTable)
{
    SQLiteDatabase db(path, 0, true);
    db.execute(QStringLiteral("BEGIN IMMEDIATE"));
    db.execute(notesTable);
    db.execute(NoteStoreDDL::connectionsTable);
    db.execute(NoteStoreDDL::connectionsTargetIndex);
    db.execute(NoteStoreDDL::notesUpdatedIndex);
    // The parent repair of later programs also reads the goal children of life-history
    // entries, which this step list creates only afterwards.
    if (version > 36)
        db.execute(NoteStoreDDL::lifeHistoryGoalChildrenTable);
    const auto steps = NoteStoreMigrations::ladder();
    for (size_t i = 1; i < steps.size(); ++i) {
        if (steps[i].from <= 0 && steps[i].to < version)
            steps[i].apply(db);
    }
    // Canvases had neither a deletion date nor a tab order at 11 and 12, and no tab order at 13.
    if (version >= 11 && version <= 13)
        db.execute(QStringLiteral("ALTER TABLE memo_canvases DROP COLUMN sort_order"));
    if (version >= 11 && version <= 12)
        db.execute(QStringLiteral("ALTER TABLE memo_canvases DROP COLUMN deleted_at"));
    db.execute(QStringLiteral("PRAGMA user_version = ") + QString::number(version));
    db.execute(QStringLiteral("COMMIT"));
}

inline void createFileAtVersion(const QString &path, qint64 version)
{
    createFileAtVersion(path, version,
                        version <= 62 ? fiveColourNotesTable() : QString(NoteStoreDDL::notesTable));
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Every schema object as (type, name) -> stored SQL, sqlite's own objects left out.
inline std::map<std::pair<QString, QString>, QString> schemaObjects(SQLiteDatabase &db)
{
    std::map<std::pair<QString, QString>, QString> objects;
    db.query(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'"), {},
             [&](sqlite3_stmt *row) {
                 objects[{SQLiteDatabase::textColumn(row, 0), SQLiteDatabase::textColumn(row, 1)}] =
                     SQLiteDatabase::textColumn(row, 2);
             });
    return objects;
}

inline std::set<QString> namesOf(SQLiteDatabase &db, const QString &type)
{
    return db.queryTextSet(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%'"),
                           {SQLiteValue::text(type)}, 0);
}

inline std::vector<QString> columnsOf(SQLiteDatabase &db, const QString &table)
{
    return db.queryTextList(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {SQLiteValue::text(table)});
}

inline qint64 count(SQLiteDatabase &db, const QString &table)
{
    return db.queryInt64(QStringLiteral("SELECT count(*) FROM ") + table, {});
}

inline qint64 dataVersion(SQLiteDatabase &db)
{
    return db.queryInt64(QStringLiteral("PRAGMA data_version"), {});
}

} // namespace vossel::testing
