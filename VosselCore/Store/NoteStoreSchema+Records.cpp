// The statements of the diet log, the daily paper, the mascot's records, the book flyers
// and the sealed storage of secure cards.

#include "VosselCore/Store/NoteStoreSchema.h"

namespace vossel::NoteStoreDDL {

constexpr QLatin1String dietProfilesTable{
    "CREATE TABLE IF NOT EXISTS diet_profiles (\n"
    "    goal_id TEXT PRIMARY KEY NOT NULL REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    payload TEXT NOT NULL CHECK(length(CAST(payload AS BLOB)) <= 8192)\n"
    ")"};

constexpr QLatin1String dietMealsTable{
    "CREATE TABLE IF NOT EXISTS diet_meals (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    goal_id TEXT NOT NULL REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    eaten_at REAL NOT NULL,\n"
    "    payload TEXT NOT NULL CHECK(length(CAST(payload AS BLOB)) <= 65536),\n"
    "    photo BLOB CHECK(photo IS NULL OR length(photo) BETWEEN 4 AND 184320)\n"
    ")"};

constexpr QLatin1String dietMealsGoalDateIndex{
    "CREATE INDEX IF NOT EXISTS diet_meals_goal_date ON diet_meals(goal_id,eaten_at,id)"};

constexpr QLatin1String dietDayCompletionTable{
    "CREATE TABLE IF NOT EXISTS diet_day_completion (\n"
    "    goal_id TEXT NOT NULL REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    day_key TEXT NOT NULL CHECK(length(day_key)=10),\n"
    "    day_start REAL NOT NULL,\n"
    "    day_end REAL NOT NULL CHECK(day_end > day_start),\n"
    "    PRIMARY KEY(goal_id,day_key)\n"
    ")"};

constexpr QLatin1String dietNoteSourcesTable{
    "CREATE TABLE IF NOT EXISTS diet_note_sources (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    revision TEXT NOT NULL CHECK(length(revision)=32),\n"
    "    fingerprint TEXT NOT NULL CHECK(length(fingerprint)=64)\n"
    ")"};

constexpr QLatin1String dietNoteReceiptsTable{
    "CREATE TABLE IF NOT EXISTS diet_note_receipts (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    goal_id TEXT NOT NULL REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    canvas_id TEXT NOT NULL REFERENCES memo_canvases(id) ON DELETE CASCADE,\n"
    "    source_revision TEXT NOT NULL CHECK(length(source_revision)=32),\n"
    "    fingerprint TEXT NOT NULL CHECK(length(fingerprint)=64),\n"
    "    eaten_at REAL NOT NULL,\n"
    "    payload TEXT CHECK(payload IS NULL OR length(CAST(payload AS BLOB))<=65536),\n"
    "    completed_at REAL NOT NULL\n"
    ")"};

constexpr QLatin1String dietNoteReceiptsGoalDateIndex{
    "CREATE INDEX IF NOT EXISTS diet_note_receipts_goal_date ON diet_note_receipts(goal_id,eaten_at,note_id)"};

const std::vector<QString> &dietTriggers()
{
    static const std::vector<QString> triggers = [] {
        const QString renew = QStringLiteral(
            "UPDATE diet_note_sources SET revision=lower(hex(randomblob(16))) WHERE note_id=");
        std::vector<QString> all;
        all.push_back(QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS diet_note_content_changed\n"
            "AFTER UPDATE OF title,body,archived_at,has_canvas_origin,created_at ON notes\n"
            "WHEN OLD.title IS NOT NEW.title OR OLD.body IS NOT NEW.body\n"
            "    OR OLD.archived_at IS NOT NEW.archived_at OR OLD.has_canvas_origin IS NOT NEW.has_canvas_origin\n"
            "    OR OLD.created_at IS NOT NEW.created_at\n"
            "BEGIN\n"
            "    UPDATE diet_note_sources SET revision=lower(hex(randomblob(16))) WHERE note_id=NEW.id;\n"
            "END"));
        all.push_back(QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS diet_note_deleted BEFORE DELETE ON notes\n"
            "BEGIN\n"
            "    UPDATE diet_note_sources SET revision=lower(hex(randomblob(16))) WHERE note_id=OLD.id;\n"
            "END"));
        struct Membership
        {
            const char *name;
            const char *event;
            const char *condition;
            const char *row;
        };
        for (const Membership &m : {Membership{"moved", "UPDATE OF canvas_id", "WHEN OLD.canvas_id IS NOT NEW.canvas_id", "NEW"},
                                    Membership{"membership_deleted", "DELETE", "", "OLD"},
                                    Membership{"membership_inserted", "INSERT", "", "NEW"}}) {
            all.push_back(QStringLiteral("CREATE TRIGGER IF NOT EXISTS diet_note_") + QLatin1String(m.name)
                          + QStringLiteral(" AFTER ") + QLatin1String(m.event)
                          + QStringLiteral(" ON note_canvas_memberships\n") + QLatin1String(m.condition)
                          + QStringLiteral(" BEGIN\n    ") + renew + QLatin1String(m.row)
                          + QStringLiteral(".note_id;\nEND"));
        }
        struct Image
        {
            const char *name;
            const char *event;
            const char *row;
        };
        for (const Image &i : {Image{"inserted", "INSERT", "NEW"}, Image{"deleted", "DELETE", "OLD"},
                               Image{"updated", "UPDATE", "NEW"}}) {
            all.push_back(QStringLiteral("CREATE TRIGGER IF NOT EXISTS diet_note_image_") + QLatin1String(i.name)
                          + QStringLiteral(" AFTER ") + QLatin1String(i.event)
                          + QStringLiteral(" ON note_image_attachments\nBEGIN\n    ") + renew
                          + QLatin1String(i.row) + QStringLiteral(".note_id;\nEND"));
        }
        all.push_back(QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS diet_note_canvas_changed AFTER UPDATE OF goal_id,deleted_at ON memo_canvases\n"
            "WHEN OLD.goal_id IS NOT NEW.goal_id OR OLD.deleted_at IS NOT NEW.deleted_at\n"
            "BEGIN\n"
            "    UPDATE diet_note_sources SET revision=lower(hex(randomblob(16)))\n"
            "    WHERE note_id IN (SELECT note_id FROM note_canvas_memberships WHERE canvas_id=NEW.id);\n"
            "END"));
        all.push_back(QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS diet_note_revision_changed AFTER UPDATE OF revision ON diet_note_sources\n"
            "BEGIN\n"
            "    DELETE FROM diet_day_completion WHERE EXISTS (\n"
            "        SELECT 1 FROM diet_note_receipts r WHERE r.note_id=NEW.note_id\n"
            "            AND r.goal_id=diet_day_completion.goal_id\n"
            "            AND r.eaten_at>=diet_day_completion.day_start AND r.eaten_at<diet_day_completion.day_end\n"
            "    );\n"
            "END"));
        return all;
    }();
    return triggers;
}

