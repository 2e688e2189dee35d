#pragma once

#include "VosselCore/Base/VosselError.h"

namespace vossel {

enum class NoteCanvasStoreErrorCase { invalidPosition };

// A memo's card position outside 0...100000 on either axis, or not finite.
class NoteCanvasStoreError : public CaseError<NoteCanvasStoreError, NoteCanvasStoreErrorCase>
{
public:
    using CaseError::CaseError;
    // The localized description; the Korean text is the default and the lookup key.
    static QString text(Case c);
    QString errorDescription() const { return userText(); }
};

// Card positions are finite canvas points within 0...100000 on both axes.
namespace NoteCanvasPositionRule {
inline constexpr double maximumCoordinate = 100000;
bool isValidCoordinate(double value);
// Throws NoteCanvasStoreError invalidPosition unless both coordinates are valid.
void validate(double x, double y);
} // namespace NoteCanvasPositionRule

} // namespace vossel
