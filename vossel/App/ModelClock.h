#pragma once

#include "VosselCore/Base/Date.h"

#include <QtGlobal>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace vossel {

// One pending delayed step of the model. Destroying the handle cancels the step (stop and
// drop); a step that already ran ignores the cancellation.
class ModelTask
{
public:
    virtual ~ModelTask() = default;
    ModelTask(const ModelTask &) = delete;
    ModelTask &operator=(const ModelTask &) = delete;

protected:
    ModelTask() = default;
};

// Time as the model's delayed work sees it: a monotonic instant for waits and typing
// pauses, the wall clock for the dates it writes, and single-shot steps that fire after a
// wait. The application runs on real time; tests hand in a ManualModelClock and move time
// on by hand, so no test sleeps.
class ModelClock
{
public:
    using Instant = std::chrono::steady_clock::time_point;

    virtual ~ModelClock() = default;
    virtual Instant now() const = 0;
    virtual Date date() const = 0;
    // Runs `fire` once on the main thread after `seconds`, unless the handle goes first.
    virtual std::unique_ptr<ModelTask> schedule(double seconds, std::function<void()> fire) = 0;

    static std::chrono::steady_clock::duration duration(double seconds)
    {
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    }
};

// Real time: precise single-shot QTimers.
class SystemModelClock final : public ModelClock
{
public:
    Instant now() const override { return std::chrono::steady_clock::now(); }
    Date date() const override { return Date::now(); }
    std::unique_ptr<ModelTask> schedule(double seconds, std::function<void()> fire) override;
};

// Time that moves only when a test says so; due steps fire in time order.
class ManualModelClock final : public ModelClock
{
public:
    explicit ManualModelClock(Date start = Date{1'800'000'000}) : m_date(start) {}
    ~ManualModelClock() override;

    Instant now() const override { return m_now; }
    Date date() const override { return m_date; }
    std::unique_ptr<ModelTask> schedule(double seconds, std::function<void()> fire) override;

    // Moves both clocks on by `seconds`, firing every step that falls due on the way, each
    // at its own instant.
    void advance(double seconds);
    // Sets the wall clock without moving monotonic time.
    void setDate(Date date) { m_date = date; }
    // Steps scheduled and not yet fired or cancelled.
    int pendingCount() const { return int(m_steps.size()); }
    // The wait of every pending step, soonest first, in seconds from now.
    std::vector<double> pendingWaits() const;

private:
    friend class ManualModelTask;
    struct Step
    {
        Instant due;
        std::function<void()> fire;
    };
    Instant m_now{};
    Date m_date;
    std::uint64_t m_nextID = 0;
    std::map<std::uint64_t, Step> m_steps;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vossel
