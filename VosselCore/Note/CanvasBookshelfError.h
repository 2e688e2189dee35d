#pragma once

#include "VosselCore/Base/VosselError.h"

namespace vossel {

enum class CanvasBookshelfErrorCase {
    invalidName,
    shelfNotFound,
    noteNotFound,
    shelfFull,
    wrongCanvas,
    invalidPosition,
};

// Refusals of the bookshelf operations.
class CanvasBookshelfError : public CaseError<CanvasBookshelfError, CanvasBookshelfErrorCase>
{
public:
    using CaseError::CaseError;
    // The localized description; the Korean text is the default and the lookup key.
    static QString text(Case c);
    QString errorDescription() const { return userText(); }
};

} // namespace vossel
