#pragma once

#include "VosselCore/Base/Json.h"

namespace vossel {

// Where a card lies on its canvas, in canvas points at zoom 1.0.
struct NoteCanvasPosition
{
    double x = 0;
    double y = 0;

    // Both coordinates finite and within 0…100000 (inclusive); checked by callers before
    // a position is stored or applied.
    bool isValid() const;

    Json toJson() const;
    // Requires the numbers "x" and "y"; throws JsonError.
    static NoteCanvasPosition fromJson(const QJsonObject &o);

    friend bool operator==(const NoteCanvasPosition &, const NoteCanvasPosition &) = default;
};

} // namespace vossel
