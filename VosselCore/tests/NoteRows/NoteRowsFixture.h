#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Store/NoteStore.h"
#include "VosselCore/Store/NoteStoreSchema.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vossel::testing {

// Inserting memos and planting damaged rows, shared by both fixtures below.
class LibraryFileTest : public ::testing::Test
{
protected:
    // Inserts a bare memo row; returns its id.
    QUuid insertNote(double createdAt = 1000, QUuid id = newUUID())
    {
        db->execute(QStringLiteral("INSERT INTO notes (id, title, body, created_at, updated_at, color) "
                                   "VALUES (?, '', '', ?, ?, 'paper')"),
                    {SQLiteValue::uuid(id), SQLiteValue::number(createdAt), SQLiteValue::number(createdAt)});
        return id;
    }

    // Runs `sql` with the table constraints and references switched off, to plant rows that
    // no writer of the store would produce.
    void plant(const QString &sql, const SQLiteDatabase::Values &values = {})
    {
        db->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db->execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        db->execute(sql, values);
        db->execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
        db->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    }

    qint64 count(const QString &sql, const SQLiteDatabase::Values &values = {})
    {
        return db->queryInt64(sql, values);
    }

    QTemporaryDir dir;
    QString path;
    SQLiteDatabase *db = nullptr;
};

// A current library opened by the note store; the row functions run on its connection.
class NoteRowsTest : public LibraryFileTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("library.sqlite"));
        ASSERT_TRUE(QFile::copy(templateLibrary(), path));
        store = std::make_unique<NoteStore>(path, 1000, false);
        db = &store->database();
    }

    // A new library created once per test program by the store's own opening; each test
    // opens a copy of it.
    static QString templateLibrary()
    {
        static QTemporaryDir folder;
        static const QString file = [] {
            const QString created = folder.filePath(QStringLiteral("template.sqlite"));
            NoteStore(created, 1000, true).database().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            return created;
        }();
        return file;
    }

    std::unique_ptr<NoteStore> store;
};

// A library file from before the schema steps under test: memos and checklist items only,
// in their current layout, on a bare connection.
class EarlyLibraryTest : public LibraryFileTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("library.sqlite"));
        connection = std::make_unique<SQLiteDatabase>(path, 1000, true);
        db = connection.get();
        for (const QLatin1String statement : {NoteStoreDDL::notesTable, NoteStoreDDL::noteChecklistItemsTable})
            db->execute(QString(statement));
    }

    std::unique_ptr<SQLiteDatabase> connection;
};

// `text` with every %1 replaced by `first` and every %2 by `second` (QString::arg would
// give the first value to whichever marker is lowest).
inline QString fill(const char *text, const QString &first, const QString &second = QString())
{
    return QString::fromUtf8(text).replace(QStringLiteral("%1"), first).replace(QStringLiteral("%2"), second);
}

// Whether `read` fails with NoteStoreError invalidStoredData.
inline ::testing::AssertionResult failsWithInvalidStoredData(const std::function<void()> &read)
{
    try {
        read();
    } catch (const NoteStoreError &error) {
        if (error.code() == NoteStoreError::Case::invalidStoredData)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "NoteStoreError of another case: " << error.what();
    } catch (const std::exception &error) {
        return ::testing::AssertionFailure() << "other error: " << error.what();
    }
    return ::testing::AssertionFailure() << "no error";
}

} // namespace vossel::testing
