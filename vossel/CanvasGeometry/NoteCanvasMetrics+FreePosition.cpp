#include "VosselCore/Base/UUID.h"
#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace vossel::NoteCanvasMetrics {

using namespace CanvasRect;

namespace {

constexpr std::size_t nearestEntryCount = 128;

double distanceSquared(QPointF a, QPointF b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// Measured as a video card only when the board knows a video for it or it is a video file.
QSizeF estimatedSize(const Note &note, const IDSet &videoIDs)
{
    return cardSize(note, videoIDs.count(note.id) > 0, false, std::nullopt, false, std::nullopt);
}

} // namespace

QPointF nextFreePosition(const std::vector<Note> &notes, const std::optional<QUuid> &anchorID,
                         const IDSet &videoIDs, QSizeF size)
{
    std::vector<Note> live;
    for (const auto &note : notes)
        if (!note.archivedAt)
            live.push_back(note);
    if (live.empty())
        return {24, 24};

    BoardContext context;
    context.videoIDs = videoIDs;
    const PositionMap layouts[3] = {positions(live, 1, context), positions(live, 2, context),
                                    positions(live, 3, context)};

    std::vector<PlacementEntry> entries;
    std::vector<QRectF> obstacles;
    entries.reserve(live.size());
    for (const auto &note : live) {
        const QSizeF estimate = estimatedSize(note, videoIDs);
        if (note.canvasPosition) {
            entries.push_back({note, sanitizedPosition(*note.canvasPosition), estimate});
            obstacles.emplace_back(QPointF(note.canvasPosition->x, note.canvasPosition->y), estimate);
        } else {
            entries.push_back({note, layouts[2].at(note.id), estimate});
            for (const auto &layout : layouts)
                obstacles.emplace_back(layout.at(note.id), estimate);
        }
    }

    std::vector<QString> idTexts;
    idTexts.reserve(entries.size());
    for (const auto &e : entries)
        idTexts.push_back(uuidText(e.note.id));

    std::size_t anchor = entries.size();
    if (anchorID) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].note.id == *anchorID) {
                anchor = i;
                break;
            }
    }
    if (anchor == entries.size()) {
        anchor = 0;
        for (std::size_t i = 1; i < entries.size(); ++i) {
            const Note &a = entries[i].note;
            const Note &b = entries[anchor].note;
            if (a.updatedAt != b.updatedAt ? a.updatedAt > b.updatedAt
                : a.createdAt != b.createdAt ? a.createdAt > b.createdAt
                                             : idTexts[i] > idTexts[anchor])
                anchor = i;
        }
    }
    const QPointF anchorPosition = entries[anchor].position;

    const double w = size.width();
    const double h = size.height();
    const double boundX = std::max(0.0, boardExtent - w);
    const double boundY = std::max(0.0, boardExtent - h);

    std::vector<QPointF> candidates;
    std::set<std::pair<double, double>> seen;
    auto addPoint = [&](double x, double y) {
        x = std::clamp(x, 0.0, boundX) + 0.0; // + 0.0 folds -0 into +0
        y = std::clamp(y, 0.0, boundY) + 0.0;
        if (seen.insert({x, y}).second)
            candidates.emplace_back(x, y);
    };
    auto addAround = [&](const QRectF &c) {
        addPoint(maxX(c) + 24, minY(c));
        addPoint(minX(c), maxY(c) + 24);
        addPoint(minX(c) - w - 24, minY(c));
        addPoint(minX(c), minY(c) - h - 24);
    };

    addAround(entries[anchor].rect());

    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto nearer = [&](std::size_t a, std::size_t b) {
        const double da = distanceSquared(entries[a].position, anchorPosition);
        const double db = distanceSquared(entries[b].position, anchorPosition);
        if (da != db)
            return da < db;
        if (entries[a].position.y() != entries[b].position.y())
            return entries[a].position.y() < entries[b].position.y();
        if (entries[a].position.x() != entries[b].position.x())
            return entries[a].position.x() < entries[b].position.x();
        return idTexts[a] < idTexts[b];
    };
    const std::size_t taken = std::min(nearestEntryCount, order.size());
    std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(taken), order.end(), nearer);
    for (std::size_t i = 0; i < taken; ++i)
        if (order[i] != anchor)
            addAround(entries[order[i]].rect());

    std::size_t maxXEntry = 0, maxYEntry = 0, minXEntry = 0, minYEntry = 0;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const QRectF r = entries[i].rect();
        if (maxX(r) > maxX(entries[maxXEntry].rect()))
            maxXEntry = i;
        if (maxY(r) > maxY(entries[maxYEntry].rect()))
            maxYEntry = i;
        if (minX(r) < minX(entries[minXEntry].rect()))
            minXEntry = i;
        if (minY(r) < minY(entries[minYEntry].rect()))
            minYEntry = i;
    }
    for (std::size_t i : {maxXEntry, maxYEntry, minXEntry, minYEntry})
        addAround(entries[i].rect());

    std::stable_sort(candidates.begin(), candidates.end(), [&](QPointF a, QPointF b) {
        const double da = distanceSquared(a, anchorPosition);
        const double db = distanceSquared(b, anchorPosition);
        if (da != db)
            return da < db;
        if (a.y() != b.y())
            return a.y() < b.y();
        return a.x() < b.x();
    });
    for (const auto &p : candidates)
        if (isFree(QRectF(p, size), obstacles))
            return p;

    QRectF all = obstacles.front();
    for (const auto &o : obstacles)
        all = united(all, o);
    const QPointF fallbacks[4] = {{maxX(all) + 24, anchorPosition.y()},
                                  {anchorPosition.x(), maxY(all) + 24},
                                  {minX(all) - w - 24, anchorPosition.y()},
                                  {anchorPosition.x(), minY(all) - h - 24}};
    std::optional<QPointF> best;
    for (const auto &p : fallbacks) {
        if (p.x() < 0 || p.x() > boundX || p.y() < 0 || p.y() > boundY)
            continue;
        if (!best || entries[anchor].isCloser(p, *best))
            best = p;
    }
    return best.value_or(anchorPosition);
}

} // namespace vossel::NoteCanvasMetrics
