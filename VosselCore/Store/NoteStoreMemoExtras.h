#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteConnection.h"
#include "VosselCore/Note/NoteImageAttachment.h"
#include "VosselCore/Store/NoteStoreFeature.h"
#include "VosselCore/Store/RecentMemoMarks.h"

#include <QByteArray>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// Links between memos: the one write rule (automatic links never override what the user
// linked or hid), and the reads of one memo's and one pair's links.
class NoteStoreMemoConnections : public virtual NoteStoreFeature
{
public:
    // Inside the caller's write transaction; opens none of its own.
    void upsertConnection(const NoteConnection &connection);
    // Both directions of the pair, in the order SQLite yields them.
    std::vector<NoteConnection> connectionsBetween(const QUuid &a, const QUuid &b);
    // Rows where the memo is source or target (hidden ones included), by source then target id.
    std::vector<NoteConnection> connections(const QUuid &noteID);

    // Different ends and a finite score within 0...1; else NoteStoreError invalidConnection.
    static void validateConnection(const NoteConnection &connection);

protected:
    NoteStoreMemoConnections() = default;
};

// The marks that keep imported and AI-made memos off the top of the recency lists until the
// user first touches them (table note_recent_marks, made on first use).
class NoteStoreRecentMarks : public virtual NoteStoreFeature
{
public:
    // The most import times used when the table is first made.
    static constexpr int maximumBackfilledImports = 64;

    // Creates the table when missing, in the caller's frame; whether this call created it.
    bool ensureRecentMarksTable();
    // The marks. The first call on a library makes the table and marks as untouched imports
    // the never-edited memos created at one of the last 64 import times.
    RecentMemoMarks recentMemoMarks(const std::vector<Date> &backfillingImportsAt);
    // Marks memos as untouched imports; a memo that has a mark keeps it.
    void markSharedCanvasImports(const std::vector<QUuid> &noteIDs);
    // Records the first touch; later touches change nothing.
    void markRecentMemoTouched(const QUuid &noteID, Date at);

protected:
    NoteStoreRecentMarks() = default;
};

// Image bytes stored once per asset and referenced by memos in order.
class NoteStoreMemoImages : public virtual NoteStoreFeature
{
public:
    static constexpr int maximumImageNotesPerCall = 12;

    // None when no asset has the id; damaged stored bytes throw invalidStoredData.
    std::optional<QByteArray> imageData(const QUuid &assetID);
    // Stores the bytes of images before any memo refers to them.
    void stageImages(const std::vector<NoteImagePayload> &payloads);
    // Deletes the listed assets that no memo shows.
    void removeUnreferencedImages(const std::vector<QUuid> &assetIDs);
    // The memo's images become exactly this list (assets must be staged) and its update
    // time the given one.
    void setImages(const std::vector<NoteImageAttachment> &attachments, const QUuid &noteID, Date updatedAt);
    // New memos made of images only (title empty or a clock time), at most 12 memos and 12
    // images in all, each on an existing live canvas.
    void saveNewImageNotes(const std::vector<Note> &notes);

    // The title an image memo may carry: empty, or a clock time.
    static bool isImageNoteTitle(const QString &title);

protected:
    NoteStoreMemoImages() = default;
};

} // namespace vossel
