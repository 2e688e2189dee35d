#include "vossel/tests/CanvasInteractions/CanvasInteractionsFixture.h"

namespace vossel {
namespace {

using namespace testing;
using Phase = CanvasNoteDragPhase;

// A canvas view 1000 × 800 at the top left of the board, its pointer set by the test.
class CardDragTest : public CanvasInteractionsTest
{
public:
    void SetUp() override
    {
        CanvasInteractionsTest::SetUp();
        CanvasInteractionServices &s = canvas->interactions;
        s.viewBounds = [] { return QRectF(0, 0, 1000, 800); };
        s.dragPointerInView = [this] { return pointer; };
        s.dragPointerInDocument = [this] { return pointer; };
        s.showMagnetGuides = [this](const std::vector<CanvasCardMagnet::Guide> &g, bool, double) { guides = g; };
        s.showArchivePreview = [this](const QString &title, const QColor &) { archivePreview = title; };
        s.hideArchivePreview = [this] { archivePreview.reset(); };
        s.finishArchivePreview = [this] { ++archiveFinished; };
        s.showMergeTarget = [this](const QUuid &target, const QString &, const QColor &) { mergeShown = target; };
        s.hideMergeTarget = [this] { mergeShown.reset(); };
        s.mergeNotes = [this](const QUuid &dragged, const QUuid &target) {
            merges.emplace_back(dragged, target);
            return true;
        };
        s.tabUnderPointer = [this] { return tab; };
        s.highlightTab = [this](const std::optional<QUuid> &id) { highlighted = id; };
        s.tabScreenFrame = [](const QUuid &) { return std::optional(QRectF(400, 0, 120, 28)); };
        s.shiftHeld = [this] { return shift; };
        s.archiveFolderForCanvas = [](const QUuid &) { return std::optional(idNumber(900)); };
    }
    QPointF origin(int n) const
    {
        const Note note = current(n);
        return {note.canvasPosition->x, note.canvasPosition->y};
    }
    void drag(int n, std::vector<QPointF> moves, std::optional<QPointF> end = {})
    {
        canvas->handleCardDrag(id(n), Phase::began, origin(n), board);
        for (const QPointF &move : moves)
            canvas->handleCardDrag(id(n), Phase::changed, move, board);
        if (end)
            canvas->handleCardDrag(id(n), Phase::ended, *end, board);
    }
    void makeFileCard(int n)
    {
        model->changeNotes([this, n](std::vector<Note> &notes) {
            for (Note &note : notes)
                if (note.id == id(n))
                    note.file = CanvasFile{};
        });
    }

