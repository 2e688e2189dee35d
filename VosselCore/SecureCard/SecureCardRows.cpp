#include "VosselCore/SecureCard/SecureCardRows.h"

#include "VosselCore/Base/Json.h"
#include "VosselCore/SecureCard/SecureCardError.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vossel {

namespace {

bool hasAttachmentAssetsColumn(SQLiteDatabase &database)
{
    return database.queryHasColumn(QStringLiteral("PRAGMA table_info(secure_cards)"), {},
                                   QStringLiteral("attachment_assets"));
}

SecureCardError invalidEnvelope()
{
    return SecureCardError(SecureCardError::Case::invalidEnvelope);
}

} // namespace

QString SecureCardRows::secureCardColumns(SQLiteDatabase &database)
{
    return QStringLiteral("note_id,version,key_id,sealed_data,")
        + (hasAttachmentAssetsColumn(database) ? QStringLiteral("attachment_assets") : QStringLiteral("NULL"));
}

std::pair<QUuid, SecureCardEnvelope> SecureCardRows::envelopeRow(sqlite3_stmt *row)
{
    const QUuid noteID = SQLiteDatabase::requiredUUIDColumn(row, 0);
    SecureCardEnvelope envelope;
    envelope.keyID = SQLiteDatabase::requiredUUIDColumn(row, 2);
    if (SQLiteDatabase::columnType(row, 1) != SQLITE_INTEGER)
        throw NoteStoreError::invalidStoredData();
    if (sqlite3_column_count(row) > 4 && !SQLiteDatabase::isNullColumn(row, 4)) {
        const QByteArray text = SQLiteDatabase::bytesColumn(row, 4);
        if (text.size() > maximumAssetListBytes)
            throw NoteStoreError::invalidStoredData();
        std::vector<SecureCardAttachmentAsset> assets;
        const QJsonArray array = json::parseArray(text);
        assets.reserve(size_t(array.size()));
        for (const QJsonValue &value : array)
            assets.push_back(SecureCardAttachmentAsset::fromJson(json::objectValue(value, QStringLiteral("attachmentAssets"))));
        envelope.attachmentAssets = std::move(assets);
    }
    envelope.version = SQLiteDatabase::int64Column(row, 1);
    envelope.sealedData = SQLiteDatabase::blobColumn(row, 3, maximumSealedBytes);
    envelope.validate();
    return {noteID, std::move(envelope)};
}

std::unordered_map<QUuid, SecureCardEnvelope> SecureCardRows::secureCardEnvelopes(SQLiteDatabase &database)
{
    std::unordered_map<QUuid, SecureCardEnvelope> envelopes;
    database.query(QStringLiteral("SELECT ") + secureCardColumns(database) + QStringLiteral(" FROM secure_cards"), {},
                   [&](sqlite3_stmt *row) {
                       auto entry = envelopeRow(row);
                       envelopes.insert_or_assign(entry.first, std::move(entry.second));
                   });
    return envelopes;
}

SQLiteValue SecureCardRows::attachmentAssetsColumnValue(const SecureCardEnvelope &envelope)
{
    if (!envelope.attachmentAssets)
        return SQLiteValue::null();
    Json list = Json::array();
    for (const SecureCardAttachmentAsset &asset : *envelope.attachmentAssets)
        list.append(asset.toJson());
    return SQLiteValue::text(QString::fromUtf8(list.serialize()));
}

