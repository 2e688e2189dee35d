#include "platform/Defaults/UserDefaults.h"
#include "vossel/Universe/CanvasUniverseButton.h"
#include "vossel/Universe/UniverseAttention.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

// Goal data a test changes by hand: a revision and the will-change signal before it.
class GoalData
{
public:
    UniverseAttention::Source source()
    {
        return {[this]() -> std::optional<UniverseAttention::Revision> {
                    if (gone)
                        return std::nullopt;
                    return revision;
                },
                {&willChange}};
    }
    void change(quint64 goals)
    {
        willChange.send();
        revision.goals = goals;
    }
    ObjectWillChange willChange;
    UniverseAttention::Revision revision;
    bool gone = false;
};

void turn()
{
    QCoreApplication::processEvents();
}

class UniverseAttentionTest : public ::testing::Test
{
public:
    std::shared_ptr<InMemoryUserDefaults> preferences = std::make_shared<InMemoryUserDefaults>();
    GoalData goals;
};

} // namespace

TEST_F(UniverseAttentionTest, NeedsAttentionAfterEveryLaunchUntilOpened)
{
    UniverseAttention attention(goals.source(), preferences);
    EXPECT_TRUE(attention.needsAttention());
    EXPECT_FALSE(attention.hasAcknowledgedBlink());
    attention.beginViewing();
    EXPECT_FALSE(attention.needsAttention());
    EXPECT_EQ(preferences->boolValue(UniverseAttention::blinkAcknowledgedKey), true);
    attention.endViewing();

    UniverseAttention next(goals.source(), preferences);
    EXPECT_TRUE(next.needsAttention());
    EXPECT_TRUE(next.hasAcknowledgedBlink());
}

TEST_F(UniverseAttentionTest, ManyChangesInOneTurnQueueOneCheck)
{
    UniverseAttention attention(goals.source(), preferences);
    attention.beginViewing();
    attention.endViewing();
    for (int i = 1; i <= 10; ++i)
        goals.change(quint64(i));
    EXPECT_TRUE(attention.hasPendingCheck());
    turn();
    EXPECT_FALSE(attention.hasPendingCheck());
    EXPECT_TRUE(attention.needsAttention());
}

TEST_F(UniverseAttentionTest, UnchangedCountersRaiseNothing)
{
    UniverseAttention attention(goals.source(), preferences);
    attention.beginViewing();
    attention.endViewing();
    goals.willChange.send();
    turn();
    EXPECT_FALSE(attention.needsAttention());
}

TEST_F(UniverseAttentionTest, ChangesWhileOpenCountAsSeen)
{
    UniverseAttention attention(goals.source(), preferences);
    attention.beginViewing();
    goals.change(4);
    turn();
    EXPECT_FALSE(attention.needsAttention());
    attention.endViewing();
    turn();
    EXPECT_FALSE(attention.needsAttention());
}

TEST_F(UniverseAttentionTest, ACheckQueuedBeforeOpeningIsDropped)
{
    UniverseAttention attention(goals.source(), preferences);
    attention.beginViewing();
    attention.endViewing();
    goals.change(7);
    attention.beginViewing();
    turn();
    attention.endViewing();
    turn();
    EXPECT_FALSE(attention.needsAttention());
}

TEST_F(UniverseAttentionTest, NewGoalsCountWhileClosedAndSurviveRestarts)
{
    {
        UniverseAttention attention(goals.source(), preferences);
        for (int i = 0; i < 3; ++i)
            attention.noteNewGoal();
        EXPECT_EQ(attention.newGoalCount(), 3);
    }
    UniverseAttention again(goals.source(), preferences);
    EXPECT_EQ(again.newGoalCount(), 3);
    again.beginViewing();
    EXPECT_EQ(again.newGoalCount(), 0);
    EXPECT_FALSE(preferences->value(UniverseAttention::newGoalCountKey).has_value());
    again.noteNewGoal(); // while open: nothing
    EXPECT_EQ(again.newGoalCount(), 0);
    EXPECT_FALSE(again.needsAttention());

    preferences->setInteger(UniverseAttention::newGoalCountKey, 99);
    UniverseAttention full(goals.source(), preferences);
    full.noteNewGoal();
    EXPECT_EQ(full.newGoalCount(), 99);
    EXPECT_EQ(preferences->integerValue(UniverseAttention::newGoalCountKey), 99);
}

TEST_F(UniverseAttentionTest, TheButtonPulsesOnlyOnAFirstRunWithMotion)
{
    UniverseAttention attention(goals.source(), preferences);
    CanvasUniverseButton button(attention, 22, true);
    bool reduced = false;
    button.reduceMotion = [&] { return reduced; };
    button.setAppIsActive(true);
    EXPECT_TRUE(button.isPulsing());
    button.setAppIsActive(false);
    EXPECT_FALSE(button.isPulsing());
    button.setAppIsActive(true);
    reduced = true;
    button.reduceMotionChanged();
    EXPECT_FALSE(button.isPulsing());
    EXPECT_EQ(button.accessibilityValue(), QStringLiteral("확인할 업데이트 있음"));
    reduced = false;
    button.reduceMotionChanged();
    EXPECT_TRUE(button.isPulsing());
    attention.beginViewing();
    turn();
    EXPECT_FALSE(button.isPulsing());
    EXPECT_EQ(button.accessibilityValue(), QString());
    EXPECT_EQ(button.hint(), QStringLiteral("Pim Universe"));
    EXPECT_NEAR(button.cornerRadius(), 22.0 / 28 * 9, 1e-9);
    attention.endViewing();
    for (int i = 0; i < 3; ++i)
        attention.noteNewGoal();
    EXPECT_EQ(button.accessibilityValue(), QStringLiteral("새 목표 3개"));
    EXPECT_EQ(button.hint(), QStringLiteral("Pim Universe · 새 목표 3개"));
}
