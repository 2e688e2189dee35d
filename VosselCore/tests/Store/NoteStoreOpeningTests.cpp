#include "StoreSchemaFixtures.h"

#include "VosselCore/Database/FileSystemError.h"
#include "VosselCore/Store/NoteStore.h"

#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::testing;

namespace {

// The tables of a current library file with their columns in the order of a new file.
const std::map<QString, std::vector<QString>> &currentTables()
{
    static const std::map<QString, std::vector<QString>> tables = [] {
        std::map<QString, std::vector<QString>> t;
        auto add = [&](const char *table, std::initializer_list<const char *> columns) {
            auto &list = t[QString::fromLatin1(table)];
            for (const char *c : columns)
                list.push_back(QString::fromLatin1(c));
        };
        add("notes", {"id", "title", "body", "created_at", "updated_at", "color", "is_pinned", "tags", "archived_at",
                      "has_canvas_origin", "is_secure_card"});
        add("connections", {"source_id", "target_id", "kind", "reason", "score", "is_hidden"});
        add("memo_canvases", {"ordinal", "id", "name", "created_at", "deleted_at", "sort_order", "history_id",
                              "hidden_at", "note_color", "goal_id"});
        add("note_canvas_memberships", {"note_id", "canvas_id"});
        add("note_canvas_positions", {"note_id", "x", "y", "width", "height"});
        add("canvas_locked_notes", {"note_id"});
        add("note_checklist_items", {"id", "note_id", "offset", "is_completed"});
        add("todo_order", {"id", "position"});
        add("note_todos", {"note_id", "completed_at"});
        add("note_schedule_events", {"note_id", "id", "payload"});
        add("calendar_only_events", {"id", "payload"});
        add("image_assets", {"id", "filename", "type_identifier", "pixel_width", "pixel_height", "byte_count", "data"});
        add("note_image_attachments", {"note_id", "asset_id", "ordinal"});
        add("note_sync_arrivals", {"note_id"});
        add("archive_folders", {"ordinal", "id", "name", "created_at", "sort_order", "canvas_id", "goal_id"});
        add("note_archive_folders", {"note_id", "folder_id"});
        add("note_reviews", {"note_id", "stage", "due_at", "reviewed_at", "discarded_at"});
        add("canvas_file_assets", {"note_id", "filename", "type_identifier", "byte_count", "link_path", "link_bookmark"});
        add("canvas_pdf_assets", {"note_id", "filename", "byte_count", "data"});
        add("canvas_bookshelves", {"id", "canvas_id", "name", "x", "y", "created_at", "updated_at", "pinned"});
        add("canvas_bookshelf_books", {"note_id", "shelf_id", "sort_order"});
        add("note_books", {"note_id", "author", "catalog_title", "pages", "isbn", "source_url", "summary", "cover",
                           "updated_at", "finished_at", "reading_since"});
        add("ostrel_repository_origin", {"singleton", "created_at"});
        add("ai_connection_dismissals", {"source_id", "target_id", "source_signature", "target_signature"});
        add("ai_continuation_origins", {"note_id", "source_id", "source_signature", "model", "created_at"});
        add("ai_continuation_receipts", {"source_id", "source_signature", "created_at"});
        add("pair_thought_adoption_origins", {"note_id", "result_key", "first_source_id", "second_source_id", "created_at"});
        add("pair_thought_adoption_receipts", {"result_key", "note_id", "first_source_id", "second_source_id", "created_at"});
        add("note_reading_origins", {"note_id", "reading_id", "day_key", "payload"});
        add("reading_adoption_receipts", {"reading_id", "note_id"});
        add("note_ai_suggestions", {"id", "note_id", "created_at", "suggestion", "author_state", "model"});
        add("note_ai_work_queue", {"note_id", "source_revision", "status", "updated_at", "blocked_reason"});
        add("ai_organization_marks", {"note_id", "organized_at", "word_hashes", "semantic_character_counts", "kind"});
        add("note_perspectives", {"id", "note_id", "key", "created_at", "input_json", "result_json", "provider", "model",
                                  "language", "contract_version"});
        add("note_chat_messages", {"id", "note_id", "created_at", "role", "text", "model", "unverified_goal_proposal",
                                   "app_prompt"});
        add("note_chat_memory_revision", {"id", "revision"});
        add("note_chat_memories", {"id", "note_id", "source_message_id", "kind", "topic_key", "topic", "summary",
                                   "evidence", "source_role", "created_at", "updated_at", "is_user_edited", "is_deleted"});
        add("note_chat_memory_terms", {"memory_id", "term"});
        add("note_chat_research", {"note_id", "source_revision", "context_json"});
        add("canvas_ai_replies", {"result_key", "source_id", "reply", "created_at"});
        add("canvas_ai_reply_receipts", {"result_key", "source_id", "note_id", "created_at"});
        add("ai_debug_history", {"sequence", "id", "started_at", "payload"});
        add("goals", {"id", "title", "detail", "status", "tracking", "created_at", "updated_at"});
        add("goal_note_links", {"note_id", "goal_id", "source", "reason", "evidence", "is_dismissed", "created_at",
                                "updated_at"});
        add("goal_task_owners", {"checklist_id", "note_id", "goal_id"});
        add("goal_creation_receipts", {"goal_id", "first_note_id", "created_at"});
        add("goal_time_plans", {"goal_id", "start_date", "end_date", "lane"});
        add("goal_map_placements", {"goal_id", "angle"});
        add("goal_map_detached", {"goal_id"});
        add("goal_journey_links", {"id", "from_goal_id", "to_goal_id", "reason", "created_at"});
        add("goal_books", {"goal_id", "title", "author", "pages", "isbn", "origin", "source_url", "cover", "updated_at",
                           "current_page"});
        add("book_goal_canvases", {"note_id", "goal_id"});
        add("goal_memory_states", {"goal_id", "state_revision", "assessment_revision", "assessment", "aggregate",
                                   "last_assessed_at", "narrative_invalidated", "configuration_signature",
                                   "extraction_signature", "review_issue_count", "recent_review_items"});
        add("goal_memory_sources", {"goal_id", "note_id", "source_revision", "processed_revision", "is_deleted", "title",
                                    "excerpt", "note_updated_at", "completed_tasks", "remaining_tasks", "tasks",
                                    "source_signature"});
        add("goal_memory_observations", {"goal_id", "note_id", "source_revision", "observations", "issues"});
        add("goal_proposals", {"id", "note_id", "source_revision", "title_key", "draft", "created_at", "from_chat"});
        add("goal_proposal_decisions", {"proposal_id", "title_key", "decision", "goal_id", "decided_at"});
        add("goal_proposal_accepted_details", {"proposal_id", "goal_ids", "sources"});
        add("goal_proposal_support", {"proposal_id", "note_id", "source_revision", "created_at"});
        add("life_timeline_profile", {"singleton", "age_at_start", "started_at", "horizon_age"});
        add("life_history_profile", {"singleton", "birth_date", "horizon_age"});
        add("life_history_entries", {"id", "date", "title", "detail", "category", "linked_goal_id", "created_at",
                                     "updated_at", "planet_angle", "planet_status", "parent_history_id",
                                     "parent_goal_id", "follows_parent_direction"});
        add("life_history_note_links", {"history_id", "note_id", "created_at"});
        add("life_history_goal_children", {"history_id", "goal_id", "created_at"});
        add("life_birth_note_links", {"note_id", "created_at"});
        add("diet_profiles", {"goal_id", "payload"});
        add("diet_meals", {"id", "goal_id", "eaten_at", "payload", "photo"});
        add("diet_day_completion", {"goal_id", "day_key", "day_start", "day_end"});
        add("diet_note_sources", {"note_id", "revision", "fingerprint"});
        add("diet_note_receipts", {"note_id", "goal_id", "canvas_id", "source_revision", "fingerprint", "eaten_at",
                                   "payload", "completed_at"});
        add("daily_paper_lines", {"note_id", "digest", "line", "created_at"});
        add("daily_paper_editions", {"day", "payload"});
        add("daily_paper_summaries", {"day", "payload"});
        add("climber_remarks", {"id", "note_id", "fingerprint", "note_title", "note_body", "line", "tags", "responses",
                                "provider", "model", "created_at"});
        add("climber_memories", {"id", "dedup_key", "kind", "text", "created_at", "expires_at", "language", "provider",
                                 "model", "metadata_json", "state"});
        add("climber_memory_sources", {"memory_id", "note_id", "content_fingerprint", "ordinal"});
        add("climber_speech_events", {"id", "memory_id", "text", "kind", "started_at", "ended_at", "status", "day_key",
                                      "timezone_id"});
        add("climber_conversations", {"request_id", "dedup_key", "note_id", "content_fingerprint", "contract",
                                      "question", "answer", "language", "provider", "model", "status", "created_at",
                                      "ended_at"});
        add("book_flyer_catalog", {"singleton", "catalog_id", "source"});
        add("book_flyers", {"id", "catalog_slot", "author", "title", "publisher", "summary", "valid_from",
                            "valid_until", "ordinal"});
        add("secure_cards", {"note_id", "version", "key_id", "sealed_data", "attachment_assets"});
        add("secure_card_attachment_assets", {"id", "byte_count", "sha256", "sealed_data"});
        add("secure_card_attachment_refs", {"note_id", "asset_id"});
        return t;
    }();
    return tables;
}

std::set<QString> names(std::initializer_list<const char *> list)
{
    std::set<QString> out;
    for (const char *n : list)
        out.insert(QString::fromLatin1(n));
    return out;
}

const std::set<QString> currentIndexes = names({
    "notes_updated", "connections_target", "memo_canvases_goal", "memo_canvases_history",
    "note_canvas_memberships_canvas", "note_image_attachments_asset", "note_archive_folders_folder",
    "canvas_bookshelf_books_shelf", "ai_connection_dismissals_target", "ai_continuation_origins_source",
    "note_ai_suggestions_recent", "note_ai_suggestions_note", "note_ai_work_status_updated", "note_perspectives_note",
    "note_chat_messages_note", "note_chat_memories_note", "note_chat_memory_terms_term", "canvas_ai_replies_recent",
    "canvas_ai_replies_source", "goals_status_updated", "goal_note_links_goal", "goal_task_owners_note",
    "goal_task_owners_goal", "goal_time_plans_start", "goal_journey_links_destination",
    "goal_journey_links_single_parent", "goal_memory_sources_pending", "goal_proposals_recent",
    "goal_proposal_decisions_title", "life_history_entries_date", "life_history_entries_single_goal_child",
    "life_history_note_links_note", "diet_meals_goal_date", "diet_note_receipts_goal_date",
    "climber_remarks_fingerprint", "climber_remarks_note", "climber_memories_state_recent",
    "climber_memories_kind_recent", "climber_memory_sources_note", "climber_speech_events_day",
    "climber_speech_events_day_zone", "climber_speech_events_memory", "climber_conversations_recent",
    "climber_conversations_note_recent", "book_flyers_validity",
});

std::set<QString> currentTriggers()
{
    std::set<QString> triggers = names({
        "note_chat_memories_revision_insert", "note_chat_memories_revision_update",
        "note_chat_memories_revision_delete", "note_chat_memory_message_delete", "note_chat_memory_note_visibility",
        "note_chat_memory_goal_links_insert", "note_chat_memory_goal_links_update",
        "note_chat_memory_goal_links_delete", "diet_note_content_changed", "diet_note_deleted", "diet_note_moved",
        "diet_note_membership_deleted", "diet_note_membership_inserted", "diet_note_image_inserted",
        "diet_note_image_deleted", "diet_note_image_updated", "diet_note_canvas_changed", "diet_note_revision_changed",
        "climber_memory_source_deleted", "secure_card_guard_update", "secure_card_guard_insert",
    });
    // Two metadata guards for each memo side table that exists in a current file.
    for (const char *table : {"note_checklist_items", "note_image_attachments", "canvas_pdf_assets",
                              "canvas_file_assets", "note_books", "note_schedule_events", "ai_continuation_origins",
                              "pair_thought_adoption_origins", "note_reading_origins", "note_ai_suggestions",
                              "note_chat_messages", "note_chat_memories", "note_perspectives", "note_chat_research",
                              "ai_organization_marks", "climber_remarks", "climber_conversations"}) {
        triggers.insert(QStringLiteral("secure_card_guard_%1_insert").arg(QLatin1String(table)));
        triggers.insert(QStringLiteral("secure_card_guard_%1_update").arg(QLatin1String(table)));
    }
    return triggers;
}

std::set<QString> keysOf(const std::map<QString, std::vector<QString>> &tables)
{
    std::set<QString> keys;
    for (const auto &[name, columns] : tables)
        keys.insert(name);
    return keys;
}

} // namespace

