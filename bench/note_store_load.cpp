// Loading a library of 100,000 memos (with checklists, tags and card positions) through the
// note store, against a bare sqlite3 scan of the same rows; and writing one memo through the
// store's memo writer, against a bare one-row insert transaction. Prints both sides of each
// pair and their ratio.

#include "bench/BenchSQLite.h"
#include "bench/RatioReporter.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Store/NoteStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>

using namespace vossel;
using namespace vossel::bench;

namespace {

constexpr int libraryMemos = 100'000;

struct Library
{
    QTemporaryDir folder;
    std::unique_ptr<NoteStore> store;
    Note writtenMemo;
    QString writtenTags;
};

Library *library = nullptr;

// Fills the library with plain SQL in one transaction: writing 100,000 memos one by one
// through the store would take most of the run.
void generate(SQLiteDatabase &database)
{
    sqlite3 *db = database.handle();
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    sqlite3_stmt *note = prepare(db, "INSERT INTO notes (id, title, body, created_at, updated_at, color, is_pinned, tags) "
                                     "VALUES (?, ?, ?, ?, ?, 'paper', ?, ?)");
    sqlite3_stmt *membership = prepare(db, "INSERT INTO note_canvas_memberships (note_id, canvas_id) VALUES (?, ?)");
    sqlite3_stmt *position = prepare(db, "INSERT INTO note_canvas_positions (note_id, x, y, width, height) VALUES (?, ?, ?, ?, NULL)");
    sqlite3_stmt *item = prepare(db, "INSERT INTO note_checklist_items (id, note_id, offset, is_completed) VALUES (?, ?, ?, ?)");
    const QString canvas = uuidText(MemoCanvas::defaultID());
    const QString body = QStringLiteral("☐ 장보기 목록 정리\n☑ 우유 사기\n오늘 할 일을 적어 둔 메모입니다.");
    for (int i = 0; i < libraryMemos; ++i) {
        const QString id = uuidText(newUUID());
        bindText(note, 1, id);
        bindText(note, 2, QStringLiteral("메모 %1").arg(i));
        bindText(note, 3, body);
        sqlite3_bind_double(note, 4, 1'600'000'000.0 + i);
        sqlite3_bind_double(note, 5, 1'600'000'000.0 + i * 1.5);
        sqlite3_bind_int(note, 6, i % 50 == 0);
        bindText(note, 7, i % 3 == 0 ? QStringLiteral("[\"장보기\",\"집\"]") : QStringLiteral("[\"일\"]"));
        run(db, note);
        bindText(membership, 1, id);
        bindText(membership, 2, canvas);
        run(db, membership);
        bindText(position, 1, id);
        sqlite3_bind_double(position, 2, (i % 300) * 260.0);
        sqlite3_bind_double(position, 3, (i / 300) * 200.0);
        sqlite3_bind_double(position, 4, 320);
        run(db, position);
        for (const auto &[offset, done] : {std::pair{0, 0}, std::pair{12, 1}}) {
            bindText(item, 1, uuidText(newUUID()));
            bindText(item, 2, id);
            sqlite3_bind_int(item, 3, offset);
            sqlite3_bind_int(item, 4, done);
            run(db, item);
        }
    }
    for (sqlite3_stmt *s : {note, membership, position, item})
        sqlite3_finalize(s);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    // A library at rest has its log folded into the file.
    check(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), db);
}

void BM_LoadThroughStore(benchmark::State &state)
{
    for (auto _ : state) {
        const std::vector<Note> notes = library->store->notes();
        if (notes.size() != size_t(libraryMemos) + 1) // the library and the memo the write benchmarks edit
            state.SkipWithError("wrong memo count");
        benchmark::DoNotOptimize(notes.data());
    }
    state.SetItemsProcessed(state.iterations() * libraryMemos);
}

// The same rows read with bare sqlite3 calls into plain structures: the floor of any loader.
void BM_LoadRawScan(benchmark::State &state)
{
    sqlite3 *db = library->store->database().handle();
    struct Row
    {
        std::string id, title, body, tags, canvas;
        double created = 0, updated = 0, x = 0, y = 0, width = 0;
        int pinned = 0;
        std::vector<std::pair<int, int>> items;
    };
    for (auto _ : state) {
        std::map<std::string, std::vector<std::pair<int, int>>> items;
        sqlite3_stmt *s = prepare(db, "SELECT id, note_id, offset, is_completed FROM note_checklist_items ORDER BY note_id, offset, id");
        while (sqlite3_step(s) == SQLITE_ROW)
            items[reinterpret_cast<const char *>(sqlite3_column_text(s, 1))].emplace_back(sqlite3_column_int(s, 2),
                                                                                          sqlite3_column_int(s, 3));
        sqlite3_finalize(s);
        std::vector<Row> rows;
        rows.reserve(libraryMemos);
        s = prepare(db, "SELECT notes.id, title, body, created_at, updated_at, is_pinned, tags, position.x, position.y, "
                        "position.width, membership.canvas_id FROM notes "
                        "LEFT JOIN note_canvas_positions AS position ON position.note_id = notes.id "
                        "LEFT JOIN note_canvas_memberships AS membership ON membership.note_id = notes.id "
                        "ORDER BY is_pinned DESC, updated_at DESC, notes.id ASC");
        while (sqlite3_step(s) == SQLITE_ROW) {
            Row row;
            row.id = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
            row.title = reinterpret_cast<const char *>(sqlite3_column_text(s, 1));
            row.body = reinterpret_cast<const char *>(sqlite3_column_text(s, 2));
            row.created = sqlite3_column_double(s, 3);
            row.updated = sqlite3_column_double(s, 4);
            row.pinned = sqlite3_column_int(s, 5);
            row.tags = reinterpret_cast<const char *>(sqlite3_column_text(s, 6));
            row.x = sqlite3_column_double(s, 7);
            row.y = sqlite3_column_double(s, 8);
            row.width = sqlite3_column_double(s, 9);
            row.canvas = reinterpret_cast<const char *>(sqlite3_column_text(s, 10));
            if (auto found = items.find(row.id); found != items.end())
                row.items = std::move(found->second);
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * libraryMemos);
}

// One edited memo through the memo writer in its own write transaction.
void BM_WriteThroughStore(benchmark::State &state)
{
    Note note = library->writtenMemo;
    int edit = 0;
    for (auto _ : state) {
        note.body = QStringLiteral("☐ 장보기\n편집 %1").arg(++edit);
        note.updatedAt = Date{note.updatedAt.secondsSince1970 + 1};
        library->store->writeNotes({{note, library->writtenTags}});
    }
}

// The floor of one memo write: one upsert of the memo row in its own transaction.
void BM_WriteRawInsert(benchmark::State &state)
{
    sqlite3 *db = library->store->database().handle();
    sqlite3_stmt *upsert = prepare(db, "INSERT INTO notes (id, title, body, created_at, updated_at, color, is_pinned, tags) "
                                       "VALUES (?, ?, ?, ?, ?, 'paper', 0, '[]') ON CONFLICT(id) DO UPDATE SET "
                                       "body = excluded.body, updated_at = excluded.updated_at");
    const QString id = uuidText(library->writtenMemo.id);
    int edit = 0;
    for (auto _ : state) {
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        bindText(upsert, 1, id);
        bindText(upsert, 2, library->writtenMemo.title);
        bindText(upsert, 3, QStringLiteral("☐ 장보기\n편집 %1").arg(++edit));
        sqlite3_bind_double(upsert, 4, library->writtenMemo.createdAt.secondsSince1970);
        sqlite3_bind_double(upsert, 5, 1'800'000'000.0 + edit);
        run(db, upsert);
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    sqlite3_finalize(upsert);
}

BENCHMARK(BM_LoadThroughStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRawScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteThroughStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteRawInsert)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Library lib;
    if (!lib.folder.isValid())
        return 1;
    lib.store = std::make_unique<NoteStore>(lib.folder.filePath(QStringLiteral("wembi.sqlite")), 0, true);
    std::printf("Generating %d memos...\n", libraryMemos);
    generate(lib.store->database());

    Note memo;
    memo.id = newUUID();
    memo.title = QStringLiteral("편집하는 메모");
    memo.body = QStringLiteral("☐ 장보기");
    memo.checklist = std::vector<NoteChecklistItem>{NoteChecklistItem{newUUID(), 0, false}};
    memo.tags = {QStringLiteral("집")};
    memo.createdAt = Date{1'700'000'000};
    memo.updatedAt = memo.createdAt;
    memo.canvasID = MemoCanvas::defaultID();
    memo.canvasPosition = NoteCanvasPosition{100, 100};
    lib.writtenMemo = memo;
    lib.writtenTags = NoteStoreMemos::validateForWriting(memo);
    lib.store->writeNotes({{memo, lib.writtenTags}});
    lib.store->todoOrder();
    library = &lib;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("load 100,000 memos (ms)", "BM_LoadThroughStore", "BM_LoadRawScan");
    reporter.printRatio("write one memo (us)", "BM_WriteThroughStore", "BM_WriteRawInsert");
    benchmark::Shutdown();
    library = nullptr;
    return 0;
}
