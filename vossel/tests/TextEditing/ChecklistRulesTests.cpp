#include "VosselCore/Note/NoteChecklist.h"
#include "vossel/TextEditing/ChecklistEditHistory.h"
#include "vossel/TextEditing/ChecklistLineContinuation.h"
#include "vossel/TextEditing/ChecklistLineMove.h"
#include "vossel/TextEditing/NativeLineDeletion.h"
#include "vossel/TextEditing/TextDifference.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

using namespace vossel;

namespace {
NoteChecklistDocument documentOf(const QString &body)
{
    return NoteChecklist::reconcile(NoteChecklistDocument{body, {}}, body);
}
NoteChecklistItem item(qsizetype offset, bool completed = false)
{
    return {QUuid::createUuid(), offset, completed};
}
} // namespace

TEST(LineDeletion, RangeFollowsTheLinesAndTheBreakBeforeALastLine)
{
    struct Case { QString text; NoteTextRange selection; QString remains; };
    const Case cases[] = {
        {"a\nb\nc", {2, 0}, "a\nc"},
        {"a\nb", {2, 0}, "a"},
        {"a\n", {2, 0}, "a"},
        {"a\r\nb", {3, 0}, "a"},
        {"one\ntwo\nthree", {1, 5}, "three"},
        {"alone", {2, 0}, ""},
        {"a\nb\n", {2, 0}, "a\n"},
    };
    for (const Case &c : cases) {
        const auto r = NativeLineDeletion::lineDeletionRange(c.text, c.selection);
        ASSERT_TRUE(r) << c.text.toStdString();
        EXPECT_EQ(QString(c.text).remove(r->location, r->length), c.remains) << c.text.toStdString();
    }
    EXPECT_EQ(NativeLineDeletion::lineDeletionRange(u"", {0, 0}), (NoteTextRange{0, 0}));
    EXPECT_FALSE(NativeLineDeletion::lineDeletionRange(u"ab", {3, 0}));
    EXPECT_FALSE(NativeLineDeletion::lineDeletionRange(u"ab", {1, 2}));
}

TEST(ChecklistEditHistory, RecordsRestoresAndBoundsCheckpoints)
{
    ChecklistEditHistory history;
    const std::vector<NoteChecklistItem> items{item(0)};
    history.record(u"a", items);
    history.record(u"a", items);
    EXPECT_EQ(history.checkpoints().size(), 1u);
    std::vector<NoteChecklistItem> ticked = items;
    ticked[0].isCompleted = true;
    history.record(u"a", ticked);
    EXPECT_EQ(history.checkpoints().size(), 2u);

    history.record(u"ab", {});
    history.record(u"a", items);
    // Backward from the last "a": skips "ab" and lands on the nearest earlier "a".
    const auto back = history.restore(QStringLiteral("a"), true);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->items, ticked);
    EXPECT_EQ(history.cursor(), 1);

    // A new edit after undo abandons the redo branch.
    history.record(u"x", {});
    EXPECT_EQ(history.checkpoints().size(), 3u);
    EXPECT_FALSE(history.restore(QStringLiteral("ab"), false));
    EXPECT_EQ(history.cursor(), 2);
}

TEST(ChecklistEditHistory, DropsOldestButKeepsTheNewest)
{
    ChecklistEditHistory history;
    for (int i = 0; i <= ChecklistEditHistory::maximumCheckpoints; ++i)
        history.record(QString::number(i), {});
    EXPECT_EQ(qsizetype(history.checkpoints().size()), ChecklistEditHistory::maximumCheckpoints);
    EXPECT_EQ(history.cursor(), ChecklistEditHistory::maximumCheckpoints - 1);
    EXPECT_EQ(history.checkpoints().front().digest, ChecklistEditHistory::digest(u"1"));

    std::vector<NoteChecklistItem> many(size_t(ChecklistEditHistory::maximumItems + 1), item(0));
    history.record(u"big", many);
    ASSERT_EQ(history.checkpoints().size(), 1u);
    EXPECT_EQ(history.cursor(), 0);
}