void SecureCardRows::upsertSecureCard(const Note &note, SQLiteDatabase &database)
{
    if (!note.secureCard)
        return;
    const SecureCardEnvelope &envelope = *note.secureCard;
    envelope.validate();
    const std::vector<SecureCardAttachmentAsset> assets = envelope.attachmentAssets.value_or(
        std::vector<SecureCardAttachmentAsset>{});
    verifySecureCardAttachmentAssets(assets, database);
    database.execute(QStringLiteral("UPDATE notes SET is_secure_card=1 WHERE id=?"), {SQLiteValue::uuid(note.id)});
    const bool hasAssetsColumn = hasAttachmentAssetsColumn(database);
    if (!hasAssetsColumn && envelope.attachmentAssets)
        throw SecureCardError(SecureCardError::Case::archiveStorageUnavailable);
    QString sql = QStringLiteral("INSERT INTO secure_cards(note_id,version,key_id,sealed_data");
    if (hasAssetsColumn)
        sql += QStringLiteral(",attachment_assets");
    sql += QStringLiteral(") VALUES(?,?,?,?");
    if (hasAssetsColumn)
        sql += QStringLiteral(",?");
    sql += QStringLiteral(")\nON CONFLICT(note_id) DO UPDATE SET version=excluded.version,key_id=excluded.key_id,"
                          "sealed_data=excluded.sealed_data");
    if (hasAssetsColumn)
        sql += QStringLiteral(",attachment_assets=excluded.attachment_assets");
    SQLiteDatabase::Values values{SQLiteValue::uuid(note.id), SQLiteValue::integer(envelope.version),
                                  SQLiteValue::uuid(envelope.keyID), SQLiteValue::blob(envelope.sealedData)};
    if (hasAssetsColumn)
        values.push_back(attachmentAssetsColumnValue(envelope));
    database.execute(sql, values);
    replaceSecureCardAttachmentReferences(assets, note.id, database);
}

void SecureCardRows::checkSecureCardState(const Note &note, SQLiteDatabase &database)
{
    note.validateSecureCardMetadata();
    const auto flag = database.queryFlag(QStringLiteral("SELECT is_secure_card FROM notes WHERE id=?"),
                                         {SQLiteValue::uuid(note.id)});
    if (!flag.found)
        return;
    if (flag.value != note.secureCard.has_value())
        throw SecureCardError(SecureCardError::Case::incompatibleNote);
    if (!flag.value)
        return;
    bool found = false;
    database.query(QStringLiteral("SELECT ") + secureCardColumns(database)
                       + QStringLiteral(" FROM secure_cards WHERE note_id=?"),
                   {SQLiteValue::uuid(note.id)}, [&](sqlite3_stmt *row) {
                       const auto stored = envelopeRow(row);
                       found = true;
                       if (note.secureCard->version < stored.second.version)
                           throw SecureCardError(SecureCardError::Case::incompatibleNote);
                   });
    if (!found)
        throw NoteStoreError::invalidStoredData();
}

bool SecureCardRows::isSecureCard(const QUuid &noteID, SQLiteDatabase &database, bool checkingColumn)
{
    if (checkingColumn
        && !database.queryHasColumn(QStringLiteral("PRAGMA table_info(notes)"), {}, QStringLiteral("is_secure_card")))
        return false;
    return database.queryBool(QStringLiteral("SELECT is_secure_card FROM notes WHERE id=?"), {SQLiteValue::uuid(noteID)});
}

void SecureCardRows::verifySecureCardAttachmentAssets(const std::vector<SecureCardAttachmentAsset> &assets,
                                                      SQLiteDatabase &database)
{
    SecureCardAttachmentAsset::validate(assets);
    for (const SecureCardAttachmentAsset &asset : assets) {
        bool matches = false;
        database.query(
            QStringLiteral("SELECT byte_count,sha256,length(sealed_data) FROM secure_card_attachment_assets WHERE id=?"),
            {SQLiteValue::uuid(asset.id)}, [&](sqlite3_stmt *row) {
                matches = SQLiteDatabase::columnType(row, 0) == SQLITE_INTEGER
                    && SQLiteDatabase::int64Column(row, 0) == asset.byteCount
                    && SQLiteDatabase::textColumn(row, 1) == asset.sha256
                    && SQLiteDatabase::int64Column(row, 2) == asset.byteCount;
            });
        if (!matches)
            throw invalidEnvelope();
    }
}

void SecureCardRows::replaceSecureCardAttachmentReferences(const std::vector<SecureCardAttachmentAsset> &assets,
                                                           const QUuid &noteID, SQLiteDatabase &database)
{
    verifySecureCardAttachmentAssets(assets, database);
    database.execute(QStringLiteral("DELETE FROM secure_card_attachment_refs WHERE note_id=?"), {SQLiteValue::uuid(noteID)});
    for (const SecureCardAttachmentAsset &asset : assets)
        database.execute(QStringLiteral("INSERT INTO secure_card_attachment_refs(note_id,asset_id) VALUES(?,?)"),
                         {SQLiteValue::uuid(noteID), SQLiteValue::uuid(asset.id)});
}

} // namespace vossel
