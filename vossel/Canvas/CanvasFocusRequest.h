#pragma once

#include "vossel/CanvasGeometry/CanvasViewportController.h"

#include <QUuid>

namespace vossel {

// Asks the memo canvas to bring a card into view; a fresh id per request so that asking
// twice for the same card moves again.
struct CanvasFocusRequest
{
    QUuid id;
    QUuid noteID;
    CanvasFocusPosition position = CanvasFocusPosition::center;
    friend bool operator==(const CanvasFocusRequest &, const CanvasFocusRequest &) = default;
};

} // namespace vossel