TEST(ChecklistEditHistory, DigestIsTheSameAcrossPieces)
{
    QString long_;
    for (int i = 0; i < 1500; ++i)
        long_ += QStringLiteral("😀가");
    // The emoji pairs straddle the 2048-unit pieces.
    EXPECT_EQ(ChecklistEditHistory::digest(long_),
              QCryptographicHash::hash(long_.toUtf8(), QCryptographicHash::Sha256));
}

TEST(ChecklistLineContinuation, ContinuesOrEndsTheChecklist)
{
    const QString text = QStringLiteral("\u2610 milk\n\u2610 eggs");
    const std::vector<NoteChecklistItem> items{item(0), item(7, true)};
    const auto next = ChecklistLineContinuation::forReturn(text, items, {6, 0});
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->exitsChecklist);
    EXPECT_EQ(next->range, (NoteTextRange{6, 0}));
    EXPECT_EQ(next->document.body, QStringLiteral("\u2610 milk\n\u2610 \n\u2610 eggs"));
    ASSERT_EQ(next->document.items.size(), 3u);
    EXPECT_EQ(next->document.items[1].offset, 7);
    EXPECT_FALSE(next->document.items[1].isCompleted);
    EXPECT_EQ(next->document.items[2].offset, 10);
    EXPECT_EQ(next->document.items[2].id, items[1].id);

    // A completed line continues with an open box too.
    EXPECT_TRUE(ChecklistLineContinuation::forReturn(text, items, {text.size(), 0}));

    const QString empty = QStringLiteral("\u2610  \n\u2610 b");
    const std::vector<NoteChecklistItem> two{item(0), item(4)};
    const auto end = ChecklistLineContinuation::forReturn(empty, two, {3, 0});
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->exitsChecklist);
    EXPECT_EQ(end->document.body, QStringLiteral("\n\u2610 b"));
    ASSERT_EQ(end->document.items.size(), 1u);
    EXPECT_EQ(end->document.items[0].offset, 1);

    // Before the glyph, or over the next line's glyph: a plain newline.
    EXPECT_FALSE(ChecklistLineContinuation::forReturn(text, items, {0, 0}));
    EXPECT_FALSE(ChecklistLineContinuation::forReturn(text, items, {3, 5}));
    EXPECT_FALSE(ChecklistLineContinuation::forReturn(QStringLiteral("plain"), {}, {2, 0}));
}

TEST(TextDifference, FindsOneReplacementWithoutSplittingPairs)
{
    EXPECT_FALSE(textDifference(u"same", u"same"));
    EXPECT_EQ(textDifference(u"abc", u"aXc"), (TextDifference{1, 1, "X"}));
    EXPECT_EQ(textDifference(u"ab", u"abc"), (TextDifference{2, 0, "c"}));
    // Two emoji sharing their high surrogate: the cut stays before the pair.
    const auto d = textDifference(u"x\U0001F600y", u"x\U0001F601y");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->location, 1);
    EXPECT_EQ(d->length, 2);
    EXPECT_EQ(d->replacement, QStringLiteral("\U0001F601"));
}

TEST(ChecklistPendingExternalEdit, ReplaysTheModelEditAroundTheUsers)
{
    struct Case { QString base, model, user, merged; };
    const Case cases[] = {
        {"hello world", "HELLO world", "hello world!", "HELLO world!"},
        {"hello world", "hello WORLD", "hi hello world", "hi hello WORLD"},
        {"ab", "aXb", "aYb", "aYb"},         // two insertions at one point: the user's
        {"abcdef", "aXf", "abYYef", "abYYef"}, // overlap: the user's
    };
    for (const Case &c : cases) {
        const ChecklistPendingExternalEdit edit{documentOf(c.base), documentOf(c.model)};
        EXPECT_EQ(edit.merged(documentOf(c.user)).body, c.merged) << c.model.toStdString();
        EXPECT_EQ(mergedText(c.model, c.user, c.base), c.merged);
    }
}

