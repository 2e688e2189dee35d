#include "vossel/Canvas/CanvasNotifications.h"
#include "VosselCore/Archive/ArchiveFolder.h"
#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

std::vector<QUuid> idsOf(const std::vector<MemoCanvas> &list)
{
    std::vector<QUuid> ids;
    for (const auto &c : list)
        ids.push_back(c.id);
    return ids;
}

} // namespace

// A library of the default canvas and three more (A, B, C), with memos on the default
// canvas and on A.
class CanvasOperationsTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            a = store.createCanvas().id;
            b = store.createCanvas().id;
            c = store.createCanvas().id;
            store.save(memo(1));
            store.save(memo(2, a));
            store.save(memo(3, a, 1'700'000'100));
        });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->canvasServices.deleteNote = [this](const QUuid &id) {
            deleted.push_back(id);
            if (failDeletingAt && deleted.size() == *failDeletingAt)
                return false;
            model->store->deleteNote(id);
            model->changeNotes([&](std::vector<Note> &notes) {
                std::erase_if(notes, [&](const Note &n) { return n.id == id; });
            });
            MemoCanvasState state = model->canvasState();
            state.noteWasDeleted(id);
            model->setCanvasState(std::move(state));
            return true;
        };
        model->canvasServices.syncCanvasesNow = [this] { ++syncs; };
    }

    std::vector<QUuid> storedOrder()
    {
        std::vector<QUuid> ids;
        for (const auto &canvas : model->store->canvases()) {
            if (!canvas.deletedAt)
                ids.push_back(canvas.id);
        }
        return ids;
    }

    QUuid d = MemoCanvas::defaultID();
    QUuid a, b, c;
    std::unique_ptr<AppModel> model;
    std::vector<QUuid> deleted;
    std::optional<std::size_t> failDeletingAt;
    int syncs = 0;
};

TEST_F(CanvasOperationsTest, SelectingCanvasesRecordsTheCanvasesLeft)
{
    ASSERT_EQ(model->selectedCanvasID(), d);
    for (const QUuid &id : {a, b, a})
        ASSERT_TRUE(model->selectCanvas(id, true, true, true));
    // The canvas left goes last; the canvas now shown is never among the recent ones.
    EXPECT_EQ(model->recentCanvasIDs, (std::vector<QUuid>{d, b}));
    model->selectCanvas(b, true, true, true);
    EXPECT_EQ(model->recentCanvasIDs, (std::vector<QUuid>{d, a}));
    model->selectCanvas(b, true, true, true);
    EXPECT_EQ(model->recentCanvasIDs, (std::vector<QUuid>{d, a})) << "the selected canvas records nothing";
    EXPECT_EQ(preferences->stringValue(MemoCanvasState::selectedCanvasKey), uuidText(b));
    EXPECT_FALSE(model->selectCanvas(idNumber(999), true, true, true));
}

TEST_F(CanvasOperationsTest, SelectingRestoresTheRememberedCardOrTheFirstOne)
{
    // Memo 3 is A's newest; memo 2 is remembered once selected.
    model->selectCanvas(a, true, true, true);
    EXPECT_EQ(model->canvasSelection.id(), idNumber(3));
    model->selectNote(idNumber(2));
    model->selectCanvas(b, true, true, true);
    EXPECT_EQ(model->canvasSelection.id(), std::nullopt) << "a canvas without memos selects no card";
    model->selectCanvas(a, true, true, true);
    EXPECT_EQ(model->canvasSelection.id(), idNumber(2));
    model->selectCanvas(a, true, true, true);
    EXPECT_EQ(model->canvasSelection.id(), std::nullopt) << "clicking the selected tab clears the card";
    model->selectCanvas(b, true, false, true);
    model->selectCanvas(a, true, false, true);
    EXPECT_EQ(model->canvasSelection.id(), std::nullopt) << "without restoring no card is selected";
}

TEST_F(CanvasOperationsTest, SelectingTheInboxOpensItAndKeepsTheCanvas)
{
    int opened = 0;
    model->canvasServices.openInbox = [&] { ++opened; };
    model->inboxCanvasID = c;
    EXPECT_TRUE(model->selectCanvas(c, true, true, true));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(model->selectedCanvasID(), d);
}

