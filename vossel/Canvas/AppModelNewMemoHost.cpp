#include "vossel/Canvas/AppModelNewMemoHost.h"

#include "vossel/App/AppModel.h"
#include "vossel/Canvas/FreeCanvasPlacement.h"

namespace vossel {

QUuid AppModelNewMemoHost::selectedCanvasID() const
{
    return m_model.selectedCanvasID();
}

std::optional<QUuid> AppModelNewMemoHost::selectedCardID() const
{
    return m_model.canvasSelection.id();
}

std::optional<Date> AppModelNewMemoHost::selectedDietDay(const QUuid &) const
{
    // Diet days are chosen by the diet canvas host, which places its memos itself.
    return std::nullopt;
}

std::vector<Note> AppModelNewMemoHost::notesOnCanvas(const QUuid &canvasID, const std::optional<Date> &)
{
    std::vector<Note> notes;
    for (const Note &note : m_model.notes())
        if (note.canvasID == canvasID && !note.archivedAt && !m_model.shelfByNote.count(note.id))
            notes.push_back(note);
    return notes;
}

NoteCanvasMetrics::IDSet AppModelNewMemoHost::knownVideoIDs() const
{
    NoteCanvasMetrics::IDSet ids;
    for (const auto &[id, video] : m_model.knownVideos())
        ids.insert(ids.end(), id);
    return ids;
}

std::vector<QRectF> AppModelNewMemoHost::shelfFrames(const QUuid &canvasID)
{
    std::vector<QRectF> frames;
    if (m_model.canvasServices.shelfFrames)
        for (const auto &[id, frame] : m_model.canvasServices.shelfFrames(canvasID))
            frames.push_back(frame);
    return frames;
}

std::vector<std::pair<NewMemoHost::CanvasObjectKey, QRectF>> AppModelNewMemoHost::canvasObjectFrames(
    const QUuid &canvasID)
{
    std::vector<std::pair<CanvasObjectKey, QRectF>> objects;
    NoteCanvasMetrics::BoardContext context;
    context.videoIDs = knownVideoIDs();
    for (const Note &note : notesOnCanvas(canvasID, std::nullopt))
        if (note.canvasPosition)
            objects.push_back({{CanvasObjectKey::Kind::note, note.id},
                               QRectF(NoteCanvasMetrics::sanitizedPosition(*note.canvasPosition),
                                      NoteCanvasMetrics::cardSize(note, context))});
    if (m_model.canvasServices.shelfFrames)
        for (const auto &[id, frame] : m_model.canvasServices.shelfFrames(canvasID))
            objects.push_back({{CanvasObjectKey::Kind::shelf, id}, frame});
    return objects;
}

QPointF AppModelNewMemoHost::freeCanvasPosition(const QUuid &canvasID, const std::vector<QRectF> &avoiding,
                                                const std::optional<Date> &, QSizeF size, QPointF preferred)
{
    std::vector<QRectF> avoid = avoiding;
    for (const auto &[key, frame] : canvasObjectFrames(canvasID))
        avoid.push_back(frame);
    return FreeCanvasPlacement::freePosition(avoid, size, preferred);
}

std::optional<QUuid> AppModelNewMemoHost::createMemo(QPointF position, bool openInWindow)
{
    const auto note = m_model.createMemo(position, openInWindow, false);
    if (!note)
        return std::nullopt;
    return note->id;
}

bool AppModelNewMemoHost::hasNoteStore() const
{
    return m_model.store != nullptr;
}

void AppModelNewMemoHost::setNoteBody(const QUuid &id, const QString &body)
{
    m_model.updateNote(id, true, false, [&](Note &note) { note.body = body; });
}

bool AppModelNewMemoHost::saveNote(const QUuid &id)
{
    return m_model.saveNote(id);
}

bool AppModelNewMemoHost::queueDietMemoAnalysis(const QUuid &)
{
    // Diet analysis is queued by the diet canvas, not by pasting on a plain canvas.
    return false;
}

} // namespace vossel
