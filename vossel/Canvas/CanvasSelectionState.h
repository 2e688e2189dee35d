#pragma once

#include "vossel/App/Published.h"

#include <QUuid>
#include <optional>

namespace vossel {

// The selected card of one canvas.
class CanvasSelectionState
{
public:
    ObjectWillChange objectWillChange;
    Published<std::optional<QUuid>> id{&objectWillChange};
    Published<bool> placePicked{&objectWillChange, false};

    // Clears `placePicked`; sets the card only when it differs.
    void select(const std::optional<QUuid> &card)
    {
        placePicked.setIfChanged(false);
        id.setIfChanged(card);
    }
};

} // namespace vossel
