#pragma once

namespace vossel {

class AppModel;

// Fills the model's canvas service hooks that the memo canvas answers (deleting and saving
// a memo, a free landing point on a canvas, moving cards in one batch) when nothing else
// has. The hooks hold only the model.
void installCanvasServiceHooks(AppModel &model);

} // namespace vossel
