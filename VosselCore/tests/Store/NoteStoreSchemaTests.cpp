// What the current file's tables, keys and triggers accept and refuse on their own.

#include "StoreSchemaFixtures.h"

#include "VosselCore/Store/NoteStore.h"

#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::testing;

namespace {

const QString memo = QStringLiteral("00000000-0000-4000-8000-000000000001");
const QString other = QStringLiteral("00000000-0000-4000-8000-000000000002");
const QString goal = QStringLiteral("00000000-0000-4000-8000-0000000000a1");
const QString goal2 = QStringLiteral("00000000-0000-4000-8000-0000000000a2");
const QString canvas = NoteStoreSchema::defaultCanvasIDText;
const QString hex64 = QString(64, QLatin1Char('a'));

class NoteStoreSchemaTest : public ::testing::Test
{
protected:
    LibraryFolder folder;
    NoteStore store{folder.path(), 0, true};
    SQLiteDatabase &db = store.database();

    void run(const QString &sql, const SQLiteDatabase::Values &values = {}) { db.execute(sql, values); }
    void run(const char *sql) { db.execute(QString::fromUtf8(sql)); }

    // The message SQLite gives when the statement is refused; empty when it runs.
    QString refusal(const char *sql)
    {
        try {
            db.execute(QString::fromUtf8(sql));
            return QString();
        } catch (const NoteStoreError &error) {
            return error.message().isEmpty() ? QStringLiteral("refused") : error.message();
        }
    }

    qint64 rows(const char *table) { return count(db, QString::fromLatin1(table)); }

    void addMemo(const QString &id, int isSecureCard = 0)
    {
        run(QStringLiteral("INSERT INTO notes (id, title, body, created_at, updated_at, color, is_secure_card) "
                           "VALUES (?, 't', '', 1, 1, 'paper', ?)"),
            {SQLiteValue::text(id), SQLiteValue::integer(isSecureCard)});
    }

    void addGoal(const QString &id)
    {
        run(QStringLiteral("INSERT INTO goals (id, title, detail, status, created_at, updated_at) VALUES (?, 'g', '', 'active', 0, 0)"),
            {SQLiteValue::text(id)});
    }

    qint64 chatRevision() { return db.queryInt64(QStringLiteral("SELECT revision FROM note_chat_memory_revision"), {}); }
};

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

} // namespace

TEST_F(NoteStoreSchemaTest, DeletingAMemoTakesItsSideRowsButKeepsImageAssets)
{
    addMemo(memo);
    const auto m = SQLiteValue::text(memo);
    run(QStringLiteral("INSERT INTO note_canvas_memberships VALUES (?, ?)"), {m, SQLiteValue::text(canvas)});
    run(QStringLiteral("INSERT INTO note_canvas_positions (note_id, x, y) VALUES (?, 1, 1)"), {m});
    run(QStringLiteral("INSERT INTO canvas_locked_notes VALUES (?)"), {m});
    run(QStringLiteral("INSERT INTO note_checklist_items VALUES ('i', ?, 0, 0)"), {m});
    run(QStringLiteral("INSERT INTO note_schedule_events VALUES (?, 'e', '{}')"), {m});
    run("INSERT INTO image_assets VALUES ('a', 'f.png', 'public.png', 1, 1, 1, x'00')");
    run(QStringLiteral("INSERT INTO note_image_attachments VALUES (?, 'a', 0)"), {m});
    run(QStringLiteral("INSERT INTO note_sync_arrivals VALUES (?)"), {m});
    run("INSERT INTO archive_folders (id, name, created_at) VALUES ('F', 'f', 0)");
    run(QStringLiteral("INSERT INTO note_archive_folders VALUES (?, 'F')"), {m});
    run(QStringLiteral("INSERT INTO note_reviews (note_id, due_at) VALUES (?, 0)"), {m});
    run(QStringLiteral("INSERT INTO canvas_file_assets (note_id, filename, type_identifier, byte_count) VALUES (?, 'f', 't', 0)"), {m});
    run(QStringLiteral("INSERT INTO canvas_pdf_assets VALUES (?, 'f.pdf', 1, x'00')"), {m});
    run(QStringLiteral("INSERT INTO canvas_bookshelves (id, canvas_id, name, x, y, created_at, updated_at) VALUES ('S', ?, 's', 0, 0, 0, 0)"),
        {SQLiteValue::text(canvas)});
    run(QStringLiteral("INSERT INTO canvas_bookshelf_books VALUES (?, 'S', 0)"), {m});
    run(QStringLiteral("INSERT INTO note_books (note_id, author, updated_at) VALUES (?, '', 0)"), {m});

    run(QStringLiteral("DELETE FROM notes WHERE id = ?"), {m});
    for (const char *table : {"note_canvas_memberships", "note_canvas_positions", "canvas_locked_notes",
                              "note_checklist_items", "note_schedule_events", "note_image_attachments",
                              "note_sync_arrivals", "note_archive_folders", "note_reviews", "canvas_file_assets",
                              "canvas_pdf_assets", "canvas_bookshelf_books", "note_books"}) {
        EXPECT_EQ(rows(table), 0) << table;
    }
    EXPECT_EQ(rows("image_assets"), 1);
}

