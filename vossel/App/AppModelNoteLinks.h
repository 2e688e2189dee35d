#pragma once

#include "VosselCore/Note/Note.h"
#include "vossel/App/AppModelFeature.h"

namespace vossel {

// Keeps a memo's goal and life-history links in memory and its snapshot in the lists that
// suggestions and goal progress work from.
class AppModelNoteLinks : public virtual AppModelFeature
{
public:
    // Links a memo seen for the first time to the goal and life-history entry of its
    // canvas, stores its snapshot and, when `refreshesDiet` and its content changed on a
    // diet canvas, refreshes the diet log.
    void syncNoteLinks(const Note &note, bool refreshesDiet = true);

protected:
    AppModelNoteLinks();
    ~AppModelNoteLinks();
};

} // namespace vossel
