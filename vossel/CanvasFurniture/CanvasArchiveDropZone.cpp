#include "vossel/CanvasFurniture/CanvasArchiveDropZone.h"

#include "VosselCore/Note/MemoCanvas.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Typography/VosselFont.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

namespace vossel {

namespace {

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(color.alphaF() * alpha);
    return color;
}

QFont titleFont(double z) { return VosselFont::system(12 / z, QFont::DemiBold); }
QFont hintFont(double z) { return VosselFont::system(10 / z, QFont::Normal); }
QFont nameFont(double z) { return VosselFont::system(10 / z, QFont::Medium); }

// Where a miniature of `size` goes for a wanted centre, kept `inset` inside `area`.
QRectF keptInside(const QRectF &area, QSizeF size, std::optional<QPointF> centre, double inset)
{
    const QPointF c = centre.value_or(area.center());
    const double x = std::min(area.right() - size.width() - inset, std::max(area.left() + inset, c.x() - size.width() / 2));
    const double y =
        std::min(area.bottom() - size.height() - inset, std::max(area.top() + inset, c.y() - size.height() / 2));
    return {QPointF(x, y), size};
}

} // namespace

QRectF CanvasArchiveDropZone::viewportRect(QSizeF viewportSize)
{
    return {viewportSize.width() - margin - side, margin, side, side};
}

QRectF CanvasArchiveDropZone::documentRect(const QRectF &visibleRect, double zoom)
{
    const double z = constantScreenZoom(zoom);
    return {visibleRect.right() - (margin + side) / z, visibleRect.top() + margin / z, side / z, side / z};
}

CanvasArchiveDropZone::CanvasArchiveDropZone(std::shared_ptr<CanvasClock> clock)
    : m_clock(clock), m_swallow(std::move(clock))
{
}

CanvasArchiveDropZone::State CanvasArchiveDropZone::state() const
{
    if (m_previewFinishing)
        return State::finishing;
    return m_preview ? State::previewing : State::idle;
}

void CanvasArchiveDropZone::setFrame(const QRectF &documentFrame)
{
    if (documentFrame == m_frame)
        return;
    setNeedsDisplay(m_frame);
    m_frame = documentFrame;
    if (!m_previewFinishing)
        layoutPreview();
    setNeedsDisplay(m_frame);
}

void CanvasArchiveDropZone::setTargeted(bool targeted, double zoom)
{
    const double z = constantScreenZoom(zoom);
    if (targeted == m_targeted && z == m_zoom)
        return;
    m_targeted = targeted;
    m_zoom = z;
    if (!m_previewFinishing)
        layoutPreview();
    setNeedsDisplay(m_frame);
}

void CanvasArchiveDropZone::setCanvasName(const QString &name)
{
    if (name == m_canvasName)
        return;
    m_canvasName = name;
    setNeedsDisplay(m_frame);
}

void CanvasArchiveDropZone::setPreviewPoint(std::optional<QPointF> point)
{
    m_previewPoint = point;
    layoutPreview();
}

void CanvasArchiveDropZone::layoutPreview()
{
    if (!m_preview)
        return;
    const QSizeF size(CanvasArchiveMiniCard::width / m_zoom, CanvasArchiveMiniCard::height / m_zoom);
    const QRectF bounds(QPointF(0, 0), m_frame.size());
    const QRectF local = keptInside(bounds, size, m_previewPoint, 5 / m_zoom);
    const QRectF frame = local.translated(m_frame.topLeft());
    if (frame != m_preview->frame || m_preview->zoom != m_zoom) {
        m_preview->frame = frame;
        m_preview->zoom = m_zoom;
        setNeedsDisplay(m_frame);
    }
}

void CanvasArchiveDropZone::showPreview(const QString &cardTitle, const QColor &color)
{
    m_previewFinishing = false;
    m_swallow.stop();
    m_preview.reset();
    m_previewPoint.reset();
    m_preview = CanvasArchiveMiniCard{cardTitle, color, m_zoom, {}, 1};
    layoutPreview();
    setNeedsDisplay(m_frame);
}

void CanvasArchiveDropZone::hidePreview()
{
    if (m_previewFinishing)
        return;
    if (!m_preview && !m_previewPoint)
        return;
    m_preview.reset();
    m_previewPoint.reset();
    setNeedsDisplay(m_frame);
}