TEST_F(NoteStoreSchemaTest, RefusesToDeleteWhatOthersStillUse)
{
    addMemo(memo);
    run(QStringLiteral("INSERT INTO note_canvas_memberships VALUES (?, ?)"), {SQLiteValue::text(memo), SQLiteValue::text(canvas)});
    EXPECT_FALSE(refusal("DELETE FROM memo_canvases WHERE ordinal = 1").isEmpty());

    run("INSERT INTO memo_canvases (id, name, created_at) VALUES ('C2', 'c', 0)");
    run("INSERT INTO canvas_bookshelves (id, canvas_id, name, x, y, created_at, updated_at) VALUES ('S', 'C2', 's', 0, 0, 0, 0)");
    run(QStringLiteral("INSERT INTO canvas_bookshelf_books VALUES (?, 'S', 0)"), {SQLiteValue::text(memo)});
    EXPECT_TRUE(refusal("DELETE FROM memo_canvases WHERE id = 'C2'").isEmpty());
    EXPECT_EQ(rows("canvas_bookshelves"), 0);
    EXPECT_EQ(rows("canvas_bookshelf_books"), 0);

    run("INSERT INTO image_assets VALUES ('a', 'f.png', 'public.png', 1, 1, 1, x'00')");
    run(QStringLiteral("INSERT INTO note_image_attachments VALUES (?, 'a', 0)"), {SQLiteValue::text(memo)});
    EXPECT_FALSE(refusal("DELETE FROM image_assets WHERE id = 'a'").isEmpty());
    run("INSERT INTO archive_folders (id, name, created_at) VALUES ('F', 'f', 0)");
    run(QStringLiteral("INSERT INTO note_archive_folders VALUES (?, 'F')"), {SQLiteValue::text(memo)});
    EXPECT_FALSE(refusal("DELETE FROM archive_folders WHERE id = 'F'").isEmpty());
}

