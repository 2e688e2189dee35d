// The one memo writer every save ends in, the checks that run before its transaction, and
// the saves that create a memo in a special place.

#include "VosselCore/Store/NoteStoreMemos.h"

#include "VosselCore/Base/UnicodeText.h"

#include "VosselCore/Archive/ArchiveDates.h"
#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Archive/ArchiveStoreErrors.h"
#include "VosselCore/Goal/GoalCanvasLinks.h"
#include "VosselCore/Goal/GoalMemorySources.h"
#include "VosselCore/Goal/GoalNoteLink.h"
#include "VosselCore/Goal/GoalStoreError.h"
#include "VosselCore/Goal/GoalTaskOwners+Recording.h"
#include "VosselCore/Goal/LifeHistoryError.h"
#include "VosselCore/Note/MemoCanvasRows.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"
#include "VosselCore/Note/NoteCanvasStoreError.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Note/NoteChecklistItemRows.h"
#include "VosselCore/Note/NoteChecklistStoreError.h"
#include "VosselCore/Note/NoteChecklistTransfer.h"
#include "VosselCore/Note/NoteImageAssetRows.h"
#include "VosselCore/Note/NoteImageLimits.h"
#include "VosselCore/Note/NoteTagPayload.h"
#include "VosselCore/SecureCard/SecureCardError.h"
#include "VosselCore/SecureCard/SecureCardRows.h"
#include "VosselCore/Store/NoteStoreSchedules.h"

#include <algorithm>

namespace vossel {

namespace {

const std::vector<NoteImageAttachment> noImages;

bool noteExists(SQLiteDatabase &database, const QUuid &noteID)
{
    return database.queryExists(QStringLiteral("SELECT 1 FROM notes WHERE id = ? LIMIT 1"), {SQLiteValue::uuid(noteID)});
}

void requireNewNote(SQLiteDatabase &database, const QUuid &noteID)
{
    if (noteExists(database, noteID))
        throw NoteStoreError::invalidStoredData();
}

void requireNewNoteForLifeHistory(SQLiteDatabase &database, const QUuid &noteID)
{
    if (database.queryExists(QStringLiteral("SELECT 1 FROM notes WHERE id=? LIMIT 1"), {SQLiteValue::uuid(noteID)}))
        throw NoteStoreError::invalidStoredData();
}

// A queue row for a memo that has none; an existing row stays exactly as it was.
void queueUnchangedText(SQLiteDatabase &database, const Note &note)
{
    database.execute(QStringLiteral("INSERT OR IGNORE INTO note_ai_work_queue "
                                    "(note_id, source_revision, status, updated_at, blocked_reason)\n"
                                    "VALUES (?, 1, 'pending', ?, NULL)"),
                     {SQLiteValue::uuid(note.id), SQLiteValue::date(note.updatedAt)});
}

// A changed title or body makes the memo's AI work pending again at the next revision.
void queueChangedText(SQLiteDatabase &database, const Note &note)
{
    database.execute(QStringLiteral("INSERT INTO note_ai_work_queue "
                                    "(note_id, source_revision, status, updated_at, blocked_reason)\n"
                                    "VALUES (?, 1, 'pending', ?, NULL)\n"
                                    "ON CONFLICT(note_id) DO UPDATE SET source_revision = source_revision + 1, "
                                    "status = 'pending',\n"
                                    "    updated_at = excluded.updated_at, blocked_reason = NULL"),
                     {SQLiteValue::uuid(note.id), SQLiteValue::date(note.updatedAt)});
}

void queueAIWork(SQLiteDatabase &database, const Note &note, bool textChanged)
{
    if (database.queryBool(QStringLiteral("SELECT is_secure_card FROM notes WHERE id=?"), {SQLiteValue::uuid(note.id)}))
        return;
    if (!note.updatedAt.isFinite())
        throw NoteStoreError::invalidStoredData();
    if (textChanged)
        queueChangedText(database, note);
    else
        queueUnchangedText(database, note);
}

SQLiteValue cardSizeValue(const std::optional<double> &size, NoteSizeRange range)
{
    return size && range.contains(*size) ? SQLiteValue::number(*size) : SQLiteValue::null();
}

void writePosition(SQLiteDatabase &database, const Note &note)
{
    if (!note.canvasPosition) {
        database.execute(QStringLiteral("DELETE FROM note_canvas_positions WHERE note_id = ?"), {SQLiteValue::uuid(note.id)});
        return;
    }
    database.execute(QStringLiteral("INSERT INTO note_canvas_positions (note_id, x, y, width, height) VALUES (?, ?, ?, ?, ?)\n"
                                    "ON CONFLICT(note_id) DO UPDATE SET x = excluded.x, y = excluded.y, "
                                    "width = excluded.width,\n    height = excluded.height"),
                     {SQLiteValue::uuid(note.id), SQLiteValue::number(note.canvasPosition->x),
                      SQLiteValue::number(note.canvasPosition->y), cardSizeValue(note.canvasWidth, Note::canvasWidthRange),
                      cardSizeValue(note.canvasHeight, Note::canvasHeightRange)});
}

std::vector<QUuid> openItemIDs(const Note &note)
{
    std::vector<QUuid> ids;
    for (const NoteChecklistItem &item :
         NoteStoreMemos::sortItemsByOffset(note.checklist.value_or(std::vector<NoteChecklistItem>{})))
        if (!item.isCompleted)
            ids.push_back(item.id);
    return ids;
}

} // namespace

// --- checks before the transaction ---

bool NoteStoreMemos::checklistMatchesBody(const Note &note)
{
    return !note.checklist || NoteChecklist::isValid(*note.checklist, note.body);
}

void NoteStoreMemos::validateCanvasPosition(const std::optional<NoteCanvasPosition> &position)
{
    if (position)
        NoteCanvasPositionRule::validate(position->x, position->y);
}

QString NoteStoreMemos::validateForWriting(const Note &note)
{
    // SQLite and JSON keep UTF-8, which cannot hold a lone surrogate: such a memo would be
    // acknowledged and read back as other text.
    const auto wellFormed = [](const QString &t) { return text::isWellFormedUTF16(t); };
    if (!wellFormed(note.title) || !wellFormed(note.body) || !std::all_of(note.tags.begin(), note.tags.end(), wellFormed))
        throw NoteStoreError::invalidStoredData();
    ArchiveDates::validateArchiveDate(note.archivedAt);
    validateCanvasPosition(note.canvasPosition);
    if (!checklistMatchesBody(note))
        throw NoteChecklistStoreError(NoteChecklistStoreError::Case::invalidItems);
    NoteImageLimits::validateAttachments(note.images.value_or(noImages));
    return NoteTagPayload::storedText(note);
}

std::vector<NoteChecklistItem> NoteStoreMemos::sortItemsByOffset(std::vector<NoteChecklistItem> items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const NoteChecklistItem &a, const NoteChecklistItem &b) { return a.offset < b.offset; });
    return items;
}

