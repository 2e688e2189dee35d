#pragma once

#include "vossel/CanvasGeometry/CanvasClock.h"

#include <functional>
#include <memory>

namespace vossel {

// Whether the user is moving the viewport: a wheel or pinch gesture, a blank-canvas pan
// or a scroller drag. Gestures without phases never announce their end, so their flag
// clears 80 ms after the last event.
class CanvasViewportInteractionTracker
{
public:
    static constexpr double fallbackDelay = 0.08;

    explicit CanvasViewportInteractionTracker(std::shared_ptr<CanvasClock> clock = CanvasClock::system());

    std::function<void(bool)> onChange;
    bool isInteracting() const { return m_isInteracting; }

    bool pan = false;
    bool scroller = false;

    void setWheel(bool active);
    void armWheelFallback();
    void setMagnification(bool active);
    void armMagnificationFallback();
    void reset();
    void refresh();

private:
    std::shared_ptr<CanvasClock> m_clock;
    bool m_isInteracting = false;
    bool m_wheel = false;
    bool m_magnification = false;
    std::uint64_t m_wheelGeneration = 0;
    std::uint64_t m_magnificationGeneration = 0;
    Cancellable m_wheelFallback;
    Cancellable m_magnificationFallback;
};

} // namespace vossel
