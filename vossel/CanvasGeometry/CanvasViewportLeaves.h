#pragma once

#include "vossel/CanvasGeometry/CanvasMinimapView.h"
#include "vossel/CanvasGeometry/CanvasOffscreenIndicatorOverlay.h"
#include "vossel/CanvasGeometry/CanvasViewportController.h"
#include "vossel/CanvasGeometry/CanvasZoomControls.h"

#include <QMetaObject>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vossel {

// The part of the canvas's frozen state the edge indicators keep while frozen.
struct CanvasFrozenOffscreen
{
    std::optional<std::vector<CanvasOffscreenTarget>> offscreenTargets;
};

// The zoom bar fed from the controller's published zoom; its buttons step the zoom.
class CanvasZoomControlsLeaf : public CanvasZoomControls
{
    Q_OBJECT
public:
    CanvasZoomControlsLeaf(CanvasViewportController &navigation, QWidget *parent = nullptr);
    ~CanvasZoomControlsLeaf() override;

private:
    QMetaObject::Connection m_connection;
};

// The minimap fed from the controller's visible rect; a click centres the view.
class CanvasMinimapLeaf : public CanvasMinimapView
{
    Q_OBJECT
public:
    CanvasMinimapLeaf(CanvasViewportController &navigation, QWidget *parent = nullptr);
    ~CanvasMinimapLeaf() override;
    void setMarkers(std::vector<CanvasMinimapMarker> markers, const QRectF &worldBounds);

private:
    void refresh();
    CanvasViewportController &m_navigation;
    std::vector<CanvasMinimapMarker> m_markers;
    QRectF m_worldBounds;
    QMetaObject::Connection m_connection;
};

// The edge indicators fed from the off-screen index at the controller's visible rect; while
// the canvas is frozen they keep their last targets.
class CanvasOffscreenIndicatorLeaf : public CanvasOffscreenIndicatorOverlay
{
    Q_OBJECT
public:
    CanvasOffscreenIndicatorLeaf(CanvasViewportController &navigation, CanvasOffscreenTargetCache &cache,
                                 std::shared_ptr<CanvasFrozenOffscreen> frozen, QWidget *parent = nullptr);
    ~CanvasOffscreenIndicatorLeaf() override;
    void setFrames(std::unordered_map<QUuid, QRectF> frames, std::int64_t frameRevision, bool reuses);
    void refresh();

private:
    CanvasViewportController &m_navigation;
    CanvasOffscreenTargetCache &m_cache;
    std::shared_ptr<CanvasFrozenOffscreen> m_frozen;
    std::unordered_map<QUuid, QRectF> m_frames;
    std::int64_t m_frameRevision = 0;
    bool m_reuses = false;
    QMetaObject::Connection m_connection;
};

} // namespace vossel