TEST_F(CanvasOperationsTest, GoalCanvasesAnnounceOnlyWhenAsked)
{
    const QUuid goal = idNumber(77);
    auto list = model->canvases();
    for (auto &canvas : list) {
        if (canvas.id == b)
            canvas.goalID = goal;
    }
    model->canvases = list;
    std::vector<QUuid> selectedGoals, announced;
    model->canvasServices.selectGoal = [&](const QUuid &id) { selectedGoals.push_back(id); };
    const auto connection = QObject::connect(&CanvasNotifications::center(), &CanvasNotifications::goalCanvasSelected,
                                             [&](const QUuid &id) { announced.push_back(id); });
    model->selectCanvas(b, false, false, true);
    EXPECT_EQ(selectedGoals, std::vector<QUuid>{goal});
    EXPECT_TRUE(announced.empty());
    model->selectCanvas(b, true, true, true);
    EXPECT_EQ(announced, std::vector<QUuid>{goal});
    QObject::disconnect(connection);
}

TEST_F(CanvasOperationsTest, RevealingAMemoShowsItsCanvasOrTheArchive)
{
    model->search = QStringLiteral("x");
    model->revealNote(idNumber(2));
    EXPECT_EQ(model->selectedCanvasID(), a);
    EXPECT_EQ(model->canvasSelection.id(), idNumber(2));
    EXPECT_EQ(model->search(), QString());

    model->changeNotes([](std::vector<Note> &notes) { notes[0].archivedAt = Date{1'700'000'500}; });
    const QUuid archived = model->notes()[0].id;
    model->revealNote(archived);
    EXPECT_EQ(model->libraryDestination(), LibraryDestination::archive);
    EXPECT_EQ(model->canvasSelection.id(), archived);
}

TEST_F(CanvasOperationsTest, RenamingKeepsTheStoreAndTheListsInStep)
{
    EXPECT_TRUE(model->renameCanvas(a, QStringLiteral("  여행  ")));
    EXPECT_EQ(model->canvasState().canvases[1].name, QStringLiteral("여행"));
    EXPECT_EQ(model->canvases()[1].name, QStringLiteral("여행"));
    processEvents();
    EXPECT_EQ(syncs, 1);

    for (const QString &bad : {QStringLiteral("   "), QString(121, u'가'), QStringLiteral("a\u0007b")}) {
        model->actionError = std::nullopt;
        EXPECT_FALSE(model->renameCanvas(a, bad));
        ASSERT_TRUE(model->actionError());
        EXPECT_TRUE(model->actionError()->startsWith(QStringLiteral("캔버스 이름을 바꾸지 못했어요. ")));
        EXPECT_GT(model->actionError()->size(), 20);
        EXPECT_EQ(model->canvases()[1].name, QStringLiteral("여행"));
    }
}

TEST_F(CanvasOperationsTest, PlanetColourNeedsALinkedCanvas)
{
    EXPECT_FALSE(model->setCanvasPlanetColor(LifeUniverseNodeID::birth(), NoteColor::sky));
    EXPECT_FALSE(model->setCanvasPlanetColor(LifeUniverseNodeID::goal(idNumber(5)), NoteColor::sky));
    EXPECT_EQ(model->actionError(), std::nullopt);
}

TEST_F(CanvasOperationsTest, ReloadPublishesOnlyARealChange)
{
    int changes = -1; // a subscriber hears the current value first
    const auto subscription = model->canvases.subscribe([&](const auto &) { ++changes; });
    model->reloadCanvasesFromStore();
    EXPECT_EQ(changes, 0);
    model->store->renameCanvas(b, QStringLiteral("밖에서"));
    model->reloadCanvasesFromStore();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(model->canvases()[2].name, QStringLiteral("밖에서"));
    EXPECT_EQ(model->canvasState().canvases, model->canvases());
}

TEST_F(CanvasOperationsTest, DeletionGuardSpeaksInOrder)
{
    EXPECT_EQ(model->canvasDeletionBlockReason(idNumber(999)), QStringLiteral("캔버스를 찾을 수 없어요."));
    auto list = model->canvases();
    list[1].goalID = idNumber(70);
    list[2].historyID = idNumber(71);
    model->canvases = list;
    EXPECT_EQ(model->canvasDeletionBlockReason(a),
              QStringLiteral("목표 캔버스는 목표를 먼저 삭제한 뒤 삭제할 수 있어요."));
    EXPECT_EQ(model->canvasDeletionBlockReason(b),
              QStringLiteral("과거의 일 캔버스는 과거의 일을 먼저 삭제한 뒤 삭제할 수 있어요."));
    EXPECT_EQ(model->canvasDeletionBlockReason(c), std::nullopt);
    model->canvases = std::vector<MemoCanvas>{list[1]};
    EXPECT_EQ(model->canvasDeletionBlockReason(a),
              QStringLiteral("목표 캔버스는 목표를 먼저 삭제한 뒤 삭제할 수 있어요."))
        << "a lone goal canvas gets the goal sentence";
    model->canvases = std::vector<MemoCanvas>{list[3]};
    EXPECT_EQ(model->canvasDeletionBlockReason(c), QStringLiteral("마지막 캔버스는 삭제할 수 없어요."));
}

TEST_F(CanvasOperationsTest, DeletingTheSelectedCanvasOpensTheOneLeftLast)
{
    model->selectCanvas(b, true, true, true);
    model->selectCanvas(a, true, true, true);
    ASSERT_TRUE(model->deleteCanvas(a));
    EXPECT_EQ(std::set<QUuid>(deleted.begin(), deleted.end()), (std::set<QUuid>{idNumber(2), idNumber(3)}));
    EXPECT_EQ(model->selectedCanvasID(), b);
    EXPECT_EQ(storedOrder(), (std::vector<QUuid>{d, b, c}));
    EXPECT_EQ(idsOf(model->canvases()), (std::vector<QUuid>{d, b, c}));
    EXPECT_TRUE(model->retiredCanvases().empty());
}

TEST_F(CanvasOperationsTest, DeletingKeepsACanvasWithArchivedMemosAsRetired)
{
    model->store->setArchived(idNumber(2), Date{1'700'000'500}, ArchiveFolder::baseID());
    model->changeNotes([](std::vector<Note> &notes) {
        for (auto &n : notes) {
            if (n.id == idNumber(2))
                n.archivedAt = Date{1'700'000'500};
        }
    });
    ASSERT_TRUE(model->deleteCanvas(a));
    EXPECT_EQ(deleted, std::vector<QUuid>{idNumber(3)});
    ASSERT_EQ(model->retiredCanvases().size(), 1u);
    EXPECT_EQ(model->retiredCanvases()[0].id, a);
    EXPECT_TRUE(model->retiredCanvases()[0].deletedAt);
    EXPECT_EQ(model->selectedCanvasID(), d) << "an unselected canvas leaves the selection";
}

TEST_F(CanvasOperationsTest, AFailedMemoDeletionKeepsTheCanvas)
{
    failDeletingAt = 2;
    EXPECT_FALSE(model->deleteCanvas(a));
    EXPECT_EQ(model->actionError(), QStringLiteral("캔버스의 메모를 삭제하지 못해 캔버스를 그대로 두었어요."));
    EXPECT_EQ(storedOrder(), (std::vector<QUuid>{d, a, b, c}));
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_FALSE(model->note(deleted[0])) << "memos deleted before the failure stay deleted";
    EXPECT_TRUE(model->note(deleted[1]));
}

TEST_F(CanvasOperationsTest, TabsReorderByDropIndex)
{
    struct Case
    {
        const char *name;
        QUuid moved;
        int index;
        std::vector<QUuid> expected;
    };
    const std::vector<Case> cases = {
        {"to the front", c, 0, {c, d, a, b}},
        {"beyond the end goes last", d, 99, {c, a, b, d}},
        {"negative counts as 0", b, -4, {b, c, a, d}},
    };
    for (const auto &k : cases) {
        EXPECT_TRUE(model->moveCanvasTab(k.moved, k.index)) << k.name;
        EXPECT_EQ(idsOf(model->canvases()), k.expected) << k.name;
        EXPECT_EQ(storedOrder(), k.expected) << k.name;
    }
    EXPECT_FALSE(model->moveCanvasTab(idNumber(999), 0));
}

TEST_F(CanvasOperationsTest, ReorderingInPlaceWritesNothingAndHiddenCanvasesKeepTheirSlots)
{
    int changes = -1; // a subscriber hears the current value first
    const auto subscription = model->canvases.subscribe([&](const auto &) { ++changes; });
    EXPECT_TRUE(model->moveCanvas(a, 1));
    EXPECT_EQ(changes, 0);

    ASSERT_TRUE(model->hideCanvas(b));
    EXPECT_TRUE(model->moveCanvas(c, 0));
    EXPECT_EQ(idsOf(model->canvases()), (std::vector<QUuid>{c, d, b, a}))
        << "the hidden canvas keeps the third slot";
}

TEST_F(CanvasOperationsTest, HidingTheSelectedLastTabSelectsTheNewLast)
{
    std::vector<QUuid> willHide;
    const auto connection = QObject::connect(&CanvasNotifications::center(), &CanvasNotifications::canvasWillHide,
                                             [&](const QUuid &id) { willHide.push_back(id); });
    model->selectCanvas(c, true, true, true);
    ASSERT_TRUE(model->hideCanvas(c));
    EXPECT_EQ(willHide, std::vector<QUuid>{c});
    EXPECT_EQ(model->selectedCanvasID(), b);
    EXPECT_TRUE(model->store->canvases()[3].hiddenAt);
    EXPECT_EQ(model->archivedCanvases.size(), 1u);
    QObject::disconnect(connection);

    for (const QUuid &id : {d, a})
        ASSERT_TRUE(model->hideCanvas(id));
    ASSERT_TRUE(model->hideCanvas(b));
    EXPECT_TRUE(model->visibleCanvases.empty());
    EXPECT_EQ(model->canvasSelection.id(), std::nullopt) << "hiding the only tab selects nothing";
    EXPECT_FALSE(model->hideCanvas(b)) << "a hidden canvas is no tab";
}

TEST_F(CanvasOperationsTest, HidingStopsWhenAnUnsavedMemoCannotBeSaved)
{
    model->dirtyIDs = {idNumber(2)};
    model->canvasServices.saveNote = [](const QUuid &) { return false; };
    EXPECT_FALSE(model->hideCanvas(a));
    EXPECT_FALSE(model->store->canvases()[1].hiddenAt);
}

TEST_F(CanvasOperationsTest, ATabCanvasAfterARemovalPrefersTheMostRecentlyLeft)
{
    ASSERT_TRUE(model->recentCanvasIDs.empty());
    EXPECT_EQ(model->canvasToSelect(d, 1), b) << "nothing left recently: the tab at the preferred place";
    EXPECT_EQ(model->canvasToSelect(d, 9), c);
    model->selectCanvas(c, true, true, true);
    model->selectCanvas(a, true, true, true);
    EXPECT_EQ(model->canvasToSelect(a, 0), c);
}

TEST_F(CanvasOperationsTest, MovingAMemoToAnotherCanvas)
{
    model->selectNote(idNumber(2));
    EXPECT_FALSE(model->moveNotesToCanvas(idNumber(2), a, false, std::nullopt, false, std::nullopt))
        << "already there";
    const auto generation = model->canvasLayoutGeneration;
    ASSERT_TRUE(model->moveNotesToCanvas(idNumber(2), b, false, NoteCanvasPosition{300, 400}, false, std::nullopt));
    EXPECT_EQ(model->note(idNumber(2))->canvasID, b);
    EXPECT_EQ(model->note(idNumber(2))->canvasPosition, (NoteCanvasPosition{300, 400}));
    EXPECT_EQ(model->canvasState().canvasIDByNoteID.at(idNumber(2)), b);
    EXPECT_EQ(model->canvasState().activeNoteCounts.at(a), 1);
    EXPECT_EQ(model->canvasSelection.id(), std::nullopt) << "a selected memo moved without following is let go";
    EXPECT_EQ(model->canvasLayoutGeneration, generation + 1);

    ASSERT_TRUE(model->moveNotesToCanvas(idNumber(3), c, true, std::nullopt, false, std::nullopt));
    EXPECT_EQ(model->note(idNumber(3))->canvasPosition, std::nullopt);
}

TEST_F(CanvasOperationsTest, MovedCardsLandWithAnEstimatedSize)
{
    Note note = memo(9);
    EXPECT_EQ(model->estimatedCardSize(note), QSizeF(240, 116));
    note.canvasWidth = 1000;
    EXPECT_EQ(model->estimatedCardSize(note), QSizeF(240, 116)) << "a width above 960 counts as 240";
    note.canvasWidth = 480;
    note.file = CanvasFile{};
    EXPECT_EQ(model->estimatedCardSize(note), QSizeF(480, 194)) << "a file card has 78 more";
}

class CardStackTest : public CanvasOperationsTest
{
public:
    void link(int from, int to, bool hidden = false)
    {
        auto all = model->connections();
        NoteConnection c{idNumber(from), idNumber(to), ConnectionKind::manual, QString(), 1, hidden};
        all[idNumber(from)].push_back(c);
        all[idNumber(to)].push_back(c);
        model->setConnections(all);
    }
};

TEST_F(CardStackTest, StackingGathersConnectedCardsAndAbsorbsTheirStacks)
{
    EXPECT_FALSE(model->toggleCardStack(idNumber(1))) << "no connected memo";
    EXPECT_TRUE(model->cardStacks().empty());

    link(2, 3);
    link(1, 2);
    ASSERT_TRUE(model->toggleCardStack(idNumber(2)));
    EXPECT_EQ(model->cardStacks().at(idNumber(2)), (std::vector<QUuid>{idNumber(1), idNumber(3)}));
    EXPECT_TRUE(model->isStackedCard(idNumber(3)));

    ASSERT_TRUE(model->toggleCardStack(idNumber(1)));
    EXPECT_FALSE(model->cardStacks().contains(idNumber(2))) << "the connected memo's stack is absorbed";
    EXPECT_EQ(model->cardStacks().at(idNumber(1)), (std::vector<QUuid>{idNumber(2), idNumber(3)}));

    EXPECT_TRUE(model->dissolveCardStack(idNumber(3)));
    EXPECT_TRUE(model->cardStacks().empty());
    EXPECT_FALSE(model->dissolveCardStack(idNumber(3)));
}

TEST_F(CardStackTest, RaisingAGroupPutsTheMemoOnTopOnce)
{
    link(2, 3);
    link(2, 1); // on another canvas: not raised
    model->raiseCardGroup(idNumber(2));
    EXPECT_EQ(model->cardRaiseOrder, (std::map<QUuid, quint64>{{idNumber(3), 1}, {idNumber(2), 2}}));
    const auto revision = model->cardRaiseRevision;
    model->raiseCardGroup(idNumber(2));
    EXPECT_EQ(model->cardRaiseRevision, revision) << "already on top";
    model->raiseCardGroup(idNumber(3));
    EXPECT_EQ(model->cardRaiseOrder.at(idNumber(3)), 4u);
}

TEST_F(CardStackTest, RaiseOrderForgetsTheOldestBeyondTheLimit)
{
    std::vector<Note> many = model->notes();
    for (int i = 0; i < 2001; ++i)
        many.push_back(memo(1000 + i));
    model->setNotes(many);
    for (int i = 0; i < 2001; ++i)
        model->raiseCardGroup(idNumber(1000 + i));
    EXPECT_EQ(model->cardRaiseOrder.size(), 2000u);
    EXPECT_FALSE(model->cardRaiseOrder.contains(idNumber(1000)));
    EXPECT_TRUE(model->cardRaiseOrder.contains(idNumber(3000)));
}

TEST_F(CanvasOperationsTest, FreePositionsAvoidTheCanvasCards)
{
    model->changeNotes([](std::vector<Note> &notes) {
        for (auto &n : notes) {
            if (n.id == idNumber(2))
                n.canvasPosition = NoteCanvasPosition{24, 24};
        }
    });
    EXPECT_EQ(model->freeCanvasPosition(a, {}, std::nullopt, std::nullopt, QSizeF(240, 116), {24, 24}),
              QPointF(24, 164));
    EXPECT_EQ(model->freeCanvasPosition(b, {}, std::nullopt, std::nullopt, QSizeF(240, 116), {24, 24}),
              QPointF(24, 24));
}

TEST_F(CanvasOperationsTest, AWidenedShelfPushesTheCardsBesideItButNotPinnedShelves)
{
    // Memo 2 stands on a shelf of canvas A; memo 3 is a card 24 points right of the shelf.
    const auto shelf = model->store->createCanvasBookshelf(a, QStringLiteral("책장"), 24, 24, idNumber(2));
    const auto pinnedShelf = model->store->createCanvasBookshelf(a, QStringLiteral("고정"), 248, 400, idNumber(2));
    model->store->setCanvasBookshelfPinned(pinnedShelf.id, true);
    model->shelfByNote[idNumber(2)] = pinnedShelf.id;
    model->changeNotes([](std::vector<Note> &notes) {
        for (auto &n : notes) {
            if (n.id == idNumber(3))
                n.canvasPosition = NoteCanvasPosition{248, 24};
        }
    });
    std::map<QUuid, QRectF> frames{{shelf.id, QRectF(24, 24, 200, 168)}, {pinnedShelf.id, QRectF(248, 180, 300, 168)}};
    model->canvasServices.shelfFrames = [&](const QUuid &) {
        return std::vector<std::pair<QUuid, QRectF>>(frames.begin(), frames.end());
    };
    std::map<QUuid, NoteCanvasPosition> movedCards;
    std::map<QUuid, QPointF> movedShelves;
    model->canvasServices.moveNotePositions = [&](const auto &p) { movedCards = p; };
    model->canvasServices.moveBookshelves = [&](const auto &p) { movedShelves = p; };

    model->trackingShelfGrowth(a, [&] { frames[shelf.id].setWidth(200.4); });
    EXPECT_TRUE(movedCards.empty()) << "0.4 points is no growth";
    model->trackingShelfGrowth(a, [&] { frames[shelf.id].setWidth(210); });
    EXPECT_EQ(movedCards, (std::map<QUuid, NoteCanvasPosition>{{idNumber(3), NoteCanvasPosition{258, 24}}}));
    EXPECT_TRUE(movedShelves.empty()) << "the pinned shelf stays";
    EXPECT_EQ(model->shelfWidth(shelf.id), 210);
}
