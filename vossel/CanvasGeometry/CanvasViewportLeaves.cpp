#include "vossel/CanvasGeometry/CanvasViewportLeaves.h"

namespace vossel {

CanvasZoomControlsLeaf::CanvasZoomControlsLeaf(CanvasViewportController &navigation, QWidget *parent)
    : CanvasZoomControls(parent)
{
    onZoomOut = [&navigation] { navigation.zoomOut(); };
    onZoomIn = [&navigation] { navigation.zoomIn(); };
    setZoom(navigation.viewport().zoom);
    m_connection = connect(navigation.viewport.notifier(), &PublishedNotifier::changed, this,
                           [this, &navigation] { setZoom(navigation.viewport().zoom); });
}

CanvasZoomControlsLeaf::~CanvasZoomControlsLeaf()
{
    disconnect(m_connection);
}

CanvasMinimapLeaf::CanvasMinimapLeaf(CanvasViewportController &navigation, QWidget *parent)
    : CanvasMinimapView(parent), m_navigation(navigation)
{
    centerOn = [&navigation](QPointF p) { navigation.center(p); };
    m_connection = connect(navigation.visibleRect.notifier(), &PublishedNotifier::changed, this, [this] { refresh(); });
}

CanvasMinimapLeaf::~CanvasMinimapLeaf()
{
    disconnect(m_connection);
}

void CanvasMinimapLeaf::setMarkers(std::vector<CanvasMinimapMarker> markers, const QRectF &worldBounds)
{
    m_markers = std::move(markers);
    m_worldBounds = worldBounds;
    refresh();
}

void CanvasMinimapLeaf::refresh()
{
    setContent(m_markers, m_navigation.visibleRect(), m_worldBounds);
}

CanvasOffscreenIndicatorLeaf::CanvasOffscreenIndicatorLeaf(CanvasViewportController &navigation,
                                                           CanvasOffscreenTargetCache &cache,
                                                           std::shared_ptr<CanvasFrozenOffscreen> frozen, QWidget *parent)
    : CanvasOffscreenIndicatorOverlay(parent), m_navigation(navigation), m_cache(cache), m_frozen(std::move(frozen))
{
    m_connection = connect(navigation.visibleRect.notifier(), &PublishedNotifier::changed, this, [this] { refresh(); });
}

CanvasOffscreenIndicatorLeaf::~CanvasOffscreenIndicatorLeaf()
{
    disconnect(m_connection);
}

void CanvasOffscreenIndicatorLeaf::setFrames(std::unordered_map<QUuid, QRectF> frames, std::int64_t frameRevision,
                                             bool reuses)
{
    m_frames = std::move(frames);
    m_frameRevision = frameRevision;
    m_reuses = reuses;
    refresh();
}

void CanvasOffscreenIndicatorLeaf::refresh()
{
    std::vector<CanvasOffscreenTarget> shown;
    if (m_reuses && m_frozen && m_frozen->offscreenTargets)
        shown = *m_frozen->offscreenTargets;
    else
        shown = m_cache.targets(m_frames, m_frameRevision, m_navigation.visibleRect());
    if (m_frozen)
        m_frozen->offscreenTargets = shown;
    if (shown != targets())
        setTargets(std::move(shown));
}

} // namespace vossel
