#pragma once

#include "VosselCore/Base/VosselError.h"

namespace vossel {

enum class GoalBookErrorCase { invalidBook };

// Book metadata that breaks a rule. It has no text of its own: the screens word their own
// message, so userText() is empty.
class GoalBookError : public CaseError<GoalBookError, GoalBookErrorCase>
{
public:
    using CaseError::CaseError;
    static QString text(Case) { return {}; }
};

} // namespace vossel
