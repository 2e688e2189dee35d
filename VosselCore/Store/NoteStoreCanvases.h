#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/NoteCanvasPosition.h"
#include "VosselCore/Note/NoteColor.h"
#include "VosselCore/Store/NoteStoreFeature.h"

#include <QUuid>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// Canvases of the library: listing, creating, naming, ordering, hiding, colouring,
// deleting, retiring to the archive and reviving them; the memos whose card position is
// locked; and moving or restoring memos between canvases.
//
// A canvas row is live while deleted_at is NULL. Deleting or retiring a canvas deletes its
// row when no memo names it and soft-deletes it otherwise; a soft-deleted canvas is purged
// when its last memo leaves and can be revived; at least one live canvas always remains.
class NoteStoreCanvases : public virtual NoteStoreFeature
{
public:
    // Every canvas, soft-deleted ones included, in tab order. No live canvas at all is a
    // damaged library: NoteStoreError invalidStoredData.
    std::vector<MemoCanvas> canvases();
    std::optional<MemoCanvas> canvas(const QUuid &forGoal);
    std::optional<MemoCanvas> canvasForLifeHistory(const QUuid &historyID);

    // Never throws: a failure reads as no locked memo.
    std::set<QUuid> lockedCanvasNoteIDs();
    // Locking a memo that has no row fails on the foreign key.
    void setCanvasNoteLocked(const QUuid &noteID, bool locked);
    // The statement of setCanvasNoteLocked, inside the caller's transaction (sync apply).
    static void writeCanvasNoteLock(const QUuid &noteID, bool locked, SQLiteDatabase &db);

    // Only a goal's or life-history entry's live canvas has a planet colour
    // (MemoCanvasStoreError canvasNotFound, canvasNotLinked).
    void setCanvasPlanetColor(const QUuid &canvasID, NoteColor color);
    // A non-finite date throws NoteStoreError invalidStoredData even when showing.
    MemoCanvas setCanvasHidden(const QUuid &canvasID, bool hidden, Date at);
    // A new live canvas named "메모 캔버스" after every canvas ever listed.
    MemoCanvas createCanvas();
    MemoCanvas renameCanvas(const QUuid &canvasID, const QString &name);
    // The argument must name exactly the live canvases (canvasNotFound otherwise).
    void reorderCanvases(const std::vector<QUuid> &ids);
    void deleteCanvas(const QUuid &canvasID);
    // The canvas's memos must already be archived; a goal canvas hands its goal to the folder.
    void retireCanvasToArchive(const QUuid &canvasID, const QUuid &folderID);
    // Brings a canvas record back live (soft-deleted or missing).
    void reviveCanvas(const MemoCanvas &canvas);

    // Moves a memo (archived or not) to another live canvas. With transferring ids (even an
    // empty list) the named unfinished to-dos go to the target canvas's goal.
    void moveNote(const QUuid &noteID, const QUuid &toCanvasID, const std::optional<NoteCanvasPosition> &position,
                  const std::optional<std::vector<QUuid>> &transferringUnfinishedTaskIDs = std::nullopt);
    // Takes an archived memo out of the archive onto a live canvas.
    void restoreNote(const QUuid &noteID, const QUuid &toCanvasID, const std::optional<NoteCanvasPosition> &position);
    // The canvases an import brings that the store lacks, inserted as they are.
    void insertMissingCanvases(const std::vector<MemoCanvas> &canvases);
    // The canvas for imported memos whose own canvas is missing: the default canvas while it
    // is live, else the first live canvas of the listing.
    QUuid defaultOrFirstCanvasID();

protected:
    NoteStoreCanvases() = default;

private:
    // The delete step shared by deleting and retiring, inside the caller's transaction.
    void deleteCanvasRow(const QUuid &canvasID);
    // Deletes soft-deleted canvases that no membership names any more.
    void purgeEmptyDeletedCanvases();
    // Target exists (canvasNotFound) and is live (canvasDeleted).
    void checkMoveTarget(const QUuid &canvasID);
    // The membership update, the goal links of a changed canvas and the position.
    void placeNote(const QUuid &noteID, const QUuid &fromCanvasID, const QUuid &toCanvasID,
                   const std::optional<NoteCanvasPosition> &position);
};

} // namespace vossel
