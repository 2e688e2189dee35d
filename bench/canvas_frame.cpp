// One warm 1600 x 1000 frame of a canvas with 10,000 mounted cards, painted into an image by
// the canvas's own paint path (cached faces, culling, simplified far-out faces) at scales
// 0.05 (far below what users can reach), 0.3 and 1.0, beside painting every card plainly.
// The goal: 0.05 within 16 ms.

#include "bench/RatioReporter.h"
#include "VosselCore/Base/UUID.h"
#include "vossel/Canvas/CanvasNativeScrollView.h"
#include "vossel/CardFaces/CanvasCardFacePainter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

using namespace vossel;

namespace {

constexpr int columns = 100;
constexpr QSize frameSize(1600, 1000);

std::vector<CanvasCardFace> faces(int count)
{
    std::vector<CanvasCardFace> result;
    result.reserve(count);
    for (int n = 0; n < count; ++n) {
        CanvasCardFace face;
        face.id = newUUID();
        face.frame = QRectF(24.0 + 264 * (n % columns), 24.0 + 140 * (n / columns), 240, 116);
        face.fill = NoteColor(n % 4);
        result.push_back(face);
    }
    return result;
}

struct Canvas
{
    CanvasCardMotionStore motions;
    CanvasDocumentView document;
    std::vector<CanvasCardFace> cards = faces(10'000);
    Canvas()
    {
        document.size = QSizeF(264 * columns + 48, 140 * 100 + 48);
        document.updateCardFaces(cards, &motions, {}, {}, {});
    }
};

Canvas &canvas()
{
    static Canvas shared;
    return shared;
}

// The visible rect at a scale: the whole frame's worth of document from the top left.
QRectF visible(double scale) { return QRectF(QPointF(0, 0), QSizeF(frameSize) / scale); }

void canvasPaintPath(benchmark::State &state)
{
    const double scale = double(state.range(0)) / 100;
    QImage image(frameSize, QImage::Format_ARGB32_Premultiplied);
    const auto frame = [&] {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        canvas().document.paint(p, visible(scale), scale, 1.0);
    };
    frame(); // warm: faces composed and cached
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void naivePerCardPaint(benchmark::State &state)
{
    const double scale = double(state.range(0)) / 100;
    QImage image(frameSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        for (const CanvasCardFace &face : canvas().cards) {
            p.save();
            p.translate(face.frame.topLeft());
            CanvasCardFacePainter::paint(p, face, CanvasCardLook{}, scale);
            p.restore();
        }
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(canvasPaintPath)->Arg(5)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(naivePerCardPaint)->Arg(5)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *arg : {"5", "30", "100"})
        reporter.printRatio("canvas frame, paint path against plain per-card paint",
                            std::string("canvasPaintPath/") + arg, std::string("naivePerCardPaint/") + arg);
    benchmark::Shutdown();
    return 0;
}
