#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/RawEnum.h"

#include <QString>
#include <QUuid>
#include <optional>

namespace vossel {

enum class GoalStatus { active, completed, archived };

template<>
inline constexpr auto rawValueTable<GoalStatus> = std::to_array<RawCase<GoalStatus>>({
    {GoalStatus::active, u"active"},
    {GoalStatus::completed, u"completed"},
    {GoalStatus::archived, u"archived"},
});

enum class GoalProgressKind { checklist, numeric, count, milestones, assessment, direction, routine };

template<>
inline constexpr auto rawValueTable<GoalProgressKind> = std::to_array<RawCase<GoalProgressKind>>({
    {GoalProgressKind::checklist, u"checklist"},
    {GoalProgressKind::numeric, u"numeric"},
    {GoalProgressKind::count, u"count"},
    {GoalProgressKind::milestones, u"milestones"},
    {GoalProgressKind::assessment, u"assessment"},
    {GoalProgressKind::direction, u"direction"},
    {GoalProgressKind::routine, u"routine"},
});

// How a goal's progress is tracked. The goal model grows the rest of its fields; the
// memo operations read these.
struct GoalTracking
{
    GoalProgressKind kind = GoalProgressKind::checklist;
    // "diary" for goals made from the goal starter's diary template.
    std::optional<QString> templateID{};
    // Routine goals: practices are recorded as calendar entries, in one log memo or in a
    // new memo per practice.
    bool routineCalendarEnabled = false;
    std::optional<QUuid> routineLogNoteID{};
    bool routineNewNotePerPractice = false;

    friend bool operator==(const GoalTracking &, const GoalTracking &) = default;
};

// A goal of the user.
struct VosselGoal
{
    QUuid id{};
    QString title{};
    QString detail{};
    GoalStatus status = GoalStatus::active;
    GoalTracking tracking{};
    Date createdAt{};
    Date updatedAt{};

    // The sample diary goal every new library starts with.
    static const QUuid &sampleDiaryID();
    // The sample diary goal, or a goal made from the diary template.
    bool isDiaryGoal() const
    {
        return id == sampleDiaryID() || tracking.templateID == QStringLiteral("diary");
    }

    friend bool operator==(const VosselGoal &, const VosselGoal &) = default;
};

} // namespace vossel
