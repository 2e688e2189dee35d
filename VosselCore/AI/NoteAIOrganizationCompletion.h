#pragma once

#include "VosselCore/AI/AIOrganizationMark.h"
#include "VosselCore/Goal/GoalNoteLink.h"
#include "VosselCore/Note/NoteAIThought.h"

#include <QUuid>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// The result of one AI organisation run, handed to the store in one piece.
struct NoteAIOrganizationCompletion
{
    AIOrganizationMark mark;
    // The work item's revision the run was taken at; none for work not taken from the queue.
    std::optional<qint64> expectedRevision;
    std::optional<NoteAIThought> thought;
    std::vector<GoalNoteLink> goalLinks;
    std::optional<std::set<QUuid>> evaluatedGoalIDs;
    bool organizationSucceeded = false;
    bool thinkingSucceeded = false;
    bool acceptsPartialResult = false;

    // Both parts succeeded, or the caller takes a partial result.
    bool isAccepted() const { return (organizationSucceeded && thinkingSucceeded) || acceptsPartialResult; }

    friend bool operator==(const NoteAIOrganizationCompletion &, const NoteAIOrganizationCompletion &) = default;
};

} // namespace vossel
