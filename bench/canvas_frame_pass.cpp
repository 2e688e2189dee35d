// The memo canvas's frame pass over a large canvas against a small one, with the same number
// of cards on screen: 10,000 cards with about 200 in view against 200 cards in all. The goal
// is a ratio of at most 2.
//
// Then dropping a card on a canvas of 10,000: the fast drop (the card moves in place, the
// board is patched) against an ordinary position update (the board is rebuilt), each with
// the frame pass that follows. The goal is a ratio of at most 0.1.

#include "bench/RatioReporter.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Store/NoteStore.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/AppModel.h"
#include "vossel/Canvas/NoteCanvasView.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>

using namespace vossel;

namespace {

constexpr int columns = 20;

// Memos in a grid of 20 columns on the default canvas.
const QString &libraryWithCards(int count)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    static std::map<int, QString> paths;
    if (const auto it = paths.find(count); it != paths.end())
        return it->second;
    auto folder = std::make_unique<QTemporaryDir>();
    const QString path = folder->filePath(QStringLiteral("library"));
    QDir().mkpath(path);
    {
        NoteStore store(path + QStringLiteral("/wembi.sqlite"), 3000, true);
        std::vector<Note> batch;
        for (int n = 0; n < count; ++n) {
            Note note;
            note.id = newUUID();
            note.title = QStringLiteral("메모 %1").arg(n);
            note.body = QStringLiteral("오늘 적은 내용 %1").arg(n);
            note.createdAt = Date{1'700'000'000.0 + n};
            note.updatedAt = note.createdAt;
            note.canvasID = MemoCanvas::defaultID();
            note.canvasPosition = NoteCanvasPosition{24.0 + 264 * (n % columns), 24.0 + 140 * (n / columns)};
            batch.push_back(std::move(note));
            if (batch.size() == 1000) {
                store.saveNotes(batch);
                batch.clear();
            }
        }
        if (!batch.empty())
            store.saveNotes(batch);
    }
    folders.emplace(count, std::move(folder));
    return paths.emplace(count, path).first->second;
}

void framePass(benchmark::State &state)
{
    const int count = int(state.range(0));
    auto preferences = std::make_shared<InMemoryUserDefaults>();
    AppModel model(AppModelParameters::isolated(
        preferences, {{QStringLiteral("VOSSEL_DATA_DIR"), libraryWithCards(count)}}, QDir::tempPath()));
    if (int(model.notes().size()) != count) {
        state.SkipWithError("the library did not load");
        return;
    }
    NoteCanvasView canvas(model);
    // Ten rows of twenty cards on screen, far from the top on the large canvas.
    const double top = count > 200 ? 140.0 * 200 : 0;
    canvas.visibleRect = QRectF(0, top, 264 * columns, 140 * 10);
    canvas.framePass(); // sizes and faces are measured once, as on the first paint
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas.framePass().cardFaces.size());
}
BENCHMARK(framePass)->Arg(200)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// One card of the visible area moved back and forth by 48 points, then the next frame pass.
void dropCard(benchmark::State &state, bool fast)
{
    const int count = int(state.range(0));
    auto preferences = std::make_shared<InMemoryUserDefaults>();
    AppModel model(AppModelParameters::isolated(
        preferences, {{QStringLiteral("VOSSEL_DATA_DIR"), libraryWithCards(count)}}, QDir::tempPath()));
    if (int(model.notes().size()) != count) {
        state.SkipWithError("the library did not load");
        return;
    }
    NoteCanvasView canvas(model);
    const double top = count > 200 ? 140.0 * 200 : 0;
    canvas.visibleRect = QRectF(0, top, 264 * columns, 140 * 10);
    const int card = count > 200 ? columns * 200 + 3 : 3;
    const QUuid id = model.notes()[std::size_t(card)].id;
    const NoteCanvasPosition home = *model.notes()[std::size_t(card)].canvasPosition;
    canvas.selectNote(id, false);
    canvas.framePass();
    bool away = false;
    for (auto _ : state) {
        away = !away;
        const QPointF origin(home.x + (away ? 48 : 0), home.y);
        if (fast) {
            if (!canvas.dropInPlace(id, origin)) {
                state.SkipWithError("the fast drop did not apply");
                return;
            }
        } else {
            model.moveNote(id, {origin.x(), origin.y()});
        }
        benchmark::DoNotOptimize(canvas.framePass().cardFaces.size());
    }
    state.counters["boardBuilds"] = double(canvas.boardBuildCount());
}
void ordinaryMove(benchmark::State &state)
{
    dropCard(state, false);
}
void fastDrop(benchmark::State &state)
{
    dropCard(state, true);
}
BENCHMARK(ordinaryMove)->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(fastDrop)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("frame pass, 10,000 cards against 200", "framePass/10000", "framePass/200");
    reporter.printRatio("fast drop against an ordinary move, 10,000 cards", "fastDrop/10000", "ordinaryMove/10000");
    benchmark::Shutdown();
    return 0;
}
