#pragma once

#include "VosselCore/Base/UUID.h"
#include "vossel/CanvasGeometry/CanvasCardMagnet.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>
#include <vector>

namespace vossel {

// What the bookshelves layer answers for a point on a shelf.
struct CanvasShelfHit
{
    QUuid shelfID;
    std::optional<QUuid> noteID;
    QRectF shelfFrame;
    bool isFinished = false;
    bool isReading = false;
    bool isPinned = false;
    bool isListButton = false;
    bool isEmptySpace = false;
    friend bool operator==(const CanvasShelfHit &, const CanvasShelfHit &) = default;
};

struct CanvasShelfOption
{
    QUuid id;
    QString name;
    bool isFull = false;
};

// The canvas screen's shelf operations.
struct CanvasShelfActions
{
    bool canWrite = false;
    std::vector<CanvasShelfOption> shelves;
    std::function<void(const QUuid &bookID)> open;
    std::function<void(const QUuid &shelfID, QPointF origin)> move;
    std::function<void(const QUuid &shelfID, const QString &name)> rename;
};

// What a shelf drag needs of the bookshelves layer.
class CanvasShelfBoard
{
public:
    virtual ~CanvasShelfBoard() = default;
    virtual std::optional<CanvasShelfHit> shelfHit(QPointF documentPoint) const = 0;
    // The frame of the shelf's view, none when it has none (being removed).
    virtual std::optional<QRectF> shelfViewFrame(const QUuid &shelfID) const = 0;
    // Every shelf's frame (document coordinates).
    virtual std::vector<std::pair<QUuid, QRectF>> shelfFrames() const = 0;
    virtual void beginShelfDrag(const QUuid &shelfID) = 0;
    virtual void moveShelf(const QUuid &shelfID, QPointF origin) = 0;
    virtual void endShelfDrag(bool restoring) = 0;
};

// Where a dragged shelf goes: kept inside the document, then snapped plank to plank across
// shelves (so the boards the books stand on line up) and only then body to body or to a card.
namespace CanvasShelfPlacement {

// The body of a shelf and its plank band (the lower 24 pt of the body).
QRectF body(const QRectF &shelf);
QRectF plankBand(const QRectF &shelf);

// The pointer minus the grab, inside 0 … document size − 40 on each axis.
QPointF shelfOrigin(QPointF pointer, QPointF grab, QSizeF documentSize);

struct Snapped
{
    QPointF origin;
    std::vector<CanvasCardMagnet::Guide> guides;
};
// `otherShelves` excludes the dragged one; `zoom` is the scroll view's magnification.
Snapped snappedShelfOrigin(QPointF proposed, QSizeF shelfSize, const std::vector<QRectF> &otherShelves,
                           const std::vector<QRectF> &cardFrames, double zoom);

} // namespace CanvasShelfPlacement

// A left press on a shelf: dragged, it moves the shelf; released without moving it opens
// the book under it, lists the shelf's books, shows the canvas menu or renames the shelf.
class CanvasShelfPress
{
public:
    static constexpr double dragThreshold = 3;

    struct Press
    {
        CanvasShelfHit hit;
        QPointF windowPoint;
        QPointF grab;
        int clickCount = 1;
        bool moved = false;
    };

    // Supplied by the scroll view.
    CanvasShelfBoard *board = nullptr;
    std::optional<CanvasShelfActions> actions;
    std::function<QSizeF()> documentSize;
    std::function<double()> zoom;
    std::function<std::vector<QRectF>()> cardFrames;
    std::function<void(const std::vector<CanvasCardMagnet::Guide> &, bool fades, double zoom)> showMagnetGuides;
    std::function<void(Qt::CursorShape)> setCursor;
    std::function<void(const QUuid &bookID)> prepareBookPanel;
    std::function<void(const QUuid &bookID)> showPreparedBookPanel;
    std::function<void()> finishShownAhead;
    std::function<void(const QUuid &shelfID)> presentShelfBookList;
    std::function<void(QPointF documentPoint)> popUpContextMenu;
    // The shelf name prompt: the entered name, none when cancelled.
    std::function<std::optional<QString>(const QString &currentName)> promptShelfName;

    // A press at a document point; false when no shelf is there (a blank-canvas press).
    bool press(QPointF documentPoint, QPointF windowPoint, int clickCount);
    void drag(QPointF documentPoint, QPointF windowPoint);
    void release(QPointF documentPoint);
    // Drops the press; a dragged shelf goes back where it stood.
    void clear();

    // The snap of a dragged shelf at a proposed origin (guides shown on the document).
    QPointF snappedShelfOrigin(QPointF proposed, const QUuid &shelfID, bool final) const;

    const std::optional<Press> &current() const { return m_press; }

private:
    std::optional<Press> m_press;
};

} // namespace vossel
