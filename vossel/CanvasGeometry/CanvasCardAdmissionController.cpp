#include "vossel/CanvasGeometry/CanvasCardAdmissionController.h"

#include "vossel/CanvasGeometry/CanvasRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vossel {

using namespace CanvasRect;

bool operator==(const CanvasCardAdmissionRequest &a, const CanvasCardAdmissionRequest &b)
{
    return a.canvasID == b.canvasID && a.geometryRevision == b.geometryRevision && exactlyEqual(a.viewport, b.viewport)
        && a.zoom == b.zoom && a.desiredIDs == b.desiredIDs && a.retainedIDs == b.retainedIDs
        && a.suspended == b.suspended && a.frameRevision == b.frameRevision;
}

namespace {

bool usableRect(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height())
        && !isEmpty(r);
}

bool usableIn(const std::unordered_map<QUuid, QRectF> &frames, const QUuid &id)
{
    const auto it = frames.find(id);
    return it != frames.end() && usableRect(it->second);
}

} // namespace

CanvasCardAdmissionController::CanvasCardAdmissionController(std::shared_ptr<CanvasClock> clock)
    : m_clock(std::move(clock))
{
}

CanvasCardAdmissionController::~CanvasCardAdmissionController()
{
    *m_alive = false;
}

bool CanvasCardAdmissionController::isUsable(const QUuid &id) const
{
    return usableIn(m_frames, id);
}

bool CanvasCardAdmissionController::atRest() const
{
    if (!m_isInteracting)
        return false;
    const double since = std::max(m_lastNativeMovement.value_or(0), m_interactionStartedAt.value_or(0));
    return m_clock->now() - since >= restInterval;
}

void CanvasCardAdmissionController::cancelWorker()
{
    ++m_generation;
    m_worker.cancel();
}

void CanvasCardAdmissionController::scheduleWorker()
{
    if (m_worker.isActive() || m_isHeld || (m_isInteracting && !atRest()) || !m_request || m_request->suspended)
        return;
    startWorker();
}

void CanvasCardAdmissionController::startWorker()
{
    const auto generation = m_generation;
    std::weak_ptr<bool> alive = m_alive;
    // The first batch runs on a later turn of the main thread.
    m_worker = m_clock->schedule(0, [this, alive, generation] {
        if (alive.lock() && *alive.lock())
            workerStep(generation);
    });
}

void CanvasCardAdmissionController::workerStep(std::uint64_t generation)
{
    auto stop = [&] {
        if (m_generation == generation)
            m_worker = Cancellable();
    };
    if (m_generation != generation || m_isHeld || (m_isInteracting && !atRest()) || !m_request || m_request->suspended)
        return stop();
    if (!runBatch())
        return stop();
    if (m_generation != generation)
        return;
    std::weak_ptr<bool> alive = m_alive;
    m_worker = m_clock->schedule(batchInterval, [this, alive, generation] {
        if (alive.lock() && *alive.lock())
            workerStep(generation);
    });
}

bool CanvasCardAdmissionController::runBatch()
{
    if (!m_request)
        return false;
    const auto &request = *m_request;
    QRectF rect = request.viewport;
    std::set<QUuid> desired = request.desiredIDs;
    if (m_nativeViewport) {
        rect = m_nativeViewport->rect;
        const QRectF &a = m_nativeViewport->rect;
        const QRectF &b = request.viewport;
        const bool matches = std::abs(minX(a) - minX(b)) < 0.5 && std::abs(minY(a) - minY(b)) < 0.5
            && std::abs(width(a) - width(b)) < 0.5 && std::abs(height(a) - height(b)) < 0.5
            && std::abs(m_nativeViewport->zoom - request.zoom) < 0.001;
        if (!matches)
            desired = m_nativeVisibility.cardIDs(m_frames, request.frameRevision.value_or(request.geometryRevision),
                                                 request.retainedIDs, rect, m_nativeViewport->zoom);
    }

    std::set<QUuid> target;
    for (const std::set<QUuid> *set : {static_cast<const std::set<QUuid> *>(&desired), &request.retainedIDs})
        for (const auto &id : *set)
            if (isUsable(id))
                target.insert(id);

    struct Candidate
    {
        QUuid id;
        QRectF frame;
        bool inView;
        QString text;
    };
    std::vector<Candidate> candidates;
    for (const auto &id : target) {
        if (loadedIDs().count(id))
            continue;
        const QRectF frame = m_frames.at(id);
        candidates.push_back({id, frame, intersects(frame, rect), uuidText(id)});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        if (a.inView != b.inView)
            return a.inView;
        if (minY(a.frame) != minY(b.frame))
            return minY(a.frame) < minY(b.frame);
        if (minX(a.frame) != minX(b.frame))
            return minX(a.frame) < minX(b.frame);
        return a.text < b.text;
    });

    int size = batchSize;
    if (!m_freshCanvas && m_lastNativeMovement && m_clock->now() - *m_lastNativeMovement < 0.05)
        size = movingBatchSize;
    else if (m_releaseBatchPending)
        size = movingBatchSize;
    m_releaseBatchPending = false;

    std::set<QUuid> loaded = loadedIDs();
    for (std::size_t i = 0; i < candidates.size() && int(i) < size; ++i)
        loaded.insert(candidates[i].id);

    ++m_useGeneration;
    for (const auto &id : target)
        if (loaded.count(id))
            m_lastUse[id] = m_useGeneration;

    const std::size_t limit = std::max<std::size_t>(cacheLimit, target.size());
    struct Evictable
    {
        QUuid id;
        std::uint64_t stamp;
        QString text;
        double area;
    };
    std::vector<Evictable> evictable;
    double area = 0;
    for (const auto &id : loaded) {
        if (target.count(id))
            continue;
        const QRectF f = m_frames.at(id);
        const auto stamp = m_lastUse.find(id);
        evictable.push_back({id, stamp == m_lastUse.end() ? 0 : stamp->second, uuidText(id), width(f) * height(f)});
        area += evictable.back().area;
    }
    if (loaded.size() > limit || area > offscreenAreaLimit) {
        std::sort(evictable.begin(), evictable.end(), [](const Evictable &a, const Evictable &b) {
            return a.stamp != b.stamp ? a.stamp < b.stamp : a.text < b.text;
        });
        for (const auto &e : evictable) {
            if (loaded.size() <= limit && area <= offscreenAreaLimit)
                break;
            loaded.erase(e.id);
            m_lastUse.erase(e.id);
            area -= e.area;
        }
    }
    loadedIDs.setIfChanged(loaded);

    if (m_freshCanvas) {
        bool missing = false;
        for (const auto &id : target)
            if (!loaded.count(id) && intersects(m_frames.at(id), rect)) {
                missing = true;
                break;
            }
        m_freshCanvas = missing;
    }
    return std::size_t(size) < candidates.size();
}

