#include "vossel/Universe/UniverseAttention.h"

#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/Services/GoalController.h"

#include <QPointer>
#include <QTimer>

namespace vossel {

UniverseAttention::Source UniverseAttention::source(GoalController &goals)
{
    GoalController *g = &goals;
    return Source{
        [g]() -> std::optional<Revision> { return Revision{quint64(g->revision), 0, 0, 0}; },
        {&goals.objectWillChange},
    };
}

UniverseAttention::UniverseAttention(Source source, std::shared_ptr<UserDefaults> preferences, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_preferences(std::move(preferences))
{
    if (m_preferences) {
        hasAcknowledgedBlink = m_preferences->boolValue(blinkAcknowledgedKey).value_or(false);
        const qint64 stored = m_preferences->integerValue(newGoalCountKey).value_or(0);
        newGoalCount = stored >= 1 ? int(std::min<qint64>(stored, maximumNewGoals)) : 0;
    }
    if (m_source.revision)
        m_seen = m_source.revision();
    QPointer<UniverseAttention> weak(this);
    for (ObjectWillChange *notifier : m_source.notifiers) {
        m_subscriptions.push_back(notifier->subscribe([weak] {
            if (weak)
                weak->scheduleCheck();
        }));
    }
}

UniverseAttention::~UniverseAttention() = default;

void UniverseAttention::scheduleCheck()
{
    // The notice comes before the change: look once the main loop turns, once for any
    // number of notices.
    if (m_pendingCheck)
        return;
    m_pendingCheck = true;
    const int generation = m_generation;
    QPointer<UniverseAttention> weak(this);
    QTimer::singleShot(0, this, [weak, generation] {
        if (weak)
            weak->check(generation);
    });
}

void UniverseAttention::check(int generation)
{
    if (generation != m_generation)
        return;
    m_pendingCheck = false;
    const std::optional<Revision> current = m_source.revision ? m_source.revision() : std::nullopt;
    if (!current)
        return;
    if (!m_seen || *m_seen != *current) {
        m_seen = current;
        if (!m_viewing && !needsAttention())
            needsAttention = true;
    }
}

void UniverseAttention::noteNewGoal()
{
    if (m_viewing)
        return;
    newGoalCount = std::min(newGoalCount() + 1, maximumNewGoals);
    if (m_preferences)
        m_preferences->setInteger(newGoalCountKey, newGoalCount());
    needsAttention = true;
}

void UniverseAttention::beginViewing()
{
    ++m_generation;
    m_pendingCheck = false;
    if (m_source.revision) {
        if (const auto current = m_source.revision())
            m_seen = current;
    }
    m_viewing = true;
    if (!hasAcknowledgedBlink()) {
        hasAcknowledgedBlink = true;
        if (m_preferences)
            m_preferences->setBool(blinkAcknowledgedKey, true);
    }
    needsAttention = false;
    if (newGoalCount() != 0) {
        newGoalCount = 0;
        if (m_preferences)
            m_preferences->removeValue(newGoalCountKey);
    }
}

void UniverseAttention::endViewing()
{
    ++m_generation;
    m_pendingCheck = false;
    if (m_source.revision) {
        if (const auto current = m_source.revision())
            m_seen = current;
    }
    m_viewing = false;
}

} // namespace vossel
