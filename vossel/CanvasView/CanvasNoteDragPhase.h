#pragma once

namespace vossel {

// Every card move or resize report, by mouse or keyboard: one began, any number of
// changed, then ended or cancelled.
enum class CanvasNoteDragPhase { began, changed, ended, cancelled };

} // namespace vossel
