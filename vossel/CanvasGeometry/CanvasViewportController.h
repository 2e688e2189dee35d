#pragma once

#include "vossel/App/Published.h"
#include "vossel/CanvasGeometry/CanvasClock.h"
#include "vossel/CanvasGeometry/CanvasViewport.h"
#include "vossel/CanvasGeometry/CanvasViewportScrollView.h"

#include <QRectF>
#include <QUuid>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vossel {

// Focus placements of a canvas, in their order.
enum class CanvasFocusPosition {
    topLeading, center, centerIfHidden, slideIntoView, besideBookWorkspace, revealFully,
    revealIfOutside, trailingIfHidden, leadingIfHidden, trailing, inboxReveal
};

// The one place that moves the canvas's scroll view for the application (zoom steps, card
// reveals, restored viewports) and publishes where the viewport is, at most every 1/30 s
// and, during a gesture, only after a move of 48 screen points. Main thread.
class CanvasViewportController
{
public:
    struct NavigationMode
    {
        enum class Kind {
            bookWorkspace, inboxReveal, topLeading, center, reveal, slide, revealFully, revealIfOutside,
            trailing, trailingAlways, leading
        };
        Kind kind = Kind::center;
        std::optional<QRectF> book;  // bookWorkspace
        bool onlyIfCut = false;      // inboxReveal
    };
    enum class ZoomAnchorMode { center, topLeading };
    struct Restoration
    {
        CanvasViewport viewport;
        std::optional<QUuid> canvasID;
    };

    static constexpr double publicationInterval = 1.0 / 30;
    static constexpr double zoomStep = 1.25;

    explicit CanvasViewportController(std::shared_ptr<CanvasClock> clock = CanvasClock::system());
    ~CanvasViewportController();

    ObjectWillChange objectWillChange;
    Published<CanvasViewport> viewport{&objectWillChange, CanvasViewport{}};
    Published<QRectF> visibleRect{&objectWillChange, QRectF()};
    Published<std::int64_t> attachRevision{&objectWillChange, 0};

    void attach(CanvasViewportScrollView *view);
    void detach(CanvasViewportScrollView *view);
    void setZoom(double zoom);
    void zoomOut();
    void zoomIn();
    void navigate(const std::optional<QRectF> &rect, CanvasFocusPosition position);
    void navigate(const std::optional<QRectF> &rect, NavigationMode mode);
    void restore(const CanvasViewport &viewport, const std::optional<QUuid> &canvasID);
    std::optional<std::pair<QUuid, CanvasViewport>> savableViewport() const;
    void center(QPointF point);
    void scheduleViewportPublication();

    // Clears the zoom anchor mode and the pending zoom-step viewport (the edge indicators'
    // jump does this before it scrolls).
    void clearZoomAnchor();
    CanvasViewportScrollView *scrollView() const { return m_scrollView; }
    ZoomAnchorMode zoomAnchorMode() const { return m_zoomAnchorMode; }

    // Installed by the inbox: reveals are suppressed while it returns true, and target rects
    // pass through the adjustment.
    static inline std::function<bool()> inboxRevealSuppressed;
    static inline std::function<QRectF(QRectF)> inboxRevealAdjustment;

    static std::optional<QPointF> revealOrigin(const QRectF &rect, const QRectF &visible, double margin);

private:
    void publish(std::uint64_t revision);
    void scheduleRestoration();
    void applyRestoration(std::uint64_t revision, CanvasViewportScrollView *view);
    void applyNavigation(NavigationMode mode, QRectF rect);

    std::shared_ptr<CanvasClock> m_clock;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    CanvasViewportScrollView *m_scrollView = nullptr;
    bool m_publicationPending = false;
    std::uint64_t m_publicationRevision = 0;
    double m_lastPublicationTime = 0;
    std::uint64_t m_navigationRevision = 0;
    std::optional<Restoration> m_pendingRestoration;
    std::optional<QUuid> m_viewportCanvasID;
    std::uint64_t m_restorationRevision = 0;
    struct LatestNavigation
    {
        std::uint64_t revision;
        QRectF rect;
        NavigationMode mode;
    };
    std::optional<LatestNavigation> m_latestNavigation;
    ZoomAnchorMode m_zoomAnchorMode = ZoomAnchorMode::center;
    std::optional<CanvasViewport> m_viewportAfterZoomStep;
    Cancellable m_publication;
    Cancellable m_navigation;
    Cancellable m_restoration;
};

// The origin that brings a book workspace target into view; none when nothing would move.
std::optional<QPointF> bookWorkspaceOrigin(const QRectF &target, const QRectF &visible, double boundsWidth,
                                           double magnification);

} // namespace vossel
