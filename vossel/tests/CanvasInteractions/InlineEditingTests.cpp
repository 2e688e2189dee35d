#include "vossel/CanvasGeometry/CanvasTextPreviewLayout.h"
#include "vossel/tests/CanvasInteractions/CanvasInteractionsFixture.h"

namespace vossel {
namespace {

using namespace testing;

// One line of 17 points per text line, whatever the fonts of the machine.
class FixedEngine : public CanvasTextPreviewLayout::Engine
{
public:
    int lineCount(const QString &text, double) override { return int(text.count(QLatin1Char('\n'))) + 1; }
    double oneLineHeight() override { return 17; }
};

class InlineEditingTest : public CanvasInteractionsTest
{
public:
    void SetUp() override
    {
        CanvasTextPreviewLayout::setEngine(std::make_shared<FixedEngine>());
        CanvasInteractionsTest::SetUp();
    }
    void TearDown() override
    {
        CanvasInteractionsTest::TearDown();
        CanvasTextPreviewLayout::setEngine(nullptr);
    }
    void giveImage(int n)
    {
        model->changeNotes([this, n](std::vector<Note> &notes) {
            for (Note &note : notes)
                if (note.id == id(n))
                    note.images = std::vector<NoteImageAttachment>(1);
        });
    }
    void makeAIReply(int n)
    {
        model->changeNotes([this, n](std::vector<Note> &notes) {
            for (Note &note : notes)
                if (note.id == id(n))
                    note.aiOrigin = NoteAIOrigin{};
        });
    }
};

TEST_F(InlineEditingTest, OpeningStartsInPlaceEditingOnce)
{
    canvas->openCard(id(1));
    EXPECT_EQ(canvas->inlineEditingID, id(1));
    EXPECT_TRUE(model->canvasInlineEditingNoteIDs.contains(id(1)));
    EXPECT_EQ(canvas->selectedID(), id(1));
    EXPECT_EQ(canvas->cardState.selectionRevealSuppressedID, id(1));
    ASSERT_TRUE(canvas->cardState.inlineEditorGeometry);
    EXPECT_EQ(canvas->cardState.inlineEditorGeometry->id, id(1));
    // The estimate of one preview line (17 + 22 + 37 + 33) is below the least height.
    EXPECT_EQ(canvas->cardState.inlineEditorGeometry->cardSize, QSizeF(240, 116));

    recorder.committed.clear();
    canvas->openCard(id(1));
    EXPECT_TRUE(recorder.committed.empty()) << "opening the edited card again finishes nothing";

    canvas->openCard(id(2));
    EXPECT_EQ(canvas->inlineEditingID, id(2));
    EXPECT_FALSE(model->canvasInlineEditingNoteIDs.contains(id(1)));
    EXPECT_TRUE(model->canvasInlineEditingNoteIDs.contains(id(2)));
}

TEST_F(InlineEditingTest, MemosThatCannotBeEditedInPlaceGoToTheEditor)
{
    giveImage(3);
    giveImage(4);
    makeAIReply(5);
    canvas->cardState.dietNoteIDs = {id(4)};
    recorder.windows = {id(6)};
    struct Case
    {
        const char *name;
        int memo;
        bool inPlace;
    };
    const Case cases[] = {
        {"another canvas", 7, false}, {"archived", 8, false},          {"image memo", 3, false},
        {"diet image memo", 4, true}, {"AI reply", 5, false},          {"memo window open", 6, false},
        {"plain memo", 1, true},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        recorder.edits.clear();
        canvas->finishInlineEditing(std::nullopt, false, false);
        canvas->cardState.selectionRevealSuppressedID.reset();
        canvas->openCard(id(test.memo));
        EXPECT_EQ(canvas->inlineEditingID == id(test.memo), test.inPlace);
        EXPECT_EQ(recorder.edits, test.inPlace ? std::vector<QUuid>{} : std::vector<QUuid>{id(test.memo)});
        EXPECT_EQ(canvas->cardState.selectionRevealSuppressedID, id(test.memo));
    }
}

TEST_F(InlineEditingTest, TheHostsCanvasTapWinsOverTheEditor)
{
    std::vector<QUuid> taps;
    canvas->interactions.onCanvasTap = [&taps](const QUuid &noteID) { taps.push_back(noteID); };
    canvas->openCard(id(7));
    EXPECT_EQ(taps, std::vector<QUuid>{id(7)});
    EXPECT_TRUE(recorder.edits.empty());
}

TEST_F(InlineEditingTest, FinishingRemovesOnlyMemosLeftEmpty)
{
    struct Case
    {
        const char *name;
        QString body;
        bool typed;
        bool deleteIfEmpty;
        bool removed;
    };
    const Case cases[] = {
        {"an unticked box alone", QStringLiteral("☐ "), false, false, true},
        {"a blank body without the flag", QStringLiteral(" \n"), false, false, false},
        {"a blank body with the flag", QStringLiteral(" \n"), false, true, true},
        {"a blank memo typed with Return", QStringLiteral("\n"), true, false, true},
        {"words stay", QStringLiteral("words"), true, true, false},
    };
    int n = 0;
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ++n;
        canvas->openCard(id(n));
        ASSERT_EQ(canvas->inlineEditingID, id(n));
        edit(n, [&test](Note &note) {
            note.title.clear();
            note.body = test.body;
        });
        if (test.typed)
            canvas->cardState.typedNoteID = id(n);
        canvas->finishInlineEditing(std::nullopt, true, test.deleteIfEmpty);
        EXPECT_FALSE(canvas->inlineEditingID);
        EXPECT_FALSE(canvas->cardState.inlineEditorGeometry);
        EXPECT_FALSE(canvas->cardState.typedNoteID);
        EXPECT_FALSE(canvas->cardState.finishingInlineEditing);
        EXPECT_EQ(!model->note(id(n)).has_value(), test.removed);
        EXPECT_FALSE(model->dirtyIDs.contains(id(n)));
    }
}

TEST_F(InlineEditingTest, FinishWithAnotherExpectedMemoChangesNothing)
{
    canvas->finishInlineEditing(std::nullopt, true, true); // nothing edited: nothing happens
    EXPECT_TRUE(recorder.committed.empty());
    canvas->openCard(id(1));
    canvas->finishInlineEditing(id(2), true, true);
    EXPECT_EQ(canvas->inlineEditingID, id(1));
    canvas->finishInlineEditing(id(1), true, false);
    EXPECT_FALSE(canvas->inlineEditingID);
    processEvents();
    EXPECT_EQ(recorder.refocused, 1);
}

// A finish whose save fails keeps the card in place, and the next card waits: it must not
// be marked as edited in place while the first one still is.
TEST_F(InlineEditingTest, AFailedSaveKeepsTheCardInPlaceAndTheNextCardClosed)
{
    canvas->openCard(id(1));
    edit(1, [](Note &note) { note.body = QStringLiteral("typed"); });
    {
        WriteLockHolder lock(databasePath());
        ASSERT_TRUE(lock.locked);
        canvas->openCard(id(2));
        EXPECT_EQ(canvas->inlineEditingID, id(1));
        EXPECT_TRUE(canvas->cardState.inlineEditorGeometry);
        EXPECT_FALSE(canvas->cardState.finishingInlineEditing);
        EXPECT_FALSE(model->canvasInlineEditingNoteIDs.contains(id(2)));
        EXPECT_TRUE(model->canvasInlineEditingNoteIDs.contains(id(1)));
    }
    canvas->openCard(id(2));
    EXPECT_EQ(canvas->inlineEditingID, id(2));
    EXPECT_EQ(current(1).body, QStringLiteral("typed"));
}

TEST_F(InlineEditingTest, EscapeClosesOnceThePreviewIsTypesetAndNothingChanged)
{
    canvas->openCard(id(1));
    canvas->escapeInlineEditing(id(1));
    EXPECT_EQ(recorder.committed.back(), id(1));
    EXPECT_EQ(recorder.trimmed, std::vector<QUuid>{id(1)});
    ASSERT_EQ(recorder.pendingLayouts.size(), 1u);
    canvas->escapeInlineEditing(id(1)); // the same revision is already being prepared
    EXPECT_EQ(recorder.pendingLayouts.size(), 1u);
    EXPECT_EQ(canvas->inlineEditingID, id(1)) << "open until the preview is ready";
    recorder.pendingLayouts[0]();
    EXPECT_FALSE(canvas->inlineEditingID);
    EXPECT_FALSE(canvas->cardState.inlineEscapeRequestID);
    processEvents();
    EXPECT_EQ(recorder.refocused, 1);
}

TEST_F(InlineEditingTest, EscapeIsAbandonedWhenAnythingChangesMeanwhile)
{
    struct Case
    {
        const char *name;
        std::function<void(InlineEditingTest &)> meanwhile;
    };
    const Case cases[] = {
        {"typing", [](InlineEditingTest &t) { t.edit(1, [](Note &note) { note.body += QStringLiteral("x"); }); }},
        {"the focus went elsewhere", [](InlineEditingTest &t) { t.recorder.fieldsHoldFocus = false; }},
        {"another card was selected", [](InlineEditingTest &t) { t.canvas->selectNote(t.id(2), false); }},
        {"a finish of the same card won",
         [](InlineEditingTest &t) {
             t.canvas->finishInlineEditing(t.id(1), false, false);
             t.canvas->openCard(t.id(1));
         }},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        recorder.fieldsHoldFocus = true;
        recorder.pendingLayouts.clear();
        canvas->finishInlineEditing(std::nullopt, false, false);
        canvas->openCard(id(1));
        canvas->escapeInlineEditing(id(1));
        ASSERT_EQ(recorder.pendingLayouts.size(), 1u);
        test.meanwhile(*this);
        recorder.pendingLayouts[0]();
        EXPECT_EQ(canvas->inlineEditingID, id(1)) << "the editor stays open";
        EXPECT_FALSE(canvas->cardState.inlineEscapeRequestID);
    }
}

TEST_F(InlineEditingTest, EscapeOnAnImageMemoClosesAtOnceAndRemovesItWhenEmpty)
{
    giveImage(1);
    canvas->cardState.dietNoteIDs = {id(1)};
    canvas->openCard(id(1));
    canvas->escapeInlineEditing(id(1));
    EXPECT_TRUE(recorder.pendingLayouts.empty());
    EXPECT_FALSE(canvas->inlineEditingID);
    EXPECT_TRUE(model->note(id(1))) << "a memo with images is never removed";
}

TEST_F(InlineEditingTest, MeasuredHeightsAreCappedByTheScreenAndTheResize)
{
    canvas->openCard(id(1));
    canvas->updateInlineEditorGeometry(id(1), 100);
    EXPECT_EQ(canvas->cardState.inlineEditorGeometry,
              (CanvasInlineEditorGeometry{id(1), QSizeF(240, 192), 0, false, 192}));
    canvas->updateInlineEditorGeometry(id(1), 808); // 900 in all against 80 % of 1000
    EXPECT_EQ(canvas->cardState.inlineEditorGeometry,
              (CanvasInlineEditorGeometry{id(1), QSizeF(240, 800), 0, true, 900}));
    canvas->cardState.resize = CanvasGeometryResize{id(1), std::nullopt, 300};
    canvas->refreshInlineEditorCap(id(1));
    EXPECT_EQ(canvas->cardState.inlineEditorGeometry->cardSize.height(), 300);
    canvas->updateInlineEditorGeometry(id(2), 50); // not the edited card
    EXPECT_EQ(canvas->cardState.inlineEditorGeometry->id, id(1));
    recorder.screenHeight = 150;
    canvas->cardState.resize.reset();
    EXPECT_EQ(canvas->inlineEditorHeightCap(id(1)), 140);
}

TEST_F(InlineEditingTest, TheInboxFollowsTheCardBeingWritten)
{
    canvas->openCard(id(1));
    EXPECT_TRUE(recorder.inboxReports.empty()) << "other canvases tell the inbox nothing";
    canvas->finishInlineEditing(std::nullopt, false, false);
    canvas->cardState.embeddedContext = CanvasEmbeddedContext{true, false, std::nullopt};
    canvas->openCard(id(1));
    ASSERT_EQ(recorder.inboxReports.size(), 1u);
    EXPECT_EQ(recorder.inboxReports[0].first, QRectF(24, 24, 240, 116));
    EXPECT_EQ(recorder.inboxReports[0].second, id(1));
    canvas->updateInlineEditorGeometry(id(1), 100);
    canvas->updateInlineEditorGeometry(id(1), 100); // unchanged: no report
    EXPECT_EQ(recorder.inboxReports.size(), 2u);
    canvas->finishInlineEditing(std::nullopt, false, false);
    EXPECT_EQ(recorder.inboxReports.back(), (std::pair<std::optional<QRectF>, std::optional<QUuid>>{}));
}

TEST_F(InlineEditingTest, VideoMemosEditOnlyTheirCaption)
{
    const QString link = QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ");
    edit(1, [&link](Note &note) { note.body = link + QStringLiteral("\ncaption"); });
    const Note captured = current(1);
    EXPECT_EQ(canvas->inlineBodyText(captured, true), QStringLiteral("caption"));
    EXPECT_EQ(canvas->inlineBodyText(captured, false), captured.body);
    canvas->setInlineBodyText(captured, true, QStringLiteral("new words"));
    EXPECT_EQ(current(1).body, link + QStringLiteral("\nnew words"));
    canvas->setInlineBodyText(current(1), true, QString());
    EXPECT_EQ(current(1).body, link);
    const Date before = current(1).updatedAt;
    canvas->setInlineBodyText(current(1), true, QString());
    EXPECT_EQ(current(1).updatedAt, before) << "the same text stores nothing";
    // A body that no longer starts with a link is stored whole.
    edit(2, [](Note &note) { note.body = QStringLiteral("plain"); });
    canvas->setInlineBodyText(current(2), true, QStringLiteral("other"));
    EXPECT_EQ(current(2).body, QStringLiteral("other"));
}

} // namespace
} // namespace vossel
