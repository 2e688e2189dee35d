#pragma once

#include "VosselCore/Base/UUID.h"
#include "vossel/App/Published.h"

#include <QUuid>
#include <set>

namespace vossel {

// The cards of the thought connections shown on one canvas; each card's connection dot
// watches it.
class CanvasThoughtConnections
{
public:
    ObjectWillChange objectWillChange;
    Published<std::set<QUuid>> ids{&objectWillChange};

    // The canvas screen's write: an equal set is not written, so no dot wakes for it.
    bool replaceIDs(const std::set<QUuid> &newIDs) { return ids.setIfChanged(newIDs); }
};

} // namespace vossel
