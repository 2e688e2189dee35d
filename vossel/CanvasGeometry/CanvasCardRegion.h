#pragma once

#include "VosselCore/Base/UUID.h"

#include <QCursor>
#include <QPointF>
#include <QRectF>
#include <QUuid>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace vossel {

// The footer buttons, in the order of their accessibility ordinals.
enum class CanvasCardFooterAction { connections, tags, ai, loop, openYouTube, gallery, openPDF, dietMeal };

enum class CanvasResizeAxis { right, bottom, corner };

// One card as the canvas hit-tests it: its frame, its hot areas and what may be resized.
// Canvas coordinates; an absent frame means the card has no such area.
struct CanvasCardRegion
{
    QUuid id;
    QRectF frame;
    std::optional<QRectF> openFrame;
    std::optional<QRectF> openWindowFrame;
    std::optional<QRectF> secureKeyFrame;
    std::optional<QRectF> secureSettingsFrame;
    std::optional<QRectF> positionPinFrame;
    std::optional<QRectF> calendarDragFrame;
    std::optional<QRectF> deleteFrame;
    std::optional<QRectF> mediaFrame;
    std::optional<QRectF> interactiveMediaFrame;
    std::map<CanvasCardFooterAction, QRectF> footerActions;
    std::optional<QRectF> footerFrame;
    bool isResizable = false;
    bool isHeightResizable = false;
    bool keepsAspect = false;

    // A copy whose frame starts at `origin`, every hot area moved along.
    CanvasCardRegion moved(QPointF origin) const;
    // The resize handle under the point; the zones straddle the right and bottom edges.
    std::optional<CanvasResizeAxis> resizeAxis(QPointF point) const;
    // Inside the footer strip but on none of its controls: a drag grip.
    bool isFooterBlank(QPointF point) const;

    // The ids whose overlay rectangle lies under a card standing earlier (higher) in the table.
    static std::set<QUuid> coveredIDs(const std::unordered_map<QUuid, QRectF> &overlays,
                                      const std::vector<CanvasCardRegion> &regions);
    static const QCursor &cornerResizeCursor();

    friend bool operator==(const CanvasCardRegion &, const CanvasCardRegion &) = default;
};

} // namespace vossel
