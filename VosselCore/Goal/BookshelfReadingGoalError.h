#pragma once

#include "VosselCore/Base/VosselError.h"

namespace vossel {

enum class BookshelfReadingGoalErrorCase {
    invalidReadingGoal,
    missingBook,
    conflictingAssociation,
    missingExplicitLink,
    recursiveCanvas,
};

// Refusals of the ties between a book memo on a shelf and its reading goal.
class BookshelfReadingGoalError : public CaseError<BookshelfReadingGoalError, BookshelfReadingGoalErrorCase>
{
public:
    using CaseError::CaseError;
    // The localized description; the Korean text is the default and the lookup key.
    static QString text(Case c);
    QString errorDescription() const { return userText(); }
};

} // namespace vossel
