#include "vossel/App/AppModel.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

#include <algorithm>
#include <cmath>

namespace vossel {

namespace {

constexpr QSizeF landingBoard(NoteCanvasMetrics::boardExtent, NoteCanvasMetrics::boardExtent);

double settledCoordinate(double v)
{
    if (!std::isfinite(v))
        return 24;
    return std::clamp(v, 0.0, NoteCanvasMetrics::boardExtent);
}

} // namespace

std::optional<QUuid> AppModelLandingPoint::anchorNoteID(const QUuid &canvasID)
{
    AppModel &m = model();
    if (canvasID == m.selectedCanvasID() && !m.bookCanvasPresentation
        && m.libraryDestination() != LibraryDestination::archive) {
        // The canvas is on screen: only what the user has selected there counts.
        const std::optional<QUuid> selected = m.canvasSelection.id();
        if (!selected)
            return std::nullopt;
        const std::optional<Note> note = m.note(*selected);
        if (!note || note->canvasID != canvasID)
            return std::nullopt;
        return selected;
    }
    if (const auto remembered = m.canvasState().rememberedNoteID(canvasID))
        return remembered;
    return m.firstNote(canvasID);
}

QRectF AppModelLandingPoint::cardFrame(const Note &note, const NoteCanvasPosition &position) const
{
    const bool isVideo = model().knownVideos().count(note.id) > 0 || note.isVideoFile();
    const QSizeF size = NoteCanvasMetrics::cardSize(note, isVideo, false, std::nullopt, false, std::nullopt);
    return QRectF(QPointF(position.x, position.y), size);
}

std::optional<QRectF> AppModelLandingPoint::obstacleFrame(const Note &note, const QUuid &canvasID,
                                                          const std::set<QUuid> &placing) const
{
    if (note.canvasID != canvasID || note.isArchived() || placing.count(note.id) || !note.canvasPosition
        || model().shelfByNote.count(note.id))
        return std::nullopt;
    return cardFrame(note, *note.canvasPosition);
}

std::optional<NoteCanvasPosition> AppModelLandingPoint::landingPoint(const QUuid &canvasID,
                                                                     const std::set<QUuid> &placing,
                                                                     QSizeF size)
{
    const AppModel &m = model();
    if (m.inboxCanvasID == canvasID || m.showsByDay(canvasID))
        return std::nullopt;
    const auto &canvases = m.canvases();
    if (std::any_of(canvases.begin(), canvases.end(),
                    [&](const MemoCanvas &c) { return c.id == canvasID && c.isGoalCanvas(); }))
        return std::nullopt;
    const std::optional<QUuid> anchorID = anchorNoteID(canvasID);
    if (!anchorID || placing.count(*anchorID) || m.shelfByNote.count(*anchorID))
        return std::nullopt;
    const std::optional<Note> anchor = m.note(*anchorID);
    if (!anchor || anchor->isArchived() || anchor->canvasID != canvasID || !anchor->canvasPosition)
        return std::nullopt;

    const QRectF anchorFrame = cardFrame(*anchor, *anchor->canvasPosition);
    std::vector<QRectF> obstacles;
    for (const Note &note : m.notes())
        if (const auto frame = obstacleFrame(note, canvasID, placing))
            obstacles.push_back(*frame);
    if (m.canvasServices.shelfFrames)
        for (const auto &[shelfID, frame] : m.canvasServices.shelfFrames(canvasID))
            obstacles.push_back(frame);

    const QRectF area(anchorFrame.center() - QPointF(landingSearchWidth / 2, landingSearchHeight / 2),
                      QSizeF(landingSearchWidth, landingSearchHeight));
    const auto beside = NoteCanvasMetrics::placementBeside(anchorFrame, size, obstacles, area, landingBoard);
    QPointF point;
    if (beside.free) {
        point = *beside.free;
    } else {
        const QPointF centre = QRectF(beside.preferred, size).center();
        const auto near = NoteCanvasMetrics::freeSpot(centre, size, obstacles, landingBoard, landingSearchRadius);
        point = near ? *near : NoteCanvasMetrics::firstFreeRect(obstacles, beside.preferred, size);
        point = NoteCanvasMetrics::settledOrigin(QRectF(point, size), obstacles, landingBoard, landingAlignDistance);
    }
    return NoteCanvasPosition{settledCoordinate(point.x()), settledCoordinate(point.y())};
}

} // namespace vossel
