#include "vossel/tests/CanvasInteractions/CanvasInteractionsFixture.h"

namespace vossel {
namespace {

using namespace testing;

class KeysTest : public CanvasInteractionsTest
{
public:
    CanvasCardFrames frames() const
    {
        CanvasCardFrames out;
        for (const Note &note : canvas->notesShown())
            out[note.id] = canvas->cardFrame(note);
        return out;
    }
};

TEST_F(KeysTest, ArrowsGoToTheEmptyPlaceBesideACardWhenThereIsRoom)
{
    canvas->selectNote(id(1), false);
    const QRectF first = canvas->cardFrame(current(1));
    // To the right the next card is too close for a place: the arrow goes to that card.
    EXPECT_TRUE(canvas->moveSelection(CanvasArrow::right, frames()));
    EXPECT_EQ(canvas->selectedID(), id(2));
    EXPECT_FALSE(canvas->arrowSlot);

    canvas->selectNote(id(1), false);
    EXPECT_TRUE(canvas->moveSelection(CanvasArrow::down, frames()));
    const QRectF slot(first.left(), first.bottom() + 24, 240, 116);
    EXPECT_EQ(canvas->arrowSlot, slot);
    EXPECT_EQ(canvas->selectedID(), std::nullopt);
    EXPECT_EQ(recorder.navigations, std::vector<QRectF>{slot});

    // From the place, an arrow with no card that way is swallowed and changes nothing.
    EXPECT_TRUE(canvas->moveSelection(CanvasArrow::down, frames()));
    EXPECT_EQ(canvas->arrowSlot, slot);
    // Up steps back onto the card and leaves the place.
    EXPECT_TRUE(canvas->moveSelection(CanvasArrow::up, frames()));
    EXPECT_EQ(canvas->selectedID(), id(1));
    EXPECT_FALSE(canvas->arrowSlot);
}

TEST_F(KeysTest, ArrowsAreLeftAloneWhileEditingOrDragging)
{
    EXPECT_FALSE(canvas->moveSelection(CanvasArrow::left, {})) << "no cards";
    canvas->openCard(id(1));
    EXPECT_FALSE(canvas->moveSelection(CanvasArrow::right, frames()));
    canvas->finishInlineEditing(std::nullopt, false, false);
    canvas->cardState.dragSession.current = CanvasCardDrag{id(1)};
    EXPECT_FALSE(canvas->moveSelection(CanvasArrow::right, frames()));
}

TEST_F(KeysTest, WithoutASelectionTheCardNearestTheMiddleIsChosen)
{
    model->canvasSelection.select(std::nullopt);
    canvas->visibleRect = QRectF(600, 0, 800, 600); // its middle is over card 4
    EXPECT_TRUE(canvas->moveSelection(CanvasArrow::left, frames()));
    EXPECT_EQ(canvas->selectedID(), id(4));
}

TEST_F(KeysTest, ReturnWritesANewMemoIntoTheMarkedPlace)
{
    canvas->selectNote(id(1), false);
    ASSERT_TRUE(canvas->moveSelection(CanvasArrow::down, frames()));
    const QRectF slot = *canvas->arrowSlot;
    canvas->activateSelection();
    ASSERT_TRUE(canvas->inlineEditingID);
    const QUuid made = *canvas->inlineEditingID;
    EXPECT_EQ(canvas->cardState.typedNoteID, made);
    EXPECT_FALSE(canvas->arrowSlot);
    const Note note = *model->note(made);
    ASSERT_TRUE(note.canvasPosition);
    EXPECT_EQ(QPointF(note.canvasPosition->x, note.canvasPosition->y), slot.topLeft());
    // Left empty, the typed memo goes away when its editing ends.
    canvas->finishInlineEditing(std::nullopt, false, false);
    EXPECT_FALSE(model->note(made));
}

TEST_F(KeysTest, ReturnOpensTheSelectedCardOrFocusesAnAIFollowUp)
{
    model->canvasSelection.select(std::nullopt);
    canvas->activateSelection(); // no place marked: nothing happens
    EXPECT_FALSE(canvas->inlineEditingID);

    canvas->selectNote(id(2), false);
    canvas->activateSelection();
    EXPECT_EQ(canvas->inlineEditingID, id(2));
    canvas->finishInlineEditing(std::nullopt, false, false);

    model->changeNotes([this](std::vector<Note> &notes) {
        for (Note &note : notes)
            if (note.id == id(3))
                note.aiOrigin = NoteAIOrigin{};
    });
    canvas->selectNote(id(3), false);
    canvas->activateSelection();
    canvas->activateSelection();
    ASSERT_EQ(recorder.followUps.size(), 2u);
    EXPECT_EQ(recorder.followUps[0].first, id(3));
    EXPECT_NE(recorder.followUps[0].second, recorder.followUps[1].second) << "every request is new";
    EXPECT_FALSE(canvas->inlineEditingID);
}

TEST_F(KeysTest, SelectionFallsBackToTheLastLiveCardWhenTheSelectedOneIsDeleted)
{
    canvas->recordSelectionChange(std::nullopt, id(1));
    canvas->recordSelectionChange(id(1), id(2));
    canvas->recordSelectionChange(id(2), id(3));
    EXPECT_EQ(canvas->cardState.selectionHistory, (std::vector<QUuid>{id(1), id(2)}));
    canvas->selectNote(id(3), false);
    ASSERT_TRUE(model->deleteNote(id(3)));
    canvas->recordSelectionChange(id(3), std::nullopt);
    EXPECT_EQ(canvas->selectedID(), id(2));
    EXPECT_EQ(canvas->cardState.selectionRevealSuppressedID, id(2));
    EXPECT_EQ(canvas->cardState.selectionHistory, (std::vector<QUuid>{id(1), id(2)}));
}

TEST_F(KeysTest, SelectionHistoryKeepsEachCardOnceAndTheLast32)
{
    canvas->recordSelectionChange(std::nullopt, id(1));
    canvas->recordSelectionChange(id(1), id(2));
    canvas->recordSelectionChange(id(2), id(1));
    EXPECT_EQ(canvas->cardState.selectionHistory, (std::vector<QUuid>{id(1), id(2)}));
    canvas->recordSelectionChange(id(1), id(3));
    EXPECT_EQ(canvas->cardState.selectionHistory, (std::vector<QUuid>{id(2), id(1)}));
    canvas->cardState.selectionHistory.clear();
    for (int n = 100; n < 140; ++n)
        canvas->recordSelectionChange(id(n), id(n + 1));
    ASSERT_EQ(canvas->cardState.selectionHistory.size(), 32u);
    EXPECT_EQ(canvas->cardState.selectionHistory.front(), id(108));
    EXPECT_EQ(canvas->cardState.selectionHistory.back(), id(139));
}

TEST_F(KeysTest, NoFallbackForAHandClearedSelectionOrOnTheInbox)
{
    canvas->recordSelectionChange(std::nullopt, id(1));
    canvas->recordSelectionChange(id(1), id(2));
    model->canvasSelection.select(std::nullopt);
    canvas->recordSelectionChange(id(2), std::nullopt); // card 2 still lives
    EXPECT_EQ(canvas->selectedID(), std::nullopt);

    canvas->cardState.embeddedContext = CanvasEmbeddedContext{true, false, std::nullopt};
    ASSERT_TRUE(model->deleteNote(id(2)));
    canvas->recordSelectionChange(id(2), std::nullopt);
    EXPECT_EQ(canvas->selectedID(), std::nullopt);

    canvas->cardState.embeddedContext.reset();
    archiveInModel(*model, id(1));
    ASSERT_TRUE(model->deleteNote(id(3)));
    canvas->recordSelectionChange(id(3), std::nullopt);
    EXPECT_EQ(canvas->selectedID(), std::nullopt) << "every earlier card is gone or archived";
}

} // namespace
} // namespace vossel