    const QSizeF board{3600, 2400};
    std::optional<QPointF> pointer;
    std::optional<QUuid> tab;
    bool shift = false;
    std::vector<CanvasCardMagnet::Guide> guides;
    std::optional<QString> archivePreview;
    int archiveFinished = 0;
    std::optional<QUuid> mergeShown;
    std::vector<std::pair<QUuid, QUuid>> merges;
    std::optional<QUuid> highlighted;
};

TEST_F(CardDragTest, AMovedCardSnapsToItsNeighboursAndKeepsItsPlace)
{
    // Card 2 stands at x 324: a card dropped 6 points short of its left edge lines up.
    drag(1, {QPointF(318, 400)});
    ASSERT_TRUE(canvas->cardState.dragSession.current);
    EXPECT_TRUE(canvas->cardMotions.motion(id(1))->isLifted.value());
    EXPECT_EQ(canvas->cardMotions.motion(id(1))->position.value(), QPointF(324, 400));
    EXPECT_FALSE(guides.empty());
    canvas->handleCardDrag(id(1), Phase::ended, QPointF(318, 400), board);
    EXPECT_EQ(origin(1), QPointF(324, 400));
    EXPECT_FALSE(canvas->cardState.dragSession.current);
    EXPECT_FALSE(canvas->cardMotions.motion(id(1))->isLifted.value());
    EXPECT_EQ(canvas->cardState.dropRenderTick, 1);
    EXPECT_EQ(canvas->selectedID(), id(1)) << "the pressed card's deferred selection ran";
}

TEST_F(CardDragTest, TheSnapReachesTenScreenPointsAtAnyZoom)
{
    canvas->zoom = 0.5;
    drag(1, {QPointF(306, 400)}, QPointF(306, 400)); // 18 canvas points is 9 on screen
    EXPECT_EQ(origin(1), QPointF(324, 400));
    canvas->zoom = 2;
    drag(3, {QPointF(1206, 400)}, QPointF(1206, 400)); // 18 canvas points is 36 on screen
    EXPECT_EQ(origin(3), QPointF(1206, 400));
}

TEST_F(CardDragTest, APressWithoutAMoveIsOnlyClampedAndDoesNotRender)
{
    canvas->handleCardDrag(id(1), Phase::began, QPointF(-50, 24), board);
    canvas->handleCardDrag(id(1), Phase::ended, QPointF(-50, 24), board);
    EXPECT_EQ(origin(1), QPointF(0, 24));
    EXPECT_EQ(canvas->cardState.dropRenderTick, 0);
    canvas->handleCardDrag(id(2), Phase::began, origin(2), board);
    canvas->handleCardDrag(id(2), Phase::cancelled, origin(2), board);
    EXPECT_EQ(canvas->cardState.dropRenderTick, 0) << "a cancel that never moved renders nothing";
    drag(2, {QPointF(700, 700)});
    canvas->handleCardDrag(id(2), Phase::cancelled, QPointF(700, 700), board);
    EXPECT_EQ(canvas->cardState.dropRenderTick, 1);
    EXPECT_EQ(origin(2), QPointF(324, 24)) << "a cancelled drag stores nothing";
}

TEST_F(CardDragTest, ALockedCardIsSelectedInsteadOfDragged)
{
    model->lockedCardIDs = std::set<QUuid>{id(2)};
    drag(2, {QPointF(700, 700)}, QPointF(700, 700));
    EXPECT_FALSE(canvas->cardState.dragSession.current);
    EXPECT_EQ(origin(2), QPointF(324, 24));
    EXPECT_EQ(canvas->selectedID(), id(2));
}

TEST_F(CardDragTest, CardsSelectedTogetherMoveTogetherAndKeepTheirDistances)
{
    model->lockedCardIDs = std::set<QUuid>{id(4)};
    canvas->selectCard(id(1), false, false, 1);
    canvas->selectCard(id(2), false, true, 2);
    canvas->selectCard(id(3), false, true, 3);
    canvas->selectCard(id(4), false, true, 4);
    drag(1, {QPointF(24, 1000)}, QPointF(24, 1000));
    EXPECT_EQ(origin(1), QPointF(24, 1000));
    EXPECT_EQ(origin(2), QPointF(324, 1000));
    EXPECT_EQ(origin(3), QPointF(624, 1000));
    EXPECT_EQ(origin(4), QPointF(924, 24)) << "a locked member stays";
    EXPECT_EQ(canvas->cardMotions.group().size(), 4u) << "a moved group stays selected";
    // A Shift press is a Shift-click (the press toggles the card once, the release keeps the
    // rest); a plain press and release drops the group selection.
    shift = true;
    canvas->selectCard(id(1), false, true, 5); // the canvas view's own press handling
    canvas->handleCardDrag(id(1), Phase::began, origin(1), board);
    canvas->handleCardDrag(id(1), Phase::ended, origin(1), board);
    EXPECT_EQ(canvas->cardMotions.group(), (std::set<QUuid>{id(2), id(3), id(4)}));
    shift = false;
    canvas->handleCardDrag(id(2), Phase::began, origin(2), board);
    canvas->handleCardDrag(id(2), Phase::ended, origin(2), board);
    EXPECT_TRUE(canvas->cardMotions.group().empty());
}

TEST_F(CardDragTest, OverTheArchiveSquareTheCardStopsAndIsArchivedIntoTheCanvasFolder)
{
    drag(5, {QPointF(600, 400)});
    pointer = QPointF(900, 60); // inside 856…988 × 12…144
    canvas->handleCardDrag(id(5), Phase::changed, QPointF(800, 40), board);
    EXPECT_EQ(archivePreview, QStringLiteral("memo 5"));
    EXPECT_TRUE(canvas->cardMotions.motion(id(5))->isArchivePreview.value());
    EXPECT_EQ(canvas->cardMotions.motion(id(5))->position.value(), QPointF(600, 400)) << "held in place";
    pointer = QPointF(800, 60);
    canvas->handleCardDrag(id(5), Phase::changed, QPointF(700, 40), board);
    EXPECT_FALSE(archivePreview) << "leaving the square hides the preview";
    pointer = QPointF(980, 140);
    canvas->handleCardDrag(id(5), Phase::changed, QPointF(800, 40), board);
    canvas->handleCardDrag(id(5), Phase::ended, QPointF(800, 40), board);
    ASSERT_EQ(recorder.archived.size(), 1u);
    EXPECT_EQ(recorder.archived[0], std::make_tuple(id(5), std::optional(idNumber(900)), 0));
    EXPECT_EQ(recorder.sounds, std::vector<NoteDisappearKind>{NoteDisappearKind::poof});
    EXPECT_EQ(archiveFinished, 1);
    EXPECT_TRUE(archivePreview) << "the accepted preview stays for its animation";
}

TEST_F(CardDragTest, ALinkedCardOverTheArchiveSquareAsksAboutItsLinks)
{
    link({{1, 2}, {2, 3}, {3, 4}});
    drag(1, {QPointF(600, 400)});
    pointer = QPointF(900, 60);
    canvas->handleCardDrag(id(1), Phase::changed, QPointF(800, 40), board);
    canvas->handleCardDrag(id(1), Phase::ended, QPointF(800, 40), board);
    ASSERT_EQ(recorder.sheets.size(), 1u);
    EXPECT_EQ(recorder.sheets[0].title, QStringLiteral("연결된 메모도 같이 보관함에 보낼까요?"));
    EXPECT_EQ(recorder.sheets[0].titles(), (std::vector<QString>{QStringLiteral("묶음 전체 3개 같이 보내기"),
                                                                 QStringLiteral("직접 연결된 1개만 같이 보내기"),
                                                                 QStringLiteral("이 메모만")}));
    EXPECT_TRUE(recorder.archived.empty());
    EXPECT_EQ(origin(1), QPointF(24, 24)) << "the card goes back until the answer";
}

TEST_F(CardDragTest, ACardDroppedOnATextCardMergesIntoIt)
{
    drag(1, {QPointF(500, 100)});
    pointer = QPointF(400, 60); // over card 2
    canvas->handleCardDrag(id(1), Phase::changed, QPointF(500, 120), board);
    EXPECT_EQ(mergeShown, id(2));
    EXPECT_TRUE(canvas->cardMotions.motion(id(1))->isArchivePreview.value()) << "the card is held over its target";
    canvas->handleCardDrag(id(1), Phase::ended, QPointF(500, 120), board);
    EXPECT_EQ(merges, (std::vector<std::pair<QUuid, QUuid>>{{id(1), id(2)}}));
    EXPECT_EQ(canvas->selectedID(), id(2));
    EXPECT_EQ(origin(1), QPointF(24, 24)) << "a merged card is not moved";
}

TEST_F(CardDragTest, FileCardsNeitherTakeNorMakeAMerge)
{
    makeFileCard(2);
    drag(1, {QPointF(500, 100)});
    pointer = QPointF(400, 60); // over the file card 2
    canvas->handleCardDrag(id(1), Phase::changed, QPointF(500, 120), board);
    EXPECT_FALSE(mergeShown);
    EXPECT_FALSE(canvas->cardState.dragSession.current->progress->mergeTargetID);
    canvas->handleCardDrag(id(1), Phase::ended, QPointF(500, 120), board);
    EXPECT_TRUE(merges.empty());

    // A dragged file card shows no target over a text card either.
    pointer.reset();
    drag(2, {QPointF(700, 300)});
    pointer = QPointF(700, 60); // over card 3
    canvas->handleCardDrag(id(2), Phase::changed, QPointF(700, 320), board);
    EXPECT_FALSE(mergeShown);
    EXPECT_EQ(canvas->cardState.dragSession.current->progress->mergeCandidateID, id(3));
}

TEST_F(CardDragTest, OverATabTheCardFollowsAndIsSentThroughIt)
{
    tab = MemoCanvas::defaultID(); // the canvas on screen is no target
    drag(6, {QPointF(600, 400)});
    EXPECT_FALSE(highlighted);
    EXPECT_EQ(canvas->cardState.dragSession.current->progress->tabCandidateID, MemoCanvas::defaultID());
    tab = other;
    canvas->handleCardDrag(id(6), Phase::changed, QPointF(610, 410), board);
    EXPECT_EQ(highlighted, other);
    EXPECT_EQ(canvas->cardMotions.motion(id(6))->position.value(), QPointF(610, 410)) << "a tab never holds the card";
    canvas->handleCardDrag(id(6), Phase::ended, QPointF(610, 410), board);
    EXPECT_EQ(current(6).canvasID, other);
    EXPECT_EQ(recorder.sounds, std::vector<NoteDisappearKind>{NoteDisappearKind::poof});
    EXPECT_EQ(recorder.puffs, std::vector<QRectF>{QRectF(400, 0, 120, 28)}) << "the puff rises from the tab";
    EXPECT_FALSE(highlighted);
}

TEST_F(CardDragTest, ALinkedCardOverATabAsksFirst)
{
    link({{5, 6}});
    tab = other;
    drag(5, {QPointF(600, 400)}, QPointF(600, 400));
    ASSERT_EQ(recorder.sheets.size(), 1u);
    EXPECT_EQ(recorder.sheets[0].title, QStringLiteral("연결된 메모도 같이 옮길까요?"));
    EXPECT_EQ(current(5).canvasID, MemoCanvas::defaultID());
}

} // namespace
} // namespace vossel
