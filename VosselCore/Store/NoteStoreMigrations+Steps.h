#pragma once

// Ladder steps that do more than run fixed statements; used by NoteStoreMigrations.cpp.

#include <QString>

namespace vossel {

class SQLiteDatabase;

namespace NoteStoreMigrations::steps {

// Goal memory tables rebuilt from the goals and their undismissed memo links (version 26).
void rebuildGoalMemory(SQLiteDatabase &db);
// Older parent edges reduced to a forest, then the two single-parent indexes (version 36).
void enforceSingleParents(SQLiteDatabase &db);
// The per-canvas PDFs of the older layout turned into PDF memos (version 57).
void convertCanvasPDFsToCards(SQLiteDatabase &db);
// memo_canvases.goal_id with its index, and a canvas for every goal (version 59).
void addGoalCanvases(SQLiteDatabase &db);
// A canvas for every life-history entry (version 60).
void addLifeHistoryCanvases(SQLiteDatabase &db);
// goal_task_owners filled from the memos' canvases and manual links (version 69).
void createGoalTaskOwners(SQLiteDatabase &db);

// The canvas name of a goal or life-history entry with this title: control characters
// made spaces, the first 120 characters, trimmed; "목표" when nothing is left.
QString goalCanvasName(const QString &title);

} // namespace NoteStoreMigrations::steps
} // namespace vossel
