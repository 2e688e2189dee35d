#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/MemoCanvas.h"

#include <QUuid>
#include <map>
#include <optional>
#include <set>

namespace vossel {

// How canvases owned by a goal or a life-history entry tie the memos on them to their owner.
// Everything runs on the store's connection inside the caller's transaction.
namespace GoalCanvasLinks {

// "SELECT goal_id FROM memo_canvases WHERE id=?" (none for NULL, no row or a malformed id).
std::optional<QUuid> goalIDOfCanvas(const QUuid &canvasID, SQLiteDatabase &db);
std::optional<QUuid> historyIDOfCanvas(const QUuid &canvasID, SQLiteDatabase &db);
// The live canvas of a goal, or of a life-history entry.
std::optional<MemoCanvas> goalCanvas(const QUuid &goalID, SQLiteDatabase &db);
std::optional<MemoCanvas> historyCanvas(const QUuid &historyID, SQLiteDatabase &db);
// A goal's canvas throws MemoCanvasStoreError goalCanvasProtected, a life-history entry's
// historyCanvasProtected; a canvas id without a row passes.
void checkCanvasUnlinked(const QUuid &canvasID, SQLiteDatabase &db);

// A memo now on `canvasID` is linked to the canvas's life-history entry and to its goal (a
// manual, undismissed link dated `at`), when they exist; a secure card is left alone.
void writeGoalNoteLink(const QUuid &noteID, const QUuid &canvasID, Date at, SQLiteDatabase &db);
// A memo that left a reading goal's canvas loses its link to that goal; leaving an
// ordinary goal canvas keeps the link.
void releaseGoalNoteLink(const QUuid &noteID, const QUuid &fromCanvasID, SQLiteDatabase &db);

// Book memo to reading goal ("SELECT note_id,goal_id FROM book_goal_canvases").
std::map<QUuid, QUuid> bookGoalPairs(SQLiteDatabase &db);
// A book must not stand, directly or through other books' reading canvases, inside its own
// reading canvas: BookshelfReadingGoalError invalidReadingGoal or recursiveCanvas.
void checkReadingCanvasNesting(const QUuid &goalID, const QUuid &canvasID, const std::map<QUuid, QUuid> &pairs,
                               SQLiteDatabase &db);
// The nesting check for every tied book memo among the memos moving to `canvasID`.
void checkBookGoalCanvasLinks(const std::set<QUuid> &noteIDs, const QUuid &canvasID, SQLiteDatabase &db);

} // namespace GoalCanvasLinks

} // namespace vossel
