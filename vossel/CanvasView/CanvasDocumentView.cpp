#include "vossel/CanvasView/CanvasDocumentView.h"

#include "theme/Skin/VosselSkin.h"
#include "vossel/CanvasGeometry/CanvasCardMotionStore.h"
#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CanvasInk/CanvasInkLayer.h"
#include "vossel/CardFaces/CanvasCardFaceRenderer.h"
#include "vossel/CardFaces/CanvasCardFaceView.h"
#include "vossel/CardFaces/CanvasCardFacesView.h"

#include <QPainterPath>
#include <cmath>
#include <map>

namespace vossel {

namespace {
constexpr double guideFadeDelay = 0.6;
}

CanvasDocumentView::CanvasDocumentView(std::shared_ptr<CanvasClock> clock)
    : m_clock(std::move(clock))
    , m_inkLayer(std::make_unique<CanvasInkLayer>())
{
    CanvasInkLayer &inkLayer = *m_inkLayer;
    m_layers[std::size_t(Layer::ink)] = m_inkLayer.get();
    inkLayer.setNeedsDisplay = [this](const QRectF &) {
        if (needsDisplay)
            needsDisplay();
    };
    inkLayer.visibleRect = [this] { return visibleRectProvider ? visibleRectProvider() : bounds(); };
    inkLayer.cursorChanged = [this] {
        if (cursorChanged)
            cursorChanged();
    };
}

CanvasDocumentView::~CanvasDocumentView() = default;

void CanvasDocumentView::setCardRegions(std::vector<CanvasCardRegion> regions)
{
    m_cardRegions = std::move(regions);
    m_cardRegionOrder.clear();
    for (std::size_t i = 0; i < m_cardRegions.size(); ++i)
        m_cardRegionOrder.emplace(m_cardRegions[i].id, i);
    ++cardRegionsRevision;
}

void CanvasDocumentView::moveCardRegion(const CanvasCardRegion &region)
{
    const auto index = regionIndex(region.id);
    if (!index)
        return;
    m_cardRegions[*index] = region;
    ++cardRegionsRevision;
}

std::optional<std::size_t> CanvasDocumentView::regionIndex(const QUuid &id) const
{
    const auto it = m_cardRegionOrder.find(id);
    if (it == m_cardRegionOrder.end())
        return std::nullopt;
    return it->second;
}

const CanvasCardRegion *CanvasDocumentView::cardRegion(QPointF point) const
{
    for (const auto &region : m_cardRegions)
        if (CanvasRect::contains(region.frame, point))
            return &region;
    return nullptr;
}

void CanvasDocumentView::updateCardFaces(const std::vector<CanvasCardFace> &faces, CanvasCardMotionStore *motions,
                                         std::function<void(const QUuid &)> onCalendarAction,
                                         std::function<void()> onCalendarDragStart,
                                         std::function<void(const QUuid &)> select)
{
    selectCard = select;
    if (!motions)
        return;
    if (faces.empty() && !m_faces)
        return;
    if (!m_faces)
        m_faces = std::make_unique<CanvasCardFacesView>(m_clock);
    m_faces->update(faces, *motions, std::move(onCalendarAction), std::move(onCalendarDragStart), std::move(select));
}

void CanvasDocumentView::setLayer(Layer which, CanvasDocumentLayer *painter)
{
    m_layers[std::size_t(which)] = painter;
    if (needsDisplay)
        needsDisplay();
}

void CanvasDocumentView::showMagnetGuides(std::vector<CanvasCardMagnet::Guide> guides, bool fades, double zoom)
{
    m_guideFade = {};
    m_guides = std::move(guides);
    if (onShowMagnetGuides)
        onShowMagnetGuides(m_guides, fades, zoom);
    if (fades && !m_guides.empty())
        fadeMagnetGuides();
    if (needsDisplay)
        needsDisplay();
}

void CanvasDocumentView::fadeMagnetGuides()
{
    if (onFadeMagnetGuides)
        onFadeMagnetGuides();
    m_guideFade = m_clock->schedule(guideFadeDelay, [this] {
        m_guides.clear();
        if (needsDisplay)
            needsDisplay();
    });
}

void CanvasDocumentView::setShowsDots(bool shows)
{
    if (shows == showsDots)
        return;
    showsDots = shows;
    if (needsDisplay)
        needsDisplay();
}

void CanvasDocumentView::invalidateVisibleContent()
{
    ++canvasTransitionInvalidationCount;
    if (needsDisplay)
        needsDisplay();
}

std::pair<double, double> CanvasDocumentView::dotGrid(double zoom)
{
    const double z = zoom > 0 && std::isfinite(zoom) ? zoom : 1;
    const double spacing = std::max(std::ceil(8 / (z * 22)), 1.0) * 22;
    return {spacing, std::max(1 / z, 1.5)};
}

void CanvasDocumentView::paint(QPainter &p, const QRectF &visibleRect, double zoom, double pixelRatio)
{
    const QRectF dirty = visibleRect;
    if (dirty.isEmpty())
        return;
    const VosselSkin &skin = VosselSkin::active();
    p.fillRect(dirty, skin.canvas);
    if (showsDots) {
        const auto [s, d] = dotGrid(zoom);
        QPainterPath dots;
        for (double x = std::floor(dirty.left() / s) * s + 12; x <= dirty.right(); x += s)
            for (double y = std::floor(dirty.top() / s) * s + 12; y <= dirty.bottom(); y += s)
                dots.addEllipse(QRectF(x, y, d, d));
        QColor muted = skin.muted;
        muted.setAlphaF(0.18f);
        p.fillPath(dots, muted);
    }
    for (std::size_t i = 0; i < layerCount; ++i) {
        const auto which = Layer(i);
        if (which == Layer::cardFaces) {
            if (m_faces && zoom < farOutZoom)
                paintFarOutFaces(p, visibleRect);
            else if (m_faces)
                m_faces->paint(p, visibleRect, zoom, pixelRatio);
            continue;
        }
        if (which == Layer::magnetGuides && !m_layers[i]) {
            paintGuides(p, zoom);
            continue;
        }
        if (auto *layer = m_layers[i]) {
            p.save();
            layer->paint(p, visibleRect, zoom);
            p.restore();
        }
    }
}

void CanvasDocumentView::paintFarOutFaces(QPainter &p, const QRectF &visibleRect) const
{
    // A card a few pixels wide shows only its colour: one batch of plain rectangles per fill.
    std::map<QRgb, std::vector<QRectF>> batches;
    for (const QUuid &id : m_faces->order()) {
        const CanvasCardFaceView *view = m_faces->faceView(id);
        if (!view || view->alpha() <= 0 || !CanvasRect::intersects(view->frame(), visibleRect))
            continue;
        const CanvasCardFace &face = view->face();
        batches[CanvasCardFaceRenderer::fillColor(face.fill, face.title.isAIOrigin).rgba()].push_back(view->frame());
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    for (const auto &[rgba, rects] : batches) {
        p.setBrush(QColor::fromRgba(rgba));
        p.drawRects(rects.data(), int(rects.size()));
    }
    p.restore();
}

void CanvasDocumentView::paintGuides(QPainter &p, double zoom) const
{
    if (m_guides.empty())
        return;
    p.save();
    QPen pen(VosselSkin::active().accent, 1 / std::max(zoom, 0.01));
    pen.setDashPattern({4, 3});
    pen.setCosmetic(false);
    p.setPen(pen);
    for (const auto &guide : m_guides)
        p.drawLine(guide.from, guide.to);
    p.restore();
}

} // namespace vossel
