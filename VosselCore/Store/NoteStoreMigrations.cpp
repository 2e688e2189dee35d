#include "VosselCore/Store/NoteStoreMigrations.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/MemoCanvasRows.h"
#include "VosselCore/Note/TodoOrderStorage.h"
#include "VosselCore/Store/NoteStoreMigrations+Steps.h"
#include "VosselCore/Store/NoteStoreSchema.h"

#include <limits>

namespace vossel::NoteStoreMigrations {

namespace {

namespace ddl = NoteStoreDDL;
using NoteStoreSchema::addColumnIfMissing;

void run(SQLiteDatabase &db, std::initializer_list<QLatin1String> statements)
{
    for (QLatin1String statement : statements)
        db.execute(statement);
}

void runAll(SQLiteDatabase &db, const std::vector<QString> &statements)
{
    for (const QString &statement : statements)
        db.execute(statement);
}

// --- steps made of fixed statements, in ladder order ---

void createMemoTables(SQLiteDatabase &db)
{
    run(db, {ddl::notesTable, ddl::connectionsTable, ddl::connectionsTargetIndex, ddl::notesUpdatedIndex});
}

void createContinuationTables(SQLiteDatabase &db)
{
    run(db, {ddl::aiContinuationOriginsTable, ddl::aiContinuationOriginsSourceIndex, ddl::aiContinuationReceiptsTable});
}

void createAIThoughtTables(SQLiteDatabase &db)
{
    run(db, {ddl::noteAIThoughtsTable, ddl::noteAIThoughtsNoteIndex, ddl::noteAISuggestionsTable,
             ddl::noteAISuggestionsRecentIndex, ddl::noteAISuggestionsNoteIndex});
}

void createPairThoughtTables(SQLiteDatabase &db)
{
    run(db, {ddl::pairThoughtAdoptionOriginsTable, ddl::pairThoughtAdoptionReceiptsTable});
}

void createReadingTables(SQLiteDatabase &db)
{
    run(db, {ddl::noteReadingOriginsTable, ddl::readingAdoptionReceiptsTable});
}

void createGoalTables(SQLiteDatabase &db)
{
    run(db, {ddl::goalsTable, ddl::goalsStatusUpdatedIndex, ddl::goalNoteLinksTable, ddl::goalNoteLinksGoalIndex});
}

void addGoalTrackingColumn(SQLiteDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("goals"), QStringLiteral("tracking"), ddl::goalsTrackingColumn);
}

void createImageTables(SQLiteDatabase &db)
{
    run(db, {ddl::imageAssetsTable, ddl::noteImageAttachmentsTable, ddl::noteImageAttachmentsAssetIndex});
}

void addArchivedAt(SQLiteDatabase &db)
{
    db.execute(ddl::notesArchivedAtColumn);
}

void createCanvasPositions(SQLiteDatabase &db)
{
    db.execute(ddl::noteCanvasPositionsTable);
}

void createChecklistItems(SQLiteDatabase &db)
{
    db.execute(ddl::noteChecklistItemsTable);
}

void createScheduleEvents(SQLiteDatabase &db)
{
    db.execute(ddl::noteScheduleEventsTable);
}

void createTodoOrder(SQLiteDatabase &db)
{
    TodoOrderStorage::createTodoOrderTable(db);
}

void createConnectionDismissals(SQLiteDatabase &db)
{
    run(db, {ddl::aiConnectionDismissalsTable, ddl::aiConnectionDismissalsTargetIndex});
}

void createCanvases(SQLiteDatabase &db)
{
    MemoCanvasRows::migrateCreateMemoCanvases(db);
}

void addCanvasDeletedAt(SQLiteDatabase &db)
{
    db.execute(ddl::memoCanvasesDeletedAtColumn);
}

void addCanvasSortOrder(SQLiteDatabase &db)
{
    db.execute(ddl::memoCanvasesSortOrderColumn);
    db.execute(QStringLiteral("UPDATE memo_canvases SET sort_order = ordinal"));
}

void createChatMessages(SQLiteDatabase &db)
{
    run(db, {ddl::noteChatMessagesTable, ddl::noteChatMessagesNoteIndex});
}

void createOrganizationMarks(SQLiteDatabase &db)
{
    db.execute(ddl::aiOrganizationMarksTable);
}

void addSemanticCharacterCounts(SQLiteDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("ai_organization_marks"), QStringLiteral("semantic_character_counts"),
                       ddl::aiOrganizationMarksSemanticColumn);
}