TEST_F(NoteStoreSchemaTest, ChecksTheLimitsOfMemoRows)
{
    addMemo(memo);
    run("INSERT INTO image_assets VALUES ('a', 'f.png', 'public.png', 1, 1, 1, x'00')");
    run("INSERT INTO image_assets VALUES ('b', 'f.png', 'public.png', 1, 1, 1, x'00')");
    struct Case { const char *sql; bool accepted; };
    const Case cases[] = {
        {"INSERT INTO note_image_attachments VALUES ('00000000-0000-4000-8000-000000000001', 'a', 11)", true},
        {"INSERT INTO note_image_attachments VALUES ('00000000-0000-4000-8000-000000000001', 'b', 12)", false},
        {"INSERT INTO note_image_attachments VALUES ('00000000-0000-4000-8000-000000000001', 'a', 3)", false},
        {"INSERT INTO note_canvas_positions (note_id, x, y) VALUES ('00000000-0000-4000-8000-000000000001', 100001, 0)", false},
        {"INSERT INTO note_canvas_positions (note_id, x, y) VALUES ('00000000-0000-4000-8000-000000000001', 0, -1)", false},
        {"INSERT INTO note_canvas_positions (note_id, x, y) VALUES ('00000000-0000-4000-8000-000000000001', 100000, 0)", true},
        {"UPDATE notes SET archived_at = 253433923201", false},
        {"UPDATE notes SET archived_at = 'five'", false},
        {"UPDATE notes SET archived_at = x'05'", false},
        {"UPDATE notes SET archived_at = -62167219200", true},
        {"UPDATE notes SET color = 'mint'", true},
        {"UPDATE notes SET color = 'teal'", false},
        {"INSERT INTO image_assets VALUES ('c', 'f', 't', 20000, 4001, 1, x'00')", false},
        {"INSERT INTO image_assets VALUES ('d', 'f', 't', 1, 1, 2, x'00')", false},
        {"INSERT INTO memo_canvases (id, name, created_at, goal_id) VALUES ('G1', 'a', 0, 'G')", true},
        {"INSERT INTO memo_canvases (id, name, created_at, goal_id) VALUES ('G2', 'b', 0, 'G')", false},
        {"INSERT INTO memo_canvases (id, name, created_at, history_id) VALUES ('H1', 'c', 0, 'H')", true},
        {"INSERT INTO memo_canvases (id, name, created_at, history_id) VALUES ('H2', 'd', 0, 'H')", false},
        {"INSERT INTO memo_canvases (id, name, created_at) VALUES ('N1', 'e', 0)", true},
        {"INSERT INTO memo_canvases (id, name, created_at) VALUES ('N2', 'f', 0)", true},
        {"UPDATE memo_canvases SET note_color = 'lavender' WHERE id = 'N1'", true},
        {"UPDATE memo_canvases SET note_color = 'grey' WHERE id = 'N1'", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(refusal(c.sql).isEmpty(), c.accepted) << c.sql;
}

TEST_F(NoteStoreSchemaTest, ReceiptsOutliveTheirMemoAndRefuseDuplicates)
{
    addMemo(memo);
    addMemo(other);
    const auto m = SQLiteValue::text(memo);
    const auto k = SQLiteValue::text(hex64);
    run(QStringLiteral("INSERT INTO ai_continuation_receipts VALUES ('S', ?, 0)"), {k});
    run(QStringLiteral("INSERT INTO pair_thought_adoption_receipts VALUES (?, ?, 'A', 'B', 0)"), {k, m});
    run(QStringLiteral("INSERT INTO reading_adoption_receipts VALUES ('r', ?)"), {m});
    run(QStringLiteral("INSERT INTO canvas_ai_reply_receipts VALUES (?, 'S', ?, 0)"), {k, m});
    run(QStringLiteral("DELETE FROM notes WHERE id = ?"), {m});
    for (const char *table : {"ai_continuation_receipts", "pair_thought_adoption_receipts", "reading_adoption_receipts",
                              "canvas_ai_reply_receipts"}) {
        EXPECT_EQ(rows(table), 1) << table;
    }

    EXPECT_FALSE(refusal("INSERT INTO ai_continuation_receipts VALUES ('S', "
                         "'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa', 1)").isEmpty());
    const char *perspective = "INSERT INTO note_perspectives VALUES (?, '00000000-0000-4000-8000-000000000002', 'k', 0, "
                              "'{}', '{}', 'p', NULL, 'ko', '1')";
    run(QString::fromLatin1(perspective), {SQLiteValue::text(QStringLiteral("P1"))});
    EXPECT_THROW(run(QString::fromLatin1(perspective), {SQLiteValue::text(QStringLiteral("P2"))}), NoteStoreError);
    const char *memory = "INSERT INTO note_chat_memories (id, note_id, source_message_id, kind, topic_key, topic, "
                         "summary, evidence, source_role, created_at, updated_at) VALUES (?, "
                         "'00000000-0000-4000-8000-000000000002', 'm', 'decision', 'key', 't', 's', 'e', 'user', 0, 0)";
    run(QString::fromLatin1(memory), {SQLiteValue::text(QStringLiteral("M1"))});
    EXPECT_THROW(run(QString::fromLatin1(memory), {SQLiteValue::text(QStringLiteral("M2"))}), NoteStoreError);
    EXPECT_FALSE(refusal("INSERT INTO ai_continuation_receipts VALUES ('S', 'ABC', 1)").isEmpty());
}

TEST_F(NoteStoreSchemaTest, TheChatMemoryRevisionFollowsWhatMemoriesDependOn)
{
    addMemo(memo);
    addGoal(goal);
    const auto m = SQLiteValue::text(memo);
    struct Step { QString sql; int raise; };
    const Step steps[] = {
        {QStringLiteral("INSERT INTO note_chat_messages (id, note_id, created_at, role, text) VALUES ('x1', ?, 0, 'user', 'a')"), 0},
        {QStringLiteral("INSERT INTO note_chat_messages (id, note_id, created_at, role, text) VALUES ('x2', ?, 0, 'user', 'b')"), 0},
        {QStringLiteral("UPDATE notes SET title = 'renamed' WHERE id = ?"), 0},
        {QStringLiteral("INSERT INTO note_chat_memories (id, note_id, source_message_id, kind, topic_key, topic, summary, "
                        "evidence, source_role, created_at, updated_at) VALUES ('M', ?, 'x1', 'question', 'k', 't', 's', "
                        "'e', 'user', 0, 0)"),
         1},
        {QStringLiteral("DELETE FROM note_chat_messages WHERE note_id = ?"), 2},
        {QStringLiteral("UPDATE notes SET body = 'changed' WHERE id = ?"), 0},
        {QStringLiteral("UPDATE notes SET title = 'again' WHERE id = ?"), 1},
        {QStringLiteral("UPDATE notes SET archived_at = 5 WHERE id = ?"), 1},
        {QStringLiteral("INSERT INTO goal_note_links VALUES (?, '00000000-0000-4000-8000-0000000000a1', 'ai', '', '', 0, 0, 0)"), 1},
        {QStringLiteral("DELETE FROM note_chat_memories WHERE note_id = ?"), 1},
    };
    for (const Step &step : steps) {
        const qint64 before = chatRevision();
        run(step.sql, {m});
        EXPECT_EQ(chatRevision() - before, step.raise) << step.sql.toStdString();
    }
}

TEST_F(NoteStoreSchemaTest, GoalTablesKeepOneParentAndTheirOwnRules)
{
    addMemo(memo);
    addGoal(goal);
    addGoal(goal2);
    run("INSERT INTO goals (id, title, detail, status, created_at, updated_at) VALUES ('G3', 'g', '', 'active', 0, 0)");
    run(QStringLiteral("INSERT INTO goal_journey_links VALUES ('J1', ?, ?, '', 0)"), {SQLiteValue::text(goal), SQLiteValue::text(goal2)});
    struct Case { const char *sql; bool accepted; };
    const Case cases[] = {
        {"INSERT INTO goal_journey_links VALUES ('J2', 'G3', '00000000-0000-4000-8000-0000000000a2', '', 0)", false},
        {"INSERT INTO goal_journey_links VALUES ('J3', 'G3', 'G3', '', 0)", false},
        {"INSERT INTO goal_journey_links VALUES ('J4', '00000000-0000-4000-8000-0000000000a1', "
         "'00000000-0000-4000-8000-0000000000a2', '', 0)", false},
        {"INSERT INTO life_history_entries (id, date, title, detail, category, linked_goal_id, created_at, updated_at) "
         "VALUES ('E1', 0, 'e', '', 'work', 'G3', 0, 0)", true},
        {"INSERT INTO life_history_entries (id, date, title, detail, category, linked_goal_id, created_at, updated_at) "
         "VALUES ('E2', 0, 'e', '', 'work', 'G3', 0, 0)", false},
        {"INSERT INTO life_history_goal_children VALUES ('E1', '00000000-0000-4000-8000-0000000000a1', 0)", true},
        {"INSERT INTO life_history_entries (id, date, title, detail, category, created_at, updated_at) "
         "VALUES ('E3', 0, 'e', '', 'work', 0, 0)", true},
        {"INSERT INTO life_history_goal_children VALUES ('E3', '00000000-0000-4000-8000-0000000000a1', 0)", false},
        {"INSERT INTO goal_proposal_decisions VALUES ('P1', 'k', 'accepted', NULL, 0)", false},
        {"INSERT INTO goal_proposal_decisions VALUES ('P2', 'k', 'dismissed', 'G3', 0)", false},
        {"INSERT INTO goal_proposal_decisions VALUES ('P3', 'k', 'accepted', 'G3', 0)", true},
        {"INSERT INTO life_timeline_profile VALUES (1, 40, 0, 40)", false},
        {"INSERT INTO life_timeline_profile VALUES (1, 40, 0, 41)", true},
        {"INSERT INTO goal_map_placements VALUES ('G3', 6.283185307179586)", false},
        {"INSERT INTO goal_map_placements VALUES ('G3', 0)", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(refusal(c.sql).isEmpty(), c.accepted) << c.sql;

    // Deleting a goal takes its own rows and clears the references of others.
    run(QStringLiteral("INSERT INTO goal_task_owners VALUES ('T', ?, 'G3')"), {SQLiteValue::text(memo)});
    run("INSERT INTO goal_time_plans VALUES ('G3', 0, 1, 0)");
    run("DELETE FROM goals WHERE id = 'G3'");
    EXPECT_EQ(rows("goal_map_placements"), 0);
    EXPECT_EQ(rows("goal_time_plans"), 0);
    EXPECT_TRUE(db.queryText(QStringLiteral("SELECT goal_id FROM goal_task_owners"), {})->isEmpty());
    EXPECT_EQ(db.queryInt64(QStringLiteral("SELECT count(*) FROM life_history_entries WHERE linked_goal_id IS NULL"), {}), 2);
}

TEST_F(NoteStoreSchemaTest, DietSourcesGetANewRevisionWhenWhatTheyDependOnChanges)
{
    addMemo(memo);
    addGoal(goal);
    const auto m = SQLiteValue::text(memo);
    run(QStringLiteral("INSERT INTO note_canvas_memberships VALUES (?, ?)"), {m, SQLiteValue::text(canvas)});
    run(QStringLiteral("INSERT INTO diet_note_sources VALUES (?, ?, ?)"), {m, SQLiteValue::text(QString(32, QLatin1Char('0'))),
                                                                            SQLiteValue::text(hex64)});
    run(QStringLiteral("INSERT INTO diet_note_receipts VALUES (?, ?, ?, ?, ?, 150, NULL, 0)"),
        {m, SQLiteValue::text(goal), SQLiteValue::text(canvas), SQLiteValue::text(QString(32, QLatin1Char('0'))),
         SQLiteValue::text(hex64)});
    run(QStringLiteral("INSERT INTO diet_day_completion VALUES (?, '2026-01-01', 100, 200)"), {SQLiteValue::text(goal)});
    run(QStringLiteral("INSERT INTO diet_day_completion VALUES (?, '2026-01-02', 200, 300)"), {SQLiteValue::text(goal)});
    run("INSERT INTO image_assets VALUES ('a', 'f.png', 'public.png', 1, 1, 1, x'00')");

    struct Step { const char *sql; bool renews; };
    const Step steps[] = {
        {"UPDATE notes SET updated_at = 9", false},
        {"UPDATE notes SET title = 'meal'", true},
        {"UPDATE notes SET body = 'rice'", true},
        {"UPDATE notes SET archived_at = 1", true},
        {"UPDATE notes SET has_canvas_origin = 0", true},
        {"UPDATE notes SET created_at = 2", true},
        {"INSERT INTO note_image_attachments VALUES ('00000000-0000-4000-8000-000000000001', 'a', 0)", true},
        {"UPDATE note_image_attachments SET ordinal = 1", true},
        {"DELETE FROM note_image_attachments", true},
        {"UPDATE memo_canvases SET name = 'x'", false},
        {"UPDATE memo_canvases SET goal_id = 'G'", true},
        {"UPDATE memo_canvases SET deleted_at = 1", true},
        {"DELETE FROM note_canvas_memberships", true},
        {"INSERT INTO note_canvas_memberships VALUES ('00000000-0000-4000-8000-000000000001', "
         "'6D656D6F-4361-4E76-8173-000000000001')", true},
    };
    const QString revisionSQL = QStringLiteral("SELECT revision FROM diet_note_sources");
    for (const Step &step : steps) {
        const auto before = db.queryText(revisionSQL, {});
        run(step.sql);
        EXPECT_EQ(db.queryText(revisionSQL, {}) != before, step.renews) << step.sql;
    }
    // The renewal dropped the completion of the day the receipt was eaten in only.
    EXPECT_EQ(db.queryTextList(QStringLiteral("SELECT day_key FROM diet_day_completion"), {}),
              std::vector<QString>{QStringLiteral("2026-01-02")});
    run(QStringLiteral("DELETE FROM notes WHERE id = ?"), {m});
    EXPECT_EQ(rows("diet_note_sources"), 0);
}

TEST_F(NoteStoreSchemaTest, AMascotMemoryOfADeletedMemoBecomesInvalid)
{
    addMemo(memo);
    run("INSERT INTO climber_memories (id, dedup_key, kind, text, created_at, language, state) "
        "VALUES ('R', 'd', 'k', 't', 0, 'ko', 'ready')");
    run(QStringLiteral("INSERT INTO climber_memory_sources VALUES ('R', ?, ?, 0)"), {SQLiteValue::text(memo), SQLiteValue::text(hex64)});
    run(QStringLiteral("DELETE FROM notes WHERE id = ?"), {SQLiteValue::text(memo)});
    EXPECT_EQ(db.queryText(QStringLiteral("SELECT state FROM climber_memories"), {}), QStringLiteral("invalid"));
    EXPECT_EQ(rows("climber_memory_sources"), 0);
}

TEST_F(NoteStoreSchemaTest, SecureCardsKeepNothingInTheClear)
{
    auto insertCard = [&](const QString &body, const QString &tags) {
        try {
            run(QStringLiteral("INSERT INTO notes (id, title, body, created_at, updated_at, color, tags, is_secure_card) "
                               "VALUES (?, '', ?, 0, 0, 'paper', ?, 1)"),
                {SQLiteValue::text(memo), SQLiteValue::text(body), SQLiteValue::text(tags)});
            run(QStringLiteral("DELETE FROM notes WHERE id = ?"), {SQLiteValue::text(memo)});
            return QString();
        } catch (const NoteStoreError &error) {
            return error.message();
        }
    };
    auto payload = [](const QString &values, const QString &manual, const QString &suppressed, const QString &extra = {}) {
        return QStringLiteral("{\"values\":%1,\"policy\":{\"manualTags\":%2,\"suppressedTags\":%3}%4}")
            .arg(values, manual, suppressed, extra);
    };
    QString twentyOne = QStringLiteral("[");
    for (int i = 0; i < 21; ++i)
        twentyOne += QStringLiteral("%1\"t%2\"").arg(i ? QStringLiteral(",") : QString()).arg(i);
    twentyOne += QLatin1Char(']');
    const QString tooLong = QStringLiteral("[\"%1\"]").arg(QString(41, QLatin1Char('x')));

    struct Case { QString body; QString tags; bool accepted; };
    const Case cases[] = {
        {QString(), QStringLiteral("[]"), true},
        {QStringLiteral("secret"), QStringLiteral("[]"), false},
        {QString(), payload(QStringLiteral("[\"a\",\"b\"]"), QStringLiteral("[\"a\",\"b\"]"), QStringLiteral("[]")), true},
        {QString(), payload(QStringLiteral("[\"a\"]"), QStringLiteral("[\"a\"]"), QStringLiteral("[\"b\"]")), false},
        {QString(), payload(QStringLiteral("[\"a\",\"A\"]"), QStringLiteral("[\"a\",\"A\"]"), QStringLiteral("[]")), false},
        {QString(), payload(QStringLiteral("[\"a\"]"), QStringLiteral("[\"b\"]"), QStringLiteral("[]")), false},
        {QString(), payload(QStringLiteral("[\"a\"]"), QStringLiteral("[\"a\"]"), QStringLiteral("[]"), QStringLiteral(",\"x\":1")), false},
        {QString(), payload(twentyOne, twentyOne, QStringLiteral("[]")), false},
        {QString(), payload(tooLong, tooLong, QStringLiteral("[]")), false},
        {QString(), QStringLiteral("[\"a\"]"), false},
        {QString(), QStringLiteral("not json"), false},
    };
    for (const Case &c : cases) {
        const QString refused = insertCard(c.body, c.tags);
        EXPECT_EQ(refused.isEmpty(), c.accepted) << c.tags.toStdString();
        if (!c.accepted) {
            EXPECT_TRUE(refused.contains(QLatin1String("secure_card_plaintext_rejected"))) << refused.toStdString();
        }
    }

    addMemo(memo, 1);
    EXPECT_TRUE(refusal("UPDATE notes SET title = 'renamed'").isEmpty());
    EXPECT_TRUE(refusal("UPDATE notes SET is_secure_card = 0").contains(QLatin1String("secure_card_plaintext_rejected")));
    EXPECT_TRUE(refusal("INSERT INTO note_checklist_items VALUES ('i', '00000000-0000-4000-8000-000000000001', 0, 0)")
                    .contains(QLatin1String("secure_card_metadata_rejected")));
    EXPECT_TRUE(refusal("INSERT INTO note_chat_messages (id, note_id, created_at, role, text) "
                        "VALUES ('c', '00000000-0000-4000-8000-000000000001', 0, 'user', 'hi')")
                    .contains(QLatin1String("secure_card_metadata_rejected")));

    struct Sealed { int version; int bytes; bool accepted; };
    for (const Sealed &s : {Sealed{1, 65564, true}, Sealed{1, 65565, false}, Sealed{2, 458780, true},
                            Sealed{3, 458781, false}, Sealed{2, 27, false}, Sealed{4, 100, false}}) {
        run("DELETE FROM secure_cards");
        bool accepted = true;
        try {
            run(QStringLiteral("INSERT INTO secure_cards (note_id, version, key_id, sealed_data) VALUES (?, ?, 'k', ?)"),
                {SQLiteValue::text(memo), SQLiteValue::integer(s.version), SQLiteValue::blob(zeros(s.bytes))});
        } catch (const NoteStoreError &) {
            accepted = false;
        }
        EXPECT_EQ(accepted, s.accepted) << s.version << " " << s.bytes;
    }
    EXPECT_TRUE(NoteStoreSchema::secureCardTableSupportsArchive(db));
}

TEST_F(NoteStoreSchemaTest, AnOlderSecureCardTableIsRebuiltUnderTheCurrentDefinition)
{
    addMemo(memo, 1);
    run("DROP TABLE secure_cards");
    run("CREATE TABLE secure_cards (note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE, "
        "version INTEGER NOT NULL CHECK(version IN (1,2)), key_id TEXT NOT NULL, "
        "sealed_data BLOB NOT NULL CHECK(length(sealed_data) >= 28 AND length(sealed_data) <= 458780))");
    run("CREATE INDEX secure_cards_key ON secure_cards(key_id)");
    run(QStringLiteral("INSERT INTO secure_cards VALUES (?, 2, 'k', ?)"), {SQLiteValue::text(memo), SQLiteValue::blob(zeros(40))});

    db.execute(QStringLiteral("BEGIN DEFERRED"));
    NoteStoreSchema::ensureSecureCardSchema(db);
    db.execute(QStringLiteral("COMMIT"));

    EXPECT_EQ(columnsOf(db, QStringLiteral("secure_cards")),
              (std::vector<QString>{QStringLiteral("note_id"), QStringLiteral("version"), QStringLiteral("key_id"),
                                    QStringLiteral("sealed_data"), QStringLiteral("attachment_assets")}));
    EXPECT_EQ(rows("secure_cards"), 1);
    EXPECT_TRUE(namesOf(db, QStringLiteral("index")).count(QStringLiteral("secure_cards_key")));
    EXPECT_TRUE(db.queryCompactSQL(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='secure_cards'"), {})
                    .contains(QLatin1String("check(versionin(1,2,3))")));

    // Another table pointing at it makes the rebuild refuse, and nothing changes.
    run("DROP TABLE secure_cards");
    run("CREATE TABLE secure_cards (note_id TEXT PRIMARY KEY, version INTEGER CHECK(version IN (1,2)), key_id TEXT, "
        "sealed_data BLOB CHECK(length(sealed_data) <= 458780))");
    run("CREATE TABLE card_notes (card TEXT REFERENCES secure_cards(note_id))");
    db.execute(QStringLiteral("BEGIN DEFERRED"));
    EXPECT_THROW(NoteStoreSchema::ensureSecureCardSchema(db), NoteStoreError);
    db.execute(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(NoteStoreSchema::columnExists(db, QStringLiteral("attachment_assets"), QStringLiteral("secure_cards")));
}
