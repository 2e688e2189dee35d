#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CanvasGeometry/NewMemoHost.h"

namespace vossel::NoteCanvasMetrics {

namespace {

constexpr double besideReach = 1200;
constexpr double settleDistance = 200;

// Rects of unplaced memos in the one-, two- and three-column layouts, so that a new
// card avoids them whichever column count the canvas shows.
std::vector<QRectF> reservedRects(const std::vector<Note> &notes, const std::vector<QRectF> &shelves,
                                  const IDSet &videoIDs)
{
    std::vector<QRectF> reserved;
    const bool anyUnplaced = std::any_of(notes.begin(), notes.end(), [](const Note &n) { return !n.canvasPosition; });
    if (!anyUnplaced)
        return reserved;
    BoardContext context;
    context.videoIDs = videoIDs;
    for (int columns = 1; columns <= 3; ++columns) {
        const auto layout = positions(notes, columns, context, shelves);
        for (const auto &note : notes) {
            if (note.canvasPosition)
                continue;
            const QSizeF size = cardSize(note, videoIDs.count(note.id) > 0, false, std::nullopt, false, std::nullopt);
            reserved.emplace_back(layout.at(note.id), size);
        }
    }
    return reserved;
}

} // namespace

std::optional<QUuid> nextNoteSlot(NewMemoHost &host, bool openInWindow)
{
    const QUuid canvasID = host.selectedCanvasID();
    const auto day = host.selectedDietDay(canvasID);
    const auto notes = host.notesOnCanvas(canvasID, day);
    const auto videoIDs = host.knownVideoIDs();
    std::vector<QRectF> reserved;
    if (std::any_of(notes.begin(), notes.end(), [](const Note &n) { return !n.canvasPosition; }))
        reserved = reservedRects(notes, host.shelfFrames(canvasID), videoIDs);
    const auto objects = host.canvasObjectFrames(canvasID);
    std::vector<QRectF> obstacles;
    obstacles.reserve(objects.size() + reserved.size());
    for (const auto &[key, frame] : objects)
        obstacles.push_back(frame);
    obstacles.insert(obstacles.end(), reserved.begin(), reserved.end());

    const QSizeF size = newMemoSize;
    QPointF preferred(24, 24);
    if (!day) {
        if (const auto selected = host.selectedCardID()) {
            for (const auto &[key, frame] : objects) {
                if (key.kind == NewMemoHost::CanvasObjectKey::Kind::note && key.id == *selected) {
                    const auto beside = placementBeside(frame, size, obstacles, CanvasRect::grown(frame, besideReach),
                                                        QSizeF(boardExtent, boardExtent));
                    preferred = beside.free.value_or(beside.preferred);
                    break;
                }
            }
        }
    }
    QPointF spot = host.freeCanvasPosition(canvasID, reserved, day, size, preferred);
    if (!day)
        spot = settledOrigin(QRectF(spot, size), obstacles, QSizeF(boardExtent, boardExtent), settleDistance);
    return host.createMemo(spot, openInWindow);
}

std::optional<QUuid> createMemoFromPastedText(NewMemoHost &host, const QString &pasted)
{
    QString text = pasted;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!host.hasNoteStore() || text::trimmed(text).isEmpty())
        return std::nullopt;
    Note measured;
    measured.id = newUUID();
    measured.body = text;
    measured.createdAt = measured.updatedAt = Date::now();
    const QSizeF size = cardSize(measured, false, false, std::nullopt, false, std::nullopt);
    const QUuid canvasID = host.selectedCanvasID();
    const auto day = host.selectedDietDay(canvasID);
    const QPointF position = nextFreePosition(host.notesOnCanvas(canvasID, day), host.selectedCardID(),
                                              host.knownVideoIDs(), size);
    const auto id = host.createMemo(position, false);
    if (!id)
        return std::nullopt;
    host.setNoteBody(*id, text);
    if (host.saveNote(*id))
        host.queueDietMemoAnalysis(*id);
    return id;
}

} // namespace vossel::NoteCanvasMetrics