void renameNumberedCanvases(SQLiteDatabase &db)
{
    MemoCanvasRows::migrateRenameNumberedCanvases(db);
}

void createArchiveFolders(SQLiteDatabase &db)
{
    run(db, {ddl::archiveFoldersTable, ddl::noteArchiveFoldersTable, ddl::noteArchiveFoldersFolderIndex});
}

void addCanvasOrigin(SQLiteDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("notes"), QStringLiteral("has_canvas_origin"), ddl::notesCanvasOriginColumn);
}

void createPerspectives(SQLiteDatabase &db)
{
    run(db, {ddl::notePerspectivesTable, ddl::notePerspectivesNoteIndex});
}

void createDebugHistory(SQLiteDatabase &db)
{
    db.execute(ddl::aiDebugHistoryTable);
    // The log is a ring of the 20 newest records.
    db.execute(QStringLiteral("DELETE FROM ai_debug_history WHERE sequence NOT IN "
                              "(SELECT sequence FROM ai_debug_history ORDER BY sequence DESC LIMIT ?)"),
               {SQLiteValue::integer(20)});
}

void createGoalMemoryAndJourneys(SQLiteDatabase &db)
{
    steps::rebuildGoalMemory(db);
    run(db, {ddl::goalJourneyLinksTable, ddl::goalJourneyLinksDestinationIndex});
}

void createAIWorkQueue(SQLiteDatabase &db)
{
    run(db, {ddl::noteAIWorkQueueTable, ddl::noteAIWorkStatusUpdatedIndex});
    // Memos written by an AI continuation are never queued; memos the AI already organised
    // or thought about start completed.
    const bool hasThoughts = NoteStoreSchema::tableExists(db, QStringLiteral("note_ai_thoughts"));
    db.execute(QStringLiteral(
                   "INSERT OR IGNORE INTO note_ai_work_queue (note_id, source_revision, status, updated_at, blocked_reason)\n"
                   "SELECT notes.id, 1,\n"
                   "       CASE WHEN EXISTS (SELECT 1 FROM ai_organization_marks WHERE note_id = notes.id)%1\n"
                   "            THEN 'completed' ELSE 'pending' END,\n"
                   "       notes.updated_at, NULL\n"
                   "FROM notes WHERE NOT EXISTS (SELECT 1 FROM ai_continuation_origins WHERE note_id = notes.id)")
                   .arg(hasThoughts ? QStringLiteral("\n              OR EXISTS (SELECT 1 FROM note_ai_thoughts "
                                                     "WHERE note_id = notes.id)")
                                    : QString()));
}

void createTimePlans(SQLiteDatabase &db)
{
    run(db, {ddl::lifeTimelineProfileTable, ddl::goalTimePlansTable, ddl::goalTimePlansStartIndex});
}

void createOriginAndMapPlacements(SQLiteDatabase &db)
{
    run(db, {ddl::repositoryOriginTable, ddl::goalMapPlacementsTable});
    // The library began with its oldest memo whose creation time is a storable date.
    db.execute(QStringLiteral("INSERT OR IGNORE INTO ostrel_repository_origin(singleton, created_at)\n"
                              "SELECT 1, MIN(created_at) FROM notes\n"
                              "WHERE created_at >= ? AND created_at <= ?\n"
                              "HAVING COUNT(*) > 0"),
               {SQLiteValue::number(NoteStoreSchema::earliestStoredDate),
                SQLiteValue::number(NoteStoreSchema::latestStoredDate)});
}

void createGoalMapDetached(SQLiteDatabase &db)
{
    db.execute(ddl::goalMapDetachedTable);
}

void dropPlansOfDetachedGoals(SQLiteDatabase &db)
{
    db.execute(QStringLiteral("DELETE FROM goal_time_plans\nWHERE goal_id IN (SELECT goal_id FROM goal_map_detached)"));
}

void createLifeHistory(SQLiteDatabase &db)
{
    run(db, {ddl::lifeHistoryProfileTable, ddl::lifeHistoryEntriesTable, ddl::lifeHistoryEntriesDateIndex});
}

