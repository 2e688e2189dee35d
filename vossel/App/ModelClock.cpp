#include "vossel/App/ModelClock.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace vossel {

namespace {

class TimerTask final : public ModelTask
{
public:
    TimerTask(double seconds, std::function<void()> fire) : m_timer(new QTimer)
    {
        m_timer->setSingleShot(true);
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [fire = std::move(fire)] {
            // The step may drop its own handle: run a copy.
            const auto step = fire;
            step();
        });
        m_timer->start(int(std::ceil(std::max(0.0, seconds) * 1000)));
    }
    ~TimerTask() override
    {
        m_timer->stop();
        // The handle may be dropped from inside the timer's own timeout.
        m_timer->deleteLater();
    }

private:
    QTimer *m_timer;
};

} // namespace

std::unique_ptr<ModelTask> SystemModelClock::schedule(double seconds, std::function<void()> fire)
{
    return std::make_unique<TimerTask>(seconds, std::move(fire));
}

class ManualModelTask final : public ModelTask
{
public:
    ManualModelTask(ManualModelClock &clock, std::uint64_t id) : m_clock(&clock), m_alive(clock.m_alive), m_id(id) {}
    ~ManualModelTask() override
    {
        if (*m_alive)
            m_clock->m_steps.erase(m_id);
    }

private:
    ManualModelClock *m_clock;
    std::shared_ptr<bool> m_alive;
    std::uint64_t m_id;
};

ManualModelClock::~ManualModelClock()
{
    *m_alive = false;
}

std::unique_ptr<ModelTask> ManualModelClock::schedule(double seconds, std::function<void()> fire)
{
    const auto id = ++m_nextID;
    m_steps.emplace(id, Step{m_now + duration(std::max(0.0, seconds)), std::move(fire)});
    return std::make_unique<ManualModelTask>(*this, id);
}

void ManualModelClock::advance(double seconds)
{
    const Instant end = m_now + duration(seconds);
    const Date endDate = m_date.addingSeconds(seconds);
    for (;;) {
        auto next = m_steps.end();
        for (auto it = m_steps.begin(); it != m_steps.end(); ++it) {
            if (it->second.due <= end && (next == m_steps.end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == m_steps.end())
            break;
        const double elapsed = std::chrono::duration<double>(next->second.due - m_now).count();
        m_now = next->second.due;
        m_date = m_date.addingSeconds(elapsed);
        const auto fire = std::move(next->second.fire);
        m_steps.erase(next);
        fire();
    }
    m_now = end;
    m_date = endDate;
}

std::vector<double> ManualModelClock::pendingWaits() const
{
    std::vector<double> waits;
    for (const auto &[id, step] : m_steps)
        waits.push_back(std::chrono::duration<double>(step.due - m_now).count());
    std::sort(waits.begin(), waits.end());
    return waits;
}

} // namespace vossel
