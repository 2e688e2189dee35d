#pragma once

#include "VosselCore/Base/VosselError.h"

namespace vossel {

enum class NoteImageStoreErrorCase { invalidAttachment, missingAsset, conflictingAsset, missingNote };

// Failures of the image limits and the image asset store.
class NoteImageStoreError : public CaseError<NoteImageStoreError, NoteImageStoreErrorCase>
{
public:
    using CaseError::CaseError;
    // The localized description; the Korean text is the default and the lookup key.
    static QString text(Case c);
    QString errorDescription() const { return userText(); }
};

} // namespace vossel