void extendLifeHistoryEntries(SQLiteDatabase &db)
{
    const QString table = QStringLiteral("life_history_entries");
    addColumnIfMissing(db, table, QStringLiteral("planet_angle"), ddl::lifeHistoryEntriesPlanetAngleColumn);
    addColumnIfMissing(db, table, QStringLiteral("planet_status"), ddl::lifeHistoryEntriesPlanetStatusColumn);
    addColumnIfMissing(db, table, QStringLiteral("parent_history_id"), ddl::lifeHistoryEntriesParentHistoryColumn);
    addColumnIfMissing(db, table, QStringLiteral("parent_goal_id"), ddl::lifeHistoryEntriesParentGoalColumn);
    addColumnIfMissing(db, table, QStringLiteral("follows_parent_direction"),
                       ddl::lifeHistoryEntriesFollowsParentColumn);
    run(db, {ddl::lifeHistoryNoteLinksTable, ddl::lifeHistoryNoteLinksNoteIndex});
}

void createBirthNoteLinks(SQLiteDatabase &db)
{
    db.execute(ddl::lifeBirthNoteLinksTable);
}

void createHistoryGoalChildren(SQLiteDatabase &db)
{
    db.execute(ddl::lifeHistoryGoalChildrenTable);
}

void createGoalProposals(SQLiteDatabase &db)
{
    run(db, {ddl::goalProposalsTable, ddl::goalProposalsRecentIndex, ddl::goalProposalDecisionsTable,
             ddl::goalProposalDecisionsTitleIndex});
}

void addThoughtRecencyIndex(SQLiteDatabase &db)
{
    db.execute(ddl::noteAIThoughtsRecentIndex);
}

void moveToAISuggestions(SQLiteDatabase &db)
{
    run(db, {ddl::noteAISuggestionsTable, ddl::noteAISuggestionsRecentIndex, ddl::noteAISuggestionsNoteIndex});
    db.execute(QStringLiteral("DROP TABLE IF EXISTS note_ai_thoughts"));
}

void widenGoalProposals(SQLiteDatabase &db)
{
    db.execute(ddl::goalProposalsWideTable);
    db.execute(QStringLiteral("INSERT INTO goal_proposals_wide (id, note_id, source_revision, title_key, draft, created_at)\n"
                              "SELECT id, note_id, source_revision, title_key, draft, created_at FROM goal_proposals"));
    db.execute(QStringLiteral("DROP TABLE goal_proposals"));
    db.execute(QStringLiteral("ALTER TABLE goal_proposals_wide RENAME TO goal_proposals"));
    run(db, {ddl::goalProposalsRecentIndexRebuilt, ddl::goalProposalAcceptedDetailsTable, ddl::noteChatResearchTable});
}

void createChatMemory(SQLiteDatabase &db)
{
    run(db, {ddl::noteChatMemoryRevisionTable, ddl::noteChatMemoryRevisionSeed, ddl::noteChatMemoriesTable,
             ddl::noteChatMemoriesNoteIndex, ddl::noteChatMemoryTermsTable, ddl::noteChatMemoryTermsTermIndex});
    runAll(db, ddl::noteChatMemoryTriggers());
}

void createGoalProposalSupport(SQLiteDatabase &db)
{
    db.execute(ddl::goalProposalSupportTable);
}

void rebuildSuggestionHistory(SQLiteDatabase &db)
{
    // A table made with a TEXT primary key carries an automatic index; those tables are
    // rebuilt under the current definition.
    const bool hasAutomaticIndex = db.queryExists(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND tbl_name='note_ai_suggestions' "
                       "AND name LIKE 'sqlite_autoindex%' LIMIT 1"),
        {});
    if (!hasAutomaticIndex) {
        db.execute(ddl::noteAISuggestionsNoteIndex);
        return;
    }
    db.execute(ddl::noteAISuggestionsHistoryTable);
    db.execute(QStringLiteral(
        "INSERT INTO note_ai_suggestions_history (id, note_id, created_at, suggestion, author_state, model)\n"
        "SELECT id, note_id, created_at, suggestion, author_state, model FROM note_ai_suggestions"));
    db.execute(QStringLiteral("DROP TABLE note_ai_suggestions"));
    db.execute(QStringLiteral("ALTER TABLE note_ai_suggestions_history RENAME TO note_ai_suggestions"));
    run(db, {ddl::noteAISuggestionsRecentIndexRebuilt, ddl::noteAISuggestionsNoteIndexRebuilt});
}

void addUnverifiedGoalProposal(SQLiteDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("note_chat_messages"), QStringLiteral("unverified_goal_proposal"),
                       ddl::noteChatMessagesUnverifiedColumn);
}

