// Libraries of version 1 and 10 written as plain SQL, independently of the store's own
// migration code, opened by the store and compared with a new library table by table:
// columns, types, constraints, foreign keys, indexes and triggers, and the rows they held.

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Store/NoteStore.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sqlite3.h>

using namespace vossel;

namespace {

QString fixturePath(const char *name)
{
    return QStringLiteral(VOSSEL_SOURCE_DIR "/VosselCore/tests/StoreFixtures/fixtures/") + QString::fromLatin1(name);
}

// Writes the fixture's SQL into a new file with a bare connection (rollback journal, as
// older programs may have left it).
void writeFixture(const QString &sqlPath, const QString &databasePath)
{
    QFile file(sqlPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << sqlPath.toStdString();
    const QByteArray sql = file.readAll();
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(databasePath).constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Blanks collapsed and none just inside brackets: the text SQLite keeps of a statement
// follows how it was written.
QString normalized(QString sql)
{
    sql = sql.simplified();
    sql.replace(QStringLiteral("( "), QStringLiteral("("));
    sql.replace(QStringLiteral(" )"), QStringLiteral(")"));
    return sql;
}

// Every CHECK(...) of a CREATE TABLE text, brackets balanced.
std::multiset<QString> checksOf(const QString &sql)
{
    std::multiset<QString> checks;
    const QString text = normalized(sql);
    qsizetype from = 0;
    while ((from = text.indexOf(QStringLiteral("CHECK"), from, Qt::CaseInsensitive)) >= 0) {
        qsizetype open = text.indexOf(u'(', from);
        if (open < 0)
            break;
        int depth = 0;
        qsizetype end = open;
        for (; end < text.size(); ++end) {
            if (text[end] == u'(')
                ++depth;
            else if (text[end] == u')' && --depth == 0)
                break;
        }
        checks.insert(text.mid(open, end - open + 1));
        from = end;
    }
    return checks;
}

struct TableFacts
{
    std::set<QString> columns;     // name, type, not null, default, key position
    std::multiset<QString> checks; // CHECK clauses, column and table
    std::set<QString> foreignKeys; // column -> table(column), on delete
    std::set<QString> indexes;     // named ones by name and text; automatic ones by what they cover
    friend bool operator==(const TableFacts &, const TableFacts &) = default;
};

std::vector<QString> texts(SQLiteDatabase &db, const QString &sql, int columns)
{
    std::vector<QString> rows;
    db.query(sql, {}, [&](sqlite3_stmt *row) {
        QStringList parts;
        for (int c = 0; c < columns; ++c)
            parts.append(sqlite3_column_type(row, c) == SQLITE_NULL ? QStringLiteral("NULL")
                                                                     : SQLiteDatabase::textColumn(row, c));
        rows.push_back(parts.join(u'|'));
    });
    return rows;
}

struct Schema
{
    std::map<QString, TableFacts> tables;
    std::map<QString, QString> triggers;
};

Schema describe(SQLiteDatabase &db)
{
    Schema schema;
    for (const QString &row : texts(db, QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'table' "
                                                       "AND name NOT LIKE 'sqlite_%'"),
                                    2)) {
        const QString table = row.section(u'|', 0, 0);
        const QString sql = row.section(u'|', 1);
        TableFacts facts;
        for (const QString &c : texts(db, QStringLiteral("PRAGMA table_xinfo(\"%1\")").arg(table), 6))
            facts.columns.insert(c.section(u'|', 1)); // without the column's place
        facts.checks = checksOf(sql);
        for (const QString &k : texts(db, QStringLiteral("PRAGMA foreign_key_list(\"%1\")").arg(table), 7))
            facts.foreignKeys.insert(k.section(u'|', 2)); // without id and seq
        for (const QString &i : texts(db, QStringLiteral("PRAGMA index_list(\"%1\")").arg(table), 5)) {
            const QString name = i.section(u'|', 1, 1);
            QStringList columns;
            for (const QString &c : texts(db, QStringLiteral("PRAGMA index_xinfo(\"%1\")").arg(name), 6))
                columns.append(c.section(u'|', 2));
            const QString shape = i.section(u'|', 2) + u':' + columns.join(u',');
            if (name.startsWith(QStringLiteral("sqlite_autoindex")))
                facts.indexes.insert(QStringLiteral("auto:") + shape);
            else
                facts.indexes.insert(name + u':' + shape
                                     + u':' + normalized(texts(db, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = '%1'").arg(name), 1).front()));
        }
        schema.tables.emplace(table, std::move(facts));
    }
    for (const QString &row : texts(db, QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'trigger'"), 2))
        schema.triggers.emplace(row.section(u'|', 0, 0), normalized(row.section(u'|', 1)));
    return schema;
}

void printSet(const char *what, const auto &values)
{
    for (const auto &v : values)
        std::fprintf(stderr, "    %s %s\n", what, qPrintable(v));
}

void expectSameSchema(SQLiteDatabase &opened, SQLiteDatabase &fresh)
{
    const Schema a = describe(opened);
    const Schema b = describe(fresh);
    for (const auto &[table, facts] : b.tables) {
        const auto found = a.tables.find(table);
        if (found == a.tables.end()) {
            ADD_FAILURE() << "missing table " << table.toStdString();
            continue;
        }
        EXPECT_EQ(found->second.columns, facts.columns) << table.toStdString();
        EXPECT_EQ(found->second.checks, facts.checks) << table.toStdString();
        EXPECT_EQ(found->second.foreignKeys, facts.foreignKeys) << table.toStdString();
        EXPECT_EQ(found->second.indexes, facts.indexes) << table.toStdString();
        if (!(found->second == facts)) {
            std::fprintf(stderr, "  %s opened:\n", qPrintable(table));
            printSet("col", found->second.columns);
            printSet("check", found->second.checks);
            printSet("index", found->second.indexes);
            std::fprintf(stderr, "  %s new:\n", qPrintable(table));
            printSet("col", facts.columns);
            printSet("check", facts.checks);
            printSet("index", facts.indexes);
        }
    }
    for (const auto &entry : a.tables)
        EXPECT_TRUE(b.tables.count(entry.first)) << "extra table " << entry.first.toStdString();
    EXPECT_EQ(a.triggers, b.triggers);
}

class MigrationFixture : public ::testing::Test
{
public:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }
    QTemporaryDir folder;
};

const QString shopping = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");
const QString second = QStringLiteral("7C9E6679-7425-40DE-944B-E07FC1F90AE7");

} // namespace

TEST_F(MigrationFixture, AVersionOneLibraryOpensAsANewOneWithItsRows)
{
    writeFixture(fixturePath("version-1.sql"), path("old.sqlite"));
    NoteStore opened(path("old.sqlite"), 0, false);
    NoteStore fresh(path("new.sqlite"), 0, true);
    expectSameSchema(opened.database(), fresh.database());

    EXPECT_EQ(texts(opened.database(),
                    QStringLiteral("SELECT id, title, body, created_at, updated_at, color, is_pinned, tags, archived_at, "
                                   "has_canvas_origin, is_secure_card FROM notes ORDER BY id"),
                    11),
              (std::vector<QString>{shopping + QStringLiteral("|장보기|우유와 빵|1600000000.0|1600000100.0|butter|1|[\"집\"]|NULL|1|0"),
                                    second + QStringLiteral("|여행|부산 일정|1600000200.5|1600000300.25|rose|0|[]|NULL|1|0")}));
    EXPECT_EQ(texts(opened.database(), QStringLiteral("SELECT source_id, target_id, kind, reason, score, is_hidden FROM connections"), 6),
              std::vector<QString>{shopping + u'|' + second + QStringLiteral("|manual|같이 보기|1.0|0")});
    // Every memo is on the default canvas.
    EXPECT_EQ(texts(opened.database(), QStringLiteral("SELECT DISTINCT canvas_id FROM note_canvas_memberships"), 1),
              std::vector<QString>{uuidText(MemoCanvas::defaultID())});
    EXPECT_EQ(opened.notes().size(), 2u);
}

TEST_F(MigrationFixture, AVersionTenLibraryOpensAsANewOneWithItsRows)
{
    writeFixture(fixturePath("version-10.sql"), path("old.sqlite"));
    NoteStore opened(path("old.sqlite"), 0, false);
    NoteStore fresh(path("new.sqlite"), 0, true);
    expectSameSchema(opened.database(), fresh.database());

    SQLiteDatabase &db = opened.database();
    EXPECT_EQ(texts(db, QStringLiteral("SELECT id, color, is_pinned, tags, archived_at FROM notes ORDER BY id"), 5),
              (std::vector<QString>{shopping + QStringLiteral("|sage|0|[\"집\"]|NULL"),
                                    second + QStringLiteral("|sky|1|[]|1600000400.0")}));
    EXPECT_EQ(texts(db, QStringLiteral("SELECT note_id, x, y, width, height FROM note_canvas_positions"), 5),
              std::vector<QString>{shopping + QStringLiteral("|120.5|340.0|NULL|NULL")});
    EXPECT_EQ(texts(db, QStringLiteral("SELECT id, offset, is_completed FROM note_checklist_items ORDER BY offset"), 3),
              (std::vector<QString>{QStringLiteral("16FD2706-8BAF-433B-82EB-8C7FADA847DA|0|0"),
                                    QStringLiteral("886313E1-3B8A-5372-9B90-0C9AEE199E5D|5|1")}));
    EXPECT_EQ(texts(db, QStringLiteral("SELECT id, position FROM todo_order"), 2),
              std::vector<QString>{QStringLiteral("16FD2706-8BAF-433B-82EB-8C7FADA847DA|0")});
    EXPECT_EQ(texts(db, QStringLiteral("SELECT note_id, asset_id, ordinal FROM note_image_attachments"), 3),
              std::vector<QString>{shopping + QStringLiteral("|A8098C1A-F86E-11DA-BD1A-00112444BE1E|0")});
    EXPECT_EQ(texts(db, QStringLiteral("SELECT source_id, target_id, kind, score, is_hidden FROM connections"), 5),
              std::vector<QString>{second + u'|' + shopping + QStringLiteral("|keyword|0.5|1")});
    const auto notes = opened.notes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(opened.todoOrder().size(), 1u);
}
