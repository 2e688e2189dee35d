// Memo editing on the application model over a library of 100,000 memos, each operation
// side by side with the least it must do: a keystroke through the update hub against a
// plain copy-and-compare of the memo, a deletion against the store's own delete, and the
// related memos from their cache against a bare map lookup.

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Store/NoteStore.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/AppModel.h"
#include "vossel/App/ModelClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vossel;

namespace {

constexpr int libraryMemos = 100'000;

Note libraryNote(int n)
{
    Note note;
    note.id = newUUID();
    note.title = QStringLiteral("메모 %1").arg(n);
    note.body = QStringLiteral("오늘 적은 내용 %1 #태그%2").arg(n).arg(n % 50);
    note.createdAt = Date{1'700'000'000.0 + n};
    note.updatedAt = note.createdAt;
    note.canvasID = MemoCanvas::defaultID();
    note.tags = {QStringLiteral("태그%1").arg(n % 50)};
    return note;
}

// One stored library, generated once per process.
const QString &library()
{
    static std::unique_ptr<QTemporaryDir> folder;
    static QString path;
    if (folder)
        return path;
    folder = std::make_unique<QTemporaryDir>();
    path = folder->filePath(QStringLiteral("library"));
    QDir().mkpath(path);
    NoteStore store(path + QStringLiteral("/wembi.sqlite"), 3000, true);
    std::vector<Note> batch;
    for (int n = 0; n < libraryMemos; ++n) {
        batch.push_back(libraryNote(n));
        if (batch.size() == 1000) {
            store.saveNotes(batch);
            batch.clear();
        }
    }
    return path;
}

// A model over the library on a hand-moved clock, so that no timer fires meanwhile.
std::unique_ptr<AppModel> openModel()
{
    auto preferences = std::make_shared<InMemoryUserDefaults>();
    auto parameters =
        AppModelParameters::isolated(preferences, {{QStringLiteral("VOSSEL_DATA_DIR"), library()}}, QDir::tempPath());
    auto model = std::make_unique<AppModel>(std::move(parameters));
    model->clock = std::make_shared<ManualModelClock>();
    return model;
}

void keystrokeThroughTheHub(benchmark::State &state)
{
    auto model = openModel();
    const QUuid id = model->notes()[libraryMemos / 2].id;
    const QString base = model->notes()[libraryMemos / 2].body;
    int n = 0;
    for (auto _ : state) {
        const QString body = base + QChar(u'a' + (n++ % 2));
        model->updateNote(id, true, true, [&](Note &note) { note.body = body; });
    }
}

void keystrokeCopyAndCompare(benchmark::State &state)
{
    auto model = openModel();
    const std::vector<Note> &notes = model->notes();
    const QUuid id = notes[libraryMemos / 2].id;
    const QString base = notes[libraryMemos / 2].body;
    int n = 0;
    for (auto _ : state) {
        const auto found = std::find_if(notes.begin(), notes.end(), [&](const Note &note) { return note.id == id; });
        Note copy = *found;
        copy.body = base + QChar(u'a' + (n++ % 2));
        benchmark::DoNotOptimize(copy == *found);
    }
}

// Each round stores one more memo outside the timing (the model takes it too when
// `published`) and times `remove` of it.
template<typename Remove>
void deleteEachRound(benchmark::State &state, bool published, Remove remove)
{
    auto model = openModel();
    int n = libraryMemos;
    for (auto _ : state) {
        state.PauseTiming();
        const Note note = libraryNote(n++);
        model->store->save(note);
        if (published)
            model->publishNewNote(note);
        state.ResumeTiming();
        remove(*model, note.id);
    }
}

void deleteThroughTheModel(benchmark::State &state)
{
    deleteEachRound(state, true, [](AppModel &model, const QUuid &id) { model.deleteNote(id); });
}

void deleteInTheStore(benchmark::State &state)
{
    deleteEachRound(state, false, [](AppModel &model, const QUuid &id) {
        model.store->deleteNote(id, model.todoProjection.order);
    });
}

// The memo in the middle with ten related memos cached, every other memo with none.
std::unique_ptr<AppModel> modelWithRelated(QUuid &id)
{
    auto model = openModel();
    id = model->notes()[libraryMemos / 2].id;
    // Every memo has a cached list, so the lookup walks a full map.
    for (const Note &note : model->notes())
        model->relatedCache[note.id] = {};
    AppModel::RelatedNoteList related;
    for (int i = 0; i < 10; ++i)
        related.emplace_back(model->notes()[std::size_t(i)], QStringLiteral("이유"), 0.5, ConnectionKind::manual);
    model->relatedCache[id] = related;
    return model;
}

void relatedFromTheCache(benchmark::State &state)
{
    QUuid id;
    auto model = modelWithRelated(id);
    for (auto _ : state)
        benchmark::DoNotOptimize(model->relatedNotes(id, 100));
}

void relatedBareLookup(benchmark::State &state)
{
    QUuid id;
    auto model = modelWithRelated(id);
    for (auto _ : state)
        benchmark::DoNotOptimize(model->relatedCache.find(id));
}

} // namespace

BENCHMARK(keystrokeThroughTheHub)->Unit(benchmark::kMicrosecond);
BENCHMARK(keystrokeCopyAndCompare)->Unit(benchmark::kMicrosecond);
BENCHMARK(deleteThroughTheModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(deleteInTheStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(relatedFromTheCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(relatedBareLookup)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
