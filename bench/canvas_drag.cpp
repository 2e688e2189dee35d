// One step of a card drag through the real canvas widget: the pointer moves, the canvas
// reports the step (onNoteDrag), the screen patches the card's region, and the viewport
// repaints. At 10,000 cards the goal is at most 4 ms and at most twice the step at 100.

#include "bench/RatioReporter.h"
#include "VosselCore/Base/UUID.h"
#include "vossel/Canvas/CanvasNativeScrollView.h"

#include <QApplication>
#include <QMouseEvent>

using namespace vossel;

namespace {

constexpr int columns = 100;

void dragStep(benchmark::State &state)
{
    const int count = int(state.range(0));
    CanvasNativeScrollView view;
    view.resize(1600, 1000);
    CanvasScrollViewInputs inputs;
    inputs.documentSize = QSizeF(264 * columns + 48, 140 * (count / columns + 1) + 48);
    for (int n = 0; n < count; ++n) {
        CanvasCardRegion region;
        region.id = newUUID();
        region.frame = QRectF(24.0 + 264 * (n % columns), 24.0 + 140 * (n / columns), 240, 116);
        CanvasCardFace face;
        face.id = region.id;
        face.frame = region.frame;
        inputs.cardRegions.push_back(region);
        inputs.cardRects.push_back(region.frame);
        inputs.cardFaces.push_back(face);
    }
    inputs.onNoteDrag = [&view](const QUuid &id, QPointF origin, CanvasNoteDragPhase phase) {
        if (phase == CanvasNoteDragPhase::changed)
            view.beginOrUpdateLiveMove(id, origin);
    };
    view.setInputs(inputs);
    view.show();
    QApplication::processEvents();
    QWidget *surface = view.viewport();
    const auto send = [&](QEvent::Type type, QPointF p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, p, surface->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    };
    send(QEvent::MouseButtonPress, QPointF(60, 40), Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        ++step;
        send(QEvent::MouseMove, QPointF(60 + 10 + step % 200, 40 + 10 + step % 100), Qt::NoButton, Qt::LeftButton);
        surface->repaint();
    }
    send(QEvent::MouseButtonRelease, QPointF(60, 40), Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(dragStep)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("drag step, 10,000 cards against 100", "dragStep/10000", "dragStep/100");
    benchmark::Shutdown();
    return 0;
}