constexpr QLatin1String dailyPaperLinesTable{
    "CREATE TABLE IF NOT EXISTS daily_paper_lines (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    digest TEXT NOT NULL CHECK(length(digest) = 64),\n"
    "    line TEXT NOT NULL CHECK(length(line) BETWEEN 1 AND 120),\n"
    "    created_at REAL NOT NULL\n"
    ")"};

constexpr QLatin1String dailyPaperEditionsTable{
    "CREATE TABLE IF NOT EXISTS daily_paper_editions (\n"
    "    day TEXT PRIMARY KEY NOT NULL CHECK(length(day) = 10),\n"
    "    payload TEXT NOT NULL\n"
    ")"};

constexpr QLatin1String dailyPaperSummariesTable{
    "CREATE TABLE IF NOT EXISTS daily_paper_summaries (\n"
    "    day TEXT PRIMARY KEY NOT NULL CHECK(length(day) = 10),\n"
    "    payload TEXT NOT NULL\n"
    ")"};

constexpr QLatin1String climberRemarksTable{
    "CREATE TABLE IF NOT EXISTS climber_remarks (\n"
    "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    fingerprint TEXT NOT NULL CHECK(length(fingerprint) = 64 AND fingerprint NOT GLOB '*[^0-9a-f]*'),\n"
    "    note_title TEXT NOT NULL,\n"
    "    note_body TEXT NOT NULL,\n"
    "    line TEXT NOT NULL CHECK(length(line) BETWEEN 1 AND 200),\n"
    "    tags TEXT NOT NULL DEFAULT '[]',\n"
    "    responses TEXT,\n"
    "    provider TEXT NOT NULL,\n"
    "    model TEXT,\n"
    "    created_at REAL NOT NULL\n"
    ")"};

