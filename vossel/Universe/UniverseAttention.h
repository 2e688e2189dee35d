#pragma once

#include "vossel/App/Published.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vossel {

class GoalController;
class UserDefaults;

// Whether the goal universe has news for the user: the goal data changed since the user
// last looked, the user has ever opened the universe, and how many goals were made while
// it was closed. Main thread only.
class UniverseAttention : public QObject
{
    Q_OBJECT
public:
    static inline const QString newGoalCountKey = QStringLiteral("Ostrel.universeNewGoalCount.v1");
    static inline const QString blinkAcknowledgedKey = QStringLiteral("Ostrel.universeAttentionBlinkAcknowledged.v1");
    static constexpr int maximumNewGoals = 99;

    struct Revision
    {
        quint64 goals = 0;
        quint64 journey = 0;
        quint64 timeline = 0;
        quint64 history = 0;
        friend bool operator==(const Revision &, const Revision &) = default;
    };

    // What the attention watches: the current revision (none once the goals are gone) and
    // the will-change signals sent before each change of the goal data.
    struct Source
    {
        std::function<std::optional<Revision>()> revision;
        std::vector<ObjectWillChange *> notifiers;
    };
    // The goal controller's data: its revision counter (the journey, timeline and life
    // history counters join when those controllers publish theirs).
    static Source source(GoalController &goals);

    UniverseAttention(Source source, std::shared_ptr<UserDefaults> preferences, QObject *parent = nullptr);
    ~UniverseAttention() override;

    ObjectWillChange objectWillChange;
    Published<bool> needsAttention{&objectWillChange, true};
    Published<bool> hasAcknowledgedBlink{&objectWillChange, false};
    Published<int> newGoalCount{&objectWillChange, 0};

    void noteNewGoal();
    void beginViewing();
    void endViewing();
    void scheduleCheck();

    bool isViewing() const { return m_viewing; }
    bool hasPendingCheck() const { return m_pendingCheck; }

private:
    void check(int generation);

    Source m_source;
    std::shared_ptr<UserDefaults> m_preferences;
    std::optional<Revision> m_seen;
    bool m_viewing = false;
    bool m_pendingCheck = false;
    int m_generation = 0;
    std::vector<Cancellable> m_subscriptions;
};

} // namespace vossel
