#pragma once

#include "vossel/CanvasGeometry/CanvasCardMotionStore.h"
#include "vossel/CanvasGeometry/CanvasClock.h"
#include "vossel/CardFaces/CanvasCardFaceView.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <map>
#include <memory>
#include <vector>

namespace vossel {

// The card faces of one canvas: one pooled face view per mounted memo, stacked so that the
// first face is frontmost, with carried cards on a lift plane above. Views of cards that
// leave are kept (up to 300) for cards that arrive. Paints itself from composed images.
class CanvasCardFacesView
{
public:
    static constexpr std::size_t spareLimit = 300;
    // Below this zoom a card is drawn as fill, border and title band only.
    static constexpr double simplifiedZoom = 0.3;

    explicit CanvasCardFacesView(std::shared_ptr<CanvasClock> clock = CanvasClock::system());
    // True while some card shows the analyzing dots; the host repaints about every 1/30 s then.
    bool hasAnimatingFaces() const;

    void update(const std::vector<CanvasCardFace> &faces, CanvasCardMotionStore &motions,
                std::function<void(const QUuid &)> onCalendarAction = {}, std::function<void()> onCalendarDragStart = {},
                std::function<void(const QUuid &)> onSelect = {});
    CanvasCardFaceView *faceView(const QUuid &id) const;
    void setFrame(const QRectF &rect, const QUuid &id);
    void liftChanged(CanvasCardFaceView &view, bool isLifted);
    void settleLandings();

    // Back to front: the faces layer, then the lift plane above it.
    void paint(QPainter &painter, const QRectF &visibleRect, double zoom, double pixelRatio);

    const std::vector<QUuid> &order() const { return m_order; }
    std::vector<QUuid> liftedIDs() const;
    std::size_t spareCount() const { return m_spareViews.size(); }
    std::size_t attachedCount() const;
    std::int64_t faceBuildCount = 0;
    std::int64_t updateCount = 0;
    std::int64_t composeCount = 0;

private:
    void reorder(const std::vector<QUuid> &desired);
    void paintView(QPainter &painter, CanvasCardFaceView &view, double zoom, double pixelRatio);
    void paintAnalyzingDots(QPainter &painter, const CanvasCardFaceView &view);

    std::shared_ptr<CanvasClock> m_clock;
    std::map<QUuid, std::unique_ptr<CanvasCardFaceView>> m_views;
    std::vector<QUuid> m_order;
    std::vector<CanvasCardFace> m_lastFaces;
    QString m_skinID;
    std::vector<std::unique_ptr<CanvasCardFaceView>> m_spareViews;
    // Views retired during a calendar drag, until the drag ends.
    std::vector<std::unique_ptr<CanvasCardFaceView>> m_retired;
    // Composed cards by face, look, zoom bucket, pixel ratio and skin; costs are bytes.
    QCache<QString, QImage> m_images{64 * 1024 * 1024};
};

} // namespace vossel
