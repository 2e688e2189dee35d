#include "vossel/CardFaces/CanvasCardTextScroll.h"

#include "theme/Skin/VosselTheme.h"
#include "vossel/CardFaces/CanvasTextPreviewRenderer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <map>
#include <memory>

namespace vossel {

namespace {
std::map<QUuid, std::unique_ptr<CanvasCardTextScroll>> &registry()
{
    static std::map<QUuid, std::unique_ptr<CanvasCardTextScroll>> objects;
    return objects;
}
} // namespace

CanvasCardTextScroll::Wheel CanvasCardTextScroll::wheel(const QWheelEvent &event)
{
    Wheel w;
    w.isMomentum = event.phase() == Qt::ScrollMomentum;
    if (!event.pixelDelta().isNull()) {
        w.deltaY = event.pixelDelta().y();
        w.hasPreciseDeltas = true;
    } else {
        w.deltaY = event.angleDelta().y() / 120.0; // lines
        w.hasPreciseDeltas = false;
    }
    return w;
}

void CanvasCardTextScroll::setOffset(double offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    if (onOffsetChange)
        onOffsetChange(offset);
}

CanvasCardTextScroll &CanvasCardTextScroll::scroll(const QUuid &noteID)
{
    auto &objects = registry();
    if (const auto found = objects.find(noteID); found != objects.end())
        return *found->second;
    CanvasCardTextScroll *made = objects.emplace(noteID, std::make_unique<CanvasCardTextScroll>()).first->second.get();
    if (qsizetype(objects.size()) > registryLimit)
        for (auto it = objects.begin(); it != objects.end();)
            it = it->second->maximumOffset > 0 || it->first == noteID ? std::next(it) : objects.erase(it);
    return *made;
}

bool CanvasCardTextScroll::handleScrollWheel(const Wheel &wheel, const QUuid &noteID)
{
    const auto found = registry().find(noteID);
    if (found == registry().end() || found->second->maximumOffset <= 0)
        return false;
    CanvasCardTextScroll &s = *found->second;
    const double delta = wheel.hasPreciseDeltas ? wheel.deltaY : wheel.deltaY * lineStep;
    if (delta != 0) {
        const double next = std::clamp(s.offset() - delta, 0.0, s.maximumOffset);
        if (next == s.offset())
            return false; // already at that end: the canvas scrolls
        s.setOffset(next);
        return true;
    }
    return wheel.isMomentum && s.offset() > 0 && s.offset() < s.maximumOffset;
}

qsizetype CanvasCardTextScroll::registrySize()
{
    return qsizetype(registry().size());
}

void CanvasCardTextScroll::clearRegistry()
{
    registry().clear();
}

double CanvasScrollingPreview::maximumOffset() const
{
    return std::max(layout.height - visibleHeight, 0.0);
}

double CanvasScrollingPreview::shownOffset(double offset) const
{
    return std::min(maximumOffset(), offset);
}

bool CanvasScrollingPreview::showsFade(double offset) const
{
    return shownOffset(offset) < maximumOffset() - 1;
}

QRectF CanvasScrollingPreview::indicatorRect(double offset) const
{
    const double squared = visibleHeight * visibleHeight;
    const double height = std::max(layout.height >= 1 ? squared / layout.height : squared, indicatorMinimumHeight);
    const double maximum = maximumOffset();
    const double y = maximum > 0 ? (visibleHeight - height) * shownOffset(offset) / maximum : 0;
    return QRectF(textWidth - indicatorWidth + indicatorInset, y, indicatorWidth, height);
}

void CanvasScrollingPreview::didAppear(CanvasCardTextScroll &scroll) const
{
    scroll.maximumOffset = maximumOffset();
}

void CanvasScrollingPreview::maximumDidChange(CanvasCardTextScroll &scroll) const
{
    scroll.maximumOffset = maximumOffset();
    if (scroll.offset() > scroll.maximumOffset)
        scroll.setOffset(scroll.maximumOffset);
}

void CanvasScrollingPreview::paint(QPainter &painter, const QPointF &origin, double offset, double scale) const
{
    const double shown = shownOffset(offset);
    const QRectF visible(origin, QSizeF(textWidth, visibleHeight));
    painter.save();
    painter.setClipRect(visible);
    const QRectF text(origin - QPointF(0, shown), QSizeF(textWidth, layout.height));
    if (const auto bitmap = CanvasTextPreviewRenderer::image(layout, text.size(), scale))
        painter.drawImage(text, *bitmap);
    else
        CanvasTextPreviewRenderer::draw(painter, layout, text);
    if (showsFade(offset)) {
        const QRectF fade(visible.left(), visible.bottom() - fadeHeight, visible.width(), fadeHeight);
        QLinearGradient gradient(fade.topLeft(), fade.bottomLeft());
        QColor paper = VosselTheme::paper();
        paper.setAlphaF(0);
        gradient.setColorAt(0, paper);
        paper.setAlphaF(0.85f);
        gradient.setColorAt(1, paper);
        painter.fillRect(fade, gradient);
    }
    painter.restore();
    if (maximumOffset() > 0) {
        QColor muted = VosselTheme::muted();
        muted.setAlphaF(0.35f);
        const QRectF indicator = indicatorRect(offset).translated(origin);
        QPainterPath capsule;
        capsule.addRoundedRect(indicator, indicatorWidth / 2, indicatorWidth / 2);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(capsule, muted);
        painter.restore();
    }
}

} // namespace vossel
