#include "VosselCore/AI/AIConnectionDismissal.h"

#include "VosselCore/AI/AITextChecks.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteTagPayload.h"
#include "VosselCore/Note/NoteTagRules.h"

#include <QtEndian>
#include <algorithm>
#include <openssl/evp.h>

namespace vossel {

namespace {

const QString batchTooLargeText = QStringLiteral("한 번의 AI 분석에서 제외할 메모가 너무 많습니다.");
const QString malformedItemText = QStringLiteral("AI 연결 판단의 메모 또는 내용 버전이 올바르지 않습니다.");

void appendField(QByteArray &out, const QByteArray &bytes)
{
    char length[8];
    qToBigEndian<quint64>(quint64(bytes.size()), length);
    out.append(length, 8);
    out.append(bytes);
}

QString sha256Hex(const QByteArray &data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.constData(), size_t(data.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        qFatal("SHA-256 is unavailable");
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

} // namespace

QString AIConnectionDismissal::contentSignature(const QString &title, const QString &body,
                                                const std::vector<QString> &tags)
{
    std::vector<QString> keys;
    for (const QString &tag : tags)
        if (NoteTagRules::normalize(tag))
            keys.push_back(NoteTagRules::key(tag));
    std::sort(keys.begin(), keys.end(),
              [](const QString &a, const QString &b) { return text::compareCodePointOrder(a, b) < 0; });
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    QByteArray message;
    appendField(message, QByteArrayLiteral("Wembi.AIConnectionDismissal.v1"));
    appendField(message, title.toUtf8());
    appendField(message, body.toUtf8());
    for (const QString &key : keys)
        appendField(message, key.toUtf8());
    return sha256Hex(message);
}

QString AIConnectionDismissal::contentSignature(const Note &note)
{
    return contentSignature(note.title, note.body, note.tags);
}

AIConnectionDismissal AIConnectionDismissal::between(const Note &source, const Note &target)
{
    return {source.id, target.id, contentSignature(source), contentSignature(target)};
}

bool AIConnectionDismissal::isCurrent(const Note &source, const Note &target) const
{
    return source.id == sourceID && target.id == targetID && contentSignature(source) == sourceSignature
        && contentSignature(target) == targetSignature;
}

bool AIConnectionDismissal::isWellFormed() const
{
    return sourceID != targetID && isLowercaseHexSignature(sourceSignature) && isLowercaseHexSignature(targetSignature);
}

bool AIConnectionDismissal::isValid(const QUuid &forSource, std::set<QUuid> &seenTargets) const
{
    if (!isWellFormed() || sourceID != forSource || seenTargets.count(targetID))
        return false;
    seenTargets.insert(targetID);
    return true;
}

void AIConnectionDismissal::validateBatch(const std::vector<AIConnectionDismissal> &batch, const QUuid &sourceID)
{
    if (batch.size() > size_t(maximumBatch))
        throw NoteStoreError::invalidConnection(batchTooLargeText);
    std::set<QUuid> seen;
    for (const AIConnectionDismissal &dismissal : batch)
        if (!dismissal.isValid(sourceID, seen))
            throw NoteStoreError::invalidConnection(malformedItemText);
}

AIConnectionDismissal AIConnectionDismissal::read(sqlite3_stmt *statement)
{
    AIConnectionDismissal d;
    const auto source = SQLiteDatabase::uuidColumn(statement, 0);
    const auto target = SQLiteDatabase::uuidColumn(statement, 1);
    if (!source || !target)
        throw NoteStoreError::invalidStoredData();
    d.sourceID = *source;
    d.targetID = *target;
    d.sourceSignature = SQLiteDatabase::textColumn(statement, 2);
    d.targetSignature = SQLiteDatabase::textColumn(statement, 3);
    if (!d.isWellFormed())
        throw NoteStoreError::invalidStoredData();
    return d;
}

Json AIConnectionDismissal::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("sourceID"), json::uuid(sourceID));
    o.set(QStringLiteral("targetID"), json::uuid(targetID));
    o.set(QStringLiteral("sourceSignature"), Json(sourceSignature));
    o.set(QStringLiteral("targetSignature"), Json(targetSignature));
    return o;
}

AIConnectionDismissal AIConnectionDismissal::fromJson(const QJsonObject &o)
{
    return {json::uuid(o, QStringLiteral("sourceID")), json::uuid(o, QStringLiteral("targetID")),
            json::string(o, QStringLiteral("sourceSignature")), json::string(o, QStringLiteral("targetSignature"))};
}

std::vector<AIConnectionDismissal> AIConnectionDismissal::involving(const QUuid &noteID, SQLiteDatabase &db)
{
    return db.queryRecords(QStringLiteral("SELECT source_id, target_id, source_signature, target_signature "
                                          "FROM ai_connection_dismissals WHERE source_id = ? OR target_id = ? "
                                          "ORDER BY source_id, target_id"),
                           {SQLiteValue::uuid(noteID), SQLiteValue::uuid(noteID)}, &AIConnectionDismissal::read);
}

std::vector<AIConnectionDismissal> AIConnectionDismissal::all(SQLiteDatabase &db)
{
    return db.queryRecords(QStringLiteral("SELECT source_id, target_id, source_signature, target_signature "
                                          "FROM ai_connection_dismissals ORDER BY source_id ASC, target_id ASC"),
                           {}, &AIConnectionDismissal::read);
}

void AIConnectionDismissal::pruneStale(const QUuid &sourceID, SQLiteDatabase &db)
{
    std::optional<QString> sourceSignature;
    std::vector<QUuid> stale;
    db.query(QStringLiteral(
                 "SELECT decision.source_id, decision.target_id, decision.source_signature, decision.target_signature, "
                 "source.title, source.body, source.tags, target.title, target.body, target.tags "
                 "FROM ai_connection_dismissals AS decision "
                 "JOIN notes AS source ON source.id = decision.source_id AND source.is_secure_card = 0 "
                 "JOIN notes AS target ON target.id = decision.target_id AND target.is_secure_card = 0 "
                 "WHERE decision.source_id = ? ORDER BY decision.target_id"),
             {SQLiteValue::uuid(sourceID)}, [&](sqlite3_stmt *s) {
                 const AIConnectionDismissal d = read(s);
                 if (!sourceSignature) {
                     const NoteTagPayload tags = NoteTagPayload::decodeStored(SQLiteDatabase::textColumn(s, 6));
                     sourceSignature = contentSignature(SQLiteDatabase::textColumn(s, 4),
                                                        SQLiteDatabase::textColumn(s, 5), tags.values);
                 }
                 const NoteTagPayload targetTags = NoteTagPayload::decodeStored(SQLiteDatabase::textColumn(s, 9));
                 const QString targetSignature = contentSignature(SQLiteDatabase::textColumn(s, 7),
                                                                  SQLiteDatabase::textColumn(s, 8), targetTags.values);
                 if (*sourceSignature != d.sourceSignature || targetSignature != d.targetSignature)
                     stale.push_back(d.targetID);
             });
    for (const QUuid &target : stale)
        db.execute(QStringLiteral("DELETE FROM ai_connection_dismissals WHERE source_id = ? AND target_id = ?"),
                   {SQLiteValue::uuid(sourceID), SQLiteValue::uuid(target)});
}

void AIConnectionDismissal::deleteBetween(const QUuid &first, const QUuid &second, SQLiteDatabase &db)
{
    db.execute(QStringLiteral("DELETE FROM ai_connection_dismissals "
                              "WHERE (source_id = ? AND target_id = ?) OR (source_id = ? AND target_id = ?)"),
               {SQLiteValue::uuid(first), SQLiteValue::uuid(second), SQLiteValue::uuid(second),
                SQLiteValue::uuid(first)});
}

void AIConnectionDismissal::upsert(const AIConnectionDismissal &d, SQLiteDatabase &db)
{
    db.execute(QStringLiteral("INSERT INTO ai_connection_dismissals "
                              "(source_id, target_id, source_signature, target_signature) VALUES (?, ?, ?, ?) "
                              "ON CONFLICT(source_id, target_id) DO UPDATE SET "
                              "source_signature = excluded.source_signature, target_signature = excluded.target_signature"),
               {SQLiteValue::uuid(d.sourceID), SQLiteValue::uuid(d.targetID), SQLiteValue::text(d.sourceSignature),
                SQLiteValue::text(d.targetSignature)});
}

} // namespace vossel
