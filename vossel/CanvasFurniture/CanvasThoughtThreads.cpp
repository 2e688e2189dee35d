#include "vossel/CanvasFurniture/CanvasThoughtThreads.h"

#include "theme/Skin/VosselTheme.h"

#include <QPainterPath>
#include <QPen>
#include <QRegion>

namespace vossel {

void CanvasThoughtThreads::updateThoughtThreads(std::vector<CanvasThoughtThread> threads)
{
    if (threads.size() > maximumThreads)
        threads.resize(maximumThreads);
    if (threads.empty()) {
        m_baseThreads.clear();
        m_threads.clear();
        if (m_overlay) {
            // Ask for the whole visible part to be redrawn so the old lines go.
            auto gone = std::move(m_overlay);
            if (gone->needsDisplay)
                gone->needsDisplay({});
            if (onOverlayRemoved)
                onOverlayRemoved();
        }
        return;
    }
    if (m_endpointIsLanding) {
        m_endpointIsLanding = false;
        m_movingEndpoint.reset();
    }
    if (!m_overlay) {
        m_overlay = std::make_unique<Overlay>();
        m_overlay->occluders = m_lineOccluders;
        m_overlay->sourceID = m_sourceID;
        if (onOverlayCreated)
            onOverlayCreated(*m_overlay);
        m_overlay->refresh();
    }
    if (threads != m_baseThreads)
        m_baseThreads = std::move(threads);
    applyThoughtThreads();
}

CanvasThoughtThread CanvasThoughtThreads::movingEndpointApplied(const CanvasThoughtThread &thread,
                                                                const MovingEndpoint &endpoint,
                                                                const std::optional<QUuid> &sourceID)
{
    CanvasThoughtThread copy = thread;
    const std::optional<QUuid> source = thread.sourceID ? thread.sourceID : sourceID;
    if (source == endpoint.id)
        copy.sourceRect = endpoint.frame;
    if (thread.targetID == endpoint.id)
        copy.targetRect = endpoint.frame;
    return copy;
}

void CanvasThoughtThreads::applyThoughtThreads()
{
    if (!m_movingEndpoint) {
        m_threads = m_baseThreads;
    } else {
        m_threads.clear();
        m_threads.reserve(m_baseThreads.size());
        for (const auto &thread : m_baseThreads)
            m_threads.push_back(movingEndpointApplied(thread, *m_movingEndpoint, m_sourceID));
    }
    if (m_overlay) {
        m_overlay->threads = m_threads;
        m_overlay->sourceID = m_sourceID;
        m_overlay->refresh();
    }
}

void CanvasThoughtThreads::moveThreadEndpoint(const QUuid &id, const QRectF &frame)
{
    m_endpointIsLanding = false;
    m_movingEndpoint = MovingEndpoint{id, frame};
    applyThoughtThreads();
}

void CanvasThoughtThreads::endThreadEndpointMove(bool landing)
{
    if (landing && m_movingEndpoint) {
        m_endpointIsLanding = true;
        return;
    }
    m_endpointIsLanding = false;
    m_movingEndpoint.reset();
    applyThoughtThreads();
}

void CanvasThoughtThreads::setLineOccluders(std::vector<QRectF> occluders)
{
    if (occluders == m_lineOccluders)
        return;
    m_lineOccluders = std::move(occluders);
    if (m_overlay) {
        m_overlay->occluders = m_lineOccluders;
        m_overlay->refresh();
    }
}

void CanvasThoughtThreads::setThoughtThreadSourceID(std::optional<QUuid> id) { m_sourceID = id; }

void CanvasThoughtThreads::Overlay::draw(QPainter &painter, const QRectF &, double zoom) const
{
    if (isHidden() || threads.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!occluders.empty()) {
        // Lines pass under the occluding rectangles: clip them out.
        QPainterPath clip;
        clip.addRect(QRectF(-1e6, -1e6, 2e6, 2e6));
        QPainterPath holes;
        for (const QRectF &r : occluders)
            holes.addRect(r);
        painter.setClipPath(clip.subtracted(holes));
    }
    QColor colour = VosselTheme::accent();
    colour.setAlphaF(0.55);
    painter.setPen(QPen(colour, 1.5 / constantScreenZoom(zoom), Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    for (const auto &thread : threads) {
        const QPointF a = thread.sourceRect.center();
        const QPointF b = thread.targetRect.center();
        const QPointF mid = (a + b) / 2;
        const QPointF bend(mid.x(), mid.y() - std::abs(b.x() - a.x()) * 0.15);
        QPainterPath path(a);
        path.quadTo(bend, b);
        painter.drawPath(path);
    }
    painter.restore();
}

} // namespace vossel
