// Moving one checklist line from a memo to another (existing or made from the line) as one
// atomic change of both memos, their schedules and the to-do order.

#include "VosselCore/Store/NoteStoreMemos.h"

#include "VosselCore/Archive/ArchiveDates.h"
#include "VosselCore/Note/MemoCanvasRows.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Note/NoteChecklistTransfer.h"
#include "VosselCore/Note/NoteImageLimits.h"
#include "VosselCore/Note/NoteTagPayload.h"
#include "VosselCore/SecureCard/SecureCardError.h"
#include "VosselCore/Store/NoteStoreSchedules.h"

#include <algorithm>

namespace vossel {

namespace {

using TransferError = NoteChecklistTransferError;

const std::vector<NoteChecklistItem> noItems;

const std::vector<NoteChecklistItem> &itemsOf(const Note &note)
{
    return note.checklist ? *note.checklist : noItems;
}

template<typename T>
bool isEmpty(const std::optional<std::vector<T>> &list)
{
    return !list || list->empty();
}

bool hasLineBreak(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return NoteChecklist::isLineBreakUnit(c.unicode()); });
}

// A memo made from the moved line alone.
bool looksMadeFromLine(const Note &destination, const QUuid &itemID)
{
    const auto &items = itemsOf(destination);
    if (!destination.title.isEmpty() || destination.isPinned || destination.canvasPosition || destination.archivedAt
        || !isEmpty(destination.images) || destination.aiOrigin || destination.pairThoughtAdoption
        || !isEmpty(destination.aiThoughts) || items.size() != 1 || items.front().id != itemID
        || items.front().offset != 0 || hasLineBreak(destination.body))
        return false;
    const NoteChecklistDocument derived = NoteChecklist::reconcile(NoteChecklistDocument{}, destination.body);
    return derived.items.size() == 1 && derived.items.front().offset == 0
        && derived.items.front().isCompleted == items.front().isCompleted;
}

QUuid requireMembership(SQLiteDatabase &database, const QUuid &noteID)
{
    const auto canvas = MemoCanvasRows::canvasIDOfNote(noteID, database);
    if (!canvas)
        throw TransferError(TransferError::Case::missingNote);
    if (!database.queryExists(QStringLiteral("SELECT 1 FROM memo_canvases WHERE id = ? LIMIT 1"), {SQLiteValue::uuid(*canvas)}))
        throw NoteStoreError::invalidStoredData();
    return *canvas;
}

} // namespace

void NoteStoreMemos::saveChecklistTransfer(const NoteChecklistTransferResult &transfer, const Note &source,
                                           const std::vector<NoteScheduleEvent> &sourceScheduleEvents,
                                           const Note &destination,
                                           const std::vector<NoteScheduleEvent> &destinationScheduleEvents,
                                           const std::vector<QUuid> &todoOrder, bool createsDestination)
{
    if (source.secureCard || destination.secureCard)
        throw SecureCardError(SecureCardError::Case::invalidMetadata);
    if (source.id == destination.id)
        throw TransferError(TransferError::Case::sameNote);
    const auto &sourceItems = itemsOf(source);
    const auto &destinationItems = itemsOf(destination);
    const auto isMoved = [&](const NoteChecklistItem &item) { return item.id == transfer.itemID; };
    if (sourceItems != transfer.source.items || source.body != transfer.source.body
        || destinationItems != transfer.destination.items || destination.body != transfer.destination.body
        || std::any_of(sourceItems.begin(), sourceItems.end(), isMoved)
        || std::count_if(destinationItems.begin(), destinationItems.end(), isMoved) != 1)
        throw TransferError(TransferError::Case::preparedDocumentMismatch);
    ArchiveDates::validateArchiveDate(source.archivedAt);
    ArchiveDates::validateArchiveDate(destination.archivedAt);
    validateCanvasPosition(source.canvasPosition);
    validateCanvasPosition(destination.canvasPosition);
    if (!NoteChecklist::isValid(sourceItems, source.body))
        throw TransferError(TransferError::Case::invalidSourceDocument);
    if (!NoteChecklist::isValid(destinationItems, destination.body))
        throw TransferError(TransferError::Case::invalidDestinationDocument);
    if (createsDestination && !looksMadeFromLine(destination, transfer.itemID))
        throw TransferError(TransferError::Case::preparedDocumentMismatch);
    NoteImageLimits::validateAttachments(source.images.value_or(std::vector<NoteImageAttachment>{}));
    NoteImageLimits::validateAttachments(destination.images.value_or(std::vector<NoteImageAttachment>{}));
    const QString sourceTags = NoteTagPayload::storedText(source);
    const QString destinationTags = NoteTagPayload::storedText(destination);
    NoteStoreSchedules::validateScheduleEvents(sourceScheduleEvents, source.id);
    NoteStoreSchedules::validateScheduleEvents(destinationScheduleEvents, destination.id);

    writeTransactionWithCacheCopy([&](std::optional<TodoOrderStorage::Cache> &cache) {
        SQLiteDatabase &db = database();
        if (createsDestination) {
            const QUuid sourceCanvas = requireMembership(db, source.id);
            const std::set<QUuid> existing = db.queryUUIDSet(QStringLiteral("SELECT id FROM notes WHERE id IN (?, ?)"),
                                                             {SQLiteValue::uuid(source.id), SQLiteValue::uuid(destination.id)});
            if (!existing.count(source.id))
                throw TransferError(TransferError::Case::missingNote);
            if (existing.count(destination.id) || MemoCanvasRows::canvasIDOfNote(destination.id, db))
                throw TransferError(TransferError::Case::destinationCollision);
            if (!db.queryExists(QStringLiteral("SELECT 1 FROM memo_canvases WHERE id = ? LIMIT 1"),
                                {SQLiteValue::uuid(destination.canvasID)}))
                throw MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasNotFound);
            if (!db.queryExists(QStringLiteral("SELECT 1 FROM memo_canvases WHERE id = ? AND deleted_at IS NULL LIMIT 1"),
                                {SQLiteValue::uuid(destination.canvasID)}))
                throw MemoCanvasStoreError(MemoCanvasStoreError::Case::canvasDeleted);
            rewriteNoteForTransfer(db, source, sourceTags, sourceScheduleEvents, sourceCanvas);
            writeNote(db, destination, destinationTags, WriteOptions{destinationScheduleEvents, std::nullopt}, cache);
        } else {
            const QUuid sourceCanvas = requireMembership(db, source.id);
            const QUuid destinationCanvas = requireMembership(db, destination.id);
            rewriteNoteForTransfer(db, source, sourceTags, sourceScheduleEvents, sourceCanvas);
            rewriteNoteForTransfer(db, destination, destinationTags, destinationScheduleEvents, destinationCanvas);
        }
        TodoOrderStorage::store(db, todoOrder, cache);
    });
}

} // namespace vossel
