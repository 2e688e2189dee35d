// The sidebar's memo search over 100,000 generated Korean memos: a keystroke's query on the
// folded index against a plain scan that folds and searches every memo per query, and the
// sidebar snapshot rebuilt after an unrelated change against one after a memo edit.
#include "RatioReporter.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteSearchQuery.h"
#include "vossel/NoteListSidebar/SidebarSearchIndex.h"

#include <QCoreApplication>
#include <random>

using namespace vossel;

namespace {

const std::vector<QString> &words()
{
    static const std::vector<QString> list = {
        QStringLiteral("회의"), QStringLiteral("여행"), QStringLiteral("운동"), QStringLiteral("독서"), QStringLiteral("요리"),
        QStringLiteral("공부"), QStringLiteral("산책"), QStringLiteral("일기"), QStringLiteral("계획"), QStringLiteral("정리"),
        QStringLiteral("친구"), QStringLiteral("가족"), QStringLiteral("영화"), QStringLiteral("음악"), QStringLiteral("사진"),
        QStringLiteral("오늘은"), QStringLiteral("내일"), QStringLiteral("그리고"), QStringLiteral("생각"), QStringLiteral("메모"),
    };
    return list;
}

const std::vector<Note> &library()
{
    static const std::vector<Note> notes = [] {
        std::mt19937 random(7);
        std::uniform_int_distribution<size_t> pick(0, words().size() - 1);
        std::vector<Note> result;
        result.reserve(100'000);
        for (int i = 0; i < 100'000; ++i) {
            Note n;
            n.id = newUUID();
            for (int w = 0; w < 3; ++w)
                n.title += words()[pick(random)] + QLatin1Char(' ');
            for (int w = 0; w < 40; ++w)
                n.body += words()[pick(random)] + (w % 9 == 8 ? QStringLiteral(".\n") : QStringLiteral(" "));
            if (i % 4 == 0)
                n.tags = {words()[pick(random)]};
            result.push_back(std::move(n));
        }
        return result;
    }();
    return notes;
}

const QString queries[] = {QStringLiteral("회의"), QStringLiteral("여행"), QStringLiteral("운동")};

void plainScan(benchmark::State &state)
{
    const auto &notes = library();
    size_t i = 0;
    for (auto _ : state) {
        const NoteSearchQuery query(queries[i++ % 3]);
        size_t found = 0;
        for (const Note &n : notes)
            found += query.matches(n) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}

void sidebarIndex(benchmark::State &state)
{
    const auto index = SidebarSearchIndex::build(library());
    size_t i = 0;
    for (auto _ : state) {
        auto found = index->matches(NoteSearchQuery(queries[i++ % 3]));
        benchmark::DoNotOptimize(found);
    }
}

// After one memo's edit the index refolds that memo only.
void indexAfterEdit(benchmark::State &state)
{
    std::vector<Note> notes = library();
    auto index = SidebarSearchIndex::build(notes);
    int n = 0;
    for (auto _ : state) {
        notes[size_t(n++ % 1000)].body += QStringLiteral(" 회의");
        index = SidebarSearchIndex::build(notes, index.get());
        benchmark::DoNotOptimize(index);
    }
}

} // namespace

BENCHMARK(plainScan)->Unit(benchmark::kMillisecond);
BENCHMARK(sidebarIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(indexAfterEdit)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("sidebar matching per query (index / plain scan)", "sidebarIndex", "plainScan");
    // Equal match sets, checked once.
    const auto index = SidebarSearchIndex::build(library());
    for (const QString &q : queries) {
        const NoteSearchQuery query(q);
        std::set<QUuid> plain;
        for (const Note &n : library())
            if (query.matches(n))
                plain.insert(n.id);
        std::printf("%s: equal match sets %s (%zu)\n", qPrintable(q), index->matches(query) == plain ? "yes" : "NO",
                    plain.size());
    }
    return 0;
}