TEST(NoteStoreOpening, ANewFileGetsTheCurrentSchemaAndDefaultRowsOnly)
{
    LibraryFolder folder;
    NoteStore store(folder.path(), 0, true);
    SQLiteDatabase &db = store.database();

    EXPECT_EQ(NoteStoreMigrations::storedVersion(db), 75);
    EXPECT_EQ(namesOf(db, QStringLiteral("table")), keysOf(currentTables()));
    for (const auto &[table, columns] : currentTables())
        EXPECT_EQ(columnsOf(db, table), columns) << table.toStdString();
    EXPECT_EQ(namesOf(db, QStringLiteral("index")), currentIndexes);
    EXPECT_EQ(namesOf(db, QStringLiteral("trigger")), currentTriggers());

    // The default canvas and the chat-memory counter are the only rows.
    struct Canvas { qint64 ordinal; QString id; QString name; qint64 sortOrder; };
    std::vector<Canvas> canvases;
    db.query(QStringLiteral("SELECT ordinal, id, name, sort_order FROM memo_canvases"), {}, [&](sqlite3_stmt *s) {
        canvases.push_back({SQLiteDatabase::int64Column(s, 0), SQLiteDatabase::textColumn(s, 1),
                            SQLiteDatabase::textColumn(s, 2), SQLiteDatabase::int64Column(s, 3)});
    });
    ASSERT_EQ(canvases.size(), 1u);
    EXPECT_EQ(canvases[0].ordinal, 1);
    EXPECT_EQ(canvases[0].id, QLatin1String("6D656D6F-4361-4E76-8173-000000000001"));
    EXPECT_EQ(canvases[0].name, QStringLiteral("메모 캔버스"));
    EXPECT_EQ(canvases[0].sortOrder, 1);
    EXPECT_EQ(db.queryInt64(QStringLiteral("SELECT revision FROM note_chat_memory_revision WHERE id = 1"), {}, -1), 0);
    for (const auto &[table, columns] : currentTables()) {
        if (table != QLatin1String("memo_canvases") && table != QLatin1String("note_chat_memory_revision")) {
            EXPECT_EQ(count(db, table), 0) << table.toStdString();
        }
    }
    EXPECT_EQ(db.queryPragmaInteger(QStringLiteral("PRAGMA foreign_keys"), {}, 0), 1);
}