// --- the writer ---

void NoteStoreMemos::writeNote(SQLiteDatabase &database, const Note &note, const QString &storedTags,
                               const WriteOptions &options, std::optional<TodoOrderStorage::Cache> &todoOrderCache,
                               const std::set<QUuid> &keptTodoItems)
{
    SecureCardRows::checkSecureCardState(note, database);
    if (note.secureCard && options.scheduleEvents && !options.scheduleEvents->empty())
        throw SecureCardError(SecureCardError::Case::invalidMetadata);

    const std::optional<QUuid> currentCanvas = MemoCanvasRows::canvasIDOfNote(note.id, database);
    const auto stored = database.queryTitleAndBody(QStringLiteral("SELECT title, body FROM notes WHERE id = ? LIMIT 1"),
                                                   {SQLiteValue::uuid(note.id)});
    if (currentCanvas.has_value() != stored.has_value())
        throw NoteStoreError::invalidStoredData();
    const bool isNew = !stored;
    const QString canvasProbe = QStringLiteral("SELECT 1 FROM memo_canvases WHERE id = ? LIMIT 1");
    if (!isNew) {
        if (!database.queryExists(canvasProbe, {SQLiteValue::uuid(*currentCanvas)}))
            throw NoteStoreError::invalidStoredData();
    } else {
        if (!database.queryExists(canvasProbe, {SQLiteValue::uuid(note.canvasID)}))
            throw MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasNotFound);
        // A memo created on a soft-deleted canvas would show in no list at all.
        if (!database.queryExists(QStringLiteral("SELECT 1 FROM memo_canvases WHERE id = ? AND deleted_at IS NULL LIMIT 1"),
                                  {SQLiteValue::uuid(note.canvasID)}))
            throw MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasDeleted);
    }
    if (options.scheduleEvents)
        NoteStoreSchedules::validateScheduleEvents(*options.scheduleEvents, note.id);

    database.execute(QStringLiteral("INSERT INTO notes (id, title, body, created_at, updated_at, color, is_pinned, tags, "
                                    "archived_at)\nVALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)\n"
                                    "ON CONFLICT(id) DO UPDATE SET title = excluded.title, body = excluded.body,\n"
                                    "    created_at = excluded.created_at, updated_at = excluded.updated_at, "
                                    "color = excluded.color,\n"
                                    "    is_pinned = excluded.is_pinned, tags = excluded.tags, "
                                    "archived_at = excluded.archived_at"),
                     {SQLiteValue::uuid(note.id), SQLiteValue::text(note.title), SQLiteValue::text(note.body),
                      SQLiteValue::date(note.createdAt), SQLiteValue::date(note.updatedAt),
                      SQLiteValue::text(rawValue(note.color)), SQLiteValue::boolean(note.isPinned),
                      SQLiteValue::text(storedTags), SQLiteValue::optionalDate(note.archivedAt)});
    SecureCardRows::upsertSecureCard(note, database);

    if (SQLiteDatabase::isBoundedDate(note.createdAt.secondsSince1970))
        database.execute(QStringLiteral("INSERT OR IGNORE INTO ostrel_repository_origin(singleton, created_at) VALUES(1, ?)"),
                         {SQLiteValue::date(note.createdAt)});

    if (!note.secureCard)
        queueAIWork(database, note, !isNew && (stored->title != note.title || stored->body != note.body));

    if (isNew) {
        database.execute(QStringLiteral("INSERT INTO note_canvas_memberships (note_id, canvas_id) VALUES (?, ?)"),
                         {SQLiteValue::uuid(note.id), SQLiteValue::uuid(note.canvasID)});
        GoalCanvasLinks::writeGoalNoteLink(note.id, note.canvasID, note.createdAt, database);
        writePosition(database, note);
    } else if (*currentCanvas == note.canvasID) {
        writePosition(database, note);
    }
    // A memo whose canvas differs from its membership keeps both: moving is another operation.

    NoteImageAssetRows::replaceImageAttachments(note.images.value_or(noImages), note.id, database);
    if (options.scheduleEvents)
        NoteStoreSchedules::replaceScheduleEvents(database, note.id, *options.scheduleEvents);

    const std::set<QUuid> previousItems = NoteChecklistItemRows::checklistItemIDs(database, note.id);
    NoteChecklistItemRows::replaceChecklistItems(database, note);
    GoalTaskOwners::recordGoalTaskOwners(note, database);
    if (!note.secureCard)
        GoalMemoryStorage::syncSources(note, database);

    if (options.todoOrder) {
        TodoOrderStorage::store(database, *options.todoOrder, todoOrderCache);
    } else {
        std::set<QUuid> leaving = previousItems;
        for (const QUuid &kept : keptTodoItems)
            leaving.erase(kept);
        TodoOrderStorage::reconcileAfterChecklistChange(database, leaving, openItemIDs(note), todoOrderCache);
    }
}