constexpr QLatin1String climberRemarksResponsesColumn{"ALTER TABLE climber_remarks ADD COLUMN responses TEXT"};

constexpr QLatin1String climberRemarksFingerprintIndex{
    "CREATE INDEX IF NOT EXISTS climber_remarks_fingerprint ON climber_remarks(fingerprint, id DESC)"};
constexpr QLatin1String climberRemarksNoteIndex{
    "CREATE INDEX IF NOT EXISTS climber_remarks_note ON climber_remarks(note_id, id DESC)"};

constexpr QLatin1String climberMemoriesTable{
    "CREATE TABLE IF NOT EXISTS climber_memories (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    dedup_key TEXT NOT NULL UNIQUE CHECK(length(CAST(dedup_key AS BLOB)) BETWEEN 1 AND 1024),\n"
    "    kind TEXT NOT NULL CHECK(length(CAST(kind AS BLOB)) BETWEEN 1 AND 96),\n"
    "    text TEXT NOT NULL CHECK(length(CAST(text AS BLOB)) BETWEEN 1 AND 16000),\n"
    "    created_at REAL NOT NULL,\n"
    "    expires_at REAL CHECK(expires_at IS NULL OR expires_at >= created_at),\n"
    "    language TEXT NOT NULL CHECK(length(CAST(language AS BLOB)) BETWEEN 1 AND 64),\n"
    "    provider TEXT CHECK(provider IS NULL OR length(CAST(provider AS BLOB)) BETWEEN 1 AND 128),\n"
    "    model TEXT CHECK(model IS NULL OR length(CAST(model AS BLOB)) BETWEEN 1 AND 256),\n"
    "    metadata_json TEXT NOT NULL DEFAULT '{}' CHECK(length(CAST(metadata_json AS BLOB)) <= 16384),\n"
    "    state TEXT NOT NULL CHECK(state IN ('ready','spoken','invalid'))\n"
    ")"};

constexpr QLatin1String climberMemoriesStateRecentIndex{
    "CREATE INDEX IF NOT EXISTS climber_memories_state_recent ON climber_memories(state,created_at DESC,id)"};
constexpr QLatin1String climberMemoriesKindRecentIndex{
    "CREATE INDEX IF NOT EXISTS climber_memories_kind_recent ON climber_memories(state,kind,created_at DESC,id)"};

constexpr QLatin1String climberMemorySourcesTable{
    "CREATE TABLE IF NOT EXISTS climber_memory_sources (\n"
    "    memory_id TEXT NOT NULL REFERENCES climber_memories(id) ON DELETE CASCADE,\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    content_fingerprint TEXT NOT NULL CHECK(length(content_fingerprint)=64\n"
    "        AND content_fingerprint NOT GLOB '*[^0-9a-f]*'),\n"
    "    ordinal INTEGER NOT NULL CHECK(ordinal BETWEEN 0 AND 15),\n"
    "    PRIMARY KEY(memory_id,note_id), UNIQUE(memory_id,ordinal)\n"
    ")"};

constexpr QLatin1String climberMemorySourcesNoteIndex{
    "CREATE INDEX IF NOT EXISTS climber_memory_sources_note ON climber_memory_sources(note_id,memory_id)"};

constexpr QLatin1String climberMemorySourceDeletedTrigger{
    "CREATE TRIGGER IF NOT EXISTS climber_memory_source_deleted BEFORE DELETE ON notes\n"
    "BEGIN\n"
    "    UPDATE climber_memories SET state='invalid'\n"
    "    WHERE id IN (SELECT memory_id FROM climber_memory_sources WHERE note_id=OLD.id);\n"
    "END"};