void addAppPrompt(SQLiteDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("note_chat_messages"), QStringLiteral("app_prompt"),
                       ddl::noteChatMessagesAppPromptColumn);
}

void createCalendarOnlyEvents(SQLiteDatabase &db)
{
    db.execute(ddl::calendarOnlyEventsTable);
}

void createGoalBooks(SQLiteDatabase &db)
{
    db.execute(ddl::goalBooksTable);
}

void addGoalBookCurrentPage(SQLiteDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("goal_books"), QStringLiteral("current_page"), ddl::goalBooksCurrentPageColumn);
}

void createBookshelves(SQLiteDatabase &db)
{
    run(db, {ddl::canvasBookshelvesTable, ddl::canvasBookshelfBooksTable, ddl::canvasBookshelfBooksShelfIndex});
}

void createNoteBooks(SQLiteDatabase &db)
{
    db.execute(ddl::noteBooksTable);
}

void addNoteBookFinishedAt(SQLiteDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("note_books"), QStringLiteral("finished_at"), ddl::noteBooksFinishedAtColumn);
}

void addNoteBookReadingSince(SQLiteDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("note_books"), QStringLiteral("reading_since"),
                       ddl::noteBooksReadingSinceColumn);
}

void addBookshelfPinned(SQLiteDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("canvas_bookshelves"), QStringLiteral("pinned"),
                       ddl::canvasBookshelvesPinnedColumn);
}

void addOrganizationKind(SQLiteDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("ai_organization_marks"), QStringLiteral("kind"),
                       ddl::aiOrganizationMarksKindColumn);
}

void rebuildGoalBooks(SQLiteDatabase &db)
{
    db.execute(ddl::goalBooksNewTable);
    db.execute(QStringLiteral(
        "INSERT INTO goal_books_new (goal_id, title, author, pages, isbn, origin, source_url, cover, updated_at, current_page)\n"
        "SELECT goal_id, title, author, pages, isbn, origin, source_url, cover, updated_at, current_page\n"
        "FROM goal_books"));
    db.execute(QStringLiteral("DROP TABLE goal_books"));
    db.execute(QStringLiteral("ALTER TABLE goal_books_new RENAME TO goal_books"));
}

void createCanvasPDFs(SQLiteDatabase &db)
{
    run(db, {ddl::canvasPDFsTable, ddl::canvasPDFsCanvasIndex});
}

void addCanvasHistoryColumns(SQLiteDatabase &db)
{
    const QString table = QStringLiteral("memo_canvases");
    addColumnIfMissing(db, table, QStringLiteral("history_id"), ddl::memoCanvasesHistoryIDColumn);
    addColumnIfMissing(db, table, QStringLiteral("hidden_at"), ddl::memoCanvasesHiddenAtColumn);
    db.execute(ddl::memoCanvasesHistoryIndex);
}

void addCanvasNoteColor(SQLiteDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("memo_canvases"), QStringLiteral("note_color"),
                       ddl::memoCanvasesNoteColorColumn);
}

void addCanvasPositionWidth(SQLiteDatabase &db)
{
    addColumnIfMissing(db, QStringLiteral("note_canvas_positions"), QStringLiteral("width"),
                       ddl::noteCanvasPositionsWidthColumn);
}

void createCanvasAIReplyTables(SQLiteDatabase &db)
{
    run(db, {ddl::canvasAIRepliesTable, ddl::canvasAIRepliesRecentIndex, ddl::canvasAIRepliesSourceIndex,
             ddl::canvasAIReplyReceiptsTable});
}

void createDietTables(SQLiteDatabase &db)
{
    run(db, {ddl::dietProfilesTable, ddl::dietMealsTable, ddl::dietMealsGoalDateIndex, ddl::dietDayCompletionTable});
}

void createDietNoteReceiptTables(SQLiteDatabase &db)
{
    run(db, {ddl::dietNoteSourcesTable, ddl::dietNoteReceiptsTable, ddl::dietNoteReceiptsGoalDateIndex});
    runAll(db, ddl::dietTriggers());
}

void createNoteTodosAndRefitOrder(SQLiteDatabase &db)
{
    db.execute(ddl::noteTodosTable);
    TodoOrderStorage::refitTodoOrder(db);
}

void createGoalReceiptsAndTaskOwners(SQLiteDatabase &db)
{
    db.execute(ddl::goalCreationReceiptsTable);
    steps::createGoalTaskOwners(db);
}

