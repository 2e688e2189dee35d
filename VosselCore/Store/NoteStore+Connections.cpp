#include "VosselCore/Store/NoteStoreConnections.h"

#include "VosselCore/Store/NoteConnectionRules.h"
#include "VosselCore/Store/NoteStoreAIWork.h"

namespace vossel {

std::vector<NoteConnection> NoteStoreConnections::allConnections()
{
    return NoteConnectionRules::allConnections(database());
}

std::vector<AIConnectionDismissal> NoteStoreConnections::connectionDismissals(const QUuid &forNoteID)
{
    return AIConnectionDismissal::involving(forNoteID, database());
}

std::vector<AIConnectionDismissal> NoteStoreConnections::allConnectionDismissals()
{
    return AIConnectionDismissal::all(database());
}

void NoteStoreConnections::saveConnection(const NoteConnection &connection)
{
    NoteConnectionRules::validateEndsAndScore(connection);
    writeTransaction([&] { NoteConnectionRules::writeConnection(connection, database()); });
}

void NoteStoreConnections::replaceAutomaticConnections(const QUuid &forNoteID, const std::vector<NoteConnection> &connections)
{
    const auto validated = NoteConnectionRules::validatedAutomaticConnections(forNoteID, connections);
    writeTransaction([&] {
        NoteStoreAIWork::refuseSecureCard(forNoteID, database());
        NoteConnectionRules::replaceAutomaticConnectionRows(forNoteID, validated, database());
    });
}

void NoteStoreConnections::setConnectionHidden(const QUuid &sourceID, const QUuid &targetID, bool hidden)
{
    if (sourceID == targetID)
        throw NoteStoreError::invalidConnection(QStringLiteral("자기 자신은 연결할 수 없습니다."));
    writeTransaction([&] {
        SQLiteDatabase &db = database();
        const SQLiteDatabase::Values pair{SQLiteValue::uuid(sourceID), SQLiteValue::uuid(targetID),
                                          SQLiteValue::uuid(targetID), SQLiteValue::uuid(sourceID)};
        const bool linked = !NoteConnectionRules::connectionsBetween(sourceID, targetID, db).empty();
        if (hidden && !linked) {
            NoteConnectionRules::writeConnection(NoteConnection{sourceID, targetID, ConnectionKind::keyword,
                                                                NoteConnection::hiddenMarkerReason(), 0, true},
                                                 db);
            return;
        }
        if (hidden) {
            db.execute(QStringLiteral("UPDATE connections SET is_hidden = 1 "
                                      "WHERE (source_id = ? AND target_id = ?) OR (source_id = ? AND target_id = ?)"),
                       pair);
            return;
        }
        SQLiteDatabase::Values markerValues = pair;
        markerValues.push_back(SQLiteValue::text(NoteConnection::hiddenMarkerReason()));
        db.execute(QStringLiteral("DELETE FROM connections WHERE ((source_id = ? AND target_id = ?) OR "
                                  "(source_id = ? AND target_id = ?)) AND kind = 'keyword' AND score = 0 AND reason = ?"),
                   markerValues);
        db.execute(QStringLiteral("UPDATE connections SET is_hidden = 0 "
                                  "WHERE (source_id = ? AND target_id = ?) OR (source_id = ? AND target_id = ?)"),
                   pair);
    });
}

std::vector<QUuid> NoteStoreConnections::reparentAIReplies(const QUuid &fromID, const QUuid &toID,
                                                           const std::optional<std::set<QUuid>> &only)
{
    if (fromID == toID)
        return {};
    return writeTransaction([&] {
        SQLiteDatabase &db = database();
        // Moving continuations writes AI origins and AI links: secure cards stay out of both ends.
        NoteStoreAIWork::refuseSecureCard(toID, db);
        std::vector<QUuid> moved;
        const std::vector<QUuid> continuations = db.queryUUIDList(
            QStringLiteral("SELECT note_id FROM ai_continuation_origins WHERE source_id = ? ORDER BY note_id"),
            {SQLiteValue::uuid(fromID)});
        for (const QUuid &memo : continuations) {
            if (memo == toID || (only && !only->count(memo)))
                continue;
            NoteStoreAIWork::refuseSecureCard(memo, db);
            db.execute(QStringLiteral("UPDATE ai_continuation_origins SET source_id = ? WHERE note_id = ?"),
                       {SQLiteValue::uuid(toID), SQLiteValue::uuid(memo)});
            const std::vector<NoteConnection> links = NoteConnectionRules::connectionsBetween(fromID, memo, db);
            db.execute(QStringLiteral("DELETE FROM connections WHERE (source_id = ? AND target_id = ?) OR "
                                      "(source_id = ? AND target_id = ?)"),
                       {SQLiteValue::uuid(fromID), SQLiteValue::uuid(memo), SQLiteValue::uuid(memo), SQLiteValue::uuid(fromID)});
            for (NoteConnection link : links) {
                if (link.sourceID == fromID)
                    link.sourceID = toID;
                if (link.targetID == fromID)
                    link.targetID = toID;
                NoteConnectionRules::writeConnection(link, db);
            }
            moved.push_back(memo);
        }
        return moved;
    });
}

} // namespace vossel
