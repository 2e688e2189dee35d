#pragma once

#include "vossel/App/Published.h"
#include "vossel/CanvasGeometry/CanvasClock.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

namespace vossel {

// The miniature of a dragged card shown inside the archive zone and the merge target.
struct CanvasArchiveMiniCard
{
    static constexpr double width = 58;
    static constexpr double height = 43;

    QString title;
    QColor color;
    double zoom = 1;
    QRectF frame;
    double alpha = 1;

    void paint(QPainter &painter) const;
};

// The 0.28 s ease-in swallow of a miniature: it shrinks by 38 % of its size on each side
// around its centre and fades out. Driven by the canvas clock; a newer start or a stop
// disarms the older completion.
class CanvasSwallowAnimation
{
public:
    static constexpr double duration = 0.28;
    static constexpr double inset = 0.38;

    explicit CanvasSwallowAnimation(std::shared_ptr<CanvasClock> clock) : m_clock(std::move(clock)) {}

    // `onFrame` gets the progress 0…1 (eased) on every frame; `onDone` runs once at the end.
    void start(std::function<void(double)> onFrame, std::function<void()> onDone);
    void stop();
    bool isRunning() const { return m_running; }

    static QRectF shrunk(const QRectF &from, double progress);

private:
    void tick();

    std::shared_ptr<CanvasClock> m_clock;
    std::function<void(double)> m_onFrame;
    std::function<void()> m_onDone;
    double m_startedAt = 0;
    bool m_running = false;
    Cancellable m_next;
};

} // namespace vossel
