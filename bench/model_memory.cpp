// Memory the application model holds per memo: the bytes allocated (and the resident set)
// while a model stands open over a library of N memos, less the same over an empty library,
// divided by N. The goal is at most 2 KB per memo at 100,000 memos.
//
// Each figure comes from a model made and measured in this process after the one before
// was destroyed; the allocator is trimmed before every reading, so freed memory of the
// load does not count.

#include "bench/BenchSQLite.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Store/NoteStore.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/AppModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <unistd.h>

using namespace vossel;
using namespace vossel::bench;

namespace {

// A library as the store leaves one: memos on ten canvases with a position each, tags on
// every memo, a checklist on every hundredth (its open item in the to-do order), every tenth
// archived.
const QString &libraryWithMemos(int count)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    static std::map<int, QString> paths;
    if (const auto it = paths.find(count); it != paths.end())
        return it->second;
    auto folder = std::make_unique<QTemporaryDir>();
    const QString path = folder->filePath(QStringLiteral("library"));
    QDir().mkpath(path);
    {
        NoteStore store(path + QStringLiteral("/wembi.sqlite"), 0, true);
        std::vector<QString> canvases{uuidText(MemoCanvas::defaultID())};
        for (int i = 1; i < 10; ++i)
            canvases.push_back(uuidText(store.createCanvas().id));
        sqlite3 *db = store.database().handle();
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        sqlite3_stmt *note =
            prepare(db, "INSERT INTO notes (id, title, body, created_at, updated_at, color, is_pinned, tags, archived_at) "
                        "VALUES (?, ?, ?, ?, ?, 'paper', 0, ?, ?)");
        sqlite3_stmt *membership = prepare(db, "INSERT INTO note_canvas_memberships (note_id, canvas_id) VALUES (?, ?)");
        sqlite3_stmt *position = prepare(db, "INSERT INTO note_canvas_positions (note_id, x, y) VALUES (?, ?, ?)");
        sqlite3_stmt *item =
            prepare(db, "INSERT INTO note_checklist_items (id, note_id, offset, is_completed) VALUES (?, ?, 0, 0)");
        sqlite3_stmt *order = prepare(db, "INSERT INTO todo_order (id, position) VALUES (?, ?)");
        qint64 nextPosition = 0;
        for (int n = 0; n < count; ++n) {
            const QString id = uuidText(newUUID());
            const bool checklist = n % 100 == 0;
            bindText(note, 1, id);
            bindText(note, 2, QStringLiteral("메모 %1").arg(n));
            bindText(note, 3,
                     checklist ? QStringLiteral("☐ 할 일 %1").arg(n)
                               : QStringLiteral("오늘 적은 내용 %1 #태그%2").arg(n).arg(n % 50));
            sqlite3_bind_double(note, 4, 1'700'000'000.0 + n);
            sqlite3_bind_double(note, 5, 1'700'000'000.0 + n);
            bindText(note, 6, QStringLiteral("[\"태그%1\"]").arg(n % 50));
            if (n % 10 == 0)
                sqlite3_bind_double(note, 7, 1'700'500'000.0 + n);
            else
                sqlite3_bind_null(note, 7);
            run(db, note);
            bindText(membership, 1, id);
            bindText(membership, 2, canvases[std::size_t(n) % canvases.size()]);
            run(db, membership);
            bindText(position, 1, id);
            sqlite3_bind_double(position, 2, (n % 300) * 260.0);
            sqlite3_bind_double(position, 3, (n / 300) * 20.0);
            run(db, position);
            if (checklist) {
                const QString itemID = uuidText(newUUID());
                bindText(item, 1, itemID);
                bindText(item, 2, id);
                run(db, item);
                bindText(order, 1, itemID);
                sqlite3_bind_int64(order, 2, nextPosition++);
                run(db, order);
            }
        }
        for (sqlite3_stmt *s : {note, membership, position, item, order})
            sqlite3_finalize(s);
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        check(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), db);
    }
    folders.emplace(count, std::move(folder));
    return paths.emplace(count, path).first->second;
}

struct Reading
{
    double allocated = 0; // bytes in use by malloc (small blocks and mapped ones)
    double resident = 0;  // resident set in bytes
};

Reading read()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    Reading reading;
    reading.allocated = double(info.uordblks + info.hblkhd);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = statm.readAll().split(' ');
        if (fields.size() > 1)
            reading.resident = fields[1].toDouble() * double(sysconf(_SC_PAGESIZE));
    }
    return reading;
}

// What a model over the library holds while it stands open.
Reading modelFootprint(int count)
{
    const QString library = libraryWithMemos(count);
    const Reading before = read();
    Reading held;
    {
        auto parameters = AppModelParameters::isolated(std::make_shared<InMemoryUserDefaults>(),
                                                       {{QStringLiteral("VOSSEL_DATA_DIR"), library}}, QDir::tempPath());
        AppModel model(std::move(parameters));
        if (model.storageError() || int(model.notes().size()) != count)
            return Reading{-1, -1};
        const Reading open = read();
        held.allocated = open.allocated - before.allocated;
        held.resident = open.resident - before.resident;
    }
    return held;
}

void BM_ModelMemoryPerMemo(benchmark::State &state)
{
    const int count = int(state.range(0));
    Reading empty;
    Reading full;
    for (auto _ : state) {
        // The empty library first, so both readings start from a warmed-up process.
        empty = modelFootprint(0);
        full = modelFootprint(count);
        if (empty.allocated < 0 || full.allocated < 0) {
            state.SkipWithError("the library did not load");
            return;
        }
    }
    state.counters["allocatedPerMemo"] = (full.allocated - empty.allocated) / count;
    state.counters["residentPerMemo"] = (full.resident - empty.resident) / count;
    state.counters["emptyAllocated"] = empty.allocated;
}

} // namespace

BENCHMARK(BM_ModelMemoryPerMemo)
    ->ArgName("memos")
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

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
