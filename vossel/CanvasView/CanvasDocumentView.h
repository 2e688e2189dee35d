#pragma once

#include "vossel/CanvasGeometry/CanvasCardMagnet.h"
#include "vossel/CanvasGeometry/CanvasCardRegion.h"
#include "vossel/CanvasGeometry/CanvasClock.h"
#include "vossel/CanvasView/CanvasDocumentLayer.h"
#include "vossel/CardFaces/CanvasCardFace.h"

#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QUuid>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vossel {

class CanvasCardFacesView;
class CanvasCardMotionStore;
class CanvasInkLayer;

// The canvas document: its size, the card region table that hit testing reads, and the
// layers painted over the background in one fixed order. Nothing here is a widget: the
// scroll view's viewport paints it; only editors and media are child widgets.
class CanvasDocumentView
{
public:
    // Bottom to top.
    enum class Layer {
        archiveDropZone, ink, bookshelves, cardStackSheets, backgroundTip, climbers, cardFaces, hostedContent,
        deferredCardShells, thoughtThreads, magnetGuides, emptySlot, mergeTarget, noteLinkDrop, cardStackBadges,
        sortLabels, cardControls
    };
    static constexpr std::size_t layerCount = std::size_t(Layer::cardControls) + 1;
    // Below this zoom (reached only by overviews, never by users) cards are plain colour.
    static constexpr double farOutZoom = 0.15;

    explicit CanvasDocumentView(std::shared_ptr<CanvasClock> clock = CanvasClock::system());
    ~CanvasDocumentView();

    QSizeF size;
    QRectF bounds() const { return QRectF(QPointF(), size); }

    // Region table.
    const std::vector<CanvasCardRegion> &cardRegions() const { return m_cardRegions; }
    void setCardRegions(std::vector<CanvasCardRegion> regions);
    // Replaces one card's region in place (a card moved between full updates).
    void moveCardRegion(const CanvasCardRegion &region);
    const CanvasCardRegion *cardRegion(QPointF point) const;
    std::optional<std::size_t> regionIndex(const QUuid &id) const;
    std::int64_t cardRegionsRevision = 0;

    // Card faces; nothing is made until the first faces arrive with a motion store.
    void updateCardFaces(const std::vector<CanvasCardFace> &faces, CanvasCardMotionStore *motions,
                         std::function<void(const QUuid &)> onCalendarAction,
                         std::function<void()> onCalendarDragStart, std::function<void(const QUuid &)> selectCard);
    CanvasCardFacesView *cardFacesView() const { return m_faces.get(); }
    std::function<void(const QUuid &)> selectCard;

    // A neighbour's layer at its slot; none removes it. The document does not own it.
    void setLayer(Layer layer, CanvasDocumentLayer *painter);
    CanvasDocumentLayer *layer(Layer layer) const { return m_layers[std::size_t(layer)]; }

    // Magnet guides of a drag or resize: 1-pixel dashed lines at any zoom. A fading list
    // goes away 0.6 s later.
    void showMagnetGuides(std::vector<CanvasCardMagnet::Guide> guides, bool fades, double zoom);
    void fadeMagnetGuides();
    const std::vector<CanvasCardMagnet::Guide> &magnetGuides() const { return m_guides; }
    // A guide layer installed at `magnetGuides` draws them: it hears every show and fade.
    std::function<void(const std::vector<CanvasCardMagnet::Guide> &, bool fades, double zoom)> onShowMagnetGuides;
    std::function<void()> onFadeMagnetGuides;

    // Cards hidden by a card drag show again when it ends.
    bool hidesDeferredShellsForCardDrag = false;
    void setHidesDeferredShellsForCardDrag(bool hides) { hidesDeferredShellsForCardDrag = hides; }
    std::optional<QUuid> cardStackHold;
    void beginCardStackHold(const QUuid &id) { cardStackHold = id; }
    void finishCardStackHold() { cardStackHold.reset(); }

    // Freehand ink, painted just above the archive zone and below the cards.
    CanvasInkLayer &inkLayer() { return *m_inkLayer; }
    // The host's visible rectangle (document coordinates) and its cursor refresh.
    std::function<QRectF()> visibleRectProvider;
    std::function<void()> cursorChanged;

    bool showsDots = false;
    void setShowsDots(bool shows);
    std::optional<QUuid> thoughtThreadSourceID;
    std::vector<QRectF> lineOccluders;

    std::int64_t magnificationInvalidationCount = 0;
    std::int64_t canvasTransitionInvalidationCount = 0;
    void invalidateVisibleContent();
    // Asks the host to repaint the visible part.
    std::function<void()> needsDisplay;

    // Background, dot grid and every layer in order; the painter is in document coordinates.
    void paint(QPainter &painter, const QRectF &visibleRect, double zoom, double pixelRatio);
    // Spacing and diameter of the dot grid at a zoom.
    static std::pair<double, double> dotGrid(double zoom);

private:
    void paintGuides(QPainter &painter, double zoom) const;
    void paintFarOutFaces(QPainter &painter, const QRectF &visibleRect) const;

    std::shared_ptr<CanvasClock> m_clock;
    std::vector<CanvasCardRegion> m_cardRegions;
    std::unordered_map<QUuid, std::size_t> m_cardRegionOrder;
    std::unique_ptr<CanvasCardFacesView> m_faces;
    std::unique_ptr<CanvasInkLayer> m_inkLayer;
    std::array<CanvasDocumentLayer *, layerCount> m_layers{};
    std::vector<CanvasCardMagnet::Guide> m_guides;
    Cancellable m_guideFade;
};

} // namespace vossel
