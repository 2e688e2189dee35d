// The statements of the AI records, the memo chat and its memory.

#include "VosselCore/Store/NoteStoreSchema.h"

namespace vossel::NoteStoreDDL {

constexpr QLatin1String aiConnectionDismissalsTable{
    "CREATE TABLE ai_connection_dismissals (\n"
    "    source_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    target_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    source_signature TEXT NOT NULL CHECK(length(source_signature) = 64 AND source_signature NOT GLOB '*[^0-9a-f]*'),\n"
    "    target_signature TEXT NOT NULL CHECK(length(target_signature) = 64 AND target_signature NOT GLOB '*[^0-9a-f]*'),\n"
    "    PRIMARY KEY(source_id, target_id),\n"
    "    CHECK(source_id != target_id)\n"
    ")"};

constexpr QLatin1String aiConnectionDismissalsTargetIndex{
    "CREATE INDEX ai_connection_dismissals_target ON ai_connection_dismissals(target_id)"};

constexpr QLatin1String aiContinuationOriginsTable{
    "CREATE TABLE IF NOT EXISTS ai_continuation_origins (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    source_id TEXT NOT NULL,\n"
    "    source_signature TEXT NOT NULL CHECK(length(source_signature) = 64 AND source_signature NOT GLOB '*[^0-9a-f]*'),\n"
    "    model TEXT NOT NULL CHECK(length(CAST(model AS BLOB)) BETWEEN 1 AND 256),\n"
    "    created_at REAL NOT NULL\n"
    ")"};

constexpr QLatin1String aiContinuationOriginsSourceIndex{
    "CREATE INDEX IF NOT EXISTS ai_continuation_origins_source ON ai_continuation_origins(source_id)"};

constexpr QLatin1String aiContinuationReceiptsTable{
    "CREATE TABLE IF NOT EXISTS ai_continuation_receipts (\n"
    "    source_id TEXT NOT NULL,\n"
    "    source_signature TEXT NOT NULL CHECK(length(source_signature) = 64 AND source_signature NOT GLOB '*[^0-9a-f]*'),\n"
    "    created_at REAL NOT NULL,\n"
    "    PRIMARY KEY(source_id, source_signature)\n"
    ")"};

constexpr QLatin1String pairThoughtAdoptionOriginsTable{
    "CREATE TABLE IF NOT EXISTS pair_thought_adoption_origins (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    result_key TEXT NOT NULL UNIQUE CHECK(length(result_key) = 64 AND result_key NOT GLOB '*[^0-9a-f]*'),\n"
    "    first_source_id TEXT NOT NULL,\n"
    "    second_source_id TEXT NOT NULL,\n"
    "    created_at REAL NOT NULL,\n"
    "    CHECK(first_source_id < second_source_id),\n"
    "    CHECK(note_id != first_source_id AND note_id != second_source_id)\n"
    ")"};

constexpr QLatin1String pairThoughtAdoptionReceiptsTable{
    "CREATE TABLE IF NOT EXISTS pair_thought_adoption_receipts (\n"
    "    result_key TEXT PRIMARY KEY NOT NULL CHECK(length(result_key) = 64 AND result_key NOT GLOB '*[^0-9a-f]*'),\n"
    "    note_id TEXT NOT NULL UNIQUE,\n"
    "    first_source_id TEXT NOT NULL,\n"
    "    second_source_id TEXT NOT NULL,\n"
    "    created_at REAL NOT NULL,\n"
    "    CHECK(first_source_id < second_source_id),\n"
    "    CHECK(note_id != first_source_id AND note_id != second_source_id)\n"
    ")"};

constexpr QLatin1String noteReadingOriginsTable{
    "CREATE TABLE IF NOT EXISTS note_reading_origins (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    reading_id TEXT NOT NULL CHECK(length(reading_id) BETWEEN 1 AND 100),\n"
    "    day_key TEXT NOT NULL CHECK(length(day_key) = 10),\n"
    "    payload TEXT NOT NULL CHECK(length(CAST(payload AS BLOB)) <= 24576)\n"
    ")"};

constexpr QLatin1String readingAdoptionReceiptsTable{
    "CREATE TABLE IF NOT EXISTS reading_adoption_receipts (\n"
    "    reading_id TEXT PRIMARY KEY NOT NULL CHECK(length(reading_id) BETWEEN 1 AND 100),\n"
    "    note_id TEXT NOT NULL UNIQUE\n"
    ")"};

constexpr QLatin1String noteAIThoughtsTable{
    "CREATE TABLE IF NOT EXISTS note_ai_thoughts (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    created_at REAL NOT NULL,\n"
    "    suggestion TEXT NOT NULL CHECK(length(CAST(suggestion AS BLOB)) BETWEEN 1 AND 1280),\n"
    "    author_state TEXT,\n"
    "    model TEXT NOT NULL CHECK(length(CAST(model AS BLOB)) BETWEEN 1 AND 256)\n"
    ")"};

constexpr QLatin1String noteAIThoughtsNoteIndex{
    "CREATE INDEX IF NOT EXISTS note_ai_thoughts_note ON note_ai_thoughts(note_id, created_at)"};
constexpr QLatin1String noteAIThoughtsRecentIndex{
    "CREATE INDEX IF NOT EXISTS note_ai_thoughts_recent ON note_ai_thoughts(created_at DESC, id DESC)"};

constexpr QLatin1String noteAISuggestionsTable{
    "CREATE TABLE IF NOT EXISTS note_ai_suggestions (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    created_at REAL NOT NULL,\n"
    "    suggestion TEXT NOT NULL CHECK(length(CAST(suggestion AS BLOB)) BETWEEN 1 AND 1280),\n"
    "    author_state TEXT,\n"
    "    model TEXT NOT NULL CHECK(length(CAST(model AS BLOB)) BETWEEN 1 AND 256)\n"
    ")"};

constexpr QLatin1String noteAISuggestionsRecentIndex{
    "CREATE INDEX IF NOT EXISTS note_ai_suggestions_recent ON note_ai_suggestions(created_at DESC, id DESC)"};
constexpr QLatin1String noteAISuggestionsNoteIndex{
    "CREATE INDEX IF NOT EXISTS note_ai_suggestions_note ON note_ai_suggestions(note_id, created_at)"};

constexpr QLatin1String noteAISuggestionsHistoryTable{
    "CREATE TABLE note_ai_suggestions_history (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    created_at REAL NOT NULL,\n"
    "    suggestion TEXT NOT NULL CHECK(length(CAST(suggestion AS BLOB)) BETWEEN 1 AND 1280),\n"
    "    author_state TEXT,\n"
    "    model TEXT NOT NULL CHECK(length(CAST(model AS BLOB)) BETWEEN 1 AND 256)\n"
    ")"};

constexpr QLatin1String noteAISuggestionsRecentIndexRebuilt{
    "CREATE INDEX note_ai_suggestions_recent ON note_ai_suggestions(created_at DESC, id DESC)"};
constexpr QLatin1String noteAISuggestionsNoteIndexRebuilt{
    "CREATE INDEX note_ai_suggestions_note ON note_ai_suggestions(note_id, created_at)"};

constexpr QLatin1String noteAIWorkQueueTable{
    "CREATE TABLE IF NOT EXISTS note_ai_work_queue (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    source_revision INTEGER NOT NULL CHECK(source_revision >= 1),\n"
    "    status TEXT NOT NULL CHECK(status IN ('pending', 'processing', 'completed', 'blocked')),\n"
    "    updated_at REAL NOT NULL,\n"
    "    blocked_reason TEXT CHECK(blocked_reason IS NULL OR length(CAST(blocked_reason AS BLOB)) BETWEEN 1 AND 256)\n"
    ")"};

constexpr QLatin1String noteAIWorkStatusUpdatedIndex{
    "CREATE INDEX IF NOT EXISTS note_ai_work_status_updated ON note_ai_work_queue(status, updated_at, note_id)"};

constexpr QLatin1String aiOrganizationMarksTable{
    "CREATE TABLE IF NOT EXISTS ai_organization_marks (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    organized_at REAL NOT NULL,\n"
    "    word_hashes TEXT NOT NULL,\n"
    "    semantic_character_counts TEXT\n"
    ")"};

constexpr QLatin1String aiOrganizationMarksSemanticColumn{
    "ALTER TABLE ai_organization_marks ADD COLUMN semantic_character_counts TEXT"};
constexpr QLatin1String aiOrganizationMarksKindColumn{"ALTER TABLE ai_organization_marks ADD COLUMN kind TEXT"};

constexpr QLatin1String notePerspectivesTable{
    "CREATE TABLE IF NOT EXISTS note_perspectives (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    key TEXT NOT NULL CHECK(length(CAST(key AS BLOB)) BETWEEN 1 AND 256),\n"
    "    created_at REAL NOT NULL,\n"
    "    input_json TEXT NOT NULL CHECK(length(CAST(input_json AS BLOB)) BETWEEN 1 AND 16384),\n"
    "    result_json TEXT NOT NULL CHECK(length(CAST(result_json AS BLOB)) BETWEEN 1 AND 8192),\n"
    "    provider TEXT NOT NULL CHECK(length(CAST(provider AS BLOB)) BETWEEN 1 AND 64),\n"
    "    model TEXT CHECK(model IS NULL OR length(CAST(model AS BLOB)) BETWEEN 1 AND 256),\n"
    "    language TEXT NOT NULL CHECK(length(CAST(language AS BLOB)) BETWEEN 1 AND 32),\n"
    "    contract_version TEXT NOT NULL CHECK(length(CAST(contract_version AS BLOB)) BETWEEN 1 AND 64),\n"
    "    UNIQUE(note_id, key)\n"
    ")"};

constexpr QLatin1String notePerspectivesNoteIndex{
    "CREATE INDEX IF NOT EXISTS note_perspectives_note ON note_perspectives(note_id, created_at DESC, id DESC)"};

constexpr QLatin1String noteChatMessagesTable{
    "CREATE TABLE IF NOT EXISTS note_chat_messages (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    created_at REAL NOT NULL,\n"
    "    role TEXT NOT NULL CHECK(role IN ('user', 'assistant')),\n"
    "    text TEXT NOT NULL CHECK(length(CAST(text AS BLOB)) BETWEEN 1 AND 8000),\n"
    "    model TEXT CHECK(model IS NULL OR length(CAST(model AS BLOB)) BETWEEN 1 AND 256),\n"
    "    unverified_goal_proposal INTEGER NOT NULL DEFAULT 0 CHECK(unverified_goal_proposal IN (0, 1)),\n"
    "    app_prompt INTEGER NOT NULL DEFAULT 0 CHECK(app_prompt IN (0, 1))\n"
    ")"};

constexpr QLatin1String noteChatMessagesUnverifiedColumn{
    "ALTER TABLE note_chat_messages ADD COLUMN unverified_goal_proposal INTEGER NOT NULL DEFAULT 0 "
    "CHECK(unverified_goal_proposal IN (0, 1))"};
constexpr QLatin1String noteChatMessagesAppPromptColumn{
    "ALTER TABLE note_chat_messages ADD COLUMN app_prompt INTEGER NOT NULL DEFAULT 0 CHECK(app_prompt IN (0, 1))"};

constexpr QLatin1String noteChatMessagesNoteIndex{
    "CREATE INDEX IF NOT EXISTS note_chat_messages_note ON note_chat_messages(note_id, created_at)"};

constexpr QLatin1String noteChatMemoryRevisionTable{
    "CREATE TABLE IF NOT EXISTS note_chat_memory_revision (id INTEGER PRIMARY KEY CHECK(id=1), revision INTEGER NOT NULL)"};
constexpr QLatin1String noteChatMemoryRevisionSeed{
    "INSERT OR IGNORE INTO note_chat_memory_revision(id,revision) VALUES(1,0)"};

constexpr QLatin1String noteChatMemoriesTable{
    "CREATE TABLE IF NOT EXISTS note_chat_memories (\n"
    "    -- Provenance stays after the 400-message transcript cap prunes the raw chat.\n"
    "    -- Clearing a chat removes these rows explicitly.\n"
    "    id TEXT PRIMARY KEY,\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    source_message_id TEXT NOT NULL,\n"
    "    kind TEXT NOT NULL CHECK(kind IN ('direction','preference','decision','proposal','question')),\n"
    "    topic_key TEXT NOT NULL,\n"
    "    topic TEXT NOT NULL,\n"
    "    summary TEXT NOT NULL,\n"
    "    evidence TEXT NOT NULL,\n"
    "    source_role TEXT NOT NULL CHECK(source_role IN ('user','assistant')),\n"
    "    created_at REAL NOT NULL,\n"
    "    updated_at REAL NOT NULL,\n"
    "    is_user_edited INTEGER NOT NULL DEFAULT 0 CHECK(is_user_edited IN (0,1)),\n"
    "    is_deleted INTEGER NOT NULL DEFAULT 0 CHECK(is_deleted IN (0,1)),\n"
    "    UNIQUE(note_id,kind,topic_key)\n"
    ")"};

constexpr QLatin1String noteChatMemoriesNoteIndex{
    "CREATE INDEX IF NOT EXISTS note_chat_memories_note ON note_chat_memories(note_id,is_deleted,updated_at DESC)"};

constexpr QLatin1String noteChatMemoryTermsTable{
    "CREATE TABLE IF NOT EXISTS note_chat_memory_terms (\n"
    "    memory_id TEXT NOT NULL REFERENCES note_chat_memories(id) ON DELETE CASCADE,\n"
    "    term TEXT NOT NULL,\n"
    "    PRIMARY KEY(memory_id,term)\n"
    ")"};

constexpr QLatin1String noteChatMemoryTermsTermIndex{
    "CREATE INDEX IF NOT EXISTS note_chat_memory_terms_term ON note_chat_memory_terms(term,memory_id)"};

const std::vector<QString> &noteChatMemoryTriggers()
{
    static const std::vector<QString> triggers = [] {
        const QString body = QStringLiteral("UPDATE note_chat_memory_revision SET revision=revision+1 WHERE id=1;");
        auto threeEvents = [&](const QString &prefix, const QString &table) {
            std::vector<QString> out;
            for (const char *event : {"INSERT", "UPDATE", "DELETE"}) {
                const QString upper = QString::fromLatin1(event);
                out.push_back(QStringLiteral("CREATE TRIGGER IF NOT EXISTS ") + prefix + upper.toLower()
                              + QStringLiteral("\nAFTER ") + upper + QStringLiteral(" ON ") + table
                              + QStringLiteral(" BEGIN ") + body + QStringLiteral(" END"));
            }
            return out;
        };
        std::vector<QString> all = threeEvents(QStringLiteral("note_chat_memories_revision_"),
                                               QStringLiteral("note_chat_memories"));
        all.push_back(QStringLiteral("CREATE TRIGGER IF NOT EXISTS note_chat_memory_message_delete\n"
                                     "AFTER DELETE ON note_chat_messages BEGIN ")
                      + body + QStringLiteral(" END"));
        all.push_back(QStringLiteral("CREATE TRIGGER IF NOT EXISTS note_chat_memory_note_visibility\n"
                                     "AFTER UPDATE OF archived_at,title ON notes\n"
                                     "WHEN (OLD.archived_at IS NOT NEW.archived_at OR OLD.title IS NOT NEW.title)\n"
                                     "AND EXISTS(SELECT 1 FROM note_chat_memories WHERE note_id=NEW.id) BEGIN ")
                      + body + QStringLiteral(" END"));
        for (QString &t : threeEvents(QStringLiteral("note_chat_memory_goal_links_"), QStringLiteral("goal_note_links")))
            all.push_back(std::move(t));
        return all;
    }();
    return triggers;
}

constexpr QLatin1String noteChatResearchTable{
    "CREATE TABLE IF NOT EXISTS note_chat_research (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    source_revision INTEGER NOT NULL CHECK(source_revision >= 1),\n"
    "    context_json TEXT NOT NULL CHECK(length(CAST(context_json AS BLOB)) BETWEEN 2 AND 24000)\n"
    ")"};

constexpr QLatin1String canvasAIRepliesTable{
    "CREATE TABLE IF NOT EXISTS canvas_ai_replies (\n"
    "    result_key TEXT PRIMARY KEY NOT NULL CHECK(length(result_key) = 64 AND result_key NOT GLOB '*[^0-9a-f]*'),\n"
    "    source_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    reply TEXT NOT NULL CHECK(length(CAST(reply AS BLOB)) BETWEEN 1 AND 16000),\n"
    "    created_at REAL NOT NULL\n"
    ")"};

constexpr QLatin1String canvasAIRepliesRecentIndex{
    "CREATE INDEX IF NOT EXISTS canvas_ai_replies_recent ON canvas_ai_replies(created_at DESC, result_key DESC)"};
constexpr QLatin1String canvasAIRepliesSourceIndex{
    "CREATE INDEX IF NOT EXISTS canvas_ai_replies_source ON canvas_ai_replies(source_id)"};

constexpr QLatin1String canvasAIReplyReceiptsTable{
    "CREATE TABLE IF NOT EXISTS canvas_ai_reply_receipts (\n"
    "    result_key TEXT PRIMARY KEY NOT NULL CHECK(length(result_key) = 64 AND result_key NOT GLOB '*[^0-9a-f]*'),\n"
    "    source_id TEXT NOT NULL,\n"
    "    note_id TEXT NOT NULL UNIQUE,\n"
    "    created_at REAL NOT NULL,\n"
    "    CHECK(source_id != note_id)\n"
    ")"};

constexpr QLatin1String aiDebugHistoryTable{
    "CREATE TABLE IF NOT EXISTS ai_debug_history (\n"
    "    sequence INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "    id TEXT NOT NULL UNIQUE,\n"
    "    started_at REAL NOT NULL,\n"
    "    payload BLOB NOT NULL CHECK(length(payload) BETWEEN 1 AND 524288)\n"
    ")"};

} // namespace vossel::NoteStoreDDL
