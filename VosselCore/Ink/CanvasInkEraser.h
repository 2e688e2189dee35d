#pragma once

#include "VosselCore/Ink/CanvasInk.h"

#include <vector>

namespace vossel {

// Cuts the strokes an eraser trail passed over: a stroke crossed in the middle becomes two
// pieces of one group, a stroke touched at an end gets shorter, one covered whole goes.
// Untouched strokes come back as they were, so an erase that hit nothing compares equal.
namespace CanvasInkEraser {
std::vector<CanvasInkStroke> erase(const std::vector<CanvasInkStroke> &strokes, const CanvasInkStroke &eraser);
}

} // namespace vossel
