// The statements of goals, journeys, life history and the goal map.

#include "VosselCore/Store/NoteStoreSchema.h"

namespace vossel::NoteStoreDDL {

constexpr QLatin1String goalsTable{
    "CREATE TABLE IF NOT EXISTS goals (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    title TEXT NOT NULL CHECK(length(title) BETWEEN 1 AND 120),\n"
    "    detail TEXT NOT NULL CHECK(length(detail) <= 1000),\n"
    "    status TEXT NOT NULL CHECK(status IN ('active', 'completed', 'archived')),\n"
    "    tracking TEXT NOT NULL DEFAULT "
    "'{\"kind\":\"checklist\",\"currentValue\":0,\"targetValue\":1,\"unit\":\"\",\"milestones\":[]}',\n"
    "    created_at REAL NOT NULL,\n"
    "    updated_at REAL NOT NULL\n"
    ")"};

constexpr QLatin1String goalsTrackingColumn{
    "ALTER TABLE goals ADD COLUMN tracking TEXT NOT NULL DEFAULT "
    "'{\"kind\":\"checklist\",\"currentValue\":0,\"targetValue\":1,\"unit\":\"\",\"milestones\":[]}'"};

constexpr QLatin1String goalsStatusUpdatedIndex{
    "CREATE INDEX IF NOT EXISTS goals_status_updated ON goals(status, updated_at DESC, id ASC)"};

constexpr QLatin1String goalNoteLinksTable{
    "CREATE TABLE IF NOT EXISTS goal_note_links (\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    goal_id TEXT NOT NULL REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    source TEXT NOT NULL CHECK(source IN ('manual', 'ai')),\n"
    "    reason TEXT NOT NULL CHECK(length(reason) <= 240),\n"
    "    evidence TEXT NOT NULL CHECK(length(evidence) <= 320),\n"
    "    is_dismissed INTEGER NOT NULL DEFAULT 0 CHECK(is_dismissed IN (0, 1)),\n"
    "    created_at REAL NOT NULL,\n"
    "    updated_at REAL NOT NULL,\n"
    "    PRIMARY KEY(note_id, goal_id)\n"
    ")"};

constexpr QLatin1String goalNoteLinksGoalIndex{
    "CREATE INDEX IF NOT EXISTS goal_note_links_goal ON goal_note_links(goal_id, updated_at DESC, note_id ASC)"};

constexpr QLatin1String goalTaskOwnersTable{
    "CREATE TABLE IF NOT EXISTS goal_task_owners (\n"
    "    checklist_id TEXT PRIMARY KEY NOT NULL,\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    goal_id TEXT REFERENCES goals(id) ON DELETE SET NULL\n"
    ")"};

constexpr QLatin1String goalTaskOwnersNoteIndex{
    "CREATE INDEX IF NOT EXISTS goal_task_owners_note ON goal_task_owners(note_id)"};
constexpr QLatin1String goalTaskOwnersGoalIndex{
    "CREATE INDEX IF NOT EXISTS goal_task_owners_goal ON goal_task_owners(goal_id,note_id)"};

constexpr QLatin1String goalCreationReceiptsTable{
    "CREATE TABLE IF NOT EXISTS goal_creation_receipts(\n"
    "    goal_id TEXT PRIMARY KEY REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    first_note_id TEXT, created_at REAL NOT NULL)"};

constexpr QLatin1String goalTimePlansTable{
    "CREATE TABLE IF NOT EXISTS goal_time_plans (\n"
    "    goal_id TEXT PRIMARY KEY NOT NULL REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    start_date REAL NOT NULL,\n"
    "    end_date REAL NOT NULL,\n"
    "    lane INTEGER NOT NULL CHECK(lane BETWEEN 0 AND 11)\n"
    ")"};

constexpr QLatin1String goalTimePlansStartIndex{
    "CREATE INDEX IF NOT EXISTS goal_time_plans_start ON goal_time_plans(start_date, lane, goal_id)"};

constexpr QLatin1String goalMapPlacementsTable{
    "CREATE TABLE IF NOT EXISTS goal_map_placements (\n"
    "    goal_id TEXT PRIMARY KEY NOT NULL REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    angle REAL NOT NULL CHECK(angle >= 0 AND angle < 6.283185307179586)\n"
    ")"};

constexpr QLatin1String goalMapDetachedTable{
    "CREATE TABLE IF NOT EXISTS goal_map_detached (\n"
    "    goal_id TEXT PRIMARY KEY NOT NULL REFERENCES goals(id) ON DELETE CASCADE\n"
    ")"};

constexpr QLatin1String goalJourneyLinksTable{
    "CREATE TABLE IF NOT EXISTS goal_journey_links (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    from_goal_id TEXT NOT NULL REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    to_goal_id TEXT NOT NULL REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    reason TEXT NOT NULL CHECK(length(reason) <= 240),\n"
    "    created_at REAL NOT NULL,\n"
    "    CHECK(from_goal_id != to_goal_id), UNIQUE(from_goal_id, to_goal_id)\n"
    ")"};

constexpr QLatin1String goalJourneyLinksDestinationIndex{
    "CREATE INDEX IF NOT EXISTS goal_journey_links_destination ON goal_journey_links(to_goal_id)"};
constexpr QLatin1String goalJourneyLinksSingleParentIndex{
    "CREATE UNIQUE INDEX IF NOT EXISTS goal_journey_links_single_parent\nON goal_journey_links(to_goal_id)"};

constexpr QLatin1String goalBooksTable{
    "CREATE TABLE IF NOT EXISTS goal_books (\n"
    "    goal_id TEXT PRIMARY KEY NOT NULL REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    title TEXT NOT NULL CHECK(length(title) BETWEEN 1 AND 200),\n"
    "    author TEXT NOT NULL CHECK(length(author) <= 200),\n"
    "    pages INTEGER CHECK(pages IS NULL OR (pages BETWEEN 1 AND 20000)),\n"
    "    isbn TEXT CHECK(isbn IS NULL OR length(isbn) <= 20),\n"
    "    origin TEXT NOT NULL CHECK(origin IN ('openlibrary', 'google', 'nlk', 'manual')),\n"
    "    source_url TEXT CHECK(source_url IS NULL OR length(source_url) <= 2048),\n"
    "    cover BLOB CHECK(cover IS NULL OR length(cover) <= 400000),\n"
    "    updated_at REAL NOT NULL\n"
    ")"};

constexpr QLatin1String goalBooksCurrentPageColumn{
    "ALTER TABLE goal_books ADD COLUMN current_page INTEGER CHECK(current_page IS NULL OR current_page >= 0)"};

constexpr QLatin1String goalBooksNewTable{
    "CREATE TABLE goal_books_new (\n"
    "    goal_id TEXT PRIMARY KEY NOT NULL REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    title TEXT NOT NULL CHECK(length(title) BETWEEN 1 AND 200),\n"
    "    author TEXT NOT NULL CHECK(length(author) <= 200),\n"
    "    pages INTEGER CHECK(pages IS NULL OR (pages BETWEEN 1 AND 20000)),\n"
    "    isbn TEXT CHECK(isbn IS NULL OR length(isbn) <= 20),\n"
    "    origin TEXT NOT NULL CHECK(origin IN ('openlibrary', 'google', 'nlk', 'manual')),\n"
    "    source_url TEXT CHECK(source_url IS NULL OR length(source_url) <= 2048),\n"
    "    cover BLOB CHECK(cover IS NULL OR length(cover) <= 400000),\n"
    "    updated_at REAL NOT NULL,\n"
    "    current_page INTEGER CHECK(current_page IS NULL OR current_page >= 0)\n"
    ")"};

constexpr QLatin1String bookGoalCanvasesTable{
    "CREATE TABLE IF NOT EXISTS book_goal_canvases(\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    goal_id TEXT NOT NULL UNIQUE REFERENCES goals(id) ON DELETE CASCADE)"};

constexpr QLatin1String goalMemoryStatesTable{
    "CREATE TABLE IF NOT EXISTS goal_memory_states (\n"
    "    goal_id TEXT PRIMARY KEY NOT NULL REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    state_revision INTEGER NOT NULL DEFAULT 1 CHECK(state_revision >= 1),\n"
    "    assessment_revision INTEGER,\n"
    "    assessment BLOB,\n"
    "    aggregate BLOB,\n"
    "    last_assessed_at REAL,\n"
    "    narrative_invalidated INTEGER NOT NULL DEFAULT 0 CHECK(narrative_invalidated IN (0,1)),\n"
    "    configuration_signature TEXT,\n"
    "    extraction_signature TEXT,\n"
    "    review_issue_count INTEGER NOT NULL DEFAULT 0,\n"
    "    recent_review_items BLOB\n"
    ")"};

constexpr QLatin1String goalMemorySourcesTable{
    "CREATE TABLE IF NOT EXISTS goal_memory_sources (\n"
    "    goal_id TEXT NOT NULL REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    note_id TEXT NOT NULL,\n"
    "    source_revision INTEGER NOT NULL DEFAULT 1 CHECK(source_revision >= 1),\n"
    "    processed_revision INTEGER NOT NULL DEFAULT 0 CHECK(processed_revision >= 0),\n"
    "    is_deleted INTEGER NOT NULL DEFAULT 0 CHECK(is_deleted IN (0, 1)),\n"
    "    title TEXT NOT NULL DEFAULT '',\n"
    "    excerpt TEXT NOT NULL DEFAULT '',\n"
    "    note_updated_at REAL,\n"
    "    completed_tasks INTEGER NOT NULL DEFAULT 0,\n"
    "    remaining_tasks INTEGER NOT NULL DEFAULT 0,\n"
    "    tasks BLOB,\n"
    "    source_signature TEXT NOT NULL DEFAULT '',\n"
    "    PRIMARY KEY(goal_id, note_id)\n"
    ")"};

constexpr QLatin1String goalMemorySourcesPendingIndex{
    "CREATE INDEX IF NOT EXISTS goal_memory_sources_pending ON goal_memory_sources"
    "(goal_id, is_deleted, processed_revision, source_revision, note_updated_at DESC, note_id)"};

constexpr QLatin1String goalMemoryObservationsTable{
    "CREATE TABLE IF NOT EXISTS goal_memory_observations (\n"
    "    goal_id TEXT NOT NULL REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    note_id TEXT NOT NULL,\n"
    "    source_revision INTEGER NOT NULL,\n"
    "    observations BLOB NOT NULL,\n"
    "    issues BLOB NOT NULL,\n"
    "    PRIMARY KEY(goal_id, note_id)\n"
    ")"};

constexpr QLatin1String goalProposalsTable{
    "CREATE TABLE IF NOT EXISTS goal_proposals (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    source_revision INTEGER NOT NULL CHECK(source_revision >= 1),\n"
    "    title_key TEXT NOT NULL,\n"
    "    draft TEXT NOT NULL CHECK(length(CAST(draft AS BLOB)) <= 24000),\n"
    "    created_at REAL NOT NULL\n"
    ")"};

constexpr QLatin1String goalProposalsRecentIndex{
    "CREATE INDEX IF NOT EXISTS goal_proposals_recent ON goal_proposals(created_at DESC, id ASC)"};

constexpr QLatin1String goalProposalsWideTable{
    "CREATE TABLE goal_proposals_wide (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    source_revision INTEGER NOT NULL CHECK(source_revision >= 1),\n"
    "    title_key TEXT NOT NULL,\n"
    "    draft TEXT NOT NULL CHECK(length(CAST(draft AS BLOB)) <= 24000),\n"
    "    created_at REAL NOT NULL,\n"
    "    from_chat INTEGER NOT NULL DEFAULT 0 CHECK(from_chat IN (0,1))\n"
    ")"};

constexpr QLatin1String goalProposalsRecentIndexRebuilt{
    "CREATE INDEX goal_proposals_recent ON goal_proposals(created_at DESC,id ASC)"};

constexpr QLatin1String goalProposalDecisionsTable{
    "CREATE TABLE IF NOT EXISTS goal_proposal_decisions (\n"
    "    proposal_id TEXT PRIMARY KEY NOT NULL,\n"
    "    title_key TEXT NOT NULL,\n"
    "    decision TEXT NOT NULL CHECK(decision IN ('dismissed', 'accepted')),\n"
    "    goal_id TEXT,\n"
    "    decided_at REAL NOT NULL,\n"
    "    CHECK((decision = 'accepted') = (goal_id IS NOT NULL))\n"
    ")"};

constexpr QLatin1String goalProposalDecisionsTitleIndex{
    "CREATE INDEX IF NOT EXISTS goal_proposal_decisions_title ON goal_proposal_decisions(title_key, decision)"};

constexpr QLatin1String goalProposalAcceptedDetailsTable{
    "CREATE TABLE IF NOT EXISTS goal_proposal_accepted_details (\n"
    "    proposal_id TEXT PRIMARY KEY NOT NULL,\n"
    "    goal_ids TEXT NOT NULL CHECK(length(CAST(goal_ids AS BLOB)) <= 256),\n"
    "    sources TEXT NOT NULL CHECK(length(CAST(sources AS BLOB)) <= 24000)\n"
    ")"};

constexpr QLatin1String goalProposalSupportTable{
    "CREATE TABLE IF NOT EXISTS goal_proposal_support (\n"
    "    proposal_id TEXT NOT NULL REFERENCES goal_proposals(id) ON DELETE CASCADE,\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    source_revision INTEGER NOT NULL CHECK(source_revision >= 1),\n"
    "    created_at REAL NOT NULL,\n"
    "    PRIMARY KEY(proposal_id, note_id)\n"
    ")"};

constexpr QLatin1String lifeTimelineProfileTable{
    "CREATE TABLE IF NOT EXISTS life_timeline_profile (\n"
    "    singleton INTEGER PRIMARY KEY NOT NULL CHECK(singleton = 1),\n"
    "    age_at_start INTEGER NOT NULL CHECK(age_at_start BETWEEN 0 AND 120),\n"
    "    started_at REAL NOT NULL,\n"
    "    horizon_age INTEGER NOT NULL CHECK(horizon_age BETWEEN 1 AND 150 AND horizon_age > age_at_start)\n"
    ")"};

constexpr QLatin1String lifeHistoryProfileTable{
    "CREATE TABLE IF NOT EXISTS life_history_profile (\n"
    "    singleton INTEGER PRIMARY KEY NOT NULL CHECK(singleton = 1),\n"
    "    birth_date REAL NOT NULL,\n"
    "    horizon_age INTEGER NOT NULL CHECK(horizon_age BETWEEN 1 AND 150)\n"
    ")"};

constexpr QLatin1String lifeHistoryEntriesTable{
    "CREATE TABLE IF NOT EXISTS life_history_entries (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    date REAL NOT NULL,\n"
    "    title TEXT NOT NULL CHECK(length(title) BETWEEN 1 AND 120),\n"
    "    detail TEXT NOT NULL CHECK(length(detail) <= 4000),\n"
    "    category TEXT NOT NULL CHECK(category IN ('personal','learning','work','relationships','health')),\n"
    "    linked_goal_id TEXT REFERENCES goals(id) ON DELETE SET NULL,\n"
    "    created_at REAL NOT NULL,\n"
    "    updated_at REAL NOT NULL\n"
    ")"};

constexpr QLatin1String lifeHistoryEntriesPlanetAngleColumn{
    "ALTER TABLE life_history_entries ADD COLUMN planet_angle REAL"};
constexpr QLatin1String lifeHistoryEntriesPlanetStatusColumn{
    "ALTER TABLE life_history_entries ADD COLUMN planet_status TEXT NOT NULL DEFAULT 'active'\n"
    "CHECK(planet_status IN ('active','completed'))"};
constexpr QLatin1String lifeHistoryEntriesParentHistoryColumn{
    "ALTER TABLE life_history_entries ADD COLUMN parent_history_id TEXT\n"
    "REFERENCES life_history_entries(id) ON DELETE SET NULL"};
constexpr QLatin1String lifeHistoryEntriesParentGoalColumn{
    "ALTER TABLE life_history_entries ADD COLUMN parent_goal_id TEXT\n"
    "REFERENCES goals(id) ON DELETE SET NULL"};
constexpr QLatin1String lifeHistoryEntriesFollowsParentColumn{
    "ALTER TABLE life_history_entries ADD COLUMN follows_parent_direction INTEGER NOT NULL DEFAULT 0\n"
    "CHECK(follows_parent_direction IN (0,1))"};

constexpr QLatin1String lifeHistoryEntriesDateIndex{
    "CREATE INDEX IF NOT EXISTS life_history_entries_date\nON life_history_entries(date ASC, id ASC)"};
constexpr QLatin1String lifeHistoryEntriesSingleGoalChildIndex{
    "CREATE UNIQUE INDEX IF NOT EXISTS life_history_entries_single_goal_child\n"
    "ON life_history_entries(linked_goal_id) WHERE linked_goal_id IS NOT NULL"};

constexpr QLatin1String lifeHistoryNoteLinksTable{
    "CREATE TABLE IF NOT EXISTS life_history_note_links (\n"
    "    history_id TEXT NOT NULL REFERENCES life_history_entries(id) ON DELETE CASCADE,\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    created_at REAL NOT NULL,\n"
    "    PRIMARY KEY(history_id,note_id)\n"
    ")"};

constexpr QLatin1String lifeHistoryNoteLinksNoteIndex{
    "CREATE INDEX IF NOT EXISTS life_history_note_links_note ON life_history_note_links(note_id)"};

constexpr QLatin1String lifeHistoryGoalChildrenTable{
    "CREATE TABLE IF NOT EXISTS life_history_goal_children (\n"
    "    history_id TEXT NOT NULL REFERENCES life_history_entries(id) ON DELETE CASCADE,\n"
    "    goal_id TEXT NOT NULL UNIQUE REFERENCES goals(id) ON DELETE CASCADE,\n"
    "    created_at REAL NOT NULL,\n"
    "    PRIMARY KEY(history_id,goal_id)\n"
    ")"};

constexpr QLatin1String lifeBirthNoteLinksTable{
    "CREATE TABLE IF NOT EXISTS life_birth_note_links (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    created_at REAL NOT NULL\n"
    ")"};

} // namespace vossel::NoteStoreDDL
