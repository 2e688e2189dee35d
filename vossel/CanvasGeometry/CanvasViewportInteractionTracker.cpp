#include "vossel/CanvasGeometry/CanvasViewportInteractionTracker.h"

namespace vossel {

CanvasViewportInteractionTracker::CanvasViewportInteractionTracker(std::shared_ptr<CanvasClock> clock)
    : m_clock(std::move(clock))
{
}

void CanvasViewportInteractionTracker::refresh()
{
    const bool value = m_wheel || m_magnification || pan || scroller;
    if (value == m_isInteracting)
        return;
    m_isInteracting = value;
    if (onChange)
        onChange(value);
}

void CanvasViewportInteractionTracker::setWheel(bool active)
{
    ++m_wheelGeneration;
    m_wheelFallback.cancel();
    m_wheel = active;
    refresh();
}

void CanvasViewportInteractionTracker::armWheelFallback()
{
    const auto generation = ++m_wheelGeneration;
    // The handle is owned by this tracker, so the work never outlives it.
    m_wheelFallback = m_clock->schedule(fallbackDelay, [this, generation] {
        if (m_wheelGeneration == generation)
            setWheel(false);
    });
}

void CanvasViewportInteractionTracker::setMagnification(bool active)
{
    ++m_magnificationGeneration;
    m_magnificationFallback.cancel();
    m_magnification = active;
    refresh();
}

void CanvasViewportInteractionTracker::armMagnificationFallback()
{
    const auto generation = ++m_magnificationGeneration;
    m_magnificationFallback = m_clock->schedule(fallbackDelay, [this, generation] {
        if (m_magnificationGeneration == generation)
            setMagnification(false);
    });
}

void CanvasViewportInteractionTracker::reset()
{
    ++m_wheelGeneration;
    ++m_magnificationGeneration;
    m_wheelFallback.cancel();
    m_magnificationFallback.cancel();
    m_wheel = m_magnification = pan = scroller = false;
    refresh();
}

} // namespace vossel
