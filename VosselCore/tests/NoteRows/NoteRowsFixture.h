#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Store/NoteStoreSchema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vossel::testing {

// A library file in a temporary folder with the current layout of the memo tables that
// the row functions touch, built from the schema's own statements.
class NoteRowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("library.sqlite"));
        db = std::make_unique<SQLiteDatabase>(path, 1000, true);
        for (const QLatin1String statement : {
                 NoteStoreDDL::notesTable,
                 NoteStoreDDL::notesArchivedAtColumn,
                 NoteStoreDDL::notesCanvasOriginColumn,
                 NoteStoreDDL::notesSecureCardColumn,
                 NoteStoreDDL::memoCanvasesTable,
                 NoteStoreDDL::memoCanvasesHistoryIDColumn,
                 NoteStoreDDL::memoCanvasesHiddenAtColumn,
                 NoteStoreDDL::memoCanvasesNoteColorColumn,
                 NoteStoreDDL::memoCanvasesGoalIDColumn,
                 NoteStoreDDL::memoCanvasesGoalIndex,
                 NoteStoreDDL::memoCanvasesHistoryIndex,
                 NoteStoreDDL::noteCanvasMembershipsTable,
                 NoteStoreDDL::noteCanvasMembershipsCanvasIndex,
                 NoteStoreDDL::noteChecklistItemsTable,
                 NoteStoreDDL::todoOrderTable,
                 NoteStoreDDL::imageAssetsTable,
                 NoteStoreDDL::noteImageAttachmentsTable,
                 NoteStoreDDL::noteImageAttachmentsAssetIndex,
                 NoteStoreDDL::noteBooksTable,
                 NoteStoreDDL::noteBooksFinishedAtColumn,
                 NoteStoreDDL::noteBooksReadingSinceColumn,
             }) {
            db->execute(QString(statement));
        }
    }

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
    std::unique_ptr<SQLiteDatabase> db;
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