constexpr QLatin1String climberSpeechEventsTable{
    "CREATE TABLE IF NOT EXISTS climber_speech_events (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    memory_id TEXT REFERENCES climber_memories(id) ON DELETE SET NULL,\n"
    "    text TEXT NOT NULL CHECK(length(CAST(text AS BLOB)) BETWEEN 1 AND 16000),\n"
    "    kind TEXT NOT NULL CHECK(length(CAST(kind AS BLOB)) BETWEEN 1 AND 96),\n"
    "    started_at REAL NOT NULL,\n"
    "    ended_at REAL,\n"
    "    status TEXT NOT NULL CHECK(status IN ('started','completed','interrupted')),\n"
    "    day_key TEXT NOT NULL CHECK(length(day_key)=10),\n"
    "    timezone_id TEXT NOT NULL CHECK(length(CAST(timezone_id AS BLOB)) BETWEEN 1 AND 128),\n"
    "    CHECK((status='started' AND ended_at IS NULL)\n"
    "        OR (status IN ('completed','interrupted') AND ended_at IS NOT NULL AND ended_at>=started_at))\n"
    ")"};

constexpr QLatin1String climberSpeechEventsDayIndex{
    "CREATE INDEX IF NOT EXISTS climber_speech_events_day ON climber_speech_events(day_key,started_at DESC,id)"};
constexpr QLatin1String climberSpeechEventsDayZoneIndex{
    "CREATE INDEX IF NOT EXISTS climber_speech_events_day_zone ON "
    "climber_speech_events(day_key,timezone_id,started_at DESC,id)"};
constexpr QLatin1String climberSpeechEventsMemoryIndex{
    "CREATE INDEX IF NOT EXISTS climber_speech_events_memory ON climber_speech_events(memory_id)"};

constexpr QLatin1String climberConversationsTable{
    "CREATE TABLE IF NOT EXISTS climber_conversations (\n"
    "    request_id TEXT PRIMARY KEY NOT NULL,\n"
    "    dedup_key TEXT NOT NULL UNIQUE CHECK(length(CAST(dedup_key AS BLOB)) BETWEEN 1 AND 1024),\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    content_fingerprint TEXT NOT NULL CHECK(length(content_fingerprint)=64\n"
    "        AND content_fingerprint NOT GLOB '*[^0-9a-f]*'),\n"
    "    contract TEXT NOT NULL CHECK(length(CAST(contract AS BLOB)) BETWEEN 1 AND 128),\n"
    "    question TEXT NOT NULL CHECK(length(CAST(question AS BLOB)) BETWEEN 1 AND 8000),\n"
    "    answer TEXT CHECK(answer IS NULL OR length(CAST(answer AS BLOB)) BETWEEN 1 AND 8000),\n"
    "    language TEXT NOT NULL CHECK(length(CAST(language AS BLOB)) BETWEEN 1 AND 64),\n"
    "    provider TEXT NOT NULL CHECK(length(CAST(provider AS BLOB)) BETWEEN 1 AND 128),\n"
    "    model TEXT CHECK(model IS NULL OR length(CAST(model AS BLOB)) BETWEEN 1 AND 256),\n"
    "    status TEXT NOT NULL CHECK(status IN ('pending','completed','cancelled','failed')),\n"
    "    created_at REAL NOT NULL,\n"
    "    ended_at REAL,\n"
    "    CHECK((status='pending' AND answer IS NULL AND ended_at IS NULL)\n"
    "        OR (status='completed' AND answer IS NOT NULL AND ended_at IS NOT NULL AND ended_at>=created_at)\n"
    "        OR (status IN ('failed','cancelled') AND answer IS NULL AND ended_at IS NOT NULL AND ended_at>=created_at))\n"
    ")"};

constexpr QLatin1String climberConversationsRecentIndex{
    "CREATE INDEX IF NOT EXISTS climber_conversations_recent\n"
    "ON climber_conversations(status,language,provider,model,ended_at DESC,request_id)"};
constexpr QLatin1String climberConversationsNoteRecentIndex{
    "CREATE INDEX IF NOT EXISTS climber_conversations_note_recent\n"
    "ON climber_conversations(note_id,status,language,provider,model,ended_at DESC,request_id)"};