void CanvasArchiveDropZone::finishPreview()
{
    if (!m_preview)
        return;
    m_previewFinishing = true;
    if (reduceMotion) {
        m_previewFinishing = false;
        hidePreview();
        return;
    }
    m_swallowFrom = m_preview->frame;
    m_swallow.start(
        [this](double progress) {
            if (!m_preview)
                return;
            m_preview->frame = CanvasSwallowAnimation::shrunk(m_swallowFrom, progress);
            m_preview->alpha = 1 - progress;
            setNeedsDisplay(m_frame);
        },
        [this] {
            m_previewFinishing = false;
            hidePreview();
        });
}

QString CanvasArchiveDropZone::shownName() const
{
    const QString trimmed = m_canvasName.trimmed();
    if (trimmed.isEmpty())
        return {};
    return MemoCanvas::displayName(trimmed);
}

void CanvasArchiveDropZone::measure() const
{
    if (m_measuredScale == m_zoom)
        return;
    m_measuredScale = m_zoom;
    ++m_measureCount;
    m_titleSize.setWidth(QFontMetricsF(titleFont(m_zoom)).horizontalAdvance(title));
    m_titleSize.setHeight(QFontMetricsF(titleFont(m_zoom)).height());
    m_hintSize = QSizeF(QFontMetricsF(hintFont(m_zoom)).horizontalAdvance(hint), QFontMetricsF(hintFont(m_zoom)).height());
    m_nameHeights.clear();
}

void CanvasArchiveDropZone::draw(QPainter &painter, const QRectF &dirtyRect, double) const
{
    if (isHidden() || m_frame.isEmpty() || !(dirtyRect.isNull() || dirtyRect.intersects(m_frame)))
        return;
    const double z = m_zoom;
    const QColor accent = VosselTheme::accent();
    const QColor muted = VosselTheme::muted();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF box = m_frame.adjusted(1 / z, 1 / z, -1 / z, -1 / z);
    painter.setBrush(withAlpha(accent, m_targeted ? 0.16 : 0.055));
    QPen dashed(m_targeted ? accent : withAlpha(muted, 0.7), (m_targeted ? 2 : 1.5) / z, Qt::CustomDashLine, Qt::FlatCap);
    // Qt measures dashes in pen widths: 3/z on, 3/z off.
    const double unit = 3 / z / dashed.widthF();
    dashed.setDashPattern({unit, unit});
    painter.setPen(dashed);
    painter.drawRoundedRect(box, 8 / z, 8 / z);

    if (m_preview) {
        m_preview->paint(painter);
        painter.restore();
        return;
    }

    measure();
    const QString name = shownName();
    double nameHeight = 0;
    double gap = 0;
    if (!name.isEmpty()) {
        auto found = m_nameHeights.find(name);
        if (found == m_nameHeights.end()) {
            if (m_nameHeights.size() >= std::size_t(nameCacheLimit))
                m_nameHeights.clear();
            found = m_nameHeights.emplace(name, std::ceil(QFontMetricsF(nameFont(z)).height())).first;
        }
        nameHeight = found->second;
        gap = 4 / z;
    }
    const double top =
        (m_frame.height() - nameHeight - gap - m_titleSize.height() - 3 / z - m_hintSize.height()) * 0.5;
    double y = m_frame.top() + top;
    if (!name.isEmpty()) {
        const QRectF nameRect(m_frame.left() + 6 / z, y, m_frame.width() - 12 / z, nameHeight);
        painter.setFont(nameFont(z));
        painter.setPen(m_targeted ? accent : withAlpha(VosselTheme::ink(), 0.72));
        painter.drawText(nameRect, Qt::AlignHCenter | Qt::AlignTop,
                         QFontMetricsF(nameFont(z)).elidedText(name, Qt::ElideRight, nameRect.width()));
        y += gap + nameHeight;
    }
    painter.setFont(titleFont(z));
    painter.setPen(m_targeted ? accent : muted);
    painter.drawText(QRectF(m_frame.left() + (m_frame.width() - m_titleSize.width()) * 0.5, y, m_titleSize.width(),
                            m_titleSize.height()),
                     Qt::AlignCenter, title);
    painter.setFont(hintFont(z));
    painter.setPen(m_targeted ? accent : withAlpha(muted, 0.8));
    painter.drawText(QRectF(m_frame.left() + (m_frame.width() - m_hintSize.width()) * 0.5,
                            y + m_titleSize.height() + 3 / z, m_hintSize.width(), m_hintSize.height()),
                     Qt::AlignCenter, hint);
    painter.restore();
}

} // namespace vossel
