#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/NoteAIInboxThought.h"
#include "VosselCore/Note/NoteAIThought.h"
#include "VosselCore/Note/NoteAIThoughtStorage.h"

#include <QUuid>
#include <vector>

namespace vossel::NoteAIThoughtStorage {

// A suggestion of 1...1280 UTF-8 bytes, a model of 1...256, an author state of at most 32
// (empty allowed) and a finite date.
bool isValid(const NoteAIThought &thought);

// Inside the caller's transaction. An invalid thought throws NoteStoreError
// invalidConnection; the thought is inserted (a stored id fails on the key), then the memo
// keeps only its newest 200 thoughts.
void appendThought(const NoteAIThought &thought, const QUuid &noteID, SQLiteDatabase &db);
// The same, but a thought whose id is already stored is left as it is.
void importThought(const NoteAIThought &thought, const QUuid &noteID, SQLiteDatabase &db);
// For each memo its newest thought created at or after `since`, on memos that are not
// secure cards, not archived and not edited after the thought; newest first, at most
// min(limit, 64). Nothing for a limit of 0 or less or a non-finite date.
std::vector<NoteAIInboxThought> recentInboxThoughts(Date since, qint64 limit, SQLiteDatabase &db);

} // namespace vossel::NoteAIThoughtStorage
