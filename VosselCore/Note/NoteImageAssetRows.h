#pragma once

#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Note/NoteImageAttachment.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <map>
#include <optional>
#include <vector>

namespace vossel {

// The store side of memo images: the bytes of each image once per id in `image_assets`,
// and which memo shows which images, in which order, in `note_image_attachments`.
// Everything except storeImageAssetsInTransaction runs inside the caller's transaction on
// the store's connection. Stored rows are read back only when they pass the limits that
// writing applies; anything else throws NoteStoreError invalidStoredData.
//
// The note store inherits this so that its operations read as NoteStore::storeImageAssets.
struct NoteImageAssetRows
{
    using ImagesByNote = std::map<QUuid, std::vector<NoteImageAttachment>>;

    // The memo-images join of the memo loaders: memo id, ordinal, then the six asset
    // columns (NULL when the asset row is missing), by memo and ordinal.
    static inline const QString memoImagesSQL = QStringLiteral(
        "SELECT a.note_id, a.ordinal, i.id, i.filename, i.type_identifier, i.pixel_width, i.pixel_height, i.byte_count\n"
        "FROM note_image_attachments AS a LEFT JOIN image_assets AS i ON i.id = a.asset_id\n"
        "ORDER BY a.note_id, a.ordinal");

    // Six consecutive columns from `column`: id (UUID text), filename, type identifier (text),
    // width, height, byte count (integers). The attachment must pass NoteImageLimits::isValid.
    static NoteImageAttachment readAttachment(sqlite3_stmt *row, int column);

    // Inserts the asset of every payload not stored yet. The payloads' attachments must pass
    // the list rule and each payload's bytes must be exactly its byteCount long (both checked
    // before any statement: NoteImageStoreError invalidAttachment). An id already stored with
    // other metadata or other bytes throws conflictingAsset; the same image twice is no
    // change. Earlier inserts stay for the caller's transaction to roll back.
    static void storeImageAssets(const std::vector<NoteImagePayload> &payloads, SQLiteDatabase &database);
    // storeImageAssets in a transaction of its own.
    static void storeImageAssetsInTransaction(const std::vector<NoteImagePayload> &payloads, SQLiteDatabase &database);

    // Makes the memo's attachment rows equal to the list (ordinals 0, 1, …). Every asset must
    // be stored with the same metadata (missingAsset, conflictingAsset); a list equal to the
    // stored one writes nothing. The memo's existence is left to the reference constraint.
    static void replaceImageAttachments(const std::vector<NoteImageAttachment> &attachments, const QUuid &noteID,
                                        SQLiteDatabase &database);

    // One row of memoImagesSQL: appends the attachment to its memo's list. Ordinals must run
    // 0, 1, 2 … per memo, the asset must exist and be valid, and the grown list must pass the
    // list rule.
    static void appendImageAttachmentRow(sqlite3_stmt *row, ImagesByNote &images);
    // Runs memoImagesSQL with appendImageAttachmentRow.
    static ImagesByNote imageAttachmentsByNote(SQLiteDatabase &database);

    // The bytes of one image; none when no asset has this id. A stored asset whose bytes are
    // not a blob of exactly its byte count throws invalidStoredData.
    static std::optional<QByteArray> imageAssetData(const QUuid &id, SQLiteDatabase &database);

    // Deletes those of the listed assets that no memo shows; others are skipped silently.
    static void deleteUnreferencedImageAssets(const std::vector<QUuid> &ids, SQLiteDatabase &database);
};

} // namespace vossel
