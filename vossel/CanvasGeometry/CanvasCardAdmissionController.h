#pragma once

#include "vossel/App/Published.h"
#include "vossel/CanvasGeometry/CanvasCardVisibilityCache.h"
#include "vossel/CanvasGeometry/CanvasClock.h"

#include <QRectF>
#include <QUuid>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

namespace vossel {

struct CanvasCardAdmissionRequest
{
    QUuid canvasID;
    std::int64_t geometryRevision = 0;
    QRectF viewport;
    double zoom = 1;
    std::set<QUuid> desiredIDs;
    std::set<QUuid> retainedIDs;
    bool suspended = false;
    std::optional<std::int64_t> frameRevision;
    friend bool operator==(const CanvasCardAdmissionRequest &a, const CanvasCardAdmissionRequest &b);
};

// Decides which cards of one canvas are mounted: the cards the viewport needs, admitted in
// batches of 24 (4 while the viewport moves or right after an interaction) 8 ms apart,
// with recently used cards kept as a bounded cache. Nothing is admitted while the user
// pans or zooms (until the view has rested for a second) or drags a card. Main thread.
class CanvasCardAdmissionController
{
public:
    static constexpr double batchInterval = 0.008;
    static constexpr int batchSize = 24;
    static constexpr int movingBatchSize = 4;
    static constexpr int cacheLimit = 192;
    static constexpr double offscreenAreaLimit = 4000000;
    static constexpr double restInterval = 1.0;
    static constexpr double restCheckInterval = 0.5;

    explicit CanvasCardAdmissionController(std::shared_ptr<CanvasClock> clock = CanvasClock::system());
    ~CanvasCardAdmissionController();

    ObjectWillChange objectWillChange;
    Published<std::set<QUuid>> loadedIDs{&objectWillChange};
    Published<std::optional<QUuid>> canvasID{&objectWillChange};

    void update(const CanvasCardAdmissionRequest &request, const std::unordered_map<QUuid, QRectF> &frames);
    std::set<QUuid> mountedIDs(const CanvasCardAdmissionRequest &request,
                               const std::unordered_map<QUuid, QRectF> &frames) const;
    void setNativeViewport(const QRectF &rect, double zoom);
    void setInteracting(bool interacting);
    void setHeld(bool held);
    void reset();

    bool hasWorker() const { return m_worker.isActive(); }

    // Runs one batch now; true when candidates remain. The worker calls it on its turns.
    bool runBatch();

private:
    struct NativeViewport
    {
        QRectF rect;
        double zoom = 1;
    };

    bool isUsable(const QUuid &id) const;
    bool atRest() const;
    void cancelWorker();
    void scheduleWorker();
    void startWorker();
    void workerStep(std::uint64_t generation);
    void startRestCheck();

    std::shared_ptr<CanvasClock> m_clock;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::optional<CanvasCardAdmissionRequest> m_request;
    std::unordered_map<QUuid, QRectF> m_frames;
    std::optional<NativeViewport> m_nativeViewport;
    std::optional<double> m_lastNativeMovement;
    CanvasCardVisibilityCache m_nativeVisibility;
    Cancellable m_worker;
    std::uint64_t m_generation = 0;
    bool m_isInteracting = false;
    bool m_isHeld = false;
    bool m_releaseBatchPending = false;
    std::optional<double> m_interactionStartedAt;
    Cancellable m_restCheck;
    std::unordered_map<QUuid, std::uint64_t> m_lastUse;
    std::uint64_t m_useGeneration = 0;
    bool m_freshCanvas = false;
};

} // namespace vossel
