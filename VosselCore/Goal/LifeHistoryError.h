#pragma once

#include "VosselCore/Base/VosselError.h"

#include <functional>

namespace vossel {

enum class LifeHistoryErrorCase { invalidProfile, missingProfile, invalidEntry, missingGoal, capacityReached };

// Refusals of the life history's profile, entries and links.
class LifeHistoryError : public CaseError<LifeHistoryError, LifeHistoryErrorCase>
{
public:
    using CaseError::CaseError;
    // The localized description; the Korean text is the default and the lookup key.
    static QString text(Case c);
    QString errorDescription() const { return userText(); }
};

} // namespace vossel

template<>
struct std::hash<vossel::LifeHistoryError>
{
    size_t operator()(const vossel::LifeHistoryError &e) const noexcept { return std::hash<int>()(int(e.code())); }
};
