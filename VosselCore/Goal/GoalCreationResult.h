#pragma once

#include "VosselCore/Goal/VosselGoal.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/Note.h"

#include <optional>

namespace vossel {

// What creating a goal made: the goal, its canvas and, when it has one, its first memo;
// `alreadyCreated` when the goal existed before.
struct GoalCreationResult
{
    VosselGoal goal;
    MemoCanvas canvas;
    std::optional<Note> firstNote;
    bool alreadyCreated = false;
};

} // namespace vossel
