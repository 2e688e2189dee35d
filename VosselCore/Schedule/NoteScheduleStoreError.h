#pragma once

#include "VosselCore/Base/VosselError.h"

#include <functional>

namespace vossel {

enum class NoteScheduleStoreErrorCase { invalidEvents };

// A list of schedule events the store refuses to write.
class NoteScheduleStoreError : public CaseError<NoteScheduleStoreError, NoteScheduleStoreErrorCase>
{
public:
    using CaseError::CaseError;
    // The localized description; the Korean text is the default and the lookup key.
    static QString text(Case c);
    QString errorDescription() const { return userText(); }
};

} // namespace vossel

template<>
struct std::hash<vossel::NoteScheduleStoreError>
{
    size_t operator()(const vossel::NoteScheduleStoreError &e) const noexcept { return std::hash<int>()(int(e.code())); }
};
