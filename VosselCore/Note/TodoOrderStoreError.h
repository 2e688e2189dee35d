#pragma once

#include "VosselCore/Base/VosselError.h"

#include <functional>

namespace vossel {

enum class TodoOrderStoreErrorCase { duplicateIDs };

// A to-do order that names one item twice is never stored.
class TodoOrderStoreError : public CaseError<TodoOrderStoreError, TodoOrderStoreErrorCase>
{
public:
    using CaseError::CaseError;
    // The localized description; the Korean text is the default and the lookup key.
    static QString text(Case c);
    QString errorDescription() const { return userText(); }
};

} // namespace vossel

template<>
struct std::hash<vossel::TodoOrderStoreError>
{
    size_t operator()(const vossel::TodoOrderStoreError &e) const noexcept { return std::hash<int>()(int(e.code())); }
};
