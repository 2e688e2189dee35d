#include "vossel/CardFaces/CanvasCardFace.h"

#include "vossel/CanvasGeometry/CanvasBoardIDs.h"
#include "vossel/CanvasGeometry/CanvasRect.h"

namespace vossel {

namespace {

bool checklistCompleted(const Note &note)
{
    if (!note.checklist || note.checklist->empty())
        return false;
    return std::all_of(note.checklist->begin(), note.checklist->end(),
                       [](const NoteChecklistItem &item) { return item.isCompleted; });
}

} // namespace

CanvasCardFace CanvasCardFaceCache::build(const CanvasCardFaceRequest &r)
{
    const Note &note = r.note;
    const double width = r.frame.width();
    CanvasCardFace face;
    face.id = note.id;
    face.frame = r.frame;
    face.fill = note.color;
    face.title.title = note.displayTitle();
    face.title.isCompleted = checklistCompleted(note);
    face.title.isAIOrigin = note.aiOrigin.has_value();
    face.title.isThoughtConnected = r.isThoughtConnected;
    face.title.width = width;
    face.title.isLocked = r.isLocked;
    face.title.titleTrash = r.dietSummary.has_value();
    face.footer.connectionCount = r.connectionCount > 99 ? QStringLiteral("100+") : QString::number(r.connectionCount);
    face.footer.tagCount = int(note.tags.size());
    face.footer.calendarConnected = r.calendarConnected;
    face.footer.width = width;
    face.footer.hasAI = r.hasAI;
    face.footer.showsCalendar = !CanvasBoardIDs::isInbox(note.canvasID);
    face.preview = CanvasTextPreviewLayout::layout(note, 0, false, true, QString(), width - 28);
    face.canWrite = r.canWrite;
    face.tagCount = int(note.tags.size());
    face.dietSummary = r.dietSummary;
    face.canEditDietMeal = r.canEditDietMeal;
    face.hasSaveError = r.hasSaveError;
    return face;
}

const CanvasCardFace &CanvasCardFaceCache::face(const CanvasCardFaceRequest &r)
{
    auto it = m_entries.find(r.note.id);
    if (it != m_entries.end()) {
        Entry &e = it->second;
        const bool reusable = e.connectionCount == r.connectionCount && e.calendarConnected == r.calendarConnected
            && e.isThoughtConnected == r.isThoughtConnected && e.face.canWrite == r.canWrite
            && e.face.title.isLocked == r.isLocked && e.note == r.note && e.face.dietSummary == r.dietSummary
            && e.face.canEditDietMeal == r.canEditDietMeal && e.face.hasSaveError == r.hasSaveError
            && e.face.frame.width() == r.frame.width()
            && e.face.frame.height() == r.frame.height();
        if (reusable) {
            if (!CanvasRect::exactlyEqual(e.face.frame, r.frame))
                e.face.frame = r.frame; // a move never rebuilds the face
            return e.face;
        }
    }
    ++buildCount;
    Entry entry{r.note, build(r), r.connectionCount, r.calendarConnected, r.isThoughtConnected};
    return m_entries.insert_or_assign(r.note.id, std::move(entry)).first->second.face;
}

} // namespace vossel
