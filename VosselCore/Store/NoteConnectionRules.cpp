#include "VosselCore/Store/NoteConnectionRules.h"

#include "VosselCore/AI/AIConnectionDismissal.h"
#include "VosselCore/AI/NoteAIContinuation.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"

#include <algorithm>
#include <cmath>

namespace vossel {

namespace {

const QString selfLinkText = QStringLiteral("자기 자신은 연결할 수 없습니다.");
const QString scoreRangeText = QStringLiteral("연결 점수는 0부터 1 사이여야 합니다.");
const QString automaticShapeText = QStringLiteral("자동 연결은 현재 메모에서 시작하는 공개 추천이어야 합니다.");

const QString columns = QStringLiteral("SELECT source_id, target_id, kind, reason, score, is_hidden FROM connections");

bool isValidScore(double score)
{
    return std::isfinite(score) && score >= 0 && score <= 1;
}

// Plain text order: code points, as a comparison of two texts without locale rules.
bool sortsBefore(const QString &a, const QString &b)
{
    return text::compareCodePointOrder(a, b) < 0;
}

bool isAutomatic(ConnectionKind kind)
{
    return kind == ConnectionKind::keyword || kind == ConnectionKind::ai;
}

} // namespace

NoteConnection NoteConnectionRules::read(sqlite3_stmt *s)
{
    const auto source = SQLiteDatabase::uuidColumn(s, 0);
    const auto target = SQLiteDatabase::uuidColumn(s, 1);
    const auto kind = parseRawValue<ConnectionKind>(SQLiteDatabase::textColumn(s, 2));
    if (!source || !target || !kind)
        throw NoteStoreError::invalidStoredData();
    return NoteConnection{*source, *target, *kind, SQLiteDatabase::textColumn(s, 3), SQLiteDatabase::doubleColumn(s, 4),
                          SQLiteDatabase::int64Column(s, 5) != 0};
}

std::vector<NoteConnection> NoteConnectionRules::connectionsBetween(const QUuid &a, const QUuid &b, SQLiteDatabase &db)
{
    return db.queryRecords(columns + QStringLiteral("\nWHERE (source_id = ? AND target_id = ?) OR (source_id = ? AND target_id = ?)"),
                           {SQLiteValue::uuid(a), SQLiteValue::uuid(b), SQLiteValue::uuid(b), SQLiteValue::uuid(a)},
                           &NoteConnectionRules::read);
}

std::vector<NoteConnection> NoteConnectionRules::connectionsOf(const QUuid &noteID, SQLiteDatabase &db)
{
    return db.queryRecords(columns + QStringLiteral("\nWHERE source_id = ? OR target_id = ? ORDER BY source_id ASC, target_id ASC"),
                           {SQLiteValue::uuid(noteID), SQLiteValue::uuid(noteID)}, &NoteConnectionRules::read);
}

std::vector<NoteConnection> NoteConnectionRules::allConnections(SQLiteDatabase &db)
{
    return db.queryRecords(columns + QStringLiteral(" ORDER BY source_id ASC, target_id ASC"), {},
                           &NoteConnectionRules::read);
}

void NoteConnectionRules::writeConnection(const NoteConnection &c, SQLiteDatabase &db)
{
    const std::vector<NoteConnection> existing = connectionsBetween(c.sourceID, c.targetID, db);
    const auto any = [&](auto predicate) { return std::any_of(existing.begin(), existing.end(), predicate); };
    if (isAutomatic(c.kind)) {
        if (any([](const NoteConnection &e) { return e.kind == ConnectionKind::ai; })
            && NoteAIContinuations::isContinuationPair(c.sourceID, c.targetID, db))
            return;
        if (any([](const NoteConnection &e) { return e.kind == ConnectionKind::manual || e.isHidden; }))
            return;
    }
    const bool hidden = c.isHidden || any([](const NoteConnection &e) { return e.isHidden; });
    db.execute(QStringLiteral("INSERT INTO connections (source_id, target_id, kind, reason, score, is_hidden)\n"
                              "VALUES (?, ?, ?, ?, ?, ?)\n"
                              "ON CONFLICT(source_id, target_id) DO UPDATE SET kind = excluded.kind,\n"
                              "    reason = excluded.reason, score = excluded.score, is_hidden = excluded.is_hidden"),
               {SQLiteValue::uuid(c.sourceID), SQLiteValue::uuid(c.targetID), SQLiteValue::text(rawValue(c.kind)),
                SQLiteValue::text(c.reason), SQLiteValue::number(c.score), SQLiteValue::boolean(hidden)});
    if (hidden) {
        db.execute(QStringLiteral("UPDATE connections SET is_hidden = 1\n"
                                  "WHERE (source_id = ? AND target_id = ?) OR (source_id = ? AND target_id = ?)"),
                   {SQLiteValue::uuid(c.sourceID), SQLiteValue::uuid(c.targetID), SQLiteValue::uuid(c.targetID),
                    SQLiteValue::uuid(c.sourceID)});
    } else if (c.kind == ConnectionKind::ai || c.kind == ConnectionKind::manual) {
        AIConnectionDismissal::deleteBetween(c.sourceID, c.targetID, db);
    }
}

void NoteConnectionRules::validateEndsAndScore(const NoteConnection &c)
{
    if (c.sourceID == c.targetID)
        throw NoteStoreError::invalidConnection(selfLinkText);
    if (!isValidScore(c.score))
        throw NoteStoreError::invalidConnection(scoreRangeText);
}

std::map<QUuid, NoteConnection> NoteConnectionRules::validatedAutomaticConnections(
    const QUuid &noteID, const std::vector<NoteConnection> &connections)
{
    std::map<QUuid, NoteConnection> byTarget;
    for (const NoteConnection &n : connections) {
        validateEndsAndScore(n);
        if (n.sourceID != noteID || n.kind == ConnectionKind::manual || n.isHidden)
            throw NoteStoreError::invalidConnection(automaticShapeText);
        auto found = byTarget.find(n.targetID);
        if (found == byTarget.end()) {
            byTarget.emplace(n.targetID, n);
            continue;
        }
        const NoteConnection &e = found->second;
        bool takeNew = false;
        if (e.kind == ConnectionKind::ai && n.kind == ConnectionKind::keyword)
            takeNew = false;
        else if (e.kind == ConnectionKind::keyword && n.kind == ConnectionKind::ai)
            takeNew = true;
        else if (n.score != e.score)
            takeNew = n.score > e.score;
        else
            takeNew = n.reason != e.reason && sortsBefore(n.reason, e.reason);
        if (takeNew)
            found->second = n;
    }
    return byTarget;
}

void NoteConnectionRules::replaceAutomaticConnectionRows(const QUuid &noteID,
                                                         const std::map<QUuid, NoteConnection> &connections,
                                                         SQLiteDatabase &db)
{
    db.execute(QStringLiteral(
                   "DELETE FROM connections AS c WHERE c.source_id = ? AND c.kind != 'manual' AND c.is_hidden = 0 "
                   "AND NOT EXISTS (SELECT 1 FROM connections AS p "
                   "WHERE ((p.source_id = c.source_id AND p.target_id = c.target_id) "
                   "OR (p.source_id = c.target_id AND p.target_id = c.source_id)) "
                   "AND (p.kind = 'manual' OR p.is_hidden != 0)) "
                   "AND NOT EXISTS (SELECT 1 FROM ai_continuation_origins AS o "
                   "WHERE o.note_id = c.target_id AND o.source_id = c.source_id)"),
               {SQLiteValue::uuid(noteID)});

    std::vector<const NoteConnection *> ordered;
    for (const auto &entry : connections)
        ordered.push_back(&entry.second);
    std::sort(ordered.begin(), ordered.end(), [](const NoteConnection *a, const NoteConnection *b) {
        return uuidText(a->targetID) < uuidText(b->targetID);
    });
    for (const NoteConnection *c : ordered)
        writeConnection(*c, db);
}

void NoteConnectionRules::deleteAutomaticConnections(const QUuid &a, const QUuid &b, SQLiteDatabase &db)
{
    if (NoteAIContinuations::isContinuationPair(a, b, db))
        return;
    db.execute(QStringLiteral("DELETE FROM connections WHERE ((source_id = ? AND target_id = ?) "
                              "OR (source_id = ? AND target_id = ?)) AND kind != 'manual' AND is_hidden = 0"),
               {SQLiteValue::uuid(a), SQLiteValue::uuid(b), SQLiteValue::uuid(b), SQLiteValue::uuid(a)});
}

} // namespace vossel
