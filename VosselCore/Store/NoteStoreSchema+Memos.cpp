// The statements of the memo table and the tables that describe a memo's place and content.
// Their text is part of the file format: it lands in sqlite_master as written, and the
// colour rebuild and the secure-card guards compare stored texts.

#include "VosselCore/Store/NoteStoreSchema.h"

namespace vossel::NoteStoreDDL {

constexpr QLatin1String notesTable{
    "CREATE TABLE notes (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    title TEXT NOT NULL,\n"
    "    body TEXT NOT NULL,\n"
    "    created_at REAL NOT NULL,\n"
    "    updated_at REAL NOT NULL,\n"
    "    color TEXT NOT NULL CHECK(color IN ('paper', 'butter', 'sage', 'sky', 'rose', 'lavender', 'peach', 'mint')),\n"
    "    is_pinned INTEGER NOT NULL DEFAULT 0 CHECK(is_pinned IN (0, 1)),\n"
    "    tags TEXT NOT NULL DEFAULT '[]'\n"
    ")"};

constexpr QLatin1String notesArchivedAtColumn{
    "ALTER TABLE notes ADD COLUMN archived_at REAL CHECK(archived_at IS NULL OR "
    "(typeof(archived_at) IN ('integer', 'real') AND archived_at >= -62167219200 AND archived_at <= 253433923200))"};

constexpr QLatin1String notesCanvasOriginColumn{
    "ALTER TABLE notes ADD COLUMN has_canvas_origin INTEGER NOT NULL DEFAULT 1 CHECK(has_canvas_origin IN (0, 1))"};

constexpr QLatin1String notesSecureCardColumn{
    "ALTER TABLE notes ADD COLUMN is_secure_card INTEGER NOT NULL DEFAULT 0 CHECK(is_secure_card IN (0,1))"};

constexpr QLatin1String notesUpdatedIndex{
    "CREATE INDEX notes_updated ON notes(is_pinned DESC, updated_at DESC, id ASC)"};

constexpr QLatin1String connectionsTable{
    "CREATE TABLE connections (\n"
    "    source_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    target_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    kind TEXT NOT NULL CHECK(kind IN ('keyword', 'ai', 'manual')),\n"
    "    reason TEXT NOT NULL,\n"
    "    score REAL NOT NULL CHECK(score >= 0 AND score <= 1),\n"
    "    is_hidden INTEGER NOT NULL DEFAULT 0 CHECK(is_hidden IN (0, 1)),\n"
    "    PRIMARY KEY(source_id, target_id),\n"
    "    CHECK(source_id != target_id)\n"
    ")"};

constexpr QLatin1String connectionsTargetIndex{"CREATE INDEX connections_target ON connections(target_id)"};

constexpr QLatin1String memoCanvasesTable{
    "CREATE TABLE memo_canvases (\n"
    "    ordinal INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "    id TEXT NOT NULL UNIQUE,\n"
    "    name TEXT NOT NULL,\n"
    "    created_at REAL NOT NULL,\n"
    "    deleted_at REAL,\n"
    "    sort_order INTEGER\n"
    ")"};

constexpr QLatin1String memoCanvasesDeletedAtColumn{"ALTER TABLE memo_canvases ADD COLUMN deleted_at REAL"};
constexpr QLatin1String memoCanvasesSortOrderColumn{"ALTER TABLE memo_canvases ADD COLUMN sort_order INTEGER"};
constexpr QLatin1String memoCanvasesHistoryIDColumn{"ALTER TABLE memo_canvases ADD COLUMN history_id TEXT"};
constexpr QLatin1String memoCanvasesHiddenAtColumn{"ALTER TABLE memo_canvases ADD COLUMN hidden_at REAL"};
constexpr QLatin1String memoCanvasesNoteColorColumn{
    "ALTER TABLE memo_canvases ADD COLUMN note_color TEXT "
    "CHECK(note_color IN ('paper', 'butter', 'sage', 'sky', 'rose', 'lavender', 'peach', 'mint'))"};
constexpr QLatin1String memoCanvasesGoalIDColumn{"ALTER TABLE memo_canvases ADD COLUMN goal_id TEXT"};

constexpr QLatin1String memoCanvasesGoalIndex{
    "CREATE UNIQUE INDEX IF NOT EXISTS memo_canvases_goal ON memo_canvases(goal_id) WHERE goal_id IS NOT NULL"};
constexpr QLatin1String memoCanvasesHistoryIndex{
    "CREATE UNIQUE INDEX IF NOT EXISTS memo_canvases_history ON memo_canvases(history_id) WHERE history_id IS NOT NULL"};

constexpr QLatin1String noteCanvasMembershipsTable{
    "CREATE TABLE note_canvas_memberships (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    canvas_id TEXT NOT NULL REFERENCES memo_canvases(id) ON DELETE RESTRICT\n"
    ")"};

constexpr QLatin1String noteCanvasMembershipsCanvasIndex{
    "CREATE INDEX note_canvas_memberships_canvas ON note_canvas_memberships(canvas_id)"};

constexpr QLatin1String noteCanvasPositionsTable{
    "CREATE TABLE note_canvas_positions (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    x REAL NOT NULL CHECK(x >= 0 AND x <= 100000),\n"
    "    y REAL NOT NULL CHECK(y >= 0 AND y <= 100000)\n"
    ")"};

constexpr QLatin1String noteCanvasPositionsWidthColumn{"ALTER TABLE note_canvas_positions ADD COLUMN width REAL"};
constexpr QLatin1String noteCanvasPositionsHeightColumn{"ALTER TABLE note_canvas_positions ADD COLUMN height REAL"};

constexpr QLatin1String canvasLockedNotesTable{
    "CREATE TABLE IF NOT EXISTS canvas_locked_notes (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE\n"
    ")"};

constexpr QLatin1String noteChecklistItemsTable{
    "CREATE TABLE note_checklist_items (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    offset INTEGER NOT NULL CHECK(offset >= 0),\n"
    "    is_completed INTEGER NOT NULL CHECK(is_completed IN (0, 1)),\n"
    "    UNIQUE(note_id, offset)\n"
    ")"};

constexpr QLatin1String todoOrderTable{
    "CREATE TABLE todo_order (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    position INTEGER NOT NULL UNIQUE CHECK(position >= 0)\n"
    ")"};

constexpr QLatin1String noteTodosTable{
    "CREATE TABLE IF NOT EXISTS note_todos (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    completed_at REAL\n"
    ")"};

constexpr QLatin1String noteScheduleEventsTable{
    "CREATE TABLE note_schedule_events (\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    id TEXT NOT NULL,\n"
    "    payload TEXT NOT NULL,\n"
    "    PRIMARY KEY(note_id, id)\n"
    ")"};

constexpr QLatin1String calendarOnlyEventsTable{
    "CREATE TABLE IF NOT EXISTS calendar_only_events (\n"
    "    id TEXT PRIMARY KEY NOT NULL CHECK(length(CAST(id AS BLOB)) BETWEEN 1 AND 1024),\n"
    "    payload TEXT NOT NULL CHECK(length(CAST(payload AS BLOB)) BETWEEN 1 AND 16384)\n"
    ")"};

constexpr QLatin1String imageAssetsTable{
    "CREATE TABLE image_assets (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    filename TEXT NOT NULL,\n"
    "    type_identifier TEXT NOT NULL,\n"
    "    pixel_width INTEGER NOT NULL CHECK(pixel_width BETWEEN 1 AND 20000),\n"
    "    pixel_height INTEGER NOT NULL CHECK(pixel_height BETWEEN 1 AND 20000),\n"
    "    byte_count INTEGER NOT NULL CHECK(byte_count BETWEEN 1 AND 20971520),\n"
    "    data BLOB NOT NULL CHECK(typeof(data) = 'blob' AND length(data) = byte_count),\n"
    "    CHECK(pixel_width * pixel_height <= 80000000)\n"
    ")"};

constexpr QLatin1String noteImageAttachmentsTable{
    "CREATE TABLE note_image_attachments (\n"
    "    note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    asset_id TEXT NOT NULL REFERENCES image_assets(id) ON DELETE RESTRICT,\n"
    "    ordinal INTEGER NOT NULL CHECK(ordinal BETWEEN 0 AND 11),\n"
    "    PRIMARY KEY(note_id, asset_id),\n"
    "    UNIQUE(note_id, ordinal)\n"
    ")"};

constexpr QLatin1String noteImageAttachmentsAssetIndex{
    "CREATE INDEX note_image_attachments_asset ON note_image_attachments(asset_id)"};

constexpr QLatin1String noteRecentMarksTable{
    "CREATE TABLE IF NOT EXISTS note_recent_marks (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    touched_at REAL\n"
    ") WITHOUT ROWID"};

constexpr QLatin1String noteSyncArrivalsTable{
    "CREATE TABLE IF NOT EXISTS note_sync_arrivals (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE\n"
    ") WITHOUT ROWID"};

constexpr QLatin1String archiveFoldersTable{
    "CREATE TABLE IF NOT EXISTS archive_folders (\n"
    "    ordinal INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "    id TEXT NOT NULL UNIQUE,\n"
    "    name TEXT NOT NULL,\n"
    "    created_at REAL NOT NULL,\n"
    "    sort_order INTEGER\n"
    ")"};

constexpr QLatin1String archiveFoldersCanvasIDColumn{"ALTER TABLE archive_folders ADD COLUMN canvas_id TEXT"};
constexpr QLatin1String archiveFoldersGoalIDColumn{"ALTER TABLE archive_folders ADD COLUMN goal_id TEXT"};

constexpr QLatin1String noteArchiveFoldersTable{
    "CREATE TABLE IF NOT EXISTS note_archive_folders (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    folder_id TEXT NOT NULL REFERENCES archive_folders(id) ON DELETE RESTRICT\n"
    ")"};

constexpr QLatin1String noteArchiveFoldersFolderIndex{
    "CREATE INDEX IF NOT EXISTS note_archive_folders_folder ON note_archive_folders(folder_id)"};

constexpr QLatin1String indexEntrancesTable{
    "CREATE TABLE IF NOT EXISTS index_entrances (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    pinned_at REAL NOT NULL\n"
    ")"};

constexpr QLatin1String noteReviewsTable{
    "CREATE TABLE IF NOT EXISTS note_reviews (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    stage INTEGER NOT NULL DEFAULT 0,\n"
    "    due_at REAL NOT NULL,\n"
    "    reviewed_at REAL,\n"
    "    discarded_at REAL\n"
    ")"};

constexpr QLatin1String canvasFileAssetsTable{
    "CREATE TABLE IF NOT EXISTS canvas_file_assets (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    filename TEXT NOT NULL CHECK(length(filename) BETWEEN 1 AND 255),\n"
    "    type_identifier TEXT NOT NULL,\n"
    "    byte_count INTEGER NOT NULL CHECK(byte_count >= 0)\n"
    ")"};

constexpr QLatin1String canvasFileAssetsLinkPathColumn{"ALTER TABLE canvas_file_assets ADD COLUMN link_path TEXT"};
constexpr QLatin1String canvasFileAssetsLinkBookmarkColumn{
    "ALTER TABLE canvas_file_assets ADD COLUMN link_bookmark BLOB"};

constexpr QLatin1String canvasPDFAssetsTable{
    "CREATE TABLE IF NOT EXISTS canvas_pdf_assets (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    filename TEXT NOT NULL,\n"
    "    byte_count INTEGER NOT NULL,\n"
    "    data BLOB NOT NULL\n"
    ")"};

constexpr QLatin1String canvasPDFsTable{
    "CREATE TABLE IF NOT EXISTS canvas_pdfs (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    canvas_id TEXT NOT NULL REFERENCES memo_canvases(id) ON DELETE CASCADE,\n"
    "    filename TEXT NOT NULL,\n"
    "    x REAL NOT NULL,\n"
    "    y REAL NOT NULL,\n"
    "    byte_count INTEGER NOT NULL,\n"
    "    data BLOB NOT NULL\n"
    ")"};

constexpr QLatin1String canvasPDFsCanvasIndex{"CREATE INDEX IF NOT EXISTS canvas_pdfs_canvas ON canvas_pdfs(canvas_id)"};

constexpr QLatin1String canvasBookshelvesTable{
    "CREATE TABLE IF NOT EXISTS canvas_bookshelves (\n"
    "    id TEXT PRIMARY KEY NOT NULL,\n"
    "    canvas_id TEXT NOT NULL REFERENCES memo_canvases(id) ON DELETE CASCADE,\n"
    "    name TEXT NOT NULL CHECK(length(name) BETWEEN 1 AND 40),\n"
    "    x REAL NOT NULL,\n"
    "    y REAL NOT NULL,\n"
    "    created_at REAL NOT NULL,\n"
    "    updated_at REAL NOT NULL\n"
    ")"};

constexpr QLatin1String canvasBookshelvesPinnedColumn{
    "ALTER TABLE canvas_bookshelves ADD COLUMN pinned INTEGER NOT NULL DEFAULT 0"};

constexpr QLatin1String canvasBookshelfBooksTable{
    "CREATE TABLE IF NOT EXISTS canvas_bookshelf_books (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    shelf_id TEXT NOT NULL REFERENCES canvas_bookshelves(id) ON DELETE CASCADE,\n"
    "    sort_order INTEGER NOT NULL\n"
    ")"};

constexpr QLatin1String canvasBookshelfBooksShelfIndex{
    "CREATE INDEX IF NOT EXISTS canvas_bookshelf_books_shelf ON canvas_bookshelf_books(shelf_id, sort_order)"};

constexpr QLatin1String noteBooksTable{
    "CREATE TABLE IF NOT EXISTS note_books (\n"
    "    note_id TEXT PRIMARY KEY NOT NULL REFERENCES notes(id) ON DELETE CASCADE,\n"
    "    author TEXT NOT NULL CHECK(length(author) <= 200),\n"
    "    catalog_title TEXT CHECK(catalog_title IS NULL OR length(catalog_title) BETWEEN 1 AND 200),\n"
    "    pages INTEGER CHECK(pages IS NULL OR (pages BETWEEN 1 AND 20000)),\n"
    "    isbn TEXT CHECK(isbn IS NULL OR length(isbn) <= 20),\n"
    "    source_url TEXT CHECK(source_url IS NULL OR length(source_url) <= 2048),\n"
    "    summary TEXT CHECK(summary IS NULL OR length(summary) <= 600),\n"
    "    cover BLOB CHECK(cover IS NULL OR length(cover) <= 400000),\n"
    "    updated_at REAL NOT NULL\n"
    ")"};

constexpr QLatin1String noteBooksFinishedAtColumn{"ALTER TABLE note_books ADD COLUMN finished_at REAL"};
constexpr QLatin1String noteBooksReadingSinceColumn{"ALTER TABLE note_books ADD COLUMN reading_since REAL"};

constexpr QLatin1String repositoryOriginTable{
    "CREATE TABLE IF NOT EXISTS ostrel_repository_origin (\n"
    "    singleton INTEGER PRIMARY KEY NOT NULL CHECK(singleton = 1),\n"
    "    created_at REAL NOT NULL\n"
    ")"};

} // namespace vossel::NoteStoreDDL
