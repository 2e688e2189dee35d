#pragma once

#include "VosselCore/Base/VosselError.h"

namespace vossel {

enum class SecureCardErrorCase {
    attachmentTooLargeOrInvalid,
    unsupportedVersion,
    invalidEnvelope,
    invalidKey,
    contentTooLarge,
    invalidMetadata,
    incompatibleNote,
    changedWhileEditing,
    archiveTooLargeOrInvalid,
    archiveStorageUnavailable,
    conversionHasRelatedRecords,
};

// The one error enumeration of the secure card model.
class SecureCardError : public CaseError<SecureCardError, SecureCardErrorCase>
{
public:
    using CaseError::CaseError;
    // The Korean text, looked up in the core library's strings for the current locale.
    static QString text(Case c);
};

} // namespace vossel
