#pragma once

#include "vossel/CanvasGeometry/CanvasCardRegion.h"

#include <QPointF>
#include <QRectF>
#include <QUuid>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vossel {

// Which card area a canvas point falls on. Regions are searched in table order and the
// first region containing a point decides, so a card in front hides the one behind.
namespace CanvasHitTesting {

inline constexpr double titleStripHeight = 36;

// The part of the card header that carries no button: where a press drags the card.
QRectF titleStrip(const CanvasCardRegion &region);
// Index of the first region whose frame contains the point.
std::optional<std::size_t> firstRegion(const std::vector<CanvasCardRegion> &regions, QPointF point);
// The width handle under the point: the first region whose frame or width handles
// contain it decides; none when that region offers no handle there.
std::optional<std::pair<std::size_t, CanvasResizeAxis>> widthResizeTarget(const std::vector<CanvasCardRegion> &regions,
                                                                          QPointF point);
// The height handle (bottom strip) under the point, decided the same way.
std::optional<std::size_t> heightResizeTarget(const std::vector<CanvasCardRegion> &regions, QPointF point);
QRectF heightHandle(const CanvasCardRegion &region);
bool offersHeightHandles(const CanvasCardRegion &region);
// Where a press starts a card move: the title strip or the blank part of the footer.
bool isDragZone(const CanvasCardRegion &region, QPointF point);

// What takes a pointer event at a document point (the canvas routes its child widgets'
// events by this). `canvas` is the scroll view's own handling; `card` lets the card's own
// face (or a child widget over it) take it; `passThrough` leaves it to hosted content.
enum class Receiver { canvas, card, passThrough, control, editor };

struct RouteInput
{
    enum class Event { leftPress, leftDrag, leftRelease, contextClick, other };
    Event event = Event::leftPress;
    bool drawingMode = false;
    bool hasNoteResize = false;
    bool hasNoteHeightResize = false;
    bool hasNoteDrag = false;
    std::optional<QUuid> inlineEditingNoteID;
    // Answers whether a card control of that card has a widget at the point.
    std::function<bool(const CanvasCardRegion &, QPointF)> controlAt;
};

Receiver route(const std::vector<CanvasCardRegion> &regions, const std::vector<QRectF> &cardRects,
               const std::vector<QRectF> &inputPassRects, QPointF point, const RouteInput &input);

} // namespace CanvasHitTesting
} // namespace vossel
