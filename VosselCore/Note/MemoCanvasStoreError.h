#pragma once

#include "VosselCore/Base/VosselError.h"

#include <functional>

namespace vossel {

enum class MemoCanvasStoreErrorCase {
    invalidName,
    canvasNotFound,
    noteNotFound,
    canvasNotEmpty,
    lastCanvas,
    canvasDeleted,
    canvasNotLinked,
    goalCanvasProtected,
    historyCanvasProtected,
};

// Refusals of the note store's canvas operations.
class MemoCanvasStoreError : public CaseError<MemoCanvasStoreError, MemoCanvasStoreErrorCase>
{
public:
    using CaseError::CaseError;
    // The localized description; the Korean text is the default and the lookup key.
    static QString text(Case c);
    QString errorDescription() const { return userText(); }
};

} // namespace vossel

template<>
struct std::hash<vossel::MemoCanvasStoreError>
{
    size_t operator()(const vossel::MemoCanvasStoreError &e) const noexcept { return std::hash<int>()(int(e.code())); }
};
