#pragma once

#include "vossel/App/Published.h"
#include "vossel/CanvasGeometry/CanvasViewportController.h"

#include <QRectF>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace vossel {

// Holds the canvas view's viewport controller and publishes nothing, so that holding it
// never invalidates the canvas view.
class CanvasViewportOwner
{
public:
    explicit CanvasViewportOwner(std::shared_ptr<CanvasClock> clock = CanvasClock::system())
        : controller(std::make_unique<CanvasViewportController>(std::move(clock)))
    {
    }
    const std::unique_ptr<CanvasViewportController> controller;
};

// Turns the controller's publications into three plain callbacks of the canvas.
class CanvasViewportRelay
{
public:
    CanvasViewportRelay(CanvasViewportController &navigation, std::function<void()> onViewport,
                        std::function<void()> onVisibleRect, std::function<void()> onPublication);
    ~CanvasViewportRelay();
    CanvasViewportRelay(const CanvasViewportRelay &) = delete;
    CanvasViewportRelay &operator=(const CanvasViewportRelay &) = delete;

private:
    void published();

    struct Projection
    {
        CanvasViewport viewport;
        QRectF visibleRect;
        bool operator==(const Projection &other) const;
    };
    CanvasViewportController &m_navigation;
    std::function<void()> m_onViewport;
    std::function<void()> m_onVisibleRect;
    std::function<void()> m_onPublication;
    std::optional<Projection> m_projection;
    std::vector<QMetaObject::Connection> m_connections;
};

// The image cards near the visible rect; observers hear only when that set changes.
class CanvasVisibleImageTracker
{
public:
    static constexpr double margin = 120;

    ObjectWillChange objectWillChange;
    std::map<QUuid, QRectF> candidates;
    std::set<QUuid> shown;

    void observe(CanvasViewportController &controller);
    void update(const QRectF &visibleRect);
    std::set<QUuid> visibleIDs(const QRectF &rect) const;

private:
    CanvasViewportController *m_source = nullptr;
    Cancellable m_subscription;
};

} // namespace vossel
