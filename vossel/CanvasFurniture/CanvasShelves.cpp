#include "vossel/CanvasFurniture/CanvasShelves.h"

#include <QLineF>
#include <algorithm>

namespace vossel {

namespace CanvasShelfPlacement {

QRectF body(const QRectF &shelf) { return {shelf.x() + 2, shelf.y() + 6, std::max(shelf.width() - 4, 1.0), 158}; }

QRectF plankBand(const QRectF &shelf)
{
    return {shelf.x() + 2, shelf.y() + 6 + 134, std::max(shelf.width() - 4, 1.0), 24};
}

QPointF shelfOrigin(QPointF pointer, QPointF grab, QSizeF documentSize)
{
    return {std::min(std::max(0.0, documentSize.width() - 40), std::max(0.0, pointer.x() - grab.x())),
            std::min(std::max(0.0, documentSize.height() - 40), std::max(0.0, pointer.y() - grab.y()))};
}

Snapped snappedShelfOrigin(QPointF proposed, QSizeF shelfSize, const std::vector<QRectF> &otherShelves,
                           const std::vector<QRectF> &cardFrames, double zoom)
{
    const double z = std::max(zoom, 0.01);
    const double tolerance = 10 / z;
    const double guideLength = 14 / z;
    const QRectF moving(proposed, shelfSize);
    Snapped result;

    const QRectF band = plankBand(moving);
    std::vector<QRectF> bands;
    for (const QRectF &s : otherShelves)
        bands.push_back(plankBand(s));
    const auto plank = CanvasCardMagnet::snap(band, bands, tolerance, guideLength);
    double dx = 0;
    double dy = 0;
    if (plank.x) {
        dx = plank.x->value - band.x();
        result.guides.push_back(plank.x->guide);
    }
    if (plank.y) {
        dy = plank.y->value - band.y();
        result.guides.push_back(plank.y->guide);
    }

    const QRectF movingBody = body(moving);
    std::vector<QRectF> obstacles;
    for (const QRectF &s : otherShelves)
        obstacles.push_back(body(s));
    obstacles.insert(obstacles.end(), cardFrames.begin(), cardFrames.end());
    const auto bodies = CanvasCardMagnet::snap(movingBody, obstacles, tolerance, guideLength);
    if (dx == 0 && bodies.x && bodies.x->value != movingBody.x()) {
        result.guides.push_back(bodies.x->guide);
        dx = bodies.x->value - movingBody.x();
    }
    if (dy == 0 && bodies.y && bodies.y->value != movingBody.y()) {
        result.guides.push_back(bodies.y->guide);
        dy = bodies.y->value - movingBody.y();
    }
    result.origin = QPointF(proposed.x() + dx, proposed.y() + dy);
    return result;
}

} // namespace CanvasShelfPlacement

QPointF CanvasShelfPress::snappedShelfOrigin(QPointF proposed, const QUuid &shelfID, bool final) const
{
    const double z = std::max(zoom ? zoom() : 1.0, 0.01);
    const auto frame = board ? board->shelfViewFrame(shelfID) : std::nullopt;
    if (!frame)
        return proposed;
    std::vector<QRectF> others;
    for (const auto &[id, rect] : board->shelfFrames())
        if (id != shelfID)
            others.push_back(rect);
    const auto snapped =
        CanvasShelfPlacement::snappedShelfOrigin(proposed, frame->size(), others, cardFrames ? cardFrames() : std::vector<QRectF>{}, z);
    if (showMagnetGuides)
        showMagnetGuides(snapped.guides, final, z);
    return snapped.origin;
}

bool CanvasShelfPress::press(QPointF documentPoint, QPointF windowPoint, int clickCount)
{
    if (!board || !actions)
        return false;
    const auto hit = board->shelfHit(documentPoint);
    if (!hit)
        return false;
    if (hit->noteID && clickCount == 1 && prepareBookPanel)
        prepareBookPanel(*hit->noteID);
    m_press = Press{*hit, windowPoint, documentPoint - hit->shelfFrame.topLeft(), clickCount, false};
    return true;
}

void CanvasShelfPress::drag(QPointF documentPoint, QPointF windowPoint)
{
    if (!m_press || !actions || !actions->canWrite || m_press->hit.isPinned || m_press->hit.isListButton)
        return;
    if (!board)
        return;
    if (!m_press->moved) {
        if (QLineF(m_press->windowPoint, windowPoint).length() < dragThreshold)
            return;
        m_press->moved = true;
        board->beginShelfDrag(m_press->hit.shelfID);
        if (setCursor)
            setCursor(Qt::ClosedHandCursor);
    }
    const QSizeF size = documentSize ? documentSize() : QSizeF();
    QPointF origin = CanvasShelfPlacement::shelfOrigin(documentPoint, m_press->grab, size);
    origin = snappedShelfOrigin(origin, m_press->hit.shelfID, false);
    board->moveShelf(m_press->hit.shelfID, origin);
}

void CanvasShelfPress::release(QPointF documentPoint)
{
    if (!m_press)
        return;
    const Press press = *m_press;
    m_press.reset();
    if (setCursor)
        setCursor(Qt::ArrowCursor);
    const CanvasShelfHit &hit = press.hit;
    if (press.moved) {
        if (!board)
            return;
        const QSizeF size = documentSize ? documentSize() : QSizeF();
        QPointF origin = CanvasShelfPlacement::shelfOrigin(documentPoint, press.grab, size);
        origin = snappedShelfOrigin(origin, hit.shelfID, true);
        board->endShelfDrag(false);
        if (actions && actions->move)
            actions->move(hit.shelfID, origin);
        return;
    }
    if (hit.isListButton) {
        if (presentShelfBookList)
            presentShelfBookList(hit.shelfID);
        return;
    }
    if (hit.noteID) {
        if (showPreparedBookPanel)
            showPreparedBookPanel(*hit.noteID);
        if (actions && actions->open)
            actions->open(*hit.noteID);
        if (finishShownAhead)
            finishShownAhead();
        return;
    }
    if (hit.isEmptySpace) {
        if (popUpContextMenu)
            popUpContextMenu(documentPoint);
        return;
    }
    if (press.clickCount == 2 && actions && actions->canWrite && promptShelfName) {
        QString current;
        for (const auto &option : actions->shelves)
            if (option.id == hit.shelfID) {
                current = option.name;
                break;
            }
        const auto entered = promptShelfName(current);
        if (entered && actions && actions->rename)
            actions->rename(hit.shelfID, *entered);
    }
}

void CanvasShelfPress::clear()
{
    if (!m_press)
        return;
    const bool moved = m_press->moved;
    m_press.reset();
    if (moved && board)
        board->endShelfDrag(true);
}

} // namespace vossel
