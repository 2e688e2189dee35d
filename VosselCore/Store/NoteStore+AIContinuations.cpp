#include "VosselCore/Store/NoteStoreAIContinuations.h"

#include "VosselCore/AI/AITextChecks.h"
#include "VosselCore/AI/NoteAIContinuation.h"
#include "VosselCore/Archive/ArchiveDates.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/MemoCanvasRows.h"
#include "VosselCore/Note/NoteCanvasStoreError.h"
#include "VosselCore/Note/NoteTagPayload.h"
#include "VosselCore/Store/NoteConnectionRules.h"
#include "VosselCore/Store/NoteStoreAIWork.h"

namespace vossel {

namespace {

const QString outOfBoundsText = QStringLiteral("AI 이어쓰기 메모가 허용된 범위를 벗어났습니다.");
const QString missingSourceText = QStringLiteral("AI 이어쓰기의 원본 메모를 찾을 수 없습니다.");
const QString existingMemoText = QStringLiteral("같은 식별자의 메모를 덮어쓸 수 없습니다.");

// At most `characters` characters and `bytes` UTF-8 bytes.
bool fits(const QString &value, qsizetype characters, qsizetype bytes)
{
    return text::graphemeCount(value) <= characters && text::utf8Length(value) <= bytes;
}

bool hasContent(const QString &value)
{
    return !text::trimmed(value).isEmpty();
}

std::optional<double> sizeWithin(const std::optional<double> &value, NoteSizeRange range)
{
    if (value && range.contains(*value))
        return value;
    return std::nullopt;
}

SQLiteValue optionalNumber(const std::optional<double> &value)
{
    return value ? SQLiteValue::number(*value) : SQLiteValue::null();
}

} // namespace

void NoteStoreAIContinuations::validateAIContinuation(const Note &note, const NoteConnection &connection)
{
    const auto refuse = [] { throw NoteStoreError::invalidConnection(outOfBoundsText); };
    if (!note.aiOrigin)
        refuse();
    const NoteAIOrigin &origin = *note.aiOrigin;
    if (note.id == origin.sourceNoteID || !NoteAIContinuations::isValidOrigin(origin))
        refuse();
    if (connection.sourceID != origin.sourceNoteID || connection.targetID != note.id
        || connection.kind != ConnectionKind::ai || connection.isHidden || connection.score != 1.0)
        refuse();
    if ((note.checklist && !note.checklist->empty()) || (note.images && !note.images->empty()))
        refuse();
    if (!fits(note.title, 80, 320) || !fits(note.body, 1200, 4800) || !fits(connection.reason, 120, 480))
        refuse();
    if (!hasContent(note.title) || !hasContent(note.body) || !hasContent(connection.reason))
        refuse();
    if (!hasNoControlCharacters(note.title) || !hasNoControlCharactersExceptTabAndNewline(note.body)
        || !hasNoControlCharacters(connection.reason))
        refuse();
    if (!note.createdAt.isFinite() || !note.updatedAt.isFinite())
        refuse();
}

bool NoteStoreAIContinuations::hasAIContinuation(const QUuid &sourceID, const QString &signature)
{
    return NoteAIContinuations::hasReceipt(sourceID, signature, database());
}

bool NoteStoreAIContinuations::saveAIContinuation(const Note &note, const NoteConnection &connection)
{
    validateAIContinuation(note, connection);
    ArchiveDates::validateArchiveDate(note.archivedAt);
    if (note.canvasPosition)
        NoteCanvasPositionRule::validate(note.canvasPosition->x, note.canvasPosition->y);
    const QString tags = NoteTagPayload::storedText(note);
    const NoteAIOrigin &origin = *note.aiOrigin;

    return writeTransaction([&] {
        SQLiteDatabase &db = database();
        const auto canvas = MemoCanvasRows::canvasIDOfNote(connection.sourceID, db);
        if (!canvas)
            throw NoteStoreError::invalidConnection(missingSourceText);
        if (!db.queryExists(QStringLiteral("SELECT 1 FROM memo_canvases WHERE id = ? LIMIT 1"), {SQLiteValue::uuid(*canvas)}))
            throw NoteStoreError::invalidStoredData();
        // A continuation is an AI write about its source: never for a secure card.
        NoteStoreAIWork::refuseSecureCard(connection.sourceID, db);
        if (NoteAIContinuations::hasReceipt(connection.sourceID, origin.sourceSignature, db))
            return false;
        if (db.queryExists(QStringLiteral("SELECT 1 FROM notes WHERE id = ? LIMIT 1"), {SQLiteValue::uuid(note.id)}))
            throw NoteStoreError::invalidConnection(existingMemoText);

        db.execute(QStringLiteral("INSERT INTO notes (id, title, body, created_at, updated_at, color, is_pinned, tags, "
                                  "archived_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {SQLiteValue::uuid(note.id), SQLiteValue::text(note.title), SQLiteValue::text(note.body),
                    SQLiteValue::date(note.createdAt), SQLiteValue::date(note.updatedAt),
                    SQLiteValue::text(rawValue(note.color)), SQLiteValue::boolean(note.isPinned), SQLiteValue::text(tags),
                    SQLiteValue::optionalDate(note.archivedAt)});
        db.execute(QStringLiteral("INSERT INTO note_canvas_memberships (note_id, canvas_id) VALUES (?, ?)"),
                   {SQLiteValue::uuid(note.id), SQLiteValue::uuid(*canvas)});
        if (note.canvasPosition)
            db.execute(QStringLiteral("INSERT INTO note_canvas_positions (note_id, x, y, width, height) VALUES (?, ?, ?, ?, ?) "
                                      "ON CONFLICT(note_id) DO UPDATE SET x = excluded.x, y = excluded.y, "
                                      "width = excluded.width, height = excluded.height"),
                       {SQLiteValue::uuid(note.id), SQLiteValue::number(note.canvasPosition->x),
                        SQLiteValue::number(note.canvasPosition->y),
                        optionalNumber(sizeWithin(note.canvasWidth, Note::canvasWidthRange)),
                        optionalNumber(sizeWithin(note.canvasHeight, Note::canvasHeightRange))});
        else
            db.execute(QStringLiteral("DELETE FROM note_canvas_positions WHERE note_id = ?"), {SQLiteValue::uuid(note.id)});
        NoteAIContinuations::insertOrigin(origin, note.id, db);
        NoteConnectionRules::writeConnection(connection, db);
        NoteAIContinuations::insertReceipt({connection.sourceID, origin.sourceSignature, origin.createdAt}, db);
        return true;
    });
}

} // namespace vossel
