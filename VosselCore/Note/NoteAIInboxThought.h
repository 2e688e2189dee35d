#pragma once

#include "VosselCore/Base/Date.h"

#include <QString>
#include <QUuid>
#include <sqlite3.h>
#include <vector>

namespace vossel {

// One entry of the AI inbox: a stored AI thought joined with its memo's title at the time
// of reading. A read-only projection; never stored itself.
struct NoteAIInboxThought
{
    QUuid id;          // the stored thought
    QUuid noteID;      // the memo it is about
    QString noteTitle; // may be empty
    QString suggestion;
    Date createdAt;

    // Row reader of the recent-thoughts query: columns thought id, memo id, memo title,
    // thought text, creation time (seconds since 1970). Appends one entry, or throws
    // NoteStoreError invalidStoredData (and appends nothing) for a malformed id or a
    // creation time that is not a finite number; a NULL title or text reads as empty.
    static void appendRow(sqlite3_stmt *row, std::vector<NoteAIInboxThought> &entries);

    friend bool operator==(const NoteAIInboxThought &, const NoteAIInboxThought &) = default;
};

} // namespace vossel