TEST(NoteStoreOpening, KeepsTheStatementsOfTheFileFormatVerbatim)
{
    LibraryFolder folder;
    NoteStore store(folder.path(), 0, true);
    SQLiteDatabase &db = store.database();

    // The colour rebuild recognises the memo table by this text.
    const QString notes = *NoteStoreSchema::storedSQL(db, QStringLiteral("table"), QStringLiteral("notes"));
    EXPECT_EQ(notes.count(NoteStoreSchema::eightColourCheck), 1);
    EXPECT_FALSE(NoteStoreMigrations::colourExpansionSQL(db).has_value());

    // Objects created in their final shape are stored as executed (in SQLite's form).
    struct Case { const char *type; const char *name; QString statement; };
    const Case cases[] = {
        {"table", "todo_order", NoteStoreDDL::todoOrderTable},
        {"table", "goals", NoteStoreDDL::goalsTable},
        {"table", "secure_cards", NoteStoreDDL::secureCardsTable},
        {"table", "goal_journey_links", NoteStoreDDL::goalJourneyLinksTable},
        {"table", "climber_conversations", NoteStoreDDL::climberConversationsTable},
        {"index", "life_history_entries_single_goal_child", NoteStoreDDL::lifeHistoryEntriesSingleGoalChildIndex},
        {"trigger", "climber_memory_source_deleted", NoteStoreDDL::climberMemorySourceDeletedTrigger},
        {"trigger", "diet_note_membership_deleted", NoteStoreDDL::dietTriggers()[3]},
        {"trigger", "secure_card_guard_update", NoteStoreSchema::secureCardPlaintextGuard(QStringLiteral("update"))},
        {"trigger", "secure_card_guard_note_books_insert",
         NoteStoreSchema::secureCardMetadataGuard(QStringLiteral("note_books"), QStringLiteral("INSERT"))},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NoteStoreSchema::storedSQL(db, QLatin1String(c.type), QLatin1String(c.name)),
                  NoteStoreSchema::storedForm(c.statement))
            << c.name;
    }
    EXPECT_EQ(QString(NoteStoreDDL::secureCardsTable).size(), 414);
}

