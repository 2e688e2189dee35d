// Parsing one memo of 32,768 characters holding 100 date and time phrases, against one
// bare pass of the finders' patterns over the same sentences (the least any parser reading
// those patterns must do). Prints both and their ratio.

#include "VosselCore/Base/Calendar.h"
#include "VosselCore/Base/UUID.h"
#include "VosselCore/Schedule/NoteScheduleParser.h"
#include "VosselCore/Schedule/ScheduleExpressionPatterns.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>

using namespace vossel;

namespace {

constexpr qsizetype memoLength = 32768;
constexpr int phrases = 100;

const char *const phraseTexts[] = {
    "내일 오후 3시 회의", "금요일 2시~4시 면접", "friday 3-5pm 리뷰", "3월 5일에는 워크숍", "내일 3시 회의, 5시 저녁",
    "2025.3.5 마감", "다음 주 월요일 오전 10시 반 발표", "2주 뒤 점검", "반년 뒤 계약 갱신", "next fri lunch at noon",
    "내년 추석 당일 성묘", "설날 3일 전 장보기", "in 3 days call", "March 5, 2026 at 9 dinner", "모레 밤 9시 영화",
    "22시~24시 야간 작업", "이번 주 수요일 점심 1시", "한 달 후 치과", "글피 새벽 5시 등산", "오늘 16:30 회의",
};

Note makeMemo()
{
    Note note;
    note.id = newUUID();
    note.title = QStringLiteral("주간 계획");
    QString body;
    const QString filler = QStringLiteral(" 준비할 것들과 메모를 적어 두고 자료를 미리 모아 정리한다");
    for (int i = 0; i < phrases; ++i) {
        QString sentence = QString::fromUtf8(phraseTexts[i % std::size(phraseTexts)]) + QStringLiteral(" %1번").arg(i);
        // Every sentence gets the same share of the memo, so the text is exactly full.
        const qsizetype share = (memoLength - note.title.size() - 1) / phrases - 2;
        while (sentence.size() < share)
            sentence += filler.left(share - sentence.size());
        body += sentence + QStringLiteral(".\n");
    }
    note.body = body;
    return note;
}

struct Fixture
{
    Note memo = makeMemo();
    Calendar calendar = *Calendar::gregorian(QStringLiteral("Asia/Seoul"));
    Date reference = *calendar.date(2026, 3, 4, 9);
    std::vector<QString> sentences;
};

Fixture &fixture()
{
    static Fixture f = [] {
        Fixture made;
        made.sentences = NoteScheduleParser::sentences(made.memo.title + u'\n' + made.memo.body, false);
        return made;
    }();
    return f;
}

void BM_ParseMemo(benchmark::State &state)
{
    Fixture &f = fixture();
    size_t events = 0;
    for (auto _ : state) {
        const auto parsed = NoteScheduleParser::events(f.memo, f.reference, f.calendar, {});
        events = parsed.size();
        benchmark::DoNotOptimize(parsed.data());
    }
    state.counters["events"] = double(events);
}

// Each sentence matched once by every pattern of the finders, nothing resolved.
void BM_PatternPass(benchmark::State &state)
{
    Fixture &f = fixture();
    const auto patterns = ScheduleExpressionPatterns::sentencePatterns();
    size_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (const QString &sentence : f.sentences)
            for (const IcuRegex *pattern : patterns)
                matches += pattern->matches(sentence).size();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = double(matches);
}

BENCHMARK(BM_ParseMemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("memo: %lld characters, %zu sentences\n", (long long)(fixture().memo.title.size() + 1 + fixture().memo.body.size()),
                fixture().sentences.size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("memo parse against one pattern pass (ms)", "BM_ParseMemo", "BM_PatternPass");
    benchmark::Shutdown();
    return 0;
}