void createClimberRemarks(SQLiteDatabase &db)
{
    run(db, {ddl::climberRemarksTable, ddl::climberRemarksFingerprintIndex, ddl::climberRemarksNoteIndex});
}

void createBookGoalCanvases(SQLiteDatabase &db)
{
    db.execute(ddl::bookGoalCanvasesTable);
}

void createClimberMemoryTables(SQLiteDatabase &db)
{
    run(db, {ddl::climberMemoriesTable, ddl::climberMemoriesStateRecentIndex, ddl::climberMemoriesKindRecentIndex,
             ddl::climberMemorySourcesTable, ddl::climberMemorySourcesNoteIndex,
             ddl::climberMemorySourceDeletedTrigger, ddl::climberSpeechEventsTable, ddl::climberSpeechEventsDayIndex,
             ddl::climberSpeechEventsDayZoneIndex, ddl::climberSpeechEventsMemoryIndex});
}

void createClimberConversations(SQLiteDatabase &db)
{
    run(db, {ddl::climberConversationsTable, ddl::climberConversationsRecentIndex,
             ddl::climberConversationsNoteRecentIndex});
}

void createBookFlyers(SQLiteDatabase &db)
{
    run(db, {ddl::bookFlyerCatalogTable, ddl::bookFlyersTable, ddl::bookFlyersValidityIndex});
}

// --- the ladder ---

constexpr qint64 anyVersion = std::numeric_limits<qint64>::min();

// Strictly in this order, which is not the order of the thresholds: each step was added
// where the ladder stood when its version was introduced.
constexpr LadderStep ladderSteps[] = {
    {0, 0, createMemoTables},
    {anyVersion, 9, createContinuationTables},
    {anyVersion, 11, createAIThoughtTables},
    {anyVersion, 20, createPairThoughtTables},
    {anyVersion, 21, createReadingTables},
    {anyVersion, 22, createGoalTables},
    {anyVersion, 23, addGoalTrackingColumn},
    {anyVersion, 8, createImageTables},
    {anyVersion, 6, addArchivedAt},
    {anyVersion, 2, createCanvasPositions},
    {anyVersion, 4, createChecklistItems},
    {anyVersion, 1, createScheduleEvents},
    {anyVersion, 5, createTodoOrder},
    {anyVersion, 7, createConnectionDismissals},
    {anyVersion, 10, createCanvases},
    {11, 12, addCanvasDeletedAt},
    {11, 13, addCanvasSortOrder},
    {anyVersion, 15, createChatMessages},
    {anyVersion, 14, createOrganizationMarks},
    {15, 24, addSemanticCharacterCounts},
    {anyVersion, 16, renameNumberedCanvases},
    {anyVersion, 17, createArchiveFolders},
    {anyVersion, 18, addCanvasOrigin},
    {anyVersion, 19, createPerspectives},
    {anyVersion, 25, createDebugHistory},
    {anyVersion, 26, createGoalMemoryAndJourneys},
    {anyVersion, 27, createAIWorkQueue},
    {anyVersion, 28, createTimePlans},
    {anyVersion, 29, createOriginAndMapPlacements},
    {anyVersion, 30, createGoalMapDetached},
    {anyVersion, 31, dropPlansOfDetachedGoals},
    {anyVersion, 32, createLifeHistory},
    {anyVersion, 34, extendLifeHistoryEntries},
    {anyVersion, 35, createBirthNoteLinks},
    {anyVersion, 58, createHistoryGoalChildren},
    {anyVersion, 36, steps::enforceSingleParents},
    {anyVersion, 37, createGoalProposals},
    {anyVersion, 38, addThoughtRecencyIndex},
    {anyVersion, 39, moveToAISuggestions},
    {anyVersion, 40, widenGoalProposals},
    {anyVersion, 41, createChatMemory},
    {anyVersion, 43, createGoalProposalSupport},
    {anyVersion, 44, rebuildSuggestionHistory},
    {anyVersion, 42, addUnverifiedGoalProposal},
    {anyVersion, 46, addAppPrompt},
    {anyVersion, 45, createCalendarOnlyEvents},
    {anyVersion, 47, createGoalBooks},
    {anyVersion, 48, addGoalBookCurrentPage},
    {anyVersion, 49, createBookshelves},
    {anyVersion, 50, createNoteBooks},
    {anyVersion, 51, addNoteBookFinishedAt},
    {anyVersion, 52, addNoteBookReadingSince},
    {anyVersion, 53, addBookshelfPinned},
    {anyVersion, 54, addOrganizationKind},
    {48, 55, rebuildGoalBooks},
    {anyVersion, 56, createCanvasPDFs},
    {anyVersion, 57, steps::convertCanvasPDFsToCards},
    {anyVersion, 60, addCanvasHistoryColumns},
    {anyVersion, 66, addCanvasNoteColor},
    {anyVersion, 59, steps::addGoalCanvases},
    {anyVersion, 60, steps::addLifeHistoryCanvases},
    {anyVersion, 61, addCanvasPositionWidth},
    {anyVersion, 62, expandNoteColours},
    {anyVersion, 63, createCanvasAIReplyTables},
    {anyVersion, 64, createDietTables},
    {anyVersion, 65, createDietNoteReceiptTables},
    {anyVersion, 68, createNoteTodosAndRefitOrder},
    {anyVersion, 69, createGoalReceiptsAndTaskOwners},
    {anyVersion, 70, createClimberRemarks},
    {anyVersion, 71, createBookGoalCanvases},
    {anyVersion, 72, createClimberMemoryTables},
    {anyVersion, 73, createClimberConversations},
    {anyVersion, 74, createBookFlyers},
};

