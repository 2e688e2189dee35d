// Canvas geometry over 10,000 memos, each fast path beside the work it avoids: a one-memo
// edit against the first snapshot, the visibility grid against a scan of every frame, the
// indexed off-screen targets against the linear scan.

#include "VosselCore/Base/UUID.h"
#include "vossel/CanvasGeometry/CanvasCardVisibilityCache.h"
#include "vossel/CanvasGeometry/CanvasGeometryCache.h"
#include "vossel/CanvasGeometry/CanvasOffscreenTargetCache.h"
#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CardFaces/CanvasCardFace.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace vossel;

namespace {

constexpr int memoCount = 10000;

// Memos on a 100-column grid of a 30000 × 20000 board, bodies of one to four lines.
const std::vector<Note> &memos()
{
    static const std::vector<Note> notes = [] {
        std::vector<Note> list;
        list.reserve(memoCount);
        for (int i = 0; i < memoCount; ++i) {
            Note n;
            n.id = newUUID();
            n.title = QStringLiteral("메모 %1").arg(i);
            QStringList lines;
            for (int l = 0; l <= i % 4; ++l)
                lines << QStringLiteral("캔버스 위의 메모 %1번, 줄 %2").arg(i).arg(l);
            n.body = lines.join(QLatin1Char('\n'));
            n.createdAt = n.updatedAt = Date{1'700'000'000.0 + i};
            n.canvasPosition = NoteCanvasPosition{24.0 + (i % 100) * 290, 24.0 + (i / 100) * 200};
            list.push_back(std::move(n));
        }
        return list;
    }();
    return notes;
}

CanvasGeometryCache::Request request()
{
    CanvasGeometryCache::Request r;
    r.notes = memos();
    r.displayedNotes = memos();
    r.boardSize = QSizeF(30000, 21000);
    return r;
}

const CanvasGeometrySnapshot &snapshot()
{
    static const CanvasGeometrySnapshot s = [] {
        CanvasGeometryCache cache;
        return cache.snapshot(request());
    }();
    return s;
}

void FirstSnapshot(benchmark::State &state)
{
    const auto r = request();
    for (auto _ : state) {
        CanvasGeometryCache cache;
        benchmark::DoNotOptimize(cache.snapshot(r));
    }
}
BENCHMARK(FirstSnapshot)->Unit(benchmark::kMillisecond);

void OneMemoEditRebuild(benchmark::State &state)
{
    auto r = request();
    CanvasGeometryCache cache;
    cache.snapshot(r);
    double stamp = 2'000'000'000;
    for (auto _ : state) {
        r.notes[5000].updatedAt = Date{++stamp};
        r.notes[5000].body += QStringLiteral("\n한 줄 더");
        r.displayedNotes[5000] = r.notes[5000];
        benchmark::DoNotOptimize(cache.snapshot(r));
    }
}
BENCHMARK(OneMemoEditRebuild)->Unit(benchmark::kMillisecond);

const QRectF viewport(12000, 9000, 1600, 1000);

void VisibilityQuery(benchmark::State &state)
{
    CanvasCardVisibilityCache index;
    const auto &frames = snapshot().frames;
    std::vector<QUuid> ids;
    index.collectCardIDs(frames, 1, viewport, 1, ids);
    double shift = 0;
    const auto before = index.candidateCheckCount;
    for (auto _ : state) {
        index.collectCardIDs(frames, 1, viewport.translated(shift = 40 - shift, 0), 1, ids);
        benchmark::DoNotOptimize(ids.data());
    }
    state.counters["checks"] = double(index.candidateCheckCount - before) / double(state.iterations());
    state.counters["found"] = double(ids.size());
}
BENCHMARK(VisibilityQuery)->Unit(benchmark::kMicrosecond);

void VisibilityScan(benchmark::State &state)
{
    const auto &frames = snapshot().frames;
    std::vector<QUuid> ids;
    double shift = 0;
    for (auto _ : state) {
        ids.clear();
        const QRectF r = CanvasRect::grown(viewport.translated(shift = 40 - shift, 0), 256);
        for (const auto &[id, f] : frames)
            if (CanvasRect::intersects(f, r))
                ids.push_back(id);
        benchmark::DoNotOptimize(ids.data());
    }
}
BENCHMARK(VisibilityScan)->Unit(benchmark::kMicrosecond);

// The set the admission controller asks for, with its sorting and allocations.
void VisibilityQuerySet(benchmark::State &state)
{
    CanvasCardVisibilityCache index;
    const auto &frames = snapshot().frames;
    index.cardIDs(frames, 1, {}, viewport, 1);
    double shift = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(index.cardIDs(frames, 1, {}, viewport.translated(shift = 40 - shift, 0), 1));
}
BENCHMARK(VisibilityQuerySet)->Unit(benchmark::kMicrosecond);

void OffscreenTargetsIndexed(benchmark::State &state)
{
    CanvasOffscreenTargetCache cache;
    const auto &frames = snapshot().frames;
    cache.targets(frames, 1, viewport);
    cache.targets(frames, 1, viewport.translated(1, 0)); // builds the index
    double shift = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.targets(frames, 1, viewport.translated(shift += 0.5, 0)));
}
BENCHMARK(OffscreenTargetsIndexed)->Unit(benchmark::kMicrosecond);

void OffscreenTargetsScan(benchmark::State &state)
{
    const auto &frames = snapshot().frames;
    for (auto _ : state)
        benchmark::DoNotOptimize(CanvasOffscreenTargetMetrics::targets(frames, viewport));
}
BENCHMARK(OffscreenTargetsScan)->Unit(benchmark::kMicrosecond);

std::vector<CanvasCardFaceRequest> faceRequests()
{
    std::vector<CanvasCardFaceRequest> requests;
    const auto &s = snapshot();
    for (int i = 0; i < 300; ++i) { // a screenful of mounted cards
        CanvasCardFaceRequest r;
        r.note = memos()[std::size_t(i) * 30];
        r.frame = s.frames.at(r.note.id);
        r.canWrite = true;
        r.hasAI = true;
        requests.push_back(std::move(r));
    }
    return requests;
}

void FacesBuilt(benchmark::State &state)
{
    const auto requests = faceRequests();
    for (auto _ : state) {
        CanvasCardFaceCache cache;
        for (const auto &r : requests)
            benchmark::DoNotOptimize(cache.face(r));
    }
}
BENCHMARK(FacesBuilt)->Unit(benchmark::kMicrosecond);

void FacesReused(benchmark::State &state)
{
    auto requests = faceRequests();
    CanvasCardFaceCache cache;
    for (const auto &r : requests)
        cache.face(r);
    double shift = 0;
    for (auto _ : state) {
        shift = 1 - shift; // every card moved: the faces are reused with new frames
        for (auto &r : requests) {
            r.frame.moveLeft(r.frame.left() + (shift > 0 ? 1 : -1));
            benchmark::DoNotOptimize(cache.face(r));
        }
    }
}
BENCHMARK(FacesReused)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the preview font measures the card bodies
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
