#include "vossel/CanvasGeometry/CanvasClock.h"

#include <QCoreApplication>
#include <QTimer>
#include <cmath>

namespace vossel {

namespace {

class SystemClock final : public CanvasClock
{
public:
    SystemClock() { m_timer.start(); }
    double now() const override { return double(m_timer.nsecsElapsed()) / 1e9; }
    Cancellable schedule(double delay, std::function<void()> work) override
    {
        auto alive = std::make_shared<bool>(true);
        const int ms = int(std::ceil(std::max(delay, 0.0) * 1000));
        QTimer::singleShot(ms, QCoreApplication::instance(), [alive, work = std::move(work)] {
            if (*alive)
                work();
        });
        return Cancellable([alive] { *alive = false; });
    }

private:
    QElapsedTimer m_timer;
};

} // namespace

std::shared_ptr<CanvasClock> CanvasClock::system()
{
    static const auto clock = std::make_shared<SystemClock>();
    return clock;
}

Cancellable ManualCanvasClock::schedule(double delay, std::function<void()> work)
{
    const auto key = std::make_pair(m_now + std::max(delay, 0.0), ++m_sequence);
    m_pending->emplace(key, std::move(work));
    std::weak_ptr<Pending> weak = m_pending;
    return Cancellable([weak, key] {
        if (auto pending = weak.lock())
            pending->erase(key);
    });
}

void ManualCanvasClock::advance(double seconds)
{
    const double target = m_now + seconds;
    while (!m_pending->empty() && m_pending->begin()->first.first <= target) {
        auto node = m_pending->extract(m_pending->begin());
        m_now = std::max(m_now, node.key().first);
        node.mapped()();
    }
    m_now = target;
}

} // namespace vossel