void NoteStoreMemos::rewriteNoteForTransfer(SQLiteDatabase &database, const Note &note, const QString &storedTags,
                                            const std::vector<NoteScheduleEvent> &scheduleEvents,
                                            const QUuid &currentCanvasID)
{
    const auto stored = database.queryTitleAndBody(
        QStringLiteral("SELECT title, body FROM notes WHERE id = ? AND is_secure_card = 0 LIMIT 1"),
        {SQLiteValue::uuid(note.id)});
    if (!stored)
        throw NoteChecklistTransferError(NoteChecklistTransferError::Case::missingNote);
    database.execute(QStringLiteral("UPDATE notes SET title = ?, body = ?, created_at = ?, updated_at = ?, color = ?,\n"
                                    "    is_pinned = ?, tags = ?, archived_at = ? WHERE id = ?"),
                     {SQLiteValue::text(note.title), SQLiteValue::text(note.body), SQLiteValue::date(note.createdAt),
                      SQLiteValue::date(note.updatedAt), SQLiteValue::text(rawValue(note.color)),
                      SQLiteValue::boolean(note.isPinned), SQLiteValue::text(storedTags),
                      SQLiteValue::optionalDate(note.archivedAt), SQLiteValue::uuid(note.id)});
    if (note.canvasID == currentCanvasID)
        writePosition(database, note);
    queueAIWork(database, note, stored->title != note.title || stored->body != note.body);
    NoteImageAssetRows::replaceImageAttachments(note.images.value_or(noImages), note.id, database);
    NoteStoreSchedules::replaceScheduleEvents(database, note.id, scheduleEvents);
    NoteChecklistItemRows::replaceChecklistItems(database, note);
    GoalTaskOwners::recordGoalTaskOwners(note, database);
    GoalMemoryStorage::syncSources(note, database);
}

