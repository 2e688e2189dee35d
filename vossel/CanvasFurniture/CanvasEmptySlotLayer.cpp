#include "vossel/CanvasFurniture/CanvasEmptySlotLayer.h"

#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace vossel {

namespace {
constexpr double iconWidth = 17;
constexpr double iconHeight = 13;
constexpr double spacing = 5;
constexpr double minimumInset = 8;

QFont labelFont() { return VosselFont::system(12, QFont::Medium); }

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(color.alphaF() * alpha);
    return color;
}
} // namespace

void CanvasEmptySlotLayer::showSlot(const std::optional<QRectF> &rect)
{
    if (!rect) {
        setHidden(true);
        return;
    }
    if (m_frame != *rect) {
        setNeedsDisplay(m_frame);
        m_frame = *rect;
    }
    setHidden(false);
    setNeedsDisplay(m_frame);
}

CanvasEmptySlotLayer::Layout CanvasEmptySlotLayer::layout(const QRectF &frame)
{
    const double t = std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(prompt)) + 2;
    const double width = frame.width();
    const double midY = frame.height() / 2;
    const double x = std::max((width - iconWidth - spacing - t) / 2, minimumInset);
    double w = std::min(width - x - iconWidth - spacing - minimumInset, t);
    if (w < 0)
        w = 0;
    Layout result;
    result.icon = QRectF(frame.x() + x, frame.y() + midY - 6.5, iconWidth, iconHeight);
    result.label = QRectF(frame.x() + x + iconWidth + spacing, frame.y() + midY - 8, w, 18);
    return result;
}

void CanvasEmptySlotLayer::draw(QPainter &painter, const QRectF &dirtyRect, double) const
{
    if (isHidden() || m_frame.isEmpty() || !(dirtyRect.isNull() || dirtyRect.intersects(m_frame)))
        return;
    const QColor accent = VosselTheme::accent();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double border = 1.5;
    const QRectF box = m_frame.adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(withAlpha(accent, 0.7), border));
    painter.setBrush(withAlpha(accent, 0.06));
    painter.drawRoundedRect(box, 10, 10);

    const Layout parts = layout(m_frame);
    VosselSymbol::paint(painter, u"keyboard", parts.icon, accent, 13, QFont::Medium);
    if (parts.label.width() > 0) {
        // The text is cut 8 pt from the right edge, not elided.
        painter.setClipRect(parts.label, Qt::IntersectClip);
        painter.setFont(labelFont());
        painter.setPen(accent);
        painter.drawText(parts.label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, prompt);
    }
    painter.restore();
}

} // namespace vossel
