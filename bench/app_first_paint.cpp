// Start-up as the user sees it: from starting the program to the first paint of its main
// window, under the offscreen platform, over an empty library, 100,000 plain memos and
// 100,000 memos that each hold a checklist (generated as the store writes them, the open
// items in the to-do order); and, in this process, the application model's construction
// alone over the same libraries. Each figure is the median of its repetitions; the goal is
// a first paint at 100,000 memos within 8x that of the empty library, measured in one run.
//
// The program runs itself as the measured child ("--first-paint-child"): a probe installed
// when the application object is made prints one line at the first paint of a top-level
// window and ends the process.

#include "bench/BenchSQLite.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Store/NoteStore.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/AppModel.h"
#include "vossel/Shell/VosselApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sqlite3.h>

using namespace vossel;
using namespace vossel::bench;

namespace {

constexpr char childFlag[] = "--first-paint-child";
constexpr int largeLibrary = 100'000;

// --- the child's probe ---

class FirstPaintProbe : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window()->isVisible()
                && !(widget->window()->windowFlags() & (Qt::ToolTip & ~Qt::Window))) {
                std::printf("first-paint\n");
                std::fflush(stdout);
                std::_Exit(0);
            }
        }
        return false;
    }
};

void installProbe()
{
    if (qEnvironmentVariableIsSet("VOSSEL_FIRST_PAINT_PROBE"))
        QCoreApplication::instance()->installEventFilter(new FirstPaintProbe);
}
Q_COREAPP_STARTUP_FUNCTION(installProbe)

// --- libraries ---

// A sandbox for one library: its own home, preferences and data folder.
struct Sandbox
{
    QTemporaryDir root;
    QString dataFolder() const { return root.filePath(QStringLiteral("data/vossel")); }
    QString databasePath() const { return dataFolder() + QStringLiteral("/wembi.sqlite"); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = root.filePath(QString::fromLatin1(name).toLower());
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            env.insert(QString::fromLatin1(name), folder);
        }
        env.insert(QStringLiteral("VOSSEL_DATA_DIR"), dataFolder());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VOSSEL_DISABLE_TELEMETRY"), QStringLiteral("1"));
        env.insert(QStringLiteral("VOSSEL_FIRST_PAINT_PROBE"), QStringLiteral("1"));
        return env;
    }
};

// As the store leaves a library: with checklists, each memo's open item is in the order.
void generate(const Sandbox &sandbox, int memos, bool checklists)
{
    QDir().mkpath(sandbox.dataFolder());
    NoteStore store(sandbox.databasePath(), 0, true);
    sqlite3 *db = store.database().handle();
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    sqlite3_stmt *note = prepare(db, "INSERT INTO notes (id, title, body, created_at, updated_at, color, is_pinned, tags) "
                                     "VALUES (?, ?, ?, ?, ?, 'paper', ?, ?)");
    sqlite3_stmt *membership = prepare(db, "INSERT INTO note_canvas_memberships (note_id, canvas_id) VALUES (?, ?)");
    sqlite3_stmt *position = prepare(db, "INSERT INTO note_canvas_positions (note_id, x, y) VALUES (?, ?, ?)");
    sqlite3_stmt *item = prepare(db, "INSERT INTO note_checklist_items (id, note_id, offset, is_completed) VALUES (?, ?, ?, ?)");
    sqlite3_stmt *order = prepare(db, "INSERT INTO todo_order (id, position) VALUES (?, ?)");
    const QString canvas = uuidText(MemoCanvas::defaultID());
    const QString checklistBody = QStringLiteral("☐ 장보기 목록 정리\n☑ 우유 사기\n오늘 할 일을 적어 둔 메모입니다.");
    const QString plainBody = QStringLiteral("오늘 있었던 일을 적어 둔 메모입니다.");
    // Memos are created in order, so appending each open item keeps the order the store's.
    qint64 nextPosition = 0;
    for (int i = 0; i < memos; ++i) {
        const QString id = uuidText(newUUID());
        bindText(note, 1, id);
        bindText(note, 2, QStringLiteral("메모 %1").arg(i));
        bindText(note, 3, checklists ? checklistBody : plainBody);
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
        sqlite3_bind_double(position, 3, (i / 300) * 20.0);
        run(db, position);
        if (!checklists)
            continue;
        for (const auto &[offset, done] : {std::pair{0, 0}, std::pair{12, 1}}) {
            const QString itemID = uuidText(newUUID());
            bindText(item, 1, itemID);
            bindText(item, 2, id);
            sqlite3_bind_int(item, 3, offset);
            sqlite3_bind_int(item, 4, done);
            run(db, item);
            if (!done) {
                bindText(order, 1, itemID);
                sqlite3_bind_int64(order, 2, nextPosition++);
                run(db, order);
            }
        }
    }
    for (sqlite3_stmt *s : {note, membership, position, item, order})
        sqlite3_finalize(s);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    check(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), db);
}

enum Library { emptyLibrary, plainLibrary, checklistLibrary };

Sandbox &sandbox(Library library)
{
    static std::unique_ptr<Sandbox> made[3];
    if (!made[library]) {
        made[library] = std::make_unique<Sandbox>();
        if (library != emptyLibrary) {
            std::printf("Generating %d memos%s...\n", largeLibrary, library == checklistLibrary ? " with checklists" : "");
            generate(*made[library], largeLibrary, library == checklistLibrary);
        }
    }
    return *made[library];
}

void BM_FirstPaint(benchmark::State &state)
{
    Sandbox &box = sandbox(Library(state.range(0)));
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(box.environment());
        QElapsedTimer timer;
        timer.start();
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childFlag)});
        bool painted = false;
        while (child.waitForReadyRead(60'000)) {
            if (child.readAll().contains("first-paint")) {
                painted = true;
                break;
            }
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        child.waitForFinished(10'000);
        if (!painted) {
            state.SkipWithError("the window was never painted");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_ModelConstruction(benchmark::State &state)
{
    Sandbox &box = sandbox(Library(state.range(0)));
    for (auto _ : state) {
        Environment environment{{QStringLiteral("VOSSEL_DATA_DIR"), box.dataFolder()}};
        auto model = std::make_unique<AppModel>(AppModelParameters::isolated(
            std::make_shared<InMemoryUserDefaults>(), std::move(environment), box.root.filePath(QStringLiteral("home"))));
        benchmark::DoNotOptimize(model.get());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void libraries(benchmark::internal::Benchmark *b)
{
    b->ArgName("library")->Arg(emptyLibrary)->Arg(plainLibrary)->Arg(checklistLibrary);
}

BENCHMARK(BM_FirstPaint)->Apply(libraries)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelConstruction)->Apply(libraries)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], childFlag) == 0)
        return VosselApplication::run(1, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("library: 0 empty, 1 %d memos, 2 %d memos with a checklist each\n", largeLibrary, largeLibrary);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
