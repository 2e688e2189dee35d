#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Note/YouTubeVideo.h"
#include "VosselCore/Store/NoteStore.h"
#include "vossel/App/AppModel.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"
#include "vossel/TextEditing/ChecklistTransferCompositionObserver.h"

namespace vossel {

namespace {

std::optional<std::vector<NoteChecklistItem>> itemsOrNone(const std::vector<NoteChecklistItem> &items)
{
    if (items.empty())
        return std::nullopt;
    return items;
}

} // namespace

std::optional<MemoSplitParts> AppModelMemoSplit::splitParts(const Note &note, qint64 cursor)
{
    const QString &body = note.body;
    const qint64 length = body.size();
    if (cursor <= 0 || cursor >= length)
        return std::nullopt;
    qint64 headEnd = cursor;
    while (headEnd > 0 && body.at(headEnd - 1).isSpace())
        --headEnd;
    qint64 tailStart = cursor;
    while (tailStart < length && body.at(tailStart).isSpace())
        ++tailStart;
    if (headEnd == 0 || tailStart == length)
        return std::nullopt;

    MemoSplitParts parts;
    parts.head = body.left(headEnd);
    parts.tail = body.mid(tailStart);
    for (const NoteChecklistItem &item : note.checklist.value_or(std::vector<NoteChecklistItem>{})) {
        if (item.offset < headEnd)
            parts.headItems.push_back(item);
        else if (item.offset >= tailStart)
            parts.tailItems.push_back(NoteChecklistItem{newUUID(), item.offset - tailStart, item.isCompleted});
    }
    if (!NoteChecklist::isValid(parts.headItems, parts.head) || !NoteChecklist::isValid(parts.tailItems, parts.tail))
        return std::nullopt;
    return parts;
}

std::optional<QUuid> AppModelMemoSplit::splitNote(const QUuid &noteID, qint64 cursor)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.store || m.isTerminating)
        return std::nullopt;
    // An open editor hands over its pending input before the text is taken.
    ChecklistTransferCompositionObserver::postWillCaptureSnapshot(noteID);
    const std::optional<Note> source = m.note(noteID);
    if (!source || source->isArchived() || source->secureCard)
        return std::nullopt;
    const std::optional<MemoSplitParts> parts = splitParts(*source, cursor);
    if (!parts) {
        m.actionError = splitNeedsTextText;
        return std::nullopt;
    }
    if (m.dirtyIDs.count(noteID) && !m.saveNote(noteID))
        return std::nullopt;

    // The live memos of the memo's canvas, the memo itself included.
    std::vector<Note> neighbours;
    for (const Note &note : m.notes())
        if (note.canvasID == source->canvasID && !note.isArchived())
            neighbours.push_back(note);

    const bool isVideo = source->isVideoFile();
    Note preview = *source;
    preview.body = parts->tail;
    preview.checklist = itemsOrNone(parts->tailItems);
    const QSizeF newSize = NoteCanvasMetrics::cardSize(preview, isVideo, false, std::nullopt, false, std::nullopt);

    std::optional<NoteCanvasPosition> position;
    if (!source->canvasPosition) {
        NoteCanvasMetrics::IDSet videos;
        for (const auto &[id, video] : m.knownVideos())
            videos.insert(id);
        const QPointF p = NoteCanvasMetrics::nextFreePosition(neighbours, noteID, videos, newSize);
        position = NoteCanvasPosition{p.x(), p.y()};
    } else {
        Note shortened = *source;
        shortened.body = parts->head;
        shortened.checklist = itemsOrNone(parts->headItems);
        const QSizeF shortSize =
            NoteCanvasMetrics::cardSize(shortened, isVideo, false, std::nullopt, false, std::nullopt);
        std::vector<QRectF> occupied;
        for (const Note &note : neighbours) {
            if (note.id == noteID || !note.canvasPosition)
                continue;
            const bool video = YouTubeVideo::first(note.body).has_value() || note.isVideoFile();
            occupied.emplace_back(QPointF(note.canvasPosition->x, note.canvasPosition->y),
                                  NoteCanvasMetrics::cardSize(note, video, false, std::nullopt, false, std::nullopt));
        }
        const QPointF origin(source->canvasPosition->x, source->canvasPosition->y);
        occupied.emplace_back(origin, shortSize);
        const QPointF p = NoteCanvasMetrics::firstFreeRect(
            occupied, origin + QPointF(0, shortSize.height() + NoteCanvasMetrics::cardGap), newSize);
        position = NoteCanvasPosition{p.x(), p.y()};
    }
    if (position && !position->isValid())
        position.reset();

    Note created;
    created.id = newUUID();
    created.createdAt = m.clock->date();
    created.updatedAt = m.clock->date();
    created.color = source->color;
    created.canvasPosition = position;
    created.canvasID = source->canvasID;
    try {
        m.store->save(created, std::vector<NoteScheduleEvent>{}, std::nullopt);
    } catch (const std::exception &error) {
        m.reportActionError(splitFailureLead, error);
        return std::nullopt;
    }
    m.publishNewNote(created);

    m.updateNote(created.id, false, false, [&](Note &note) {
        note.body = parts->tail;
        note.checklist = itemsOrNone(parts->tailItems);
    });
    if (!m.saveNote(created.id)) {
        m.deleteNote(created.id);
        return std::nullopt;
    }
    m.updateNote(noteID, false, false, [&](Note &note) {
        note.body = parts->head;
        note.checklist = itemsOrNone(parts->headItems);
    });
    if (!m.saveNote(noteID))
        return created.id;

    m.dismissMergeNotice();
    m.dismissArchiveNotice();
    m.dismissMoveNotice();
    m.dismissSplitNotice();
    m.dismissCanvasArchiveNotice();
    m.showSplitNotice(AppModelSplitNotice{newUUID(), noteID, created.id, *source, parts->head, parts->tail});
    m.selectNote(created.id);
    return created.id;
}

bool AppModelMemoSplit::revertSplit(const AppModelSplitNotice &notice)
{
    assertMainThread();
    AppModel &m = model();
    const std::optional<Note> source = m.note(notice.sourceID);
    const std::optional<Note> created = m.note(notice.newNoteID);
    if (!source || source->body != notice.head || !created || created->body != notice.tail) {
        m.actionError = splitChangedText;
        return false;
    }
    // The source gets its whole text back on disk before the tail's memo goes: when the
    // write fails, both memos stay and nothing lives only in memory.
    m.updateNote(notice.sourceID, false, false, [&](Note &note) {
        note.body = notice.previousSource.body;
        note.checklist = notice.previousSource.checklist;
    });
    if (!m.saveNote(notice.sourceID))
        return false;
    m.stickyWindows->closeWindow(notice.newNoteID);
    if (!m.deleteNote(notice.newNoteID))
        return false;
    m.selectNote(notice.sourceID);
    return true;
}

} // namespace vossel
