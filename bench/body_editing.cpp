// Editing a long memo body: 20,000 lines with 2,000 checklist items. Side by side in one
// run: restyling the one paragraph a keystroke touched against restyling the whole body,
// and the fast re-anchoring of items after typing against the full checklist reconcile.

#include "VosselCore/Note/NoteChecklist.h"
#include "vossel/TextEditing/NoteTextView.h"
#include "vossel/TextEditing/TextDifference.h"
#include "vossel/TextEditing/VosselNativeTextView.h"

#include <QApplication>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vossel;

namespace {

constexpr int lines = 20'000;
constexpr int everyItem = 10; // 2,000 items

QString longBody()
{
    QString body;
    for (int i = 0; i < lines; ++i) {
        if (i % everyItem == 0)
            body += (i % 20 == 0 ? QStringLiteral("\u2610 ") : QStringLiteral("\u2611 "));
        if (i % 97 == 0)
            body += QStringLiteral("# 제목 ");
        body += QStringLiteral("오늘의 메모 줄 %1 **굵게** [문서](https://example.com/%1)\n").arg(i);
    }
    return body;
}

struct Editor
{
    Editor()
    {
        NoteTextViewConfiguration c = NoteTextViewConfiguration::memoEditor();
        c.text = longBody();
        view = std::make_unique<NoteTextView>(c);
        view->resize(480, 800);
    }
    std::unique_ptr<NoteTextView> view;
};

Editor &editor()
{
    static Editor shared;
    return shared;
}

QSyntaxHighlighter *highlighter()
{
    return editor().view->textView()->document()->findChild<QSyntaxHighlighter *>();
}

void IncrementalRestyle(benchmark::State &state)
{
    QTextDocument *document = editor().view->textView()->document();
    const QTextBlock block = document->findBlockByNumber(lines / 2);
    for (auto _ : state)
        highlighter()->rehighlightBlock(block);
}

void FullRestyle(benchmark::State &state)
{
    for (auto _ : state)
        highlighter()->rehighlight();
}

struct Typing
{
    NoteChecklistDocument before;
    qsizetype at = 0;
    QString after;
};

const Typing &typing()
{
    static const Typing t = [] {
        Typing t;
        t.before = NoteChecklist::reconcile(NoteChecklistDocument{longBody(), {}}, longBody());
        t.at = t.before.body.size() / 2;
        while (NoteChecklist::isBox(t.before.body[t.at].unicode()))
            ++t.at;
        t.after = QString(t.before.body).insert(t.at, QStringLiteral("가"));
        return t;
    }();
    return t;
}

void FastReanchoring(benchmark::State &state)
{
    const Typing &t = typing();
    for (auto _ : state)
        benchmark::DoNotOptimize(checklistDocumentAfterPlainEdit(t.before.body, t.before.items, {t.at, 0},
                                                                 u"가", t.after));
}

void FullReconcile(benchmark::State &state)
{
    const Typing &t = typing();
    for (auto _ : state)
        benchmark::DoNotOptimize(NoteChecklist::reconcile(t.before, t.after, NoteTextRange{t.at, 0}, QStringLiteral("가")));
}

BENCHMARK(IncrementalRestyle)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullRestyle)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FastReanchoring)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullReconcile)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