static_assert(std::size(ladderSteps) == 73, "the ladder has 73 steps before the version write");

qsizetype occurrences(const QString &text, QLatin1String piece)
{
    return text.count(piece);
}

void restoreLegacyAlterTable(SQLiteDatabase &db, qint64 saved) noexcept
{
    try {
        db.execute(QStringLiteral("PRAGMA legacy_alter_table=") + QString::number(saved));
    } catch (...) {
        // The rebuild's own failure is the one to report.
    }
}

void switchForeignKeysOnIgnoringFailure(SQLiteDatabase &db) noexcept
{
    try {
        db.execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    } catch (...) {
    }
}

// Migrations started from a stale version read restart at most this often before giving
// up; the version only moves forward, so two rounds always settle it.
constexpr int maximumRestarts = 4;

void migrateFrom(SQLiteDatabase &db, qint64 versionReadBeforeLock, int restartsLeft)
{
    const qint64 v = versionReadBeforeLock;
    if (v == NoteStoreSchema::currentVersion)
        return;
    // A negative version is no version this program ever wrote; like a newer one it is
    // left exactly as it is.
    if (v > NoteStoreSchema::currentVersion || v < 0)
        throw NoteStoreError::unsupportedSchema(v);

    // The colour rebuild drops notes, which other tables reference; foreign keys cannot be
    // switched inside a transaction, so they go off around it.
    bool foreignKeysWereOn = false;
    if (v >= 1 && v <= 62 && colourExpansionSQL(db)) {
        foreignKeysWereOn = db.queryPragmaInteger(QStringLiteral("PRAGMA foreign_keys"), {}, 0) == 1;
        db.execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
    }

    std::optional<qint64> versionUnderLock;
    try {
        db.execute(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            // Another connection may have migrated the file while this one waited for the
            // write lock; the ladder must run against what is stored now.
            const qint64 current = storedVersion(db);
            if (current != v) {
                versionUnderLock = current;
                db.execute(QStringLiteral("ROLLBACK"));
            } else {
                applyMigrations(db, v);
                db.execute(QStringLiteral("COMMIT"));
            }
        } catch (...) {
            NoteStoreSchema::rollbackIgnoringFailure(db);
            throw;
        }
    } catch (...) {
        if (foreignKeysWereOn)
            switchForeignKeysOnIgnoringFailure(db);
        throw;
    }

    if (foreignKeysWereOn) {
        try {
            db.execute(QStringLiteral("PRAGMA foreign_keys=ON"));
        } catch (...) {
            switchForeignKeysOnIgnoringFailure(db);
            throw;
        }
        if (db.queryPragmaInteger(QStringLiteral("PRAGMA foreign_keys"), {}, 0) != 1)
            throw NoteStoreError::invalidStoredData();
    }

    if (versionUnderLock) {
        if (restartsLeft <= 0)
            throw NoteStoreError::busy();
        migrateFrom(db, *versionUnderLock, restartsLeft - 1);
    }
}

} // namespace

qint64 storedVersion(SQLiteDatabase &db)
{
    return db.queryPragmaInteger(QStringLiteral("PRAGMA user_version"), {}, 0);
}

