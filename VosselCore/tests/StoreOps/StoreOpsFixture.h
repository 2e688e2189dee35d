#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Store/NoteStore.h"
#include "VosselCore/Store/NoteStoreSchema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace vossel::testing {

// A library file in its own temporary folder, opened by one store; rows are written with
// plain SQL so each test sees exactly the state it sets up.
class StoreOpsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store = openStore();
    }

    std::unique_ptr<NoteStore> openStore(qint64 busyTimeout = 0)
    {
        return std::make_unique<NoteStore>(dir.filePath(QStringLiteral("wembi.sqlite")), busyTimeout, true);
    }

    SQLiteDatabase &db() { return store->database(); }

    struct NoteRow
    {
        QUuid canvas = MemoCanvas::defaultID();
        QString title = QStringLiteral("제목");
        QString body = QStringLiteral("본문");
        QString tags = QStringLiteral("[]");
        std::optional<double> archivedAt;
        bool secure = false;
        double createdAt = 1000;
        double updatedAt = 1000;

        NoteRow &on(const QUuid &c) { canvas = c; return *this; }
        NoteRow &titled(const QString &t) { title = t; return *this; }
        NoteRow &withBody(const QString &b) { body = b; return *this; }
        NoteRow &withTags(const QString &t) { tags = t; return *this; }
        NoteRow &archived(double at) { archivedAt = at; return *this; }
        NoteRow &secureCard() { secure = true; return *this; }
        NoteRow &dated(double created, double updated) { createdAt = created; updatedAt = updated; return *this; }
    };

    QUuid addNote() { return addNote(NoteRow()); }
    QUuid addNote(const NoteRow &row)
    {
        const QUuid id = newUUID();
        db().execute(QStringLiteral("INSERT INTO notes (id, title, body, created_at, updated_at, color, is_pinned, tags, "
                                    "archived_at, is_secure_card) VALUES (?, ?, ?, ?, ?, 'paper', 0, ?, ?, ?)"),
                     {SQLiteValue::uuid(id), SQLiteValue::text(row.title), SQLiteValue::text(row.secure ? QString() : row.body),
                      SQLiteValue::number(row.createdAt), SQLiteValue::number(row.updatedAt), SQLiteValue::text(row.tags),
                      row.archivedAt ? SQLiteValue::number(*row.archivedAt) : SQLiteValue::null(),
                      SQLiteValue::boolean(row.secure)});
        db().execute(QStringLiteral("INSERT INTO note_canvas_memberships (note_id, canvas_id) VALUES (?, ?)"),
                     {SQLiteValue::uuid(id), SQLiteValue::uuid(row.canvas)});
        return id;
    }

    QUuid addCanvas(const QString &name = QStringLiteral("캔버스"), std::optional<QUuid> goal = std::nullopt,
                    std::optional<QUuid> history = std::nullopt)
    {
        const QUuid id = newUUID();
        db().execute(QStringLiteral("INSERT INTO memo_canvases (id, name, created_at, goal_id, history_id) VALUES (?, ?, 0, ?, ?)"),
                     {SQLiteValue::uuid(id), SQLiteValue::text(name), SQLiteValue::optionalUUID(goal),
                      SQLiteValue::optionalUUID(history)});
        return id;
    }

    QUuid addGoal(const QString &status = QStringLiteral("active"))
    {
        const QUuid id = newUUID();
        db().execute(QStringLiteral("INSERT INTO goals (id, title, detail, status, tracking, created_at, updated_at) "
                                    "VALUES (?, '목표', '', ?, ?, 0, 0)"),
                     {SQLiteValue::uuid(id), SQLiteValue::text(status),
                      SQLiteValue::text(QString(NoteStoreSchema::defaultGoalTrackingJSON))});
        return id;
    }

    void setWork(const QUuid &note, qint64 revision, const QString &status, std::optional<QString> reason = std::nullopt,
                 double updatedAt = 10)
    {
        db().execute(QStringLiteral("INSERT INTO note_ai_work_queue (note_id, source_revision, status, updated_at, "
                                    "blocked_reason) VALUES (?, ?, ?, ?, ?) ON CONFLICT(note_id) DO UPDATE SET "
                                    "source_revision = excluded.source_revision, status = excluded.status, "
                                    "updated_at = excluded.updated_at, blocked_reason = excluded.blocked_reason"),
                     {SQLiteValue::uuid(note), SQLiteValue::integer(revision), SQLiteValue::text(status),
                      SQLiteValue::number(updatedAt), SQLiteValue::optionalText(reason)});
    }

    qint64 count(const QString &sql, const SQLiteDatabase::Values &values = {})
    {
        return db().queryInt64(sql, values);
    }

    std::optional<QString> text(const QString &sql, const SQLiteDatabase::Values &values = {})
    {
        return db().queryText(sql, values);
    }

    // The whole library as text, to prove that a refused call changed nothing.
    QString dump()
    {
        QString out;
        for (const QString &table : db().queryTextList(
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
                 {})) {
            out += table + QLatin1Char('\n');
            db().query(QStringLiteral("SELECT * FROM ") + SQLiteDatabase::quotedIdentifier(table), {}, [&](sqlite3_stmt *s) {
                for (int c = 0; c < sqlite3_column_count(s); ++c)
                    out += SQLiteDatabase::textColumn(s, c) + QLatin1Char('|');
                out += QLatin1Char('\n');
            });
        }
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<NoteStore> store;
};

} // namespace vossel::testing
