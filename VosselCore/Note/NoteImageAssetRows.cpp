#include "VosselCore/Note/NoteImageAssetRows.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Note/NoteImageLimits.h"
#include "VosselCore/Note/NoteImageStoreError.h"
#include "VosselCore/Note/NoteRowColumns.h"

#include <set>

namespace vossel {

namespace {

const QString assetMetadataSQL = QStringLiteral(
    "SELECT id, filename, type_identifier, pixel_width, pixel_height, byte_count FROM image_assets WHERE id = ?");

std::optional<NoteImageAttachment> storedAttachment(const QUuid &id, SQLiteDatabase &database)
{
    std::optional<NoteImageAttachment> stored;
    database.query(assetMetadataSQL, {SQLiteValue::uuid(id)}, [&](sqlite3_stmt *row) {
        stored = NoteImageAssetRows::readAttachment(row, 0);
    });
    return stored;
}

// A whole stored asset, proven well formed: valid metadata, and data that is a blob of
// exactly byte_count bytes. None when no asset has the id.
struct StoredAsset
{
    NoteImageAttachment attachment;
    QByteArray data;
};

std::optional<StoredAsset> storedAsset(const QUuid &id, SQLiteDatabase &database)
{
    std::optional<NoteImageAttachment> attachment;
    database.query(
        QStringLiteral("SELECT id, filename, type_identifier, pixel_width, pixel_height, byte_count, length(data), "
                       "typeof(data) FROM image_assets WHERE id = ?"),
        {SQLiteValue::uuid(id)}, [&](sqlite3_stmt *row) {
            NoteImageAttachment read = NoteImageAssetRows::readAttachment(row, 0);
            if (rowColumns::integer(row, 6) != read.byteCount || rowColumns::text(row, 7) != QLatin1String("blob"))
                throw NoteStoreError::invalidStoredData();
            attachment = std::move(read);
        });
    if (!attachment)
        return std::nullopt;

    std::optional<QByteArray> data;
    database.query(
        QStringLiteral("SELECT data FROM image_assets WHERE id = ? AND length(data) = ? AND typeof(data) = 'blob'"),
        {SQLiteValue::uuid(id), SQLiteValue::integer(attachment->byteCount)}, [&](sqlite3_stmt *row) {
            data = SQLiteDatabase::blobColumn(row, 0, NoteImageLimits::maximumBytes);
        });
    if (!data || data->size() != attachment->byteCount)
        throw NoteStoreError::invalidStoredData();
    return StoredAsset{std::move(*attachment), std::move(*data)};
}

std::vector<NoteImageAttachment> attachmentsOf(const std::vector<NoteImagePayload> &payloads)
{
    std::vector<NoteImageAttachment> attachments;
    attachments.reserve(payloads.size());
    for (const NoteImagePayload &payload : payloads)
        attachments.push_back(payload.attachment);
    return attachments;
}

} // namespace

NoteImageAttachment NoteImageAssetRows::readAttachment(sqlite3_stmt *row, int column)
{
    NoteImageAttachment attachment;
    attachment.id = rowColumns::uuid(row, column);
    attachment.filename = rowColumns::text(row, column + 1);
    attachment.typeIdentifier = rowColumns::text(row, column + 2);
    attachment.pixelWidth = rowColumns::integer(row, column + 3);
    attachment.pixelHeight = rowColumns::integer(row, column + 4);
    attachment.byteCount = rowColumns::integer(row, column + 5);
    if (!NoteImageLimits::isValid(attachment))
        throw NoteStoreError::invalidStoredData();
    return attachment;
}

void NoteImageAssetRows::storeImageAssets(const std::vector<NoteImagePayload> &payloads, SQLiteDatabase &database)
{
    NoteImageLimits::validateAttachments(attachmentsOf(payloads));
    for (const NoteImagePayload &payload : payloads)
        if (payload.data.size() != payload.attachment.byteCount)
            throw NoteImageStoreError(NoteImageStoreError::Case::invalidAttachment);

    for (const NoteImagePayload &payload : payloads) {
        const NoteImageAttachment &a = payload.attachment;
        // The whole stored row is read, so a damaged one fails as such rather than as a conflict.
        const std::optional<StoredAsset> stored = storedAsset(a.id, database);
        if (!stored) {
            database.execute(
                QStringLiteral("INSERT INTO image_assets (id, filename, type_identifier, pixel_width, pixel_height, "
                               "byte_count, data) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {SQLiteValue::uuid(a.id), SQLiteValue::text(a.filename), SQLiteValue::text(a.typeIdentifier),
                 SQLiteValue::integer(a.pixelWidth), SQLiteValue::integer(a.pixelHeight),
                 SQLiteValue::integer(a.byteCount), SQLiteValue::blob(payload.data)});
            continue;
        }
        if (stored->attachment != a || stored->data != payload.data)
            throw NoteImageStoreError(NoteImageStoreError::Case::conflictingAsset);
    }
}

void NoteImageAssetRows::storeImageAssetsInTransaction(const std::vector<NoteImagePayload> &payloads,
                                                       SQLiteDatabase &database)
{
    database.immediateTransaction([&] { storeImageAssets(payloads, database); });
}

void NoteImageAssetRows::replaceImageAttachments(const std::vector<NoteImageAttachment> &attachments,
                                                 const QUuid &noteID, SQLiteDatabase &database)
{
    NoteImageLimits::validateAttachments(attachments);
    for (const NoteImageAttachment &a : attachments) {
        const std::optional<NoteImageAttachment> stored = storedAttachment(a.id, database);
        if (!stored)
            throw NoteImageStoreError(NoteImageStoreError::Case::missingAsset);
        if (*stored != a)
            throw NoteImageStoreError(NoteImageStoreError::Case::conflictingAsset);
    }

    const SQLiteValue note = SQLiteValue::uuid(noteID);
    std::vector<QUuid> current;
    database.query(QStringLiteral("SELECT asset_id FROM note_image_attachments WHERE note_id = ? ORDER BY ordinal"),
                   {note}, [&](sqlite3_stmt *row) { current.push_back(rowColumns::uuid(row, 0)); });
    std::vector<QUuid> wanted;
    for (const NoteImageAttachment &a : attachments)
        wanted.push_back(a.id);
    if (current == wanted)
        return;

    database.execute(QStringLiteral("DELETE FROM note_image_attachments WHERE note_id = ?"), {note});
    qint64 ordinal = 0;
    for (const NoteImageAttachment &a : attachments) {
        database.execute(QStringLiteral("INSERT INTO note_image_attachments (note_id, asset_id, ordinal) VALUES (?, ?, ?)"),
                         {note, SQLiteValue::uuid(a.id), SQLiteValue::integer(ordinal)});
        ++ordinal;
    }
}

void NoteImageAssetRows::appendImageAttachmentRow(sqlite3_stmt *row, ImagesByNote &images)
{
    const QUuid noteID = rowColumns::uuid(row, 0);
    const qint64 ordinal = rowColumns::integer(row, 1);
    std::vector<NoteImageAttachment> list;
    if (auto found = images.find(noteID); found != images.end())
        list = found->second;
    if (ordinal != qint64(list.size()))
        throw NoteStoreError::invalidStoredData();
    list.push_back(readAttachment(row, 2));
    try {
        NoteImageLimits::validateAttachments(list);
    } catch (const NoteImageStoreError &) {
        throw NoteStoreError::invalidStoredData();
    }
    images[noteID] = std::move(list);
}

NoteImageAssetRows::ImagesByNote NoteImageAssetRows::imageAttachmentsByNote(SQLiteDatabase &database)
{
    ImagesByNote images;
    database.query(memoImagesSQL, {}, [&](sqlite3_stmt *row) { appendImageAttachmentRow(row, images); });
    return images;
}

std::optional<QByteArray> NoteImageAssetRows::imageAssetData(const QUuid &id, SQLiteDatabase &database)
{
    if (std::optional<StoredAsset> asset = storedAsset(id, database))
        return std::move(asset->data);
    return std::nullopt;
}

void NoteImageAssetRows::deleteUnreferencedImageAssets(const std::vector<QUuid> &ids, SQLiteDatabase &database)
{
    const std::set<QUuid> unique(ids.begin(), ids.end());
    for (const QUuid &id : unique) {
        database.execute(QStringLiteral("DELETE FROM image_assets WHERE id = ? AND NOT EXISTS\n"
                                        "    (SELECT 1 FROM note_image_attachments WHERE asset_id = image_assets.id)"),
                         {SQLiteValue::uuid(id)});
    }
}

} // namespace vossel
