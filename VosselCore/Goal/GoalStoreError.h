#pragma once

#include "VosselCore/Base/VosselError.h"

namespace vossel {

enum class GoalStoreErrorCase { invalidGoal, invalidLink };

// Refusals of goal writes and goal–memo link writes.
class GoalStoreError : public CaseError<GoalStoreError, GoalStoreErrorCase>
{
public:
    using CaseError::CaseError;
    // The localized description; the Korean text is the default and the lookup key.
    static QString text(Case c);
    QString errorDescription() const { return userText(); }
};

} // namespace vossel