constexpr QLatin1String bookFlyerCatalogTable{
    "CREATE TABLE IF NOT EXISTS book_flyer_catalog (\n"
    "    singleton INTEGER PRIMARY KEY NOT NULL CHECK(singleton = 1),\n"
    "    catalog_id TEXT NOT NULL CHECK(length(CAST(catalog_id AS BLOB)) BETWEEN 1 AND 256),\n"
    "    source TEXT NOT NULL CHECK(source IN ('localSeed', 'remote'))\n"
    ")"};

constexpr QLatin1String bookFlyersTable{
    "CREATE TABLE IF NOT EXISTS book_flyers (\n"
    "    id TEXT PRIMARY KEY NOT NULL CHECK(length(CAST(id AS BLOB)) BETWEEN 1 AND 256),\n"
    "    catalog_slot INTEGER NOT NULL DEFAULT 1 REFERENCES book_flyer_catalog(singleton) ON DELETE CASCADE,\n"
    "    author TEXT NOT NULL CHECK(length(CAST(author AS BLOB)) BETWEEN 1 AND 1024),\n"
    "    title TEXT NOT NULL CHECK(length(CAST(title AS BLOB)) BETWEEN 1 AND 1024),\n"
    "    publisher TEXT NOT NULL CHECK(length(CAST(publisher AS BLOB)) BETWEEN 1 AND 1024),\n"
    "    summary TEXT NOT NULL CHECK(length(CAST(summary AS BLOB)) BETWEEN 1 AND 8000),\n"
    "    valid_from REAL NOT NULL,\n"
    "    valid_until REAL NOT NULL CHECK(valid_until > valid_from),\n"
    "    ordinal INTEGER NOT NULL UNIQUE CHECK(ordinal >= 0 AND ordinal < 128)\n"
    ")"};

constexpr QLatin1String bookFlyersValidityIndex{
    "CREATE INDEX IF NOT EXISTS book_flyers_validity ON book_flyers(valid_until,valid_from)"};

constexpr QLatin1String secureCardsTable{
    "CREATE TABLE IF NOT EXISTS secure_cards (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    version INTEGER NOT NULL CHECK(version IN (1,2,3)),\n"
    "    key_id TEXT NOT NULL,\n"
    "    sealed_data BLOB NOT NULL CHECK(length(sealed_data) >= 28 AND\n"
    "        ((version=1 AND length(sealed_data)<=65564) OR\n"
    "         (version IN (2,3) AND length(sealed_data)<=458780))),\n"
    "    attachment_assets TEXT\n"
    ")"};

constexpr QLatin1String secureCardsUpgradeTable{
    "CREATE TABLE secure_cards_attachment_upgrade (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    version INTEGER NOT NULL CHECK(version IN (1,2,3)),\n"
    "    key_id TEXT NOT NULL,\n"
    "    sealed_data BLOB NOT NULL CHECK(length(sealed_data)>=28 AND\n"
    "        ((version=1 AND length(sealed_data)<=65564) OR\n"
    "         (version IN (2,3) AND length(sealed_data)<=458780))),\n"
    "    attachment_assets TEXT\n"
    ")"};

constexpr QLatin1String secureCardsAttachmentAssetsColumn{"ALTER TABLE secure_cards ADD COLUMN attachment_assets TEXT"};

constexpr QLatin1String secureCardAttachmentAssetsTable{
    "CREATE TABLE IF NOT EXISTS secure_card_attachment_assets (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    byte_count INTEGER NOT NULL CHECK(byte_count BETWEEN 28 AND 52428828),\n"
    "    sha256 TEXT NOT NULL CHECK(length(sha256)=64),\n"
    "    sealed_data BLOB NOT NULL CHECK(length(sealed_data)=byte_count)\n"
    ")"};

constexpr QLatin1String secureCardAttachmentRefsTable{
    "CREATE TABLE IF NOT EXISTS secure_card_attachment_refs (\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    asset_id TEXT NOT NULL REFERENCES secure_card_attachment_assets(id),\n"
    "    PRIMARY KEY(note_id,asset_id)\n"
    ")"};

} // namespace vossel::NoteStoreDDL
