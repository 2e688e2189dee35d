#include "vossel/tests/AppEditing/EditingFixture.h"

#include <cmath>
#include <limits>

using namespace vossel;
using namespace vossel::testing;

TEST_F(EditingTest, MoveAcceptsOnlyValidPositions)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        NoteCanvasPosition position;
        bool moves;
    };
    const Case cases[] = {
        {{0, 0}, true},           {{100'000, 100'000}, true}, {{-1, 5}, false},
        {{5, 100'000.5}, false},  {{inf, 5}, false},          {{5, std::nan("")}, false},
    };
    for (const Case &c : cases) {
        const auto before = current(1).canvasPosition;
        model->moveNote(idNumber(1), c.position);
        EXPECT_EQ(current(1).canvasPosition != before, c.moves) << c.position.x << "," << c.position.y;
        if (c.moves) {
            EXPECT_EQ(stored(1)->canvasPosition, c.position);
        }
    }
}

TEST_F(EditingTest, MovingToTheSamePlaceDoesNothing)
{
    model->moveNote(idNumber(1), {10, 10});
    notices = 0;
    model->moveNote(idNumber(1), {10, 10});
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(model->dirtyIDs.empty());
}

TEST_F(EditingTest, MoveWhileTypingLeavesTheSaveToTheTyping)
{
    edit(1, [](Note &n) { n.body = QStringLiteral("typing"); }, true);
    clock->advance(1);
    model->moveNote(idNumber(1), {70, 80});
    EXPECT_TRUE(model->dirtyIDs.contains(idNumber(1)));
    EXPECT_FALSE(stored(1)->canvasPosition);
    clock->advance(2);
    EXPECT_EQ(stored(1)->canvasPosition, (NoteCanvasPosition{70, 80}));
    EXPECT_EQ(stored(1)->body, QStringLiteral("typing"));
}

TEST_F(EditingTest, ManyMovesPublishOnce)
{
    model->moveNotes({});
    EXPECT_EQ(notices, 0);
    std::map<QUuid, NoteCanvasPosition> moves;
    for (int n = 1; n <= 3; ++n)
        moves[idNumber(n)] = {double(n * 10), 5};
    const auto layout = model->canvasLayoutGeneration;
    model->moveNotes(moves);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(model->canvasLayoutGeneration, layout + 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(stored(n)->canvasPosition, (NoteCanvasPosition{double(n * 10), 5}));
}

TEST_F(EditingTest, CardSizesKeepTheirBounds)
{
    struct Case
    {
        const char *name;
        bool video;
        double width;
        std::optional<double> stored;
    };
    const Case widths[] = {
        {"narrow", false, 100, std::nullopt}, {"narrow video", true, 100, 240}, {"video default", true, 360, std::nullopt},
        {"wide", false, 2000, 960},           {"between", false, 500, 500},
    };
    for (const Case &c : widths) {
        SCOPED_TRACE(c.name);
        if (c.video)
            model->applyContentSnapshot(YouTubeVideo::first(QStringLiteral("https://youtu.be/9bZkp7q19f0")), idNumber(2));
        else
            model->applyContentSnapshot(std::nullopt, idNumber(2));
        model->setCanvasWidth(777, idNumber(2));
        model->setCanvasWidth(c.width, idNumber(2));
        EXPECT_EQ(current(2).canvasWidth, c.stored);
    }
    model->setCanvasWidth(std::numeric_limits<double>::infinity(), idNumber(2));
    EXPECT_EQ(current(2).canvasWidth, 500);

    model->setCanvasHeight(50, idNumber(2));
    EXPECT_EQ(current(2).canvasHeight, 120);
    model->setCanvasHeight(9000, idNumber(2));
    EXPECT_EQ(current(2).canvasHeight, 4000);
    model->setCanvasHeight(std::nullopt, idNumber(2));
    EXPECT_FALSE(current(2).canvasHeight);
    EXPECT_FALSE(stored(2)->canvasHeight);
}

TEST_F(EditingTest, SecureCardsMoveThroughTheirOwnSave)
{
    model->changeNotes([](std::vector<Note> &notes) {
        for (Note &n : notes) {
            if (n.id == idNumber(3))
                n.secureCard = SecureCardEnvelope{};
        }
    });
    const auto layout = model->canvasLayoutGeneration;
    model->moveNote(idNumber(3), {1, 2});
    model->setCanvasWidth(500, idNumber(3));
    model->setCanvasHeight(500, idNumber(3));
    EXPECT_EQ(neighbours->secureCardSaves.size(), 2u);
    EXPECT_EQ(model->canvasLayoutGeneration, layout + 2);
    EXPECT_TRUE(model->dirtyIDs.empty());
}

TEST_F(EditingTest, CleanDragEndPublishesNothing)
{
    model->moveNote(idNumber(1), {5, 5});
    EXPECT_TRUE(model->commitCardDrag(idNumber(1), {5, 5}));
    notices = 0;
    EXPECT_TRUE(model->commitCardDrag(idNumber(1), {6, 6}));
    EXPECT_EQ(notices, 0);
    EXPECT_FALSE(model->contentNotificationPending);
    EXPECT_EQ(stored(1)->canvasPosition, (NoteCanvasPosition{6, 6}));

    // Unsaved changes take the ordinary path.
    edit(1, [](Note &n) { n.body = QStringLiteral("unsaved"); }, true);
    clock->advance(5);
    edit(1, [](Note &n) { n.body = QStringLiteral("unsaved again"); });
    notices = 0;
    EXPECT_FALSE(model->commitCardDrag(idNumber(1), {7, 7}));
    EXPECT_GT(notices, 0);

    // A failed save publishes what it owes.
    notices = 0;
    EXPECT_FALSE(model->commitCardDrag(idNumber(2), {-1, 7}));
    WriteLockHolder lock(databasePath());
    EXPECT_FALSE(model->commitCardDrag(idNumber(2), {8, 8}));
    EXPECT_EQ(notices, 1);
}