TEST(ChecklistPendingExternalEdit, CarriesOverCompletionsTickedElsewhere)
{
    const QString body = QStringLiteral("\u2610 a");
    const NoteChecklistDocument base = documentOf(body);
    const NoteChecklistDocument model = NoteChecklist::toggling(base.items[0].id, base);
    NoteChecklistDocument user = base;
    user.body += QStringLiteral("b");
    const NoteChecklistDocument merged = ChecklistPendingExternalEdit{base, model}.merged(user);
    EXPECT_EQ(merged.body, QStringLiteral("\u2611 ab"));
    ASSERT_EQ(merged.items.size(), 1u);
    EXPECT_TRUE(merged.items[0].isCompleted);
    EXPECT_EQ(merged.items[0].id, base.items[0].id);
}

TEST(ChecklistReanchoring, ShiftsLaterItemsOrDeclines)
{
    const QString text = QStringLiteral("\u2610 a\n\u2610 b");
    const std::vector<NoteChecklistItem> items{item(0), item(4, true)};
    const auto typed = checklistDocumentAfterPlainEdit(text, items, {3, 0}, u"x", QStringLiteral("\u2610 ax\n\u2610 b"));
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->items[0].offset, 0);
    EXPECT_EQ(typed->items[1].offset, 5);
    EXPECT_EQ(typed->items[1].id, items[1].id);
    EXPECT_FALSE(checklistDocumentAfterPlainEdit(text, items, {3, 0}, u"\u2610", text + "?"));
    EXPECT_FALSE(checklistDocumentAfterPlainEdit(text, items, {0, 1}, u"", text.mid(1)));
    EXPECT_FALSE(checklistDocumentAfterPlainEdit(text, items, {3, 0}, u"x", text));
    EXPECT_FALSE(checklistDocumentAfterPlainEdit(text, items, {9, 0}, u"x", text));
}

TEST(ChecklistLineMove, SwapsContentsWithinTheBlock)
{
    const NoteChecklistDocument d = documentOf(QStringLiteral("\u2610 a\n\u2610 b\n\n\u2610 c"));
    const QUuid c = d.items[2].id;
    const auto up = ChecklistLineMoves::moving(d, c, ChecklistLineMove::up);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->body, QStringLiteral("\u2610 a\n\u2610 c\n\n\u2610 b"));
    EXPECT_EQ(up->items[1].id, c);

    const QUuid a = d.items[0].id;
    EXPECT_FALSE(ChecklistLineMoves::moving(d, a, ChecklistLineMove::up));
    EXPECT_FALSE(ChecklistLineMoves::moving(d, a, ChecklistLineMove::top));
    EXPECT_FALSE(ChecklistLineMoves::moving(d, c, ChecklistLineMove::down));
    const auto bottom = ChecklistLineMoves::moving(d, a, ChecklistLineMove::bottom);
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->body, QStringLiteral("\u2610 b\n\u2610 c\n\n\u2610 a"));

    // A plain text line ends a block.
    const NoteChecklistDocument split = documentOf(QStringLiteral("\u2610 a\ntext\n\u2610 b"));
    EXPECT_FALSE(ChecklistLineMoves::moving(split, split.items[1].id, ChecklistLineMove::up));
}

TEST(ChecklistLineMove, MapsPositionsThroughAReplacement)
{
    EXPECT_EQ(ChecklistLineMoves::mapPosition(1, 2, 3, 5), 1);
    EXPECT_EQ(ChecklistLineMoves::mapPosition(4, 2, 3, 1), 3);
    EXPECT_EQ(ChecklistLineMoves::mapPosition(6, 2, 3, 1), 4);
}
