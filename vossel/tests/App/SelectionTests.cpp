#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

class SelectionTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            second = store.createCanvas();
            hidden = store.createCanvas();
            inbox = store.createCanvas();
            store.setCanvasHidden(hidden.id, true, Date{1'700'000'000});
            store.save(memo(1));
            store.save(memo(2, second.id));
            store.save(memo(3, hidden.id));
            store.save(memo(4, inbox.id));
            store.save(memo(5));
        });
        preferences->setString(QStringLiteral("vossel.inboxCanvasID"), uuidText(inbox.id));
        model = makeModel();
    }

    MemoCanvas second, hidden, inbox;
    std::unique_ptr<AppModel> model;
};

TEST_F(SelectionTest, SelectingTheSelectedCardAgainChangesNothing)
{
    model->selectNote(idNumber(1));
    preferences->removeValue(QStringLiteral("Wembi.selectedNoteID"));
    const auto recent = model->recentCanvasIDs;
    model->selectNote(idNumber(1));
    EXPECT_FALSE(preferences->value(QStringLiteral("Wembi.selectedNoteID")).has_value()) << "nothing written";
    EXPECT_EQ(model->recentCanvasIDs, recent);
}

TEST_F(SelectionTest, MemoOnAnotherCanvasSwitchesTheCanvasAfterSelectingTheCard)
{
    QStringList order;
    Cancellable card = model->canvasSelection.id.subscribe([&](const auto &) { order << QStringLiteral("card"); });
    Cancellable canvas = model->selectedCanvasID.subscribe([&](const QUuid &id) {
        order << QStringLiteral("canvas");
        if (id == second.id) {
            EXPECT_EQ(preferences->stringValue(QStringLiteral("Wembi.selectedNoteID")), uuidText(idNumber(2)));
        }
    });
    order.clear();
    model->selectNote(idNumber(2));
    EXPECT_EQ(order, (QStringList{QStringLiteral("card"), QStringLiteral("canvas")}));
    EXPECT_EQ(model->selectedCanvasID(), second.id);
    EXPECT_EQ(model->canvasState().selectedCanvasID, second.id);
    EXPECT_EQ(model->canvasState().rememberedNoteID(second.id), idNumber(2));
    EXPECT_EQ(model->recentCanvasIDs.back(), MemoCanvas::defaultID());
    EXPECT_EQ(preferences->stringValue(QStringLiteral("Wembi.selectedCanvasID")), uuidText(second.id));
}

TEST_F(SelectionTest, MemoOnTheSelectedCanvasDoesNotSwitch)
{
    const auto recent = model->recentCanvasIDs;
    model->selectNote(idNumber(5));
    EXPECT_EQ(model->canvasSelection.id(), idNumber(5));
    EXPECT_EQ(model->selectedCanvasID(), MemoCanvas::defaultID());
    EXPECT_EQ(model->recentCanvasIDs, recent);
}

TEST_F(SelectionTest, MemoOnAHiddenCanvasShowsItFirst)
{
    ASSERT_TRUE(model->archivedCanvasIDs.contains(hidden.id));
    model->selectNote(idNumber(3));
    EXPECT_FALSE(model->archivedCanvasIDs.contains(hidden.id));
    EXPECT_TRUE(model->visibleCanvasIDs.contains(hidden.id));
    EXPECT_EQ(model->selectedCanvasID(), hidden.id);
    const auto stored = model->store->canvases();
    const auto it = std::find_if(stored.begin(), stored.end(), [&](const MemoCanvas &c) { return c.id == hidden.id; });
    ASSERT_NE(it, stored.end());
    EXPECT_FALSE(it->hiddenAt.has_value());
}

TEST_F(SelectionTest, InboxMemoIsShownInTheInboxOnly)
{
    model->selectNote(idNumber(1));
    model->selectNote(idNumber(4));
    EXPECT_EQ(model->inboxSelection.id(), idNumber(4));
    EXPECT_EQ(model->canvasSelection.id(), idNumber(1));
    EXPECT_EQ(preferences->stringValue(QStringLiteral("Wembi.selectedNoteID")), uuidText(idNumber(1)));
}

TEST_F(SelectionTest, ClearingTurnsTheGoalTodayFlagOffOnce)
{
    model->selectNote(idNumber(1));
    int scopeChanges = 0;
    model->goals().onSelectedScopeChange = [&] { ++scopeChanges; };
    model->goals().showsGoalInToday = true;
    model->selectNote(std::nullopt);
    EXPECT_FALSE(preferences->value(QStringLiteral("Wembi.selectedNoteID")).has_value());
    EXPECT_FALSE(model->goals().showsGoalInToday());
    EXPECT_EQ(scopeChanges, 1);

    model->goals().showsGoalInToday = true;
    preferences->setString(QStringLiteral("Wembi.selectedNoteID"), QStringLiteral("kept"));
    model->selectNote(std::nullopt); // already empty: nothing at all
    EXPECT_TRUE(model->goals().showsGoalInToday());
    EXPECT_EQ(preferences->stringValue(QStringLiteral("Wembi.selectedNoteID")), QStringLiteral("kept"));
    EXPECT_EQ(scopeChanges, 1);
}

TEST_F(SelectionTest, UnknownIdIsSelectedAndStoredButSwitchesNothing)
{
    model->selectNote(idNumber(77));
    EXPECT_EQ(model->canvasSelection.id(), idNumber(77));
    EXPECT_EQ(preferences->stringValue(QStringLiteral("Wembi.selectedNoteID")), uuidText(idNumber(77)));
    EXPECT_EQ(model->selectedCanvasID(), MemoCanvas::defaultID());
}

TEST_F(AppModelTest, FirstUseOfTheCanvasStateReadsTheRememberedCards)
{
    QVariantMap remembered{{uuidText(idNumber(100)), uuidText(idNumber(1))},
                           {QStringLiteral("bad"), uuidText(idNumber(2))}};
    preferences->setValue(QStringLiteral("Wembi.selectedNoteIDsByCanvas"), remembered);
    // A model whose store does not open keeps the state as first built.
    preferences->setString(QStringLiteral("wembi.noteRepository.directoryPath"), QStringLiteral("relative"));
    auto model = makeModel(parameters({{QStringLiteral("HOME"), homeFolder()}}));
    ASSERT_EQ(model->store, nullptr);
    EXPECT_EQ(model->canvasState().selectedCanvasID, MemoCanvas::defaultID());
    const std::map<QUuid, QUuid> expected{{idNumber(100), idNumber(1)}};
    EXPECT_EQ(model->canvasState().selectedNoteIDByCanvasID, expected);
}