TEST(NoteStoreOpening, FoldsCreateStatementsIntoTheFormSQLiteStores)
{
    struct Case { const char *statement; const char *stored; };
    const Case cases[] = {
        {"CREATE TABLE IF NOT EXISTS t (\n    a TEXT\n)", "CREATE TABLE t (\n    a TEXT\n)"},
        {"create  unique index if not exists i\nON t(a)", "CREATE UNIQUE INDEX i\nON t(a)"},
        {"CREATE TRIGGER IF NOT EXISTS g\nAFTER INSERT ON t BEGIN SELECT 1; END",
         "CREATE TRIGGER g\nAFTER INSERT ON t BEGIN SELECT 1; END"},
        {"CREATE TABLE notes (x)", "CREATE TABLE notes (x)"},
        {"SELECT 1", "SELECT 1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteStoreSchema::storedForm(QString::fromLatin1(c.statement)), QString::fromLatin1(c.stored))
            << c.statement;

    // And that is what SQLite keeps.
    LibraryFolder folder;
    SQLiteDatabase db(folder.path(), 0, true);
    for (const char *statement : {"CREATE TABLE IF NOT EXISTS t (\n    a TEXT\n)", "create  unique index if not exists i\nON t(a)",
                                  "CREATE TRIGGER IF NOT EXISTS g\nAFTER INSERT ON t BEGIN SELECT 1; END"}) {
        db.execute(QString::fromLatin1(statement));
    }
    EXPECT_EQ(NoteStoreSchema::storedSQL(db, QStringLiteral("table"), QStringLiteral("t")), QStringLiteral("CREATE TABLE t (\n    a TEXT\n)"));
    EXPECT_EQ(NoteStoreSchema::storedSQL(db, QStringLiteral("index"), QStringLiteral("i")), QStringLiteral("CREATE UNIQUE INDEX i\nON t(a)"));
    EXPECT_EQ(NoteStoreSchema::storedSQL(db, QStringLiteral("trigger"), QStringLiteral("g")),
              QStringLiteral("CREATE TRIGGER g\nAFTER INSERT ON t BEGIN SELECT 1; END"));
}

TEST(NoteStoreOpening, OpeningACurrentFileAgainWritesNothing)
{
    LibraryFolder folder;
    { NoteStore first(folder.path(), 0, true); }
    SQLiteDatabase observer(folder.path(), 0, false);
    const auto schemaBefore = schemaObjects(observer);
    const qint64 versionBefore = dataVersion(observer);

    for (int i = 0; i < 3; ++i) {
        NoteStore again(folder.path(), 0, false);
        EXPECT_TRUE(again.todoOrderCache == std::nullopt);
    }

    // data_version moves whenever another connection commits a change.
    EXPECT_EQ(dataVersion(observer), versionBefore);
    EXPECT_EQ(schemaObjects(observer), schemaBefore);
}

TEST(NoteStoreOpening, RefusesANewerFileAndLeavesItByteForByte)
{
    // A file in rollback-journal mode too: switching it to write-ahead logging would
    // rewrite its header before the version is read.
    for (const char *journal : {"WAL", "DELETE"})
    for (const qint64 version : {76, 80, -1}) {
        SCOPED_TRACE(journal);
        LibraryFolder folder;
        {
            SQLiteDatabase db(folder.path(), 0, true);
            db.execute(QStringLiteral("CREATE TABLE notes (id TEXT PRIMARY KEY, future_column BLOB)"));
            db.execute(QStringLiteral("INSERT INTO notes VALUES ('a', x'00ff')"));
            db.execute(QStringLiteral("PRAGMA user_version = ") + QString::number(version));
            db.execute(QStringLiteral("PRAGMA journal_mode = ") + QString::fromLatin1(journal));
        }
        const QByteArray before = fileBytes(folder.path());
        ASSERT_FALSE(before.isEmpty());

        try {
            NoteStore store(folder.path(), 0, false);
            ADD_FAILURE() << "a file at version " << version << " was opened";
        } catch (const NoteStoreError &error) {
            EXPECT_EQ(error.code(), NoteStoreError::Case::unsupportedSchema);
            EXPECT_EQ(error.storedVersion(), version);
        }
        EXPECT_EQ(fileBytes(folder.path()), before) << version;
    }
}

TEST(NoteStoreOpening, SwitchingAFileToWriteAheadLoggingWaitsForAnotherConnection)
{
    // A file from outside, still in rollback-journal mode, whose write lock another
    // connection holds: SQLite refuses the switch at once (it would deadlock otherwise),
    // so the opening tries again within its busy time-out until the lock is gone.
    LibraryFolder folder;
    {
        SQLiteDatabase db(folder.path(), 0, true);
        db.execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
        db.execute(QStringLiteral("CREATE TABLE t (x)"));
    }
    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(folder.path()).constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    int retries = 0;
    SQLiteDatabase::journalSwitchRetryObserver = [&] {
        if (++retries == 1)
            sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr); // the other side lets go
    };
    try {
        SQLiteDatabase opened(folder.path(), SQLiteDatabase::maximumBusyTimeout, false);
        QString mode;
        opened.query(QStringLiteral("PRAGMA journal_mode"), {},
                     [&](sqlite3_stmt *row) { mode = SQLiteDatabase::textColumn(row, 0); });
        EXPECT_EQ(mode, QStringLiteral("wal"));
    } catch (const NoteStoreError &error) {
        ADD_FAILURE() << error.userText().toStdString();
    }
    SQLiteDatabase::journalSwitchRetryObserver = nullptr;
    sqlite3_close(holder);
    EXPECT_GE(retries, 1);
}

TEST(NoteStoreOpening, AMissingFileIsCreatedOnlyWhenAsked)
{
    LibraryFolder folder;
    const QString path = folder.dir.filePath(QStringLiteral("nested/library/wembi.sqlite"));
    EXPECT_THROW(NoteStore(path, 0, false), VosselError);
    EXPECT_FALSE(QFile::exists(path));
    NoteStore store(path, 0, true);
    EXPECT_EQ(NoteStoreMigrations::storedVersion(store.database()), 75);
}

TEST(NoteStoreOpening, RepairsColumnsThatAnEarlierOpeningDidNotAdd)
{
    LibraryFolder folder;
    { NoteStore first(folder.path(), 0, true); }
    {
        // A file last opened by a program that did not know these columns yet.
        SQLiteDatabase db(folder.path(), 0, false);
        for (const char *sql : {"ALTER TABLE note_canvas_positions DROP COLUMN height",
                                "ALTER TABLE archive_folders DROP COLUMN goal_id",
                                "ALTER TABLE canvas_file_assets DROP COLUMN link_bookmark",
                                "DROP TABLE canvas_locked_notes", "DROP TABLE note_reviews",
                                "DROP TRIGGER secure_card_guard_note_books_insert",
                                "CREATE TABLE note_summaries (note_id TEXT)"})
            db.execute(QString::fromLatin1(sql));
    }
    NoteStore store(folder.path(), 0, false);
    SQLiteDatabase &db = store.database();
    EXPECT_TRUE(store.columnExists(QStringLiteral("height"), QStringLiteral("note_canvas_positions")));
    EXPECT_TRUE(store.columnExists(QStringLiteral("goal_id"), QStringLiteral("archive_folders")));
    EXPECT_TRUE(store.columnExists(QStringLiteral("link_bookmark"), QStringLiteral("canvas_file_assets")));
    EXPECT_TRUE(store.tableExists(QStringLiteral("canvas_locked_notes")));
    EXPECT_TRUE(store.tableExists(QStringLiteral("note_reviews")));
    EXPECT_FALSE(store.tableExists(QStringLiteral("note_summaries")));
    EXPECT_EQ(namesOf(db, QStringLiteral("trigger")), currentTriggers());
}

TEST(NoteStoreOpening, ReplacesAPlaintextGuardWhoseTextDiffers)
{
    LibraryFolder folder;
    { NoteStore first(folder.path(), 0, true); }
    {
        SQLiteDatabase db(folder.path(), 0, false);
        db.execute(QStringLiteral("DROP TRIGGER secure_card_guard_insert"));
        db.execute(QStringLiteral("CREATE TRIGGER secure_card_guard_insert BEFORE INSERT ON notes BEGIN SELECT 1; END"));
    }
    NoteStore store(folder.path(), 0, false);
    EXPECT_EQ(NoteStoreSchema::storedSQL(store.database(), QStringLiteral("trigger"), QStringLiteral("secure_card_guard_insert")),
              NoteStoreSchema::secureCardPlaintextGuard(QStringLiteral("insert")));
}
