#include "VosselCore/Store/NoteStoreMemoExtras.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"
#include "VosselCore/Note/NoteCanvasStoreError.h"
#include "VosselCore/Note/NoteImageAssetRows.h"
#include "VosselCore/Note/NoteImageLimits.h"
#include "VosselCore/Note/NoteImageStoreError.h"
#include "VosselCore/Store/NoteConnectionRules.h"
#include "VosselCore/Store/NoteStoreSchema.h"

#include <set>

namespace vossel {

// --- connections ---

void NoteStoreMemoConnections::upsertConnection(const NoteConnection &connection)
{
    NoteConnectionRules::writeConnection(connection, database());
}

std::vector<NoteConnection> NoteStoreMemoConnections::connectionsBetween(const QUuid &a, const QUuid &b)
{
    return NoteConnectionRules::connectionsBetween(a, b, database());
}

std::vector<NoteConnection> NoteStoreMemoConnections::connections(const QUuid &noteID)
{
    return NoteConnectionRules::connectionsOf(noteID, database());
}

void NoteStoreMemoConnections::validateConnection(const NoteConnection &connection)
{
    NoteConnectionRules::validateEndsAndScore(connection);
}

// --- recent marks ---

bool NoteStoreRecentMarks::ensureRecentMarksTable()
{
    if (database().queryExists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? LIMIT 1"),
                               {SQLiteValue::text(QStringLiteral("note_recent_marks"))}))
        return false;
    database().execute(NoteStoreDDL::noteRecentMarksTable);
    return true;
}

RecentMemoMarks NoteStoreRecentMarks::recentMemoMarks(const std::vector<Date> &backfillingImportsAt)
{
    writeTransaction([&] {
        if (!ensureRecentMarksTable())
            return;
        const size_t first = backfillingImportsAt.size() > size_t(maximumBackfilledImports)
            ? backfillingImportsAt.size() - size_t(maximumBackfilledImports)
            : 0;
        for (size_t i = first; i < backfillingImportsAt.size(); ++i)
            database().execute(QStringLiteral("INSERT OR IGNORE INTO note_recent_marks (note_id, touched_at)\n"
                                              "SELECT id, NULL FROM notes\n"
                                              "WHERE abs(created_at - ?) < 0.0005 AND abs(updated_at - created_at) < 0.0005"),
                               {SQLiteValue::date(backfillingImportsAt[i])});
    });
    RecentMemoMarks marks;
    database().query(QStringLiteral("SELECT note_id, touched_at FROM note_recent_marks"), {}, [&](sqlite3_stmt *row) {
        const auto id = SQLiteDatabase::uuidColumn(row, 0);
        if (!id)
            return;
        if (SQLiteDatabase::isNullColumn(row, 1))
            marks.untouchedImports.insert(*id);
        else
            marks.touched.insert_or_assign(*id, SQLiteDatabase::dateColumn(row, 1));
    });
    return marks;
}

void NoteStoreRecentMarks::markSharedCanvasImports(const std::vector<QUuid> &noteIDs)
{
    if (noteIDs.empty())
        return;
    writeTransaction([&] {
        ensureRecentMarksTable();
        for (const QUuid &id : noteIDs)
            database().execute(QStringLiteral("INSERT OR IGNORE INTO note_recent_marks (note_id, touched_at) VALUES (?, NULL)"),
                               {SQLiteValue::uuid(id)});
    });
}

void NoteStoreRecentMarks::markRecentMemoTouched(const QUuid &noteID, Date at)
{
    ensureRecentMarksTable();
    // The WHERE keeps the first touch even when two connections touch the memo at once.
    database().execute(QStringLiteral("INSERT INTO note_recent_marks (note_id, touched_at) VALUES (?, ?)\n"
                                      "ON CONFLICT(note_id) DO UPDATE SET touched_at = excluded.touched_at "
                                      "WHERE touched_at IS NULL"),
                       {SQLiteValue::uuid(noteID), SQLiteValue::date(at)});
}

// --- images ---

namespace {

NoteImageStoreError invalidAttachment()
{
    return NoteImageStoreError(NoteImageStoreError::Case::invalidAttachment);
}

SQLiteValue cardSizeValue(const std::optional<double> &size, NoteSizeRange range)
{
    return size && range.contains(*size) ? SQLiteValue::number(*size) : SQLiteValue::null();
}

} // namespace

bool NoteStoreMemoImages::isImageNoteTitle(const QString &title)
{
    static const IcuRegex clockTime =
        IcuRegex::constant(QStringLiteral(R"(^(오전|오후|AM|PM|am|pm)?\s*\d{1,2}:\d{2}\s*(AM|PM|am|pm)?$)"));
    return title.isEmpty() || clockTime.contains(text::trimmed(title));
}

std::optional<QByteArray> NoteStoreMemoImages::imageData(const QUuid &assetID)
{
    return NoteImageAssetRows::imageAssetData(assetID, database());
}

void NoteStoreMemoImages::stageImages(const std::vector<NoteImagePayload> &payloads)
{
    writeTransaction([&] { NoteImageAssetRows::storeImageAssets(payloads, database()); });
}

