#include "vossel/App/AppModel.h"

#include <algorithm>

namespace vossel {

bool AppModelMoveUndo::moveNotesBack(const AppModelMoveNotice &notice)
{
    assertMainThread();
    AppModel &m = model();
    const auto &canvases = m.canvases();
    if (std::none_of(canvases.begin(), canvases.end(),
                     [&](const MemoCanvas &c) { return c.id == notice.fromCanvasID; }))
        return false;
    bool moved = false;
    for (const QUuid &id : notice.noteIDs) {
        const std::optional<Note> note = m.note(id);
        // Gone, archived, or moved on since: it stays where it is.
        if (!note || note->isArchived() || note->canvasID != notice.toCanvasID)
            continue;
        const auto position = notice.originalPositions.find(id);
        const std::optional<NoteCanvasPosition> back =
            position == notice.originalPositions.end() ? std::nullopt : std::optional(position->second);
        if (m.moveNotesToCanvas(id, notice.fromCanvasID, false, back, false, std::nullopt))
            moved = true;
    }
    return moved;
}

} // namespace vossel
