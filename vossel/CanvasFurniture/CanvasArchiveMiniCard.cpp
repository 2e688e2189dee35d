#include "vossel/CanvasFurniture/CanvasArchiveMiniCard.h"

#include "theme/Skin/VosselTheme.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/CanvasFurniture/CanvasFurnitureLayer.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QPainterPath>

namespace vossel {

namespace {
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(color.alphaF() * alpha);
    return color;
}
} // namespace

void CanvasArchiveMiniCard::paint(QPainter &painter) const
{
    if (frame.isEmpty() || !(alpha > 0))
        return;
    const double z = constantScreenZoom(zoom);
    painter.save();
    painter.setOpacity(painter.opacity() * alpha);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = frame.adjusted(0.5 / z, 0.5 / z, -0.5 / z, -0.5 / z);
    painter.setBrush(color);
    painter.setPen(QPen(withAlpha(VosselTheme::ink(), 0.22), 0.8 / z));
    painter.drawRoundedRect(card, 5 / z, 5 / z);

    const QFont font = VosselFont::system(7.5 / z, QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(VosselTheme::ink());
    const QRectF titleRect(frame.x() + 5 / z, frame.y() + 5 / z, frame.width() - 10 / z, 11 / z);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(title, Qt::ElideRight, titleRect.width()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(VosselTheme::ink(), 0.18));
    painter.drawRect(QRectF(frame.x() + 5 / z, frame.y() + 23 / z, frame.width() - 10 / z, 1.5 / z));
    painter.drawRect(QRectF(frame.x() + 5 / z, frame.y() + 29 / z, frame.width() * 0.62, 1.5 / z));
    painter.restore();
}

QRectF CanvasSwallowAnimation::shrunk(const QRectF &from, double progress)
{
    const double dx = from.width() * inset * progress;
    const double dy = from.height() * inset * progress;
    return from.adjusted(dx, dy, -dx, -dy);
}

void CanvasSwallowAnimation::start(std::function<void(double)> onFrame, std::function<void()> onDone)
{
    stop();
    m_onFrame = std::move(onFrame);
    m_onDone = std::move(onDone);
    m_startedAt = m_clock->now();
    m_running = true;
    tick();
}

void CanvasSwallowAnimation::stop()
{
    m_running = false;
    m_next.cancel();
    m_onFrame = nullptr;
    m_onDone = nullptr;
}

void CanvasSwallowAnimation::tick()
{
    static const QEasingCurve easeIn = [] {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
        return curve;
    }();
    const double t = std::clamp((m_clock->now() - m_startedAt) / duration, 0.0, 1.0);
    if (m_onFrame)
        m_onFrame(easeIn.valueForProgress(t));
    if (t < 1) {
        m_next = m_clock->schedule(1.0 / 60, [this] { tick(); });
        return;
    }
    m_running = false;
    auto done = std::move(m_onDone);
    m_onFrame = nullptr;
    m_onDone = nullptr;
    if (done)
        done();
}

} // namespace vossel
