#include "VosselCore/AI/NoteAIThoughtWrites.h"

#include "VosselCore/Base/UnicodeText.h"

#include <algorithm>

namespace vossel::NoteAIThoughtStorage {

namespace {

const QString invalidThoughtText = QStringLiteral("AI가 이어서 생각한 내용의 형식이 올바르지 않습니다.");

void insert(const NoteAIThought &thought, const QUuid &noteID, SQLiteDatabase &db, bool ignoringStored)
{
    if (!isValid(thought))
        throw NoteStoreError::invalidConnection(invalidThoughtText);
    db.execute(QStringLiteral("INSERT ") + (ignoringStored ? QStringLiteral("OR IGNORE ") : QString())
                   + QStringLiteral("INTO note_ai_suggestions (id, note_id, created_at, suggestion, author_state, model) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
               {SQLiteValue::uuid(thought.id), SQLiteValue::uuid(noteID), SQLiteValue::date(thought.createdAt),
                SQLiteValue::text(thought.suggestion), SQLiteValue::optionalText(thought.authorState),
                SQLiteValue::text(thought.model)});
    db.execute(QStringLiteral("DELETE FROM note_ai_suggestions WHERE note_id = ? AND id NOT IN "
                              "(SELECT id FROM note_ai_suggestions WHERE note_id = ? "
                              "ORDER BY created_at DESC, id DESC LIMIT ?)"),
               {SQLiteValue::uuid(noteID), SQLiteValue::uuid(noteID), SQLiteValue::integer(maximumPerNote)});
}

} // namespace

bool isValid(const NoteAIThought &thought)
{
    const qsizetype suggestion = text::utf8Length(thought.suggestion);
    const qsizetype model = text::utf8Length(thought.model);
    return suggestion >= 1 && suggestion <= 1280 && model >= 1 && model <= 256
        && (!thought.authorState || text::utf8Length(*thought.authorState) <= 32) && thought.createdAt.isFinite();
}

void appendThought(const NoteAIThought &thought, const QUuid &noteID, SQLiteDatabase &db)
{
    insert(thought, noteID, db, false);
}

void importThought(const NoteAIThought &thought, const QUuid &noteID, SQLiteDatabase &db)
{
    insert(thought, noteID, db, true);
}

std::vector<NoteAIInboxThought> recentInboxThoughts(Date since, qint64 limit, SQLiteDatabase &db)
{
    std::vector<NoteAIInboxThought> entries;
    if (limit <= 0 || !since.isFinite())
        return entries;
    db.query(QStringLiteral(
                 "SELECT thought.id, thought.note_id, note.title, thought.suggestion, thought.created_at "
                 "FROM note_ai_suggestions AS thought INDEXED BY note_ai_suggestions_recent "
                 "JOIN notes AS note ON note.id = thought.note_id AND note.is_secure_card = 0 "
                 "WHERE thought.created_at >= ? AND note.archived_at IS NULL AND note.updated_at <= thought.created_at "
                 "AND NOT EXISTS (SELECT 1 FROM note_ai_suggestions AS newer WHERE newer.note_id = thought.note_id "
                 "AND (newer.created_at > thought.created_at OR (newer.created_at = thought.created_at "
                 "AND newer.id > thought.id))) "
                 "ORDER BY thought.created_at DESC, thought.id DESC LIMIT ?"),
             {SQLiteValue::date(since), SQLiteValue::integer(std::min<qint64>(limit, 64))},
             [&](sqlite3_stmt *s) { NoteAIInboxThought::appendRow(s, entries); });
    return entries;
}

} // namespace vossel::NoteAIThoughtStorage
