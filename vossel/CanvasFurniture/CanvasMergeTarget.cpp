#include "vossel/CanvasFurniture/CanvasMergeTarget.h"

#include "theme/Skin/VosselTheme.h"
#include "theme/Typography/VosselFont.h"

#include <QFontMetricsF>
#include <cmath>

namespace vossel {

namespace {
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(color.alphaF() * alpha);
    return color;
}
QFont labelFont(double z) { return VosselFont::system(11 / z, QFont::DemiBold); }
} // namespace

CanvasMergeTarget::CanvasMergeTarget(std::shared_ptr<CanvasClock> clock) : m_clock(clock), m_swallow(std::move(clock))
{
}

CanvasMergeTarget::State CanvasMergeTarget::state() const
{
    if (m_swallow.isRunning())
        return State::finishing;
    return m_visible ? State::shown : State::hidden;
}

void CanvasMergeTarget::redisplay()
{
    ++m_redisplays;
    setNeedsDisplay(m_frame);
}

QRectF CanvasMergeTarget::cardArea() const
{
    const double h = m_card.height() + 10 / m_zoom;
    return {m_frame.left(), m_frame.bottom() - h, m_frame.width(), h};
}

void CanvasMergeTarget::show(const QString &title, const QColor &color, const QRectF &card, double zoom)
{
    if (m_swallow.isRunning()) {
        m_swallow.stop();
        m_visible = false;
        m_alpha = 1;
        if (m_preview)
            m_preview->alpha = 1;
    }
    const double z = constantScreenZoom(zoom);
    const QRectF frame(card.x() - 5 / z, card.y() - 31 / z, card.width() + 10 / z, card.height() + 36 / z);
    const bool redraw = frame.size() != m_frame.size() || z != m_zoom;
    const QRectF oldFrame = m_frame;
    m_zoom = z;
    m_card = card;
    m_frame = frame;
    if (redraw)
        redisplay();
    else if (oldFrame != frame) {
        setNeedsDisplay(oldFrame);
        setNeedsDisplay(frame);
    }
    if (!m_preview)
        m_preview = CanvasArchiveMiniCard{title, color, z, {}, 1};
    else {
        m_preview->title = title;
        m_preview->color = color;
    }
    m_previewPoint.reset();
    layoutPreview();
    if (!m_visible) {
        m_visible = true;
        setNeedsDisplay(m_frame);
    }
}

void CanvasMergeTarget::setPreviewPoint(std::optional<QPointF> point)
{
    if (!m_visible || m_swallow.isRunning() || !point || !std::isfinite(point->x()) || !std::isfinite(point->y()))
        return;
    m_previewPoint = point;
    layoutPreview();
}

void CanvasMergeTarget::layoutPreview()
{
    if (!m_preview)
        return;
    const QSizeF size(CanvasArchiveMiniCard::width / m_zoom, CanvasArchiveMiniCard::height / m_zoom);
    const double inset = 5 / m_zoom;
    const QRectF area = cardArea().adjusted(inset, inset, -inset, -inset);
    const QPointF centre = m_previewPoint.value_or(area.center());
    const double x = std::min(area.right() - size.width(), std::max(area.left(), centre.x() - size.width() / 2));
    const double y = std::min(area.bottom() - size.height(), std::max(area.top(), centre.y() - size.height() / 2));
    const QRectF frame(QPointF(x, y), size);
    if (frame != m_preview->frame || m_preview->zoom != m_zoom) {
        m_preview->frame = frame;
        m_preview->zoom = m_zoom;
        setNeedsDisplay(m_frame);
    }
}

void CanvasMergeTarget::finish()
{
    if (!m_visible || m_swallow.isRunning())
        return;
    if (!m_preview || reduceMotion) {
        hide();
        return;
    }
    m_swallowFrom = m_preview->frame;
    m_swallow.start(
        [this](double progress) {
            if (m_preview) {
                m_preview->frame = CanvasSwallowAnimation::shrunk(m_swallowFrom, progress);
                m_preview->alpha = 1 - progress;
            }
            m_alpha = 1 - progress;
            setNeedsDisplay(m_frame);
        },
        [this] {
            m_visible = false;
            m_alpha = 1;
            if (m_preview)
                m_preview->alpha = 1;
            setNeedsDisplay(m_frame);
        });
}

void CanvasMergeTarget::hide()
{
    if (m_swallow.isRunning() || !m_visible)
        return;
    m_visible = false;
    m_previewPoint.reset();
    setNeedsDisplay(m_frame);
}

void CanvasMergeTarget::draw(QPainter &painter, const QRectF &dirtyRect, double) const
{
    if (isHidden() || !m_visible || !(dirtyRect.isNull() || dirtyRect.intersects(m_frame)))
        return;
    const double z = m_zoom;
    const QColor accent = VosselTheme::accent();
    painter.save();
    painter.setOpacity(painter.opacity() * m_alpha);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF area = cardArea().adjusted(1 / z, 1 / z, -1 / z, -1 / z);
    painter.setBrush(withAlpha(accent, 0.16));
    QPen dashed(accent, 2 / z, Qt::CustomDashLine, Qt::FlatCap);
    dashed.setDashPattern({1.5, 1.5}); // 3/z on, 3/z off in pen widths of 2/z
    painter.setPen(dashed);
    painter.drawRoundedRect(area, 13 / z, 13 / z);

    const QFont font = labelFont(z);
    const QFontMetricsF metrics(font);
    const double labelWidth = metrics.horizontalAdvance(label);
    const double pillWidth = labelWidth + 20 / z;
    const double pillHeight = 22 / z;
    const QRectF pill(cardArea().center().x() - pillWidth / 2, m_frame.top(), pillWidth, pillHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawRoundedRect(pill, pillHeight / 2, pillHeight / 2);
    painter.setFont(font);
    painter.setPen(VosselTheme::controlAccentForeground());
    painter.drawText(pill, Qt::AlignCenter, label);

    if (m_preview)
        m_preview->paint(painter);
    painter.restore();
}

} // namespace vossel
