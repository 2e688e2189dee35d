// Memo writes with a full to-do order: 100,000 open items in `todo_order`, as the store
// keeps them. Side by side in one run, with repetitions (compare the medians):
// - writing a plain memo through the store against a bare one-row upsert transaction on
//   the same connection (goal: at most 3x);
// - adding a memo with two open items through the store against a bare transaction that
//   inserts the same memo and item rows (goal: at most 5x);
// - saving N checklist memos one by one into a new library, N = 1,000 / 5,000 / 10,000:
//   the time per save ("per_save") must not grow with N by more than 1.5x.

#include "bench/BenchSQLite.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Store/NoteStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

using namespace vossel;
using namespace vossel::bench;

namespace {

constexpr int fullOrderMemos = 50'000; // two open items each: 100,000 in the order

struct Library
{
    QTemporaryDir folder;
    std::unique_ptr<NoteStore> store;
};

Library *library = nullptr;

const QString checklistBody = QStringLiteral("☐ a\n☐ b");

Note checklistMemo(double createdAt)
{
    Note memo;
    memo.id = newUUID();
    memo.title = QStringLiteral("할 일");
    memo.body = checklistBody;
    memo.checklist = std::vector<NoteChecklistItem>{{newUUID(), 0, false}, {newUUID(), 4, false}};
    memo.createdAt = Date{createdAt};
    memo.updatedAt = memo.createdAt;
    memo.canvasID = MemoCanvas::defaultID();
    return memo;
}

// As the store would leave it: every open item in the order, in creation order.
void generate(SQLiteDatabase &database)
{
    sqlite3 *db = database.handle();
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    sqlite3_stmt *note = prepare(db, "INSERT INTO notes (id, title, body, created_at, updated_at, color, is_pinned, tags) "
                                     "VALUES (?, '할 일', ?, ?, ?, 'paper', 0, '[]')");
    sqlite3_stmt *membership = prepare(db, "INSERT INTO note_canvas_memberships (note_id, canvas_id) VALUES (?, ?)");
    sqlite3_stmt *item = prepare(db, "INSERT INTO note_checklist_items (id, note_id, offset, is_completed) VALUES (?, ?, ?, 0)");
    sqlite3_stmt *order = prepare(db, "INSERT INTO todo_order (id, position) VALUES (?, ?)");
    const QString canvas = uuidText(MemoCanvas::defaultID());
    qint64 position = 0;
    for (int i = 0; i < fullOrderMemos; ++i) {
        const QString id = uuidText(newUUID());
        bindText(note, 1, id);
        bindText(note, 2, checklistBody);
        sqlite3_bind_double(note, 3, 1'600'000'000.0 + i);
        sqlite3_bind_double(note, 4, 1'600'000'000.0 + i);
        run(db, note);
        bindText(membership, 1, id);
        bindText(membership, 2, canvas);
        run(db, membership);
        for (const int offset : {0, 4}) {
            const QString itemID = uuidText(newUUID());
            bindText(item, 1, itemID);
            bindText(item, 2, id);
            sqlite3_bind_int(item, 3, offset);
            run(db, item);
            bindText(order, 1, itemID);
            sqlite3_bind_int64(order, 2, position++);
            run(db, order);
        }
    }
    for (sqlite3_stmt *s : {note, membership, item, order})
        sqlite3_finalize(s);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    check(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), db);
}

void BM_WritePlainMemoThroughStore(benchmark::State &state)
{
    Note memo;
    memo.id = newUUID();
    memo.title = QStringLiteral("편집하는 메모");
    memo.body = QStringLiteral("본문");
    memo.createdAt = Date{1'700'000'000};
    memo.canvasID = MemoCanvas::defaultID();
    int edit = 0;
    for (auto _ : state) {
        memo.updatedAt = Date{1'700'000'000.0 + ++edit};
        library->store->writeNotes({{memo, NoteStoreMemos::validateForWriting(memo)}});
    }
}

void BM_WritePlainMemoRawUpsert(benchmark::State &state)
{
    sqlite3 *db = library->store->database().handle();
    sqlite3_stmt *upsert = prepare(db, "INSERT INTO notes (id, title, body, created_at, updated_at, color, is_pinned, tags) "
                                       "VALUES (?, '편집하는 메모', '본문', 1700000000, ?, 'paper', 0, '[]') "
                                       "ON CONFLICT(id) DO UPDATE SET updated_at = excluded.updated_at");
    const QString id = uuidText(newUUID());
    int edit = 0;
    for (auto _ : state) {
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        bindText(upsert, 1, id);
        sqlite3_bind_double(upsert, 2, 1'700'000'000.0 + ++edit);
        run(db, upsert);
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    sqlite3_finalize(upsert);
}

void BM_AddChecklistMemoThroughStore(benchmark::State &state)
{
    double created = 1'800'000'000;
    for (auto _ : state) {
        const Note memo = checklistMemo(++created);
        library->store->writeNotes({{memo, NoteStoreMemos::validateForWriting(memo)}});
    }
}

void BM_AddChecklistMemoRawInsert(benchmark::State &state)
{
    sqlite3 *db = library->store->database().handle();
    sqlite3_stmt *note = prepare(db, "INSERT INTO notes (id, title, body, created_at, updated_at, color, is_pinned, tags) "
                                     "VALUES (?, '할 일', ?, ?, ?, 'paper', 0, '[]')");
    sqlite3_stmt *membership = prepare(db, "INSERT INTO note_canvas_memberships (note_id, canvas_id) VALUES (?, ?)");
    sqlite3_stmt *item = prepare(db, "INSERT INTO note_checklist_items (id, note_id, offset, is_completed) VALUES (?, ?, ?, 0)");
    const QString canvas = uuidText(MemoCanvas::defaultID());
    double created = 1'900'000'000;
    for (auto _ : state) {
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        const QString id = uuidText(newUUID());
        bindText(note, 1, id);
        bindText(note, 2, checklistBody);
        sqlite3_bind_double(note, 3, ++created);
        sqlite3_bind_double(note, 4, created);
        run(db, note);
        bindText(membership, 1, id);
        bindText(membership, 2, canvas);
        run(db, membership);
        for (const int offset : {0, 4}) {
            bindText(item, 1, uuidText(newUUID()));
            bindText(item, 2, id);
            sqlite3_bind_int(item, 3, offset);
            run(db, item);
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    for (sqlite3_stmt *s : {note, membership, item})
        sqlite3_finalize(s);
}

// N saves of new checklist memos, one transaction each, into a new library; the
// library's making is not timed.
void BM_SaveChecklistMemosOneByOne(benchmark::State &state)
{
    const int saves = int(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        NoteStore store(folder.filePath(QStringLiteral("wembi.sqlite")), 0, true);
        std::vector<Note> memos;
        memos.reserve(size_t(saves));
        for (int i = 0; i < saves; ++i)
            memos.push_back(checklistMemo(1'600'000'000.0 + i));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (const Note &memo : memos)
            store.save(memo);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["per_save_us"] = benchmark::Counter(seconds * 1e6 / double(saves) / double(state.iterations()));
}

constexpr int repetitions = 5;

BENCHMARK(BM_WritePlainMemoThroughStore)->Unit(benchmark::kMicrosecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_WritePlainMemoRawUpsert)->Unit(benchmark::kMicrosecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_AddChecklistMemoThroughStore)->Unit(benchmark::kMicrosecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_AddChecklistMemoRawInsert)->Unit(benchmark::kMicrosecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveChecklistMemosOneByOne)
    ->Arg(1'000)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Library lib;
    if (!lib.folder.isValid())
        return 1;
    lib.store = std::make_unique<NoteStore>(lib.folder.filePath(QStringLiteral("wembi.sqlite")), 0, true);
    std::printf("Generating %d memos with %d open items in the to-do order...\n", fullOrderMemos, fullOrderMemos * 2);
    generate(lib.store->database());
    lib.store->todoOrder(); // the store's cache holds the order, as after the model's start
    library = &lib;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    library = nullptr;
    return 0;
}