void refuseUnsupportedVersion(SQLiteDatabase &db)
{
    const qint64 v = storedVersion(db);
    if (v > NoteStoreSchema::currentVersion || v < 0)
        throw NoteStoreError::unsupportedSchema(v);
}

void migrate(SQLiteDatabase &db)
{
    migrate(db, storedVersion(db));
}

void migrate(SQLiteDatabase &db, qint64 versionReadBeforeLock)
{
    migrateFrom(db, versionReadBeforeLock, maximumRestarts);
}

std::span<const LadderStep> ladder()
{
    return ladderSteps;
}

void applyMigrations(SQLiteDatabase &db, qint64 fromVersion)
{
    for (const LadderStep &step : ladderSteps) {
        if (fromVersion >= step.from && fromVersion <= step.to)
            step.apply(db);
    }
    db.execute(QStringLiteral("PRAGMA user_version = ") + QString::number(NoteStoreSchema::currentVersion));
}

std::optional<QString> colourExpansionSQL(SQLiteDatabase &db)
{
    std::optional<QString> stored;
    db.query(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type='table' AND name='notes'"), {},
             [&](sqlite3_stmt *s) {
                 stored = SQLiteDatabase::isNullColumn(s, 0) ? std::optional<QString>()
                                                             : SQLiteDatabase::textColumn(s, 0);
             });
    if (!stored)
        throw NoteStoreError::invalidStoredData();
    if (occurrences(*stored, NoteStoreSchema::eightColourCheck) == 1)
        return std::nullopt;
    if (occurrences(*stored, NoteStoreSchema::fiveColourCheck) == 1) {
        QString widened = *stored;
        widened.replace(NoteStoreSchema::fiveColourCheck, NoteStoreSchema::eightColourCheck);
        return widened;
    }
    throw NoteStoreError::invalidStoredData();
}

void expandNoteColours(SQLiteDatabase &db)
{
    const std::optional<QString> widened = colourExpansionSQL(db);
    if (!widened)
        return;
    if (db.queryPragmaInteger(QStringLiteral("PRAGMA foreign_keys"), {}, 0) != 0)
        throw NoteStoreError::invalidStoredData();

    static const IcuRegex head = IcuRegex::constant(
        QStringLiteral("(?i)^CREATE\\s+TABLE\\s+(?:\"notes\"|`notes`|\\[notes\\]|notes)\\s*\\("));
    const auto match = head.firstMatch(*widened);
    if (!match)
        throw NoteStoreError::invalidStoredData();
    const QString createCopy = QStringLiteral("CREATE TABLE notes_color_expansion (")
                               + widened->mid(match->range().location + match->range().length);

    const std::vector<QString> dependents = db.queryTextList(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name='notes' AND type IN ('index','trigger') "
                       "AND sql IS NOT NULL ORDER BY type, name"),
        {});
    const std::vector<QString> columns = db.queryQuotedColumnNames(QStringLiteral("PRAGMA table_xinfo(notes)"), {});
    if (columns.empty())
        throw NoteStoreError::invalidStoredData();
    QString columnList = QStringLiteral("rowid");
    for (const QString &column : columns)
        columnList += QLatin1Char(',') + column;

    db.execute(createCopy);
    // Row ids are copied too, so nothing that remembers them changes.
    db.execute(QStringLiteral("INSERT INTO notes_color_expansion(") + columnList + QStringLiteral(") SELECT ")
               + columnList + QStringLiteral(" FROM notes"));

    const qint64 legacyAlterTable = db.queryPragmaInteger(QStringLiteral("PRAGMA legacy_alter_table"), {}, 0);
    db.execute(QStringLiteral("PRAGMA legacy_alter_table=ON"));
    try {
        db.execute(QStringLiteral("DROP TABLE notes"));
        db.execute(QStringLiteral("ALTER TABLE notes_color_expansion RENAME TO notes"));
        for (const QString &statement : dependents)
            db.execute(statement);
        db.execute(QStringLiteral("PRAGMA legacy_alter_table=") + QString::number(legacyAlterTable));
    } catch (...) {
        restoreLegacyAlterTable(db, legacyAlterTable);
        throw;
    }

    db.queryExpectingNoRows(QStringLiteral("PRAGMA foreign_key_check"), {});
    if (!db.queryAllOK(QStringLiteral("PRAGMA quick_check"), {}))
        throw NoteStoreError::invalidStoredData();
}

} // namespace vossel::NoteStoreMigrations
