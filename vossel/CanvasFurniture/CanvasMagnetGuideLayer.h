#pragma once

#include "vossel/App/Published.h"
#include "vossel/CanvasFurniture/CanvasFurnitureLayer.h"
#include "vossel/CanvasGeometry/CanvasCardMagnet.h"
#include "vossel/CanvasGeometry/CanvasClock.h"

#include <QPainterPath>
#include <memory>
#include <vector>

namespace vossel {

// The dashed alignment guides shown while a card or shelf snaps to its neighbours; they fade
// out shortly after the drag ends. One point wide and dashed 2 on, 3 off on screen at every
// zoom (the division stops growing below zoom 0.05).
class CanvasMagnetGuideLayer final : public CanvasFurnitureLayer
{
public:
    static constexpr double fadeDelay = 0.6;
    static constexpr double fadeDuration = 0.25;

    explicit CanvasMagnetGuideLayer(std::shared_ptr<CanvasClock> clock = CanvasClock::system());

    void showGuides(const std::vector<CanvasCardMagnet::Guide> &guides, bool fadesOut, double zoom);
    void scheduleFade(double after);

    void draw(QPainter &painter, const QRectF &dirtyRect, double zoom) const override;

    // The current opacity of the lines (1 shown, 0 gone, between while fading).
    double opacity() const;
    const QPainterPath &path() const { return m_path; }
    double lineWidth() const { return m_lineWidth; }
    bool hasPendingFade() const { return m_fade.isActive(); }

    // The path of the guides at a zoom: each segment, plus three ticks beyond `from` for a
    // guide that does not span a gap.
    static QPainterPath guidePath(const std::vector<CanvasCardMagnet::Guide> &guides, double zoom);
    static double guideLineWidth(double zoom);

private:
    void startFade();
    void tickFade();

    std::shared_ptr<CanvasClock> m_clock;
    QPainterPath m_path;
    double m_lineWidth = 1;
    double m_opacity = 0;
    std::optional<double> m_fadeStartedAt;
    Cancellable m_fade;
    Cancellable m_fadeFrame;
};

} // namespace vossel