void CanvasCardAdmissionController::update(const CanvasCardAdmissionRequest &request,
                                           const std::unordered_map<QUuid, QRectF> &frames)
{
    if (canvasID() && *canvasID() != request.canvasID) {
        cancelWorker();
        loadedIDs.setIfChanged({});
        m_lastUse.clear();
        m_nativeViewport.reset();
        m_lastNativeMovement.reset();
        m_releaseBatchPending = false;
        m_nativeVisibility = CanvasCardVisibilityCache();
        m_freshCanvas = true;
    }
    if (canvasID() != request.canvasID)
        canvasID = request.canvasID;
    m_request = request;
    m_frames = frames;
    std::set<QUuid> kept;
    for (const auto &id : loadedIDs())
        if (isUsable(id))
            kept.insert(id);
    if (kept != loadedIDs()) {
        loadedIDs = kept;
        std::erase_if(m_lastUse, [&](const auto &entry) { return !kept.count(entry.first); });
    }
    if (request.suspended)
        cancelWorker();
    else
        scheduleWorker();
}

std::set<QUuid> CanvasCardAdmissionController::mountedIDs(const CanvasCardAdmissionRequest &request,
                                                          const std::unordered_map<QUuid, QRectF> &frames) const
{
    std::set<QUuid> mounted;
    for (const auto &id : request.retainedIDs)
        if (usableIn(frames, id))
            mounted.insert(id);
    if (canvasID() == request.canvasID)
        for (const auto &id : loadedIDs())
            if (usableIn(frames, id))
                mounted.insert(id);
    return mounted;
}

void CanvasCardAdmissionController::setNativeViewport(const QRectF &rect, double zoom)
{
    if (m_nativeViewport && exactlyEqual(m_nativeViewport->rect, rect) && m_nativeViewport->zoom == zoom)
        return;
    m_nativeViewport = NativeViewport{rect, zoom};
    m_lastNativeMovement = m_clock->now();
    if (m_isInteracting && m_worker.isActive())
        cancelWorker();
    scheduleWorker();
}

void CanvasCardAdmissionController::setInteracting(bool interacting)
{
    if (interacting == m_isInteracting)
        return;
    m_isInteracting = interacting;
    if (interacting) {
        m_freshCanvas = false;
        m_interactionStartedAt = m_clock->now();
        cancelWorker();
        startRestCheck();
    } else {
        m_restCheck.cancel();
        m_releaseBatchPending = true;
        scheduleWorker();
    }
}

void CanvasCardAdmissionController::startRestCheck()
{
    std::weak_ptr<bool> alive = m_alive;
    m_restCheck = m_clock->schedule(restCheckInterval, [this, alive] {
        if (!alive.lock() || !*alive.lock() || !m_isInteracting)
            return;
        if (atRest() && !m_worker.isActive() && !m_isHeld && m_request && !m_request->suspended)
            startWorker();
        startRestCheck();
    });
}

void CanvasCardAdmissionController::setHeld(bool held)
{
    m_isHeld = held;
    if (held)
        cancelWorker();
    else
        scheduleWorker();
}

void CanvasCardAdmissionController::reset()
{
    cancelWorker();
    m_restCheck.cancel();
    m_request.reset();
    m_frames.clear();
    m_nativeViewport.reset();
    m_lastNativeMovement.reset();
    m_isInteracting = false;
    m_isHeld = false;
    m_releaseBatchPending = false;
}

} // namespace vossel