void NoteStoreMemoImages::removeUnreferencedImages(const std::vector<QUuid> &assetIDs)
{
    if (assetIDs.empty())
        return;
    writeTransaction([&] { NoteImageAssetRows::deleteUnreferencedImageAssets(assetIDs, database()); });
}

void NoteStoreMemoImages::setImages(const std::vector<NoteImageAttachment> &attachments, const QUuid &noteID,
                                    Date updatedAt)
{
    NoteImageLimits::validateAttachments(attachments);
    if (!updatedAt.isFinite())
        throw invalidAttachment();
    writeTransaction([&] {
        SQLiteDatabase &db = database();
        if (!db.queryExists(QStringLiteral("SELECT 1 FROM notes WHERE id = ?"), {SQLiteValue::uuid(noteID)}))
            throw NoteImageStoreError(NoteImageStoreError::Case::missingNote);
        NoteImageAssetRows::replaceImageAttachments(attachments, noteID, db);
        db.execute(QStringLiteral("UPDATE notes SET updated_at = ? WHERE id = ?"),
                   {SQLiteValue::date(updatedAt), SQLiteValue::uuid(noteID)});
    });
}

void NoteStoreMemoImages::saveNewImageNotes(const std::vector<Note> &notes)
{
    if (notes.empty() || notes.size() > size_t(maximumImageNotesPerCall))
        throw invalidAttachment();
    std::set<QUuid> ids;
    size_t imageCount = 0;
    for (const Note &note : notes) {
        if (!ids.insert(note.id).second)
            throw invalidAttachment();
        imageCount += note.images ? note.images->size() : 0;
    }
    if (imageCount > size_t(NoteImageLimits::maximumAttachments))
        throw invalidAttachment();
    for (const Note &note : notes) {
        if (!isImageNoteTitle(note.title) || !note.body.isEmpty() || !note.tags.empty() || note.tagPolicy
            || (note.checklist && !note.checklist->empty()) || note.archivedAt || !note.images || note.images->empty()
            || !note.createdAt.isFinite() || !note.updatedAt.isFinite())
            throw invalidAttachment();
        NoteImageLimits::validateAttachments(*note.images);
        if (note.canvasPosition)
            NoteCanvasPositionRule::validate(note.canvasPosition->x, note.canvasPosition->y);
    }

    writeTransaction([&] {
        SQLiteDatabase &db = database();
        std::set<QUuid> canvases;
        for (const Note &note : notes) {
            if (!canvases.insert(note.canvasID).second)
                continue;
            if (!db.queryExists(QStringLiteral("SELECT 1 FROM memo_canvases WHERE id = ? LIMIT 1"),
                                {SQLiteValue::uuid(note.canvasID)}))
                throw MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasNotFound);
            // A new memo on a soft-deleted canvas would show in no list at all.
            if (!db.queryExists(QStringLiteral("SELECT 1 FROM memo_canvases WHERE id = ? AND deleted_at IS NULL LIMIT 1"),
                                {SQLiteValue::uuid(note.canvasID)}))
                throw MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasDeleted);
        }
        for (const Note &note : notes) {
            if (db.queryExists(QStringLiteral("SELECT 1 FROM notes WHERE id = ?"), {SQLiteValue::uuid(note.id)}))
                throw NoteImageStoreError(NoteImageStoreError::Case::conflictingAsset);
            db.execute(QStringLiteral("INSERT INTO notes (id, title, body, created_at, updated_at, color, is_pinned, "
                                      "tags, archived_at)\nVALUES (?, ?, '', ?, ?, ?, ?, '[]', NULL)"),
                       {SQLiteValue::uuid(note.id), SQLiteValue::text(note.title), SQLiteValue::date(note.createdAt),
                        SQLiteValue::date(note.updatedAt), SQLiteValue::text(rawValue(note.color)),
                        SQLiteValue::boolean(note.isPinned)});
            db.execute(QStringLiteral("INSERT INTO note_canvas_memberships (note_id, canvas_id) VALUES (?, ?)"),
                       {SQLiteValue::uuid(note.id), SQLiteValue::uuid(note.canvasID)});
            if (!note.canvasPosition) {
                db.execute(QStringLiteral("DELETE FROM note_canvas_positions WHERE note_id = ?"), {SQLiteValue::uuid(note.id)});
            } else {
                db.execute(QStringLiteral("INSERT INTO note_canvas_positions (note_id, x, y, width, height) VALUES (?, ?, ?, ?, ?)\n"
                                          "ON CONFLICT(note_id) DO UPDATE SET x = excluded.x, y = excluded.y, "
                                          "width = excluded.width,\n    height = excluded.height"),
                           {SQLiteValue::uuid(note.id), SQLiteValue::number(note.canvasPosition->x),
                            SQLiteValue::number(note.canvasPosition->y),
                            cardSizeValue(note.canvasWidth, Note::canvasWidthRange),
                            cardSizeValue(note.canvasHeight, Note::canvasHeightRange)});
            }
            NoteImageAssetRows::replaceImageAttachments(*note.images, note.id, db);
        }
    });
}

} // namespace vossel
