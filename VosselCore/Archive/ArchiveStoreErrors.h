#pragma once

#include "VosselCore/Base/VosselError.h"

#include <functional>

namespace vossel {

enum class NoteArchiveStoreErrorCase { invalidDate, noteNotFound };

// Refusals when a memo's archive state is set.
class NoteArchiveStoreError : public CaseError<NoteArchiveStoreError, NoteArchiveStoreErrorCase>
{
public:
    using CaseError::CaseError;
    // The localized description; the Korean text is the default and the lookup key.
    static QString text(Case c);
    QString errorDescription() const { return userText(); }
};

enum class ArchiveFolderStoreErrorCase { invalidName, folderNotFound, folderNotEmpty, noteNotArchived };

// Refusals of the archive folder operations.
class ArchiveFolderStoreError : public CaseError<ArchiveFolderStoreError, ArchiveFolderStoreErrorCase>
{
public:
    using CaseError::CaseError;
    static QString text(Case c);
    QString errorDescription() const { return userText(); }
};

} // namespace vossel

template<>
struct std::hash<vossel::NoteArchiveStoreError>
{
    size_t operator()(const vossel::NoteArchiveStoreError &e) const noexcept { return std::hash<int>()(int(e.code())); }
};

template<>
struct std::hash<vossel::ArchiveFolderStoreError>
{
    size_t operator()(const vossel::ArchiveFolderStoreError &e) const noexcept { return std::hash<int>()(int(e.code())); }
};
