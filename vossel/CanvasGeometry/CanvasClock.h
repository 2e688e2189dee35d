#pragma once

#include "vossel/App/Published.h"

#include <QElapsedTimer>
#include <functional>
#include <map>
#include <memory>

namespace vossel {

// The monotonic clock and main-thread timer every canvas delay runs on (batches, rest
// checks, publication throttles, saves, hide delays). Tests drive a manual clock.
class CanvasClock
{
public:
    virtual ~CanvasClock() = default;
    // Seconds on a monotonic scale.
    virtual double now() const = 0;
    // Runs `work` on the main thread after `delay` seconds (0: a later turn). Dropping or
    // cancelling the handle cancels the work.
    virtual Cancellable schedule(double delay, std::function<void()> work) = 0;

    // The process's uptime clock with Qt timers.
    static std::shared_ptr<CanvasClock> system();
};

// A clock that moves only when told: due work runs in time order inside advance().
class ManualCanvasClock final : public CanvasClock
{
public:
    double now() const override { return m_now; }
    Cancellable schedule(double delay, std::function<void()> work) override;
    // Moves time forward by `seconds`, running everything that falls due on the way.
    void advance(double seconds);
    // Runs the work due now (delay 0) without moving time.
    void runDue() { advance(0); }
    std::size_t pendingCount() const { return m_pending->size(); }

private:
    using Pending = std::map<std::pair<double, std::uint64_t>, std::function<void()>>;
    double m_now = 1000;
    std::uint64_t m_sequence = 0;
    std::shared_ptr<Pending> m_pending = std::make_shared<Pending>();
};

} // namespace vossel