void NoteStoreMemos::setCanvasOrigin(SQLiteDatabase &database, const QUuid &noteID, bool hasCanvasOrigin)
{
    const auto archived = database.queryFlag(QStringLiteral("SELECT archived_at IS NOT NULL FROM notes WHERE id = ?"),
                                             {SQLiteValue::uuid(noteID)});
    if (!archived.found || (!archived.value && !hasCanvasOrigin))
        throw NoteStoreError::invalidStoredData();
    database.execute(QStringLiteral("UPDATE notes SET has_canvas_origin = ? WHERE id = ?"),
                     {SQLiteValue::boolean(hasCanvasOrigin), SQLiteValue::uuid(noteID)});
}

// --- new memos in special places ---

void NoteStoreMemos::saveNoteLinkedToGoal(const Note &note, const QUuid &goalID,
                                          const std::optional<std::vector<QUuid>> &todoOrder)
{
    const QString tags = validateForWriting(note);
    writeTransactionWithCacheCopy([&](std::optional<TodoOrderStorage::Cache> &cache) {
        SQLiteDatabase &db = database();
        requireNewNote(db, note.id);
        if (!db.queryExists(QStringLiteral("SELECT 1 FROM goals WHERE id = ? LIMIT 1"), {SQLiteValue::uuid(goalID)}))
            throw GoalStoreError(GoalStoreError::Case::invalidGoal);
        writeNote(db, note, tags, WriteOptions{std::nullopt, todoOrder}, cache);
        const GoalNoteLink link{note.id, goalID, GoalLinkSource::manual, QString(), QString(), false,
                                note.createdAt, note.updatedAt};
        link.validate();
        GoalNoteLink::upsert(link, db);
        GoalTaskOwners::claimUnownedTasks(note.id, goalID, db);
        // Recorded while the link is active or the goal owns the memo's tasks, else retired;
        // never for a secure card.
        GoalMemoryStorage::refreshSource(goalID, note.id, true, db);
    });
}

void NoteStoreMemos::saveNoteLinkedToLifeHistory(const Note &note, const QUuid &historyID)
{
    const QString tags = validateForWriting(note);
    writeTransactionWithCacheCopy([&](std::optional<TodoOrderStorage::Cache> &cache) {
        SQLiteDatabase &db = database();
        requireNewNoteForLifeHistory(db, note.id);
        writeNote(db, note, tags, {}, cache);
        if (!db.queryExists(QStringLiteral("SELECT 1 FROM life_history_entries WHERE id=? LIMIT 1"),
                            {SQLiteValue::uuid(historyID)})
            || !note.createdAt.isFinite())
            throw LifeHistoryError(LifeHistoryError::Case::invalidEntry);
        db.execute(QStringLiteral("INSERT OR IGNORE INTO life_history_note_links(history_id,note_id,created_at) VALUES(?,?,?)"),
                   {SQLiteValue::uuid(historyID), SQLiteValue::uuid(note.id), SQLiteValue::date(note.createdAt)});
        if (note.archivedAt) {
            db.execute(QStringLiteral("UPDATE notes SET has_canvas_origin = 0 WHERE id = ?"), {SQLiteValue::uuid(note.id)});
            ArchiveDates::fileInArchiveFolder(db, note.id, ArchiveFolder::baseID());
        }
    });
}

void NoteStoreMemos::saveNoteLinkedToLifeBirth(const Note &note)
{
    const QString tags = validateForWriting(note);
    writeTransactionWithCacheCopy([&](std::optional<TodoOrderStorage::Cache> &cache) {
        SQLiteDatabase &db = database();
        requireNewNote(db, note.id);
        writeNote(db, note, tags, {}, cache);
        LifeHistoryStorage::linkNoteToBirth(note.id, note.createdAt, db);
    });
}

void NoteStoreMemos::saveNewArchivedNote(const Note &note, const QUuid &folderID)
{
    if (!note.archivedAt)
        throw ArchiveFolderStoreError(ArchiveFolderStoreError::Case::noteNotArchived);
    const QString tags = validateForWriting(note);
    writeTransactionWithCacheCopy([&](std::optional<TodoOrderStorage::Cache> &cache) {
        SQLiteDatabase &db = database();
        requireNewNote(db, note.id);
        if (folderID != ArchiveFolder::baseID()
            && !db.queryExists(QStringLiteral("SELECT 1 FROM archive_folders WHERE id = ? LIMIT 1"),
                               {SQLiteValue::uuid(folderID)}))
            throw ArchiveFolderStoreError(ArchiveFolderStoreError::Case::folderNotFound);
        writeNote(db, note, tags, {}, cache);
        db.execute(QStringLiteral("UPDATE notes SET has_canvas_origin = 0 WHERE id = ?"), {SQLiteValue::uuid(note.id)});
        ArchiveDates::fileInArchiveFolder(db, note.id, folderID);
    });
}

} // namespace vossel
