#include "vossel/CanvasGeometry/CanvasViewportOwner.h"

#include "vossel/CanvasGeometry/CanvasRect.h"

namespace vossel {

using namespace CanvasRect;

bool CanvasViewportRelay::Projection::operator==(const Projection &other) const
{
    return viewport == other.viewport && exactlyEqual(visibleRect, other.visibleRect);
}

CanvasViewportRelay::CanvasViewportRelay(CanvasViewportController &navigation, std::function<void()> onViewport,
                                         std::function<void()> onVisibleRect, std::function<void()> onPublication)
    : m_navigation(navigation), m_onViewport(std::move(onViewport)), m_onVisibleRect(std::move(onVisibleRect)),
      m_onPublication(std::move(onPublication))
{
    m_projection = Projection{navigation.viewport(), navigation.visibleRect()};
    // The notifiers fire after the new value is stored, so the callbacks read it.
    m_connections.push_back(QObject::connect(navigation.viewport.notifier(), &PublishedNotifier::changed, [this] {
        m_onViewport();
        published();
    }));
    m_connections.push_back(QObject::connect(navigation.visibleRect.notifier(), &PublishedNotifier::changed, [this] {
        m_onVisibleRect();
        published();
    }));
    m_connections.push_back(
        QObject::connect(navigation.attachRevision.notifier(), &PublishedNotifier::changed, [this] { m_onVisibleRect(); }));
    m_onVisibleRect(); // once when first shown
}

CanvasViewportRelay::~CanvasViewportRelay()
{
    for (const auto &c : m_connections)
        QObject::disconnect(c);
}

void CanvasViewportRelay::published()
{
    const Projection p{m_navigation.viewport(), m_navigation.visibleRect()};
    if (m_projection && *m_projection == p)
        return;
    m_projection = p;
    m_onPublication();
}

void CanvasVisibleImageTracker::observe(CanvasViewportController &controller)
{
    if (m_source == &controller)
        return;
    m_source = &controller;
    bool first = true;
    m_subscription = controller.visibleRect.subscribe([this, first](const QRectF &rect) mutable {
        if (std::exchange(first, false))
            return;
        update(rect);
    });
}

void CanvasVisibleImageTracker::update(const QRectF &visibleRect)
{
    if (candidates.empty())
        return;
    auto ids = visibleIDs(visibleRect);
    if (ids == shown)
        return;
    shown = std::move(ids);
    objectWillChange.send();
}

std::set<QUuid> CanvasVisibleImageTracker::visibleIDs(const QRectF &rect) const
{
    std::set<QUuid> ids;
    if (candidates.empty() || isEmpty(rect))
        return ids;
    const QRectF near = grown(rect, margin);
    for (const auto &[id, frame] : candidates)
        if (intersects(frame, near))
            ids.insert(id);
    return ids;
}

} // namespace vossel
