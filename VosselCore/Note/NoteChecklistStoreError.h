#pragma once

#include "VosselCore/Base/VosselError.h"

#include <functional>

namespace vossel {

enum class NoteChecklistStoreErrorCase { invalidItems };

// A memo whose checklist items do not fit its body is refused before it is written.
class NoteChecklistStoreError : public CaseError<NoteChecklistStoreError, NoteChecklistStoreErrorCase>
{
public:
    using CaseError::CaseError;
    // The localized description; the Korean text is the default and the lookup key.
    static QString text(Case c);
    QString errorDescription() const { return userText(); }
};

} // namespace vossel

template<>
struct std::hash<vossel::NoteChecklistStoreError>
{
    size_t operator()(const vossel::NoteChecklistStoreError &e) const noexcept { return std::hash<int>()(int(e.code())); }
};
