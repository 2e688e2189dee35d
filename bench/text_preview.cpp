// Card text previews over 10,000 memos, each cache beside the work it saves: a cached
// layout against typesetting the same text, a cached bitmap against drawing it again.

#include "RatioReporter.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"
#include "vossel/CanvasGeometry/CanvasTextPreviewLayout.h"
#include "vossel/CardFaces/CanvasTextPreviewRenderer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace vossel;

namespace {

constexpr int memoCount = 10000;
constexpr double textWidth = 212;

// Bodies of one to six lines, some with checklist boxes and a link.
const std::vector<Note> &memos()
{
    static const std::vector<Note> notes = [] {
        std::vector<Note> list;
        list.reserve(memoCount);
        for (int i = 0; i < memoCount; ++i) {
            Note n;
            n.id = newUUID();
            QStringList lines;
            for (int l = 0; l <= i % 6; ++l)
                lines << (l % 3 == 0 ? QStringLiteral("☐ 장보기 목록 %1번의 %2째 줄").arg(i).arg(l)
                                     : QStringLiteral("오늘 떠오른 생각 %1, [문서](https://example.com/%2) 참고").arg(i).arg(l));
            n.body = lines.join(QLatin1Char('\n'));
            n.createdAt = n.updatedAt = Date{1'700'000'000.0 + i};
            list.push_back(std::move(n));
        }
        return list;
    }();
    return notes;
}

void BM_TypesetPreview(benchmark::State &state)
{
    const auto &notes = memos();
    size_t i = 0;
    for (auto _ : state) {
        const Note &note = notes[i++ % notes.size()];
        const QString text = CanvasTextPreviewLayout::previewText(note.body, true, 4096);
        benchmark::DoNotOptimize(
            CanvasTextPreviewLayout::engine().typeset(CanvasTextPreviewLayout::displayedText(text, false), textWidth, 0));
    }
}

void BM_CachedLayout(benchmark::State &state)
{
    const auto &notes = memos();
    for (const Note &note : notes)
        CanvasTextPreviewLayout::layout(note, 0, false, true, {}, textWidth);
    // The layout cache keeps the 2,048 memos asked last (a canvas's worth of cards); the
    // repeated asks of a redraw land among them.
    const size_t held = 2000;
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CanvasTextPreviewLayout::layout(notes[notes.size() - held + i++ % held], 0, false, true, {}, textWidth));
}

void BM_RenderPreview(benchmark::State &state)
{
    const auto &notes = memos();
    size_t i = 0;
    QImage canvas(int(textWidth * 2), 400, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(2);
    for (auto _ : state) {
        const auto layout = CanvasTextPreviewLayout::layout(notes[i++ % notes.size()], 0, false, true, {}, textWidth);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        CanvasTextPreviewRenderer::draw(painter, layout, QRectF(0, 0, textWidth, layout.height));
    }
}

void BM_CachedBitmap(benchmark::State &state)
{
    const auto &notes = memos();
    // The bitmap cache holds 400 previews: the visible cards of a canvas.
    std::vector<CanvasTextPreviewLayout> visible;
    for (int i = 0; i < 300; ++i) {
        visible.push_back(CanvasTextPreviewLayout::layout(notes[size_t(i)], 0, false, true, {}, textWidth));
        CanvasTextPreviewRenderer::image(visible.back(), QSizeF(textWidth, visible.back().height), 2);
    }
    size_t i = 0;
    for (auto _ : state) {
        const auto &layout = visible[i++ % visible.size()];
        benchmark::DoNotOptimize(CanvasTextPreviewRenderer::image(layout, QSizeF(textWidth, layout.height), 2));
    }
}

BENCHMARK(BM_TypesetPreview);
BENCHMARK(BM_CachedLayout);
BENCHMARK(BM_RenderPreview);
BENCHMARK(BM_CachedBitmap);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("cached layout against typesetting (goal 50x)", "BM_TypesetPreview", "BM_CachedLayout");
    reporter.printRatio("cached bitmap against drawing (goal 10x)", "BM_RenderPreview", "BM_CachedBitmap");
    benchmark::Shutdown();
    return 0;
}
