#include "vossel/CanvasGeometry/CanvasViewportController.h"

#include "vossel/CanvasGeometry/CanvasRect.h"

#include <cmath>

namespace vossel {

using namespace CanvasRect;

namespace {

bool usable(const QRectF &r)
{
    return isFinite(r) && std::isfinite(maxX(r)) && std::isfinite(maxY(r)) && !isEmpty(r);
}

bool containsRect(const QRectF &outer, const QRectF &inner)
{
    return minX(inner) >= minX(outer) && maxX(inner) <= maxX(outer) && minY(inner) >= minY(outer)
        && maxY(inner) <= maxY(outer);
}

// One axis of a slide: the rect with margin k into the visible span, centred when too big.
double fitWithMargin(double lo, double hi, double vlo, double vs, double k)
{
    if ((hi - lo) + 2 * k > vs)
        return (lo + hi) / 2 - vs / 2;
    if (vlo > lo - k)
        return lo - k;
    if (hi + k > vlo + vs)
        return hi + k - vs;
    return vlo;
}

// One axis of a nudge: bring up to `reach` points of the rect in at the edge it lies beyond.
double nudge(double lo, double hi, double vlo, double vs, double reach)
{
    const double g = std::min({vs, reach, hi - lo});
    if (lo >= vlo + vs)
        return lo + g - vs;
    if (vlo >= hi)
        return hi - g;
    return vlo;
}

// One axis of the book workspace placement.
double bookAxis(double lo, double hi, double vlo, double usable, bool keepWhenOverlapping, double vsFull)
{
    if (keepWhenOverlapping && lo < vlo + vsFull && hi > vlo)
        return vlo;
    if (hi - lo > usable) {
        if (lo < vlo || hi > vlo + usable)
            return (lo + hi) / 2 - usable / 2;
        return vlo;
    }
    if (hi > vlo + usable)
        return hi - usable;
    if (hi <= vlo)
        return lo;
    return vlo;
}

} // namespace

std::optional<QPointF> bookWorkspaceOrigin(const QRectF &target, const QRectF &visible, double boundsWidth,
                                           double magnification)
{
    if (!usable(target) || !usable(visible))
        return std::nullopt;
    const double zoom = std::isfinite(magnification) ? std::clamp(magnification, 0.3, 1.0) : 1.0;
    const double usableWidth = std::min(width(visible), std::max(1.0, boundsWidth) / zoom);
    const double x = bookAxis(minX(target), maxX(target), minX(visible), usableWidth, false, width(visible));
    const double y = bookAxis(minY(target), maxY(target), minY(visible), height(visible), true, height(visible));
    if (std::abs(x - minX(visible)) <= 0.01 && std::abs(y - minY(visible)) <= 0.01)
        return std::nullopt;
    return QPointF(x, y);
}

CanvasViewportController::CanvasViewportController(std::shared_ptr<CanvasClock> clock) : m_clock(std::move(clock)) {}

CanvasViewportController::~CanvasViewportController()
{
    *m_alive = false;
    if (m_scrollView)
        m_scrollView->viewportChanged = nullptr;
}

void CanvasViewportController::attach(CanvasViewportScrollView *view)
{
    ++m_publicationRevision;
    m_publicationPending = false;
    m_publication.cancel();
    m_lastPublicationTime = 0;
    m_viewportCanvasID.reset();
    m_zoomAnchorMode = ZoomAnchorMode::center;
    m_viewportAfterZoomStep.reset();
    m_scrollView = view;
    attachRevision = attachRevision() + 1;
    std::weak_ptr<bool> alive = m_alive;
    view->viewportChanged = [this, alive] {
        if (auto a = alive.lock(); a && *a)
            scheduleViewportPublication();
    };
    if (m_pendingRestoration)
        scheduleRestoration();
    else
        scheduleViewportPublication();
}

void CanvasViewportController::detach(CanvasViewportScrollView *view)
{
    if (view != m_scrollView)
        return;
    ++m_publicationRevision;
    m_publicationPending = false;
    m_publication.cancel();
    m_scrollView->viewportChanged = nullptr;
    m_scrollView = nullptr;
    m_viewportCanvasID.reset();
}

void CanvasViewportController::setZoom(double target)
{
    auto *view = m_scrollView;
    if (!view)
        return;
    const QRectF v = view->documentVisibleRect();
    const double m = view->magnification();
    if (m_viewportAfterZoomStep) {
        const double tolerance = 2 / std::max(0.01, m);
        const auto &step = *m_viewportAfterZoomStep;
        if (std::abs(step.zoom - m) > 0.0001 || std::abs(step.origin.x() - minX(v)) > tolerance
            || std::abs(step.origin.y() - minY(v)) > tolerance)
            m_zoomAnchorMode = ZoomAnchorMode::topLeading;
    }
    const auto frame = view->documentFrame();
    const QPointF d = (frame ? frame->topLeft() : QPointF(0, 0)) + QPointF(0.5, 0.5);
    const bool centred = m_zoomAnchorMode == ZoomAnchorMode::center;
    const QPointF anchor(centred && d.x() < minX(v) ? midX(v) : minX(v), centred && d.y() < minY(v) ? midY(v) : minY(v));
    view->setMagnification(clampedCanvasZoom(target, view->locksMagnification()), anchor);
    m_viewportAfterZoomStep = CanvasViewport{view->documentVisibleRect().topLeft(), view->magnification()};
    scheduleViewportPublication();
}

void CanvasViewportController::zoomOut()
{
    if (m_scrollView)
        setZoom(m_scrollView->magnification() / zoomStep);
}

void CanvasViewportController::zoomIn()
{
    if (m_scrollView)
        setZoom(m_scrollView->magnification() * zoomStep);
}

void CanvasViewportController::scheduleViewportPublication()
{
    if (m_publicationPending)
        return;
    m_publicationPending = true;
    const double delay = std::max(0.0, m_lastPublicationTime + publicationInterval - m_clock->now());
    const auto revision = m_publicationRevision;
    m_publication = m_clock->schedule(delay, [this, revision] { publish(revision); });
}

void CanvasViewportController::publish(std::uint64_t revision)
{
    if (revision != m_publicationRevision)
        return;
    m_publicationPending = false;
    auto *view = m_scrollView;
    if (!view)
        return;
    m_lastPublicationTime = m_clock->now();
    const QRectF v = view->documentVisibleRect();
    const double m = view->magnification();
    if (view->viewportInteraction().isInteracting()) {
        const QRectF &shown = visibleRect();
        if (std::abs(m - viewport().zoom) < 0.000001 && std::abs(width(v) - width(shown)) < 0.5
            && std::abs(height(v) - height(shown)) < 0.5 && std::abs(minX(v) - minX(shown)) * m < 48
            && std::abs(minY(v) - minY(shown)) * m < 48)
            return;
    }
    viewport.setIfChanged(CanvasViewport{v.topLeft(), m});
    if (!exactlyEqual(visibleRect(), v))
        visibleRect = v;
}

void CanvasViewportController::navigate(const std::optional<QRectF> &rect, CanvasFocusPosition position)
{
    using K = NavigationMode::Kind;
    NavigationMode mode;
    switch (position) {
    case CanvasFocusPosition::topLeading: mode.kind = K::topLeading; break;
    case CanvasFocusPosition::center: mode.kind = K::center; break;
    case CanvasFocusPosition::centerIfHidden: mode.kind = K::reveal; break;
    case CanvasFocusPosition::slideIntoView: mode.kind = K::slide; break;
    case CanvasFocusPosition::besideBookWorkspace: mode.kind = K::bookWorkspace; break;
    case CanvasFocusPosition::revealFully: mode.kind = K::revealFully; break;
    case CanvasFocusPosition::revealIfOutside: mode.kind = K::revealIfOutside; break;
    case CanvasFocusPosition::trailingIfHidden: mode.kind = K::trailing; break;
    case CanvasFocusPosition::leadingIfHidden: mode.kind = K::leading; break;
    case CanvasFocusPosition::trailing: mode.kind = K::trailingAlways; break;
    case CanvasFocusPosition::inboxReveal: mode.kind = K::inboxReveal; mode.onlyIfCut = false; break;
    }
    navigate(rect, mode);
}

void CanvasViewportController::navigate(const std::optional<QRectF> &rect, NavigationMode mode)
{
    const auto revision = ++m_navigationRevision;
    if (!rect) {
        m_latestNavigation.reset();
        m_navigation.cancel();
        return;
    }
    m_latestNavigation = LatestNavigation{revision, *rect, mode};
    m_navigation = m_clock->schedule(0, [this, revision] {
        if (revision != m_navigationRevision || !m_scrollView || !m_latestNavigation)
            return;
        m_scrollView->layoutIfNeeded();
        applyNavigation(m_latestNavigation->mode, m_latestNavigation->rect);
    });
}

void CanvasViewportController::restore(const CanvasViewport &viewport, const std::optional<QUuid> &canvasID)
{
    m_pendingRestoration = Restoration{viewport, canvasID};
    if (m_scrollView)
        scheduleRestoration();
}

void CanvasViewportController::scheduleRestoration()
{
    const auto revision = ++m_restorationRevision;
    auto *view = m_scrollView;
    m_restoration = m_clock->schedule(0, [this, revision, view] { applyRestoration(revision, view); });
}

void CanvasViewportController::applyRestoration(std::uint64_t revision, CanvasViewportScrollView *view)
{
    if (!view || view != m_scrollView || revision != m_restorationRevision || !m_pendingRestoration)
        return;
    const auto restoration = *m_pendingRestoration;
    view->layoutIfNeeded();
    view->setMagnification(clampedCanvasZoom(restoration.viewport.zoom, view->locksMagnification()),
                           restoration.viewport.origin);
    if (std::isfinite(restoration.viewport.origin.x()) && std::isfinite(restoration.viewport.origin.y()))
        view->scrollToOrigin(restoration.viewport.origin);
    m_zoomAnchorMode = ZoomAnchorMode::center;
    m_viewportAfterZoomStep.reset();
    m_viewportCanvasID = restoration.canvasID;
    m_pendingRestoration.reset();
    if (view->viewportActivity)
        view->viewportActivity(view->documentVisibleRect(), view->magnification());
    if (m_latestNavigation && m_latestNavigation->revision == m_navigationRevision)
        applyNavigation(m_latestNavigation->mode, m_latestNavigation->rect);
    view->canvasTransitioned();
    scheduleViewportPublication();
}

std::optional<QPointF> CanvasViewportController::revealOrigin(const QRectF &r, const QRectF &v, double k)
{
    if (containsRect(grown(v, -k), r))
        return std::nullopt;
    auto axis = [k](double lo, double hi, double vlo, double vs) {
        if (lo >= vlo + k && hi <= vlo + vs - k)
            return vlo;
        if (vs < 2 * k + (hi - lo) || lo < vlo + k)
            return lo - k;
        return hi + k - vs;
    };
    return QPointF(axis(minX(r), maxX(r), minX(v), width(v)), axis(minY(r), maxY(r), minY(v), height(v)));
}

void CanvasViewportController::applyNavigation(NavigationMode mode, QRectF rect)
{
    using K = NavigationMode::Kind;
    clearZoomAnchor();
    auto *view = m_scrollView;
    if (!view)
        return;
    if (mode.kind != K::center && mode.kind != K::reveal && mode.kind != K::bookWorkspace && !usable(rect))
        return;
    const QRectF v = view->documentVisibleRect();
    const double m = view->magnification();
    const bool hidden = !containsRect(grown(v, -12), rect);
    const QPointF centred(midX(rect) - width(v) / 2, midY(rect) - height(v) / 2);
    auto trailingOrigin = [&] {
        const double k = 56 / m;
        const double x = width(v) < width(rect) + 2 * k ? minX(rect) - k : maxX(rect) + k - width(v);
        return QPointF(x, midY(rect) - height(v) / 2);
    };
    switch (mode.kind) {
    case K::topLeading:
        view->scrollToOrigin(QPointF(minX(rect) - 24 / m, minY(rect) - 24 / m));
        break;
    case K::center:
        view->scrollToOrigin(centred);
        break;
    case K::reveal:
        if (hidden)
            view->scrollToOrigin(centred);
        break;
    case K::slide:
    case K::revealFully:
        if (hidden) {
            const double k = 32 / m;
            const QPointF o(fitWithMargin(minX(rect), maxX(rect), minX(v), width(v), k),
                            fitWithMargin(minY(rect), maxY(rect), minY(v), height(v), k));
            if (mode.kind == K::slide)
                view->animateScroll(o);
            else
                view->scrollToOrigin(o);
        }
        break;
    case K::revealIfOutside:
        if (!isEmpty(v) && !intersects(rect, v)) {
            const double reach = 64 / m;
            view->animateScroll(QPointF(nudge(minX(rect), maxX(rect), minX(v), width(v), reach),
                                        nudge(minY(rect), maxY(rect), minY(v), height(v), reach)));
        }
        break;
    case K::trailing:
        if (hidden) {
            view->scrollToOrigin(trailingOrigin());
            scheduleViewportPublication();
        }
        break;
    case K::trailingAlways:
        view->scrollToOrigin(trailingOrigin());
        scheduleViewportPublication();
        break;
    case K::leading:
        if (hidden) {
            view->scrollToOrigin(QPointF(minX(rect) - 56 / m, midY(rect) - height(v) / 2));
            scheduleViewportPublication();
        }
        break;
    case K::inboxReveal: {
        if (inboxRevealSuppressed && inboxRevealSuppressed())
            return;
        if (inboxRevealAdjustment)
            rect = inboxRevealAdjustment(rect);
        if (isEmpty(v))
            return;
        if (mode.onlyIfCut && containsRect(v, rect))
            return;
        if (const auto o = revealOrigin(rect, v, 24 / std::max(0.01, m))) {
            view->scrollToOrigin(*o);
            scheduleViewportPublication();
        }
        break;
    }
    case K::bookWorkspace: {
        QRectF chosen = rect;
        if (mode.book) {
            if (!intersects(*mode.book, v)) {
                chosen = *mode.book;
            } else {
                const double visibleWidth = std::isfinite(m)
                    ? std::max(1.0, width(view->bounds())) / std::clamp(m, 0.3, 1.0)
                    : std::max(1.0, width(view->bounds()));
                chosen = width(rect) <= visibleWidth ? rect : *mode.book;
            }
        }
        if (const auto o = bookWorkspaceOrigin(chosen, v, width(view->bounds()), m)) {
            if (view->reduceMotion())
                view->scrollToOrigin(*o);
            else
                view->animateScroll(*o);
        }
        break;
    }
    }
}

void CanvasViewportController::clearZoomAnchor()
{
    m_zoomAnchorMode = ZoomAnchorMode::center;
    m_viewportAfterZoomStep.reset();
}

std::optional<std::pair<QUuid, CanvasViewport>> CanvasViewportController::savableViewport() const
{
    if (m_pendingRestoration || !m_viewportCanvasID || !m_scrollView)
        return std::nullopt;
    return std::make_pair(*m_viewportCanvasID,
                          CanvasViewport{m_scrollView->documentVisibleRect().topLeft(), m_scrollView->magnification()});
}

void CanvasViewportController::center(QPointF p)
{
    if (!m_scrollView)
        return;
    clearZoomAnchor();
    const QRectF v = m_scrollView->documentVisibleRect();
    m_scrollView->scrollToOrigin(QPointF(p.x() - width(v) / 2, p.y() - height(v) / 2));
}

} // namespace vossel
