#include "vossel/CanvasFurniture/CanvasMagnetGuideLayer.h"

#include <QLineF>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace vossel {

namespace {
const QColor systemGray(142, 142, 147);
constexpr double frameInterval = 1.0 / 60;
} // namespace

CanvasMagnetGuideLayer::CanvasMagnetGuideLayer(std::shared_ptr<CanvasClock> clock) : m_clock(std::move(clock)) {}

double CanvasMagnetGuideLayer::guideLineWidth(double zoom) { return 1 / std::max(zoom, 0.05); }

QPainterPath CanvasMagnetGuideLayer::guidePath(const std::vector<CanvasCardMagnet::Guide> &guides, double zoom)
{
    const double w = guideLineWidth(zoom);
    QPainterPath path;
    for (const auto &guide : guides) {
        path.moveTo(guide.from);
        path.lineTo(guide.to);
        const QPointF d = guide.from - guide.to;
        const double length = std::hypot(d.x(), d.y());
        if (guide.spansGap || !(length > 0))
            continue;
        const QPointF u = d / length;
        for (const auto &[a, b] : {std::pair{3.0, 5.0}, std::pair{8.0, 10.0}, std::pair{13.0, 15.0}}) {
            path.moveTo(guide.from + a * w * u);
            path.lineTo(guide.from + b * w * u);
        }
    }
    return path;
}

void CanvasMagnetGuideLayer::showGuides(const std::vector<CanvasCardMagnet::Guide> &guides, bool fadesOut, double zoom)
{
    m_fade.cancel();
    m_fadeFrame.cancel();
    m_fadeStartedAt.reset();
    m_path = guidePath(guides, zoom);
    m_lineWidth = guideLineWidth(zoom);
    m_opacity = guides.empty() ? 0 : 1;
    setNeedsDisplay();
    if (fadesOut && !guides.empty())
        scheduleFade(fadeDelay);
}

void CanvasMagnetGuideLayer::scheduleFade(double after)
{
    if (!(opacity() > 0))
        return;
    m_fade = m_clock->schedule(after, [this] { startFade(); });
}

void CanvasMagnetGuideLayer::startFade()
{
    m_fade.cancel();
    m_fadeStartedAt = m_clock->now();
    tickFade();
}

void CanvasMagnetGuideLayer::tickFade()
{
    setNeedsDisplay();
    if (opacity() > 0)
        m_fadeFrame = m_clock->schedule(frameInterval, [this] { tickFade(); });
    else {
        m_opacity = 0;
        m_fadeStartedAt.reset();
    }
}

double CanvasMagnetGuideLayer::opacity() const
{
    if (!m_fadeStartedAt)
        return m_opacity;
    const double t = (m_clock->now() - *m_fadeStartedAt) / fadeDuration;
    return m_opacity * std::clamp(1 - t, 0.0, 1.0);
}

void CanvasMagnetGuideLayer::draw(QPainter &painter, const QRectF &, double) const
{
    const double alpha = opacity();
    if (isHidden() || !(alpha > 0) || m_path.isEmpty())
        return;
    painter.save();
    QPen pen(systemGray, m_lineWidth, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({2, 3});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setOpacity(painter.opacity() * alpha);
    painter.drawPath(m_path);
    painter.restore();
}

} // namespace vossel
