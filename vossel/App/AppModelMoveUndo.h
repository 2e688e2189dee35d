#pragma once

#include "vossel/App/AppModelFeature.h"

namespace vossel {

struct AppModelMoveNotice;

// Undoing a move of memos to another canvas.
class AppModelMoveUndo : public virtual AppModelFeature
{
public:
    // Puts the memos still on the notice's target canvas back on the canvas they came from,
    // each at its former position; false when the source canvas is gone or none went back.
    bool moveNotesBack(const AppModelMoveNotice &notice);

protected:
    AppModelMoveUndo() = default;
    ~AppModelMoveUndo() = default;
};

} // namespace vossel
