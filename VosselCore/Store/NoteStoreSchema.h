#pragma once

#include <QLatin1String>
#include <QString>
#include <optional>
#include <vector>

namespace vossel {

class SQLiteDatabase;

// The library file's schema: the statements that create every table, index and trigger
// (in the exact text that lands in sqlite_master), and the small schema probes and
// repairs shared by the store's opening, its migration ladder and the features that
// create their tables on first use.
namespace NoteStoreSchema {

// PRAGMA user_version of a current library file.
inline constexpr int currentVersion = 75;

// Stored time bounds (year 0 to the end of year 10000, UTC).
inline constexpr double earliestStoredDate = -62167219200.0;
inline constexpr double latestStoredDate = 253433923200.0;

// The default canvas every library has; its rows are written by the ladder as this text.
inline constexpr QLatin1String defaultCanvasIDText{"6D656D6F-4361-4E76-8173-000000000001"};
QString defaultCanvasName();

// The default goal tracking, compact JSON, as stored in goals.tracking.
inline constexpr QLatin1String defaultGoalTrackingJSON{
    R"({"kind":"checklist","currentValue":0,"targetValue":1,"unit":"","milestones":[]})"};

// The two colour CHECKs of notes.color; the ladder widens the first into the second.
inline constexpr QLatin1String fiveColourCheck{"CHECK(color IN ('paper', 'butter', 'sage', 'sky', 'rose'))"};
inline constexpr QLatin1String eightColourCheck{
    "CHECK(color IN ('paper', 'butter', 'sage', 'sky', 'rose', 'lavender', 'peach', 'mint'))"};

// --- probes ---

// "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? LIMIT 1".
bool tableExists(SQLiteDatabase &db, const QString &table);
// "PRAGMA table_info(<table>)" lists `column` (exact, case-sensitive). `table` is one of the
// schema's own constant names, never a name read from a file.
bool columnExists(SQLiteDatabase &db, const QString &column, const QString &table);
// The stored CREATE text of a schema object, none when there is no such object (or its sql
// is NULL, as for automatic indexes).
std::optional<QString> storedSQL(SQLiteDatabase &db, const QString &type, const QString &name);
// The form in which SQLite keeps a CREATE statement in sqlite_master: the keywords before
// the object's name folded to "CREATE [UNIQUE ]TABLE|INDEX|TRIGGER|VIEW " and any
// "IF NOT EXISTS" or TEMP dropped; the rest kept byte for byte.
QString storedForm(const QString &createStatement);

// "ROLLBACK", its own failure ignored: the error that led here is the one to report.
void rollbackIgnoringFailure(SQLiteDatabase &db) noexcept;

// --- column additions ---

// Inside the caller's transaction: runs `alterStatement` when `table` lacks `column`.
void addColumnIfMissing(SQLiteDatabase &db, const QString &table, const QString &column,
                        const QString &alterStatement);
// The column-add repair of the opening: when the column is present nothing runs and no
// write lock is taken; else BEGIN IMMEDIATE, look again, ALTER when still missing, COMMIT;
// a failure after BEGIN rolls back (its own failure ignored) and is rethrown.
void repairMissingColumn(SQLiteDatabase &db, const QString &table, const QString &column,
                         const QString &alterStatement);

// --- opening repairs and first-use tables ---

void ensureClimberRemarkResponses(SQLiteDatabase &db);
void ensureArchiveFolderCanvasColumn(SQLiteDatabase &db);
void ensureArchiveFolderGoalColumn(SQLiteDatabase &db);
void ensureCanvasPositionHeight(SQLiteDatabase &db);
// canvas_file_assets with its two link columns; run by the opening and again by every
// file-card operation before it writes. Inside the caller's transaction (or none).
void ensureCanvasFileAssets(SQLiteDatabase &db);
// Flag column, secure-card tables (upgrading an older secure_cards), and the guard
// triggers; runs inside the opening's BEGIN DEFERRED transaction.
void ensureSecureCardSchema(SQLiteDatabase &db);
void upgradeSecureCardTable(SQLiteDatabase &db);
// Whether secure_cards can hold the archive envelopes (versions 2 and 3).
bool secureCardTableSupportsArchive(SQLiteDatabase &db);
// The built text of the plaintext guard on notes, "update" or "insert".
QString secureCardPlaintextGuard(const QString &eventWord);
// The built text of a metadata guard of a memo side table, event "INSERT" or "UPDATE".
QString secureCardMetadataGuard(const QString &table, const QString &event);
// The 19 memo side tables that carry metadata guards (when they exist), in order.
const std::vector<QString> &secureCardGuardedTables();

} // namespace NoteStoreSchema

// The CREATE statements, exactly as executed. Names say the table (or index, trigger) and,
// where a later step changes it, the shape they create.
namespace NoteStoreDDL {

// memos and their side tables
extern const QLatin1String notesTable;             // first eight columns
extern const QLatin1String notesArchivedAtColumn;  // ALTER
extern const QLatin1String notesCanvasOriginColumn; // ALTER
extern const QLatin1String notesSecureCardColumn;  // ALTER
extern const QLatin1String notesUpdatedIndex;
extern const QLatin1String connectionsTable;
extern const QLatin1String connectionsTargetIndex;
extern const QLatin1String memoCanvasesTable;      // first six columns
extern const QLatin1String memoCanvasesDeletedAtColumn;
extern const QLatin1String memoCanvasesSortOrderColumn;
extern const QLatin1String memoCanvasesHistoryIDColumn;
extern const QLatin1String memoCanvasesHiddenAtColumn;
extern const QLatin1String memoCanvasesNoteColorColumn;
extern const QLatin1String memoCanvasesGoalIDColumn;
extern const QLatin1String memoCanvasesGoalIndex;
extern const QLatin1String memoCanvasesHistoryIndex;
extern const QLatin1String noteCanvasMembershipsTable;
extern const QLatin1String noteCanvasMembershipsCanvasIndex;
extern const QLatin1String noteCanvasPositionsTable; // x and y only
extern const QLatin1String noteCanvasPositionsWidthColumn;
extern const QLatin1String noteCanvasPositionsHeightColumn;
extern const QLatin1String canvasLockedNotesTable;
extern const QLatin1String noteChecklistItemsTable;
extern const QLatin1String todoOrderTable;
extern const QLatin1String noteTodosTable;
extern const QLatin1String noteScheduleEventsTable;
extern const QLatin1String calendarOnlyEventsTable;
extern const QLatin1String imageAssetsTable;
extern const QLatin1String noteImageAttachmentsTable;
extern const QLatin1String noteImageAttachmentsAssetIndex;
extern const QLatin1String noteRecentMarksTable;
extern const QLatin1String noteSyncArrivalsTable;
extern const QLatin1String archiveFoldersTable;    // without canvas_id and goal_id
extern const QLatin1String archiveFoldersCanvasIDColumn;
extern const QLatin1String archiveFoldersGoalIDColumn;
extern const QLatin1String noteArchiveFoldersTable;
extern const QLatin1String noteArchiveFoldersFolderIndex;
extern const QLatin1String indexEntrancesTable;
extern const QLatin1String noteReviewsTable;
extern const QLatin1String canvasFileAssetsTable;  // without the link columns
extern const QLatin1String canvasFileAssetsLinkPathColumn;
extern const QLatin1String canvasFileAssetsLinkBookmarkColumn;
extern const QLatin1String canvasPDFAssetsTable;
extern const QLatin1String canvasPDFsTable;        // older layout, folded into PDF cards
extern const QLatin1String canvasPDFsCanvasIndex;
extern const QLatin1String canvasBookshelvesTable; // without pinned
extern const QLatin1String canvasBookshelvesPinnedColumn;
extern const QLatin1String canvasBookshelfBooksTable;
extern const QLatin1String canvasBookshelfBooksShelfIndex;
extern const QLatin1String noteBooksTable;         // without finished_at and reading_since
extern const QLatin1String noteBooksFinishedAtColumn;
extern const QLatin1String noteBooksReadingSinceColumn;
extern const QLatin1String repositoryOriginTable;

// AI records, chat and connections
extern const QLatin1String aiConnectionDismissalsTable;
extern const QLatin1String aiConnectionDismissalsTargetIndex;
extern const QLatin1String aiContinuationOriginsTable;
extern const QLatin1String aiContinuationOriginsSourceIndex;
extern const QLatin1String aiContinuationReceiptsTable;
extern const QLatin1String pairThoughtAdoptionOriginsTable;
extern const QLatin1String pairThoughtAdoptionReceiptsTable;
extern const QLatin1String noteReadingOriginsTable;
extern const QLatin1String readingAdoptionReceiptsTable;
extern const QLatin1String noteAIThoughtsTable;    // earlier table of AI thoughts
extern const QLatin1String noteAIThoughtsNoteIndex;
extern const QLatin1String noteAIThoughtsRecentIndex;
extern const QLatin1String noteAISuggestionsTable;
extern const QLatin1String noteAISuggestionsRecentIndex;
extern const QLatin1String noteAISuggestionsNoteIndex;
extern const QLatin1String noteAISuggestionsHistoryTable; // rebuild under a temporary name
extern const QLatin1String noteAISuggestionsRecentIndexRebuilt;
extern const QLatin1String noteAISuggestionsNoteIndexRebuilt;
extern const QLatin1String noteAIWorkQueueTable;
extern const QLatin1String noteAIWorkStatusUpdatedIndex;
extern const QLatin1String aiOrganizationMarksTable; // without kind
extern const QLatin1String aiOrganizationMarksSemanticColumn;
extern const QLatin1String aiOrganizationMarksKindColumn;
extern const QLatin1String notePerspectivesTable;
extern const QLatin1String notePerspectivesNoteIndex;
extern const QLatin1String noteChatMessagesTable;
extern const QLatin1String noteChatMessagesUnverifiedColumn;
extern const QLatin1String noteChatMessagesAppPromptColumn;
extern const QLatin1String noteChatMessagesNoteIndex;
extern const QLatin1String noteChatMemoryRevisionTable;
extern const QLatin1String noteChatMemoryRevisionSeed;
extern const QLatin1String noteChatMemoriesTable;
extern const QLatin1String noteChatMemoriesNoteIndex;
extern const QLatin1String noteChatMemoryTermsTable;
extern const QLatin1String noteChatMemoryTermsTermIndex;
// The eight chat-memory revision triggers, in creation order.
const std::vector<QString> &noteChatMemoryTriggers();
extern const QLatin1String noteChatResearchTable;
extern const QLatin1String canvasAIRepliesTable;
extern const QLatin1String canvasAIRepliesRecentIndex;
extern const QLatin1String canvasAIRepliesSourceIndex;
extern const QLatin1String canvasAIReplyReceiptsTable;
extern const QLatin1String aiDebugHistoryTable;

// goals, journeys, life history and the goal map
extern const QLatin1String goalsTable;
extern const QLatin1String goalsTrackingColumn;
extern const QLatin1String goalsStatusUpdatedIndex;
extern const QLatin1String goalNoteLinksTable;
extern const QLatin1String goalNoteLinksGoalIndex;
extern const QLatin1String goalTaskOwnersTable;
extern const QLatin1String goalTaskOwnersNoteIndex;
extern const QLatin1String goalTaskOwnersGoalIndex;
extern const QLatin1String goalCreationReceiptsTable;
extern const QLatin1String goalTimePlansTable;
extern const QLatin1String goalTimePlansStartIndex;
extern const QLatin1String goalMapPlacementsTable;
extern const QLatin1String goalMapDetachedTable;
extern const QLatin1String goalJourneyLinksTable;
extern const QLatin1String goalJourneyLinksDestinationIndex;
extern const QLatin1String goalJourneyLinksSingleParentIndex;
extern const QLatin1String goalBooksTable;         // without current_page
extern const QLatin1String goalBooksCurrentPageColumn;
extern const QLatin1String goalBooksNewTable;      // current shape under a temporary name
extern const QLatin1String bookGoalCanvasesTable;
extern const QLatin1String goalMemoryStatesTable;
extern const QLatin1String goalMemorySourcesTable;
extern const QLatin1String goalMemorySourcesPendingIndex;
extern const QLatin1String goalMemoryObservationsTable;
extern const QLatin1String goalProposalsTable;     // without from_chat
extern const QLatin1String goalProposalsRecentIndex;
extern const QLatin1String goalProposalsWideTable; // current shape under a temporary name
extern const QLatin1String goalProposalsRecentIndexRebuilt;
extern const QLatin1String goalProposalDecisionsTable;
extern const QLatin1String goalProposalDecisionsTitleIndex;
extern const QLatin1String goalProposalAcceptedDetailsTable;
extern const QLatin1String goalProposalSupportTable;
extern const QLatin1String lifeTimelineProfileTable;
extern const QLatin1String lifeHistoryProfileTable;
extern const QLatin1String lifeHistoryEntriesTable; // without the planet and parent columns
extern const QLatin1String lifeHistoryEntriesPlanetAngleColumn;
extern const QLatin1String lifeHistoryEntriesPlanetStatusColumn;
extern const QLatin1String lifeHistoryEntriesParentHistoryColumn;
extern const QLatin1String lifeHistoryEntriesParentGoalColumn;
extern const QLatin1String lifeHistoryEntriesFollowsParentColumn;
extern const QLatin1String lifeHistoryEntriesDateIndex;
extern const QLatin1String lifeHistoryEntriesSingleGoalChildIndex;
extern const QLatin1String lifeHistoryNoteLinksTable;
extern const QLatin1String lifeHistoryNoteLinksNoteIndex;
extern const QLatin1String lifeHistoryGoalChildrenTable;
extern const QLatin1String lifeBirthNoteLinksTable;

// diet, daily paper, mascot, book flyers and secure cards
extern const QLatin1String dietProfilesTable;
extern const QLatin1String dietMealsTable;
extern const QLatin1String dietMealsGoalDateIndex;
extern const QLatin1String dietDayCompletionTable;
extern const QLatin1String dietNoteSourcesTable;
extern const QLatin1String dietNoteReceiptsTable;
extern const QLatin1String dietNoteReceiptsGoalDateIndex;
// The ten diet triggers, in creation order.
const std::vector<QString> &dietTriggers();
extern const QLatin1String dailyPaperLinesTable;
extern const QLatin1String dailyPaperEditionsTable;
extern const QLatin1String dailyPaperSummariesTable;
extern const QLatin1String climberRemarksTable;
extern const QLatin1String climberRemarksResponsesColumn;
extern const QLatin1String climberRemarksFingerprintIndex;
extern const QLatin1String climberRemarksNoteIndex;
extern const QLatin1String climberMemoriesTable;
extern const QLatin1String climberMemoriesStateRecentIndex;
extern const QLatin1String climberMemoriesKindRecentIndex;
extern const QLatin1String climberMemorySourcesTable;
extern const QLatin1String climberMemorySourcesNoteIndex;
extern const QLatin1String climberMemorySourceDeletedTrigger;
extern const QLatin1String climberSpeechEventsTable;
extern const QLatin1String climberSpeechEventsDayIndex;
extern const QLatin1String climberSpeechEventsDayZoneIndex;
extern const QLatin1String climberSpeechEventsMemoryIndex;
extern const QLatin1String climberConversationsTable;
extern const QLatin1String climberConversationsRecentIndex;
extern const QLatin1String climberConversationsNoteRecentIndex;
extern const QLatin1String bookFlyerCatalogTable;
extern const QLatin1String bookFlyersTable;
extern const QLatin1String bookFlyersValidityIndex;
extern const QLatin1String secureCardsTable;
extern const QLatin1String secureCardsUpgradeTable; // rebuild under a temporary name
extern const QLatin1String secureCardsAttachmentAssetsColumn;
extern const QLatin1String secureCardAttachmentAssetsTable;
extern const QLatin1String secureCardAttachmentRefsTable;

} // namespace NoteStoreDDL
} // namespace vossel
