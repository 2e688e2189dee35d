#pragma once

#include "vossel/App/Published.h"
#include "vossel/Canvas/CanvasScrollViewInputs.h"

#include <QUuid>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vossel {

class CanvasNativeScrollView;
class CanvasViewportController;

// The inputs the screen rebuilds on every change are the bridge value (`CanvasScrollView`).
using CanvasScrollView = CanvasScrollViewInputs;

// Remembers what the bridge last pushed into one canvas view, so that each update pushes
// only what changed (regions, faces, controls) in a fixed order and moves the viewport
// only for a new focus request, a changed selection or a card that just appeared.
class CanvasScrollViewCoordinator
{
public:
    CanvasViewportController *controller = nullptr;
    std::optional<CanvasCardPresentation> contentPresentation;
    const void *regionOwner = nullptr;
    std::optional<QUuid> selectedCardID;
    std::optional<QUuid> focusRequestID;
    std::vector<QUuid> cardIDs;
    std::optional<std::int64_t> regionRevision;
    bool hasUpdated = false;
    std::optional<QUuid> canvasID;
    std::function<void(const CanvasViewport &)> onDismantleViewport;

    // Pushes the inputs into the view (the update order of the bridge).
    void update(CanvasNativeScrollView &view, const CanvasScrollView &inputs);
    // Tears the view's connections down once, when the canvas goes away.
    void dismantle(CanvasNativeScrollView &view);
    // The rectangle a focus request asks for; none when its card is unknown.
    static std::optional<QRectF> focusTarget(const CanvasFocusRequest &request, const CanvasScrollView &inputs);

private:
    void decideViewport(CanvasNativeScrollView &view, const CanvasScrollView &inputs, bool focusUnchanged,
                        bool selectionUnchanged, bool selectionAppeared, bool idsChanged, bool firstOrCanvasChanged);

    Cancellable m_consumeSuppression;
};

} // namespace vossel
