#pragma once

#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// The store side of canvases: `memo_canvases` (one row per canvas, deleted ones included)
// and `note_canvas_memberships` (each memo's canvas). Everything runs on the store's
// connection inside the caller's transaction; the two schema steps inside the migration's.
//
// The note store inherits this so that its operations read as NoteStore::readCanvases.
struct MemoCanvasRows
{
    // The nine reader columns, in readCanvas order.
    static inline const QString canvasColumnsSQL = QStringLiteral(
        "id, name, created_at, deleted_at, COALESCE(sort_order, ordinal), goal_id, history_id, hidden_at, note_color");

    // Schema step for databases below version 11: creates `memo_canvases` with the default
    // canvas, `note_canvas_memberships` with its index, and puts every memo on that canvas.
    static void migrateCreateMemoCanvases(SQLiteDatabase &database);
    // Schema step for databases at version 16 or lower: canvases named the default name,
    // one space and ASCII digits get the plain default name again.
    static void migrateRenameNumberedCanvases(SQLiteDatabase &database);

    // One canvas from up to nine consecutive columns starting at `column` (the last four may
    // be missing from older statements and then count as NULL). Throws NoteStoreError
    // invalidStoredData for any value the store would not write: a name the name rule would
    // change, a non-finite or non-numeric date, a sort order below 1, a malformed id, both a
    // goal and a life-history owner, an unknown colour.
    static MemoCanvas readCanvas(sqlite3_stmt *row, int column);

    // Every canvas, deleted ones included, in tab order (effective sort order, then ordinal).
    // A library without a live canvas is damaged: invalidStoredData.
    static std::vector<MemoCanvas> readCanvases(SQLiteDatabase &database);
    // The canvas with this id when it exists and is not deleted.
    static std::optional<MemoCanvas> liveCanvas(const QUuid &id, SQLiteDatabase &database);
    // The id of the memo's canvas; none without a membership row.
    static std::optional<QUuid> canvasIDOfNote(const QUuid &noteID, SQLiteDatabase &database);

    // Names the schema ladder uses for the same steps.
    static void migrateToCanvases(SQLiteDatabase &database) { migrateCreateMemoCanvases(database); }
    static void renameNumberedDefaultCanvases(SQLiteDatabase &database) { migrateRenameNumberedCanvases(database); }
};

} // namespace vossel
