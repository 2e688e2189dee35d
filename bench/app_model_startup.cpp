// Start-up of the application model over a generated library: construction, store opening
// and the first load of every memo, canvas, to-do and schedule.

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Store/NoteStore.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/AppModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace vossel;

namespace {

// One library per size and kind, generated once through the store (so the to-do order holds
// every open item, as the store keeps it): memos spread over ten canvases, every hundredth
// with a checklist (or every one), every tenth archived.
const QString &libraryWithMemos(int count, bool everyMemoHasAChecklist)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<QTemporaryDir>> folders;
    static std::map<std::pair<int, bool>, QString> paths;
    const std::pair key{count, everyMemoHasAChecklist};
    if (const auto it = paths.find(key); it != paths.end())
        return it->second;

    auto folder = std::make_unique<QTemporaryDir>();
    const QString path = folder->filePath(QStringLiteral("library"));
    QDir().mkpath(path);
    {
        NoteStore store(path + QStringLiteral("/wembi.sqlite"), 3000, true);
        std::vector<QUuid> canvases{MemoCanvas::defaultID()};
        for (int i = 1; i < 10; ++i)
            canvases.push_back(store.createCanvas().id);
        std::vector<Note> batch;
        const int batchSize = 1000;
        for (int n = 0; n < count; ++n) {
            Note note;
            note.id = newUUID();
            note.title = QStringLiteral("메모 %1").arg(n);
            note.body = QStringLiteral("오늘 적은 내용 %1 #태그%2").arg(n).arg(n % 50);
            note.createdAt = Date{1'700'000'000.0 + n};
            note.updatedAt = note.createdAt;
            note.canvasID = canvases[std::size_t(n) % canvases.size()];
            note.tags = {QStringLiteral("태그%1").arg(n % 50)};
            if (everyMemoHasAChecklist || n % 100 == 0) {
                note.body = QStringLiteral("☐ 할 일 %1").arg(n);
                note.checklist = std::vector<NoteChecklistItem>{NoteChecklistItem{newUUID(), 0, false}};
            }
            if (n % 10 == 0)
                note.archivedAt = Date{1'700'500'000.0 + n};
            batch.push_back(std::move(note));
            if (int(batch.size()) == batchSize) {
                store.saveNotes(batch);
                batch.clear();
            }
        }
        if (!batch.empty())
            store.saveNotes(batch);
    }
    folders.emplace(key, std::move(folder));
    return paths.emplace(key, path).first->second;
}

void constructionAndFirstLoad(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString library = libraryWithMemos(count, state.range(1) != 0);
    for (auto _ : state) {
        auto preferences = std::make_shared<InMemoryUserDefaults>();
        auto parameters =
            AppModelParameters::isolated(preferences, {{QStringLiteral("VOSSEL_DATA_DIR"), library}}, QDir::tempPath());
        AppModel model(std::move(parameters));
        if (model.storageError() || int(model.notes().size()) != count) {
            state.SkipWithError("the library did not load");
            break;
        }
        benchmark::DoNotOptimize(&model.notes().front());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

// Each size is one long iteration: repetitions give its spread; compare the medians.
BENCHMARK(constructionAndFirstLoad)
    ->ArgNames({"memos", "allChecklists"})
    ->Args({10'000, 0})
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
