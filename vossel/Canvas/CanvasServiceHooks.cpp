#include "vossel/Canvas/CanvasServiceHooks.h"

#include "vossel/App/AppModel.h"
#include "vossel/Canvas/FreeCanvasPlacement.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

namespace vossel {

void installCanvasServiceHooks(AppModel &model)
{
    CanvasOperationServices &services = model.canvasServices;
    AppModel *m = &model;
    if (!services.deleteNote)
        services.deleteNote = [m](const QUuid &id) { return m->deleteNote(id); };
    if (!services.saveNote)
        services.saveNote = [m](const QUuid &id) { return m->saveNote(id); };
    if (!services.moveNotePositions)
        services.moveNotePositions = [m](const std::map<QUuid, NoteCanvasPosition> &positions) {
            m->moveNotes(positions);
        };
    if (!services.landingPoint)
        services.landingPoint = [m](QSizeF size, const QUuid &canvasID,
                                    const std::set<QUuid> &excluded) -> std::optional<NoteCanvasPosition> {
            NoteCanvasMetrics::BoardContext context;
            context.videoIDs = NoteCanvasMetrics::IDSet{};
            for (const auto &[id, video] : m->knownVideos())
                context.videoIDs->insert(id);
            std::vector<QRectF> avoid;
            for (const Note &note : m->notes())
                if (note.canvasID == canvasID && !note.archivedAt && note.canvasPosition && !excluded.count(note.id)
                    && !m->shelfByNote.count(note.id))
                    avoid.emplace_back(NoteCanvasMetrics::sanitizedPosition(*note.canvasPosition),
                                       NoteCanvasMetrics::cardSize(note, context));
            if (m->canvasServices.shelfFrames)
                for (const auto &[id, frame] : m->canvasServices.shelfFrames(canvasID))
                    avoid.push_back(frame);
            const QPointF p = FreeCanvasPlacement::freePosition(
                avoid, size, QPointF(FreeCanvasPlacement::gap, FreeCanvasPlacement::gap));
            return NoteCanvasPosition{p.x(), p.y()};
        };
}

} // namespace vossel
