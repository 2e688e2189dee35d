#pragma once

#include "vossel/App/Published.h"

#include <QUuid>
#include <optional>

namespace vossel {

// The selected card of one canvas, and whether the user picked a place instead.
class CanvasSelectionState
{
public:
    ObjectWillChange objectWillChange;
    Published<std::optional<QUuid>> id{&objectWillChange};
    Published<bool> placePicked{&objectWillChange, false};

    // Selecting a card ends a place pick; selecting none keeps it. Publishes only what
    // changes, so re-selecting the selected card wakes nobody.
    void select(const std::optional<QUuid> &card)
    {
        if (card && placePicked())
            placePicked.set(false);
        id.setIfChanged(card);
    }

    // The user picked a place on the canvas: no card stays selected.
    void pickPlace()
    {
        placePicked.setIfChanged(true);
        if (id())
            id.set(std::nullopt);
    }
};

} // namespace vossel
