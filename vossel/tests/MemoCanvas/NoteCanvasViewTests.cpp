#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"
#include "vossel/Canvas/NoteCanvasView.h"
#include "vossel/CanvasGeometry/CanvasViewportSessions.h"
#include "vossel/tests/MemoCanvas/NoteCanvasFixture.h"

#include <limits>

namespace vossel {
namespace {

using testing::idNumber;

TEST_F(NoteCanvasViewTest, ShiftClickGroupsFollowTheSelection)
{
    struct Step
    {
        int card;
        bool shift;
    };
    struct Case
    {
        const char *name;
        std::vector<Step> steps;
        std::set<int> group;
        std::optional<int> selected;
    };
    const Case cases[] = {
        {"selected card seeds the group", {{1, false}, {2, true}}, {1, 2}, 2},
        {"shift-click on the selected card alone", {{1, false}, {1, true}}, {}, 1},
        {"removing the selected member picks the first in memo order",
         {{1, false}, {2, true}, {3, true}, {3, true}},
         {1, 2},
         0},
        {"a group of one is no group", {{1, false}, {2, true}, {2, true}}, {}, 1},
        {"after the group dissolved a shift-click just selects", {{1, false}, {2, true}, {2, true}, {1, true}}, {}, 1},
        {"archived and foreign memos change nothing", {{1, false}, {4, true}, {5, true}}, {}, 1},
        {"shift-clicks without a selection start the group with the second card",
         {{1, true}, {2, true}},
         {1, 2},
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        canvas->clearSelection();
        int event = 1000 * (&c - cases);
        for (const Step &step : c.steps)
            canvas->selectCard(id(step.card), false, step.shift, ++event);
        std::set<QUuid> expected;
        for (int n : c.group)
            expected.insert(id(n));
        EXPECT_EQ(canvas->cardMotions.group(), expected);
        if (c.selected == 0) { // the first member in the canvas's memo order
            std::optional<QUuid> first;
            for (const Note &note : canvas->notesShown())
                if (!first && expected.count(note.id))
                    first = note.id;
            EXPECT_EQ(canvas->selectedID(), first);
        } else {
            EXPECT_EQ(canvas->selectedID(), c.selected ? std::optional(id(*c.selected)) : std::nullopt);
        }
    }
}

TEST_F(NoteCanvasViewTest, OneMouseEventTogglesACardOnce)
{
    canvas->selectCard(id(1), false, false, 1);
    canvas->selectCard(id(2), false, true, 7);
    canvas->selectCard(id(2), false, true, 7); // the same press and release delivered twice
    EXPECT_EQ(canvas->cardMotions.group(), (std::set<QUuid>{id(1), id(2)}));
    canvas->selectCard(id(3), false, true, 7); // the same number for another card counts
    EXPECT_EQ(canvas->cardMotions.group(), (std::set<QUuid>{id(1), id(2), id(3)}));
}

TEST_F(NoteCanvasViewTest, DoubleClickPutsTheClickSevenScreenPixelsInsideTheCard)
{
    struct Case
    {
        double zoom;
        QPointF expected;
    };
    for (const Case c : {Case{1.0, {893, 593}}, Case{0.5, {886, 586}}, Case{0.0, {760, 460}},
                         Case{std::numeric_limits<double>::quiet_NaN(), {760, 460}}}) {
        SCOPED_TRACE(c.zoom);
        canvas->zoom = c.zoom;
        canvas->inputs().onCreateNote(QPointF(900, 600));
        const auto created = model->note(*canvas->selectedID());
        ASSERT_TRUE(created);
        ASSERT_TRUE(created->canvasPosition);
        EXPECT_EQ(QPointF(created->canvasPosition->x, created->canvasPosition->y), c.expected);
    }
}

TEST_F(NoteCanvasViewTest, DeletingTheSelectedCardAsksFirst)
{
    std::optional<NoteCanvasView::PendingDeletion> asked;
    canvas->confirmDeletion = [&](const NoteCanvasView::PendingDeletion &d) { asked = d; };
    canvas->selectCard(id(2), false, false, 1);
    canvas->inputs().onDeleteSelectedNote();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->title(), QStringLiteral("이 메모를 삭제할까요?"));
    EXPECT_EQ(asked->message(), QStringLiteral("메모 내용과 이 메모의 연결이 로컬 저장소에서 삭제됩니다."));
    EXPECT_TRUE(model->note(id(2))); // nothing is deleted before the answer
    canvas->performDeletion(*asked);
    EXPECT_FALSE(canvas->deletionCandidate);
    const auto after = model->note(id(2));
    EXPECT_TRUE(!after || after->archivedAt);
}

TEST(NoteCanvasDeletionTexts, AllMemosOfACanvasCountBooksApart)
{
    using D = NoteCanvasView::PendingDeletion;
    const std::vector<QUuid> three{QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid()};
    EXPECT_EQ((D{D::AllCase{{}, QStringLiteral("일기"), three, 0}}.message()),
              QStringLiteral("‘일기’의 메모 3개와 연결 정보가 영구 삭제됩니다."));
    EXPECT_EQ((D{D::AllCase{{}, QStringLiteral("일기"), three, 1}}.message()),
              QStringLiteral("‘일기’의 메모 3개(책메모 1개 포함)가 영구 삭제됩니다. 책장은 남습니다."));
    EXPECT_EQ((D{D::AllCase{}}.title()), QStringLiteral("이 캔버스의 메모를 모두 삭제할까요?"));
    EXPECT_EQ((D{D::NoteCase{{}, {}, true}}.title()), QStringLiteral("이 책을 삭제할까요?"));
}

TEST_F(NoteCanvasViewTest, InputsOfferWritingOnlyWithAStore)
{
    struct Row
    {
        const char *name;
        bool (*present)(const CanvasScrollViewInputs &);
        bool withStore;
        bool withoutStore;
    };
    const Row rows[] = {
        {"onCreateNote", [](const CanvasScrollViewInputs &in) { return bool(in.onCreateNote); }, true, false},
        {"onDeleteNote", [](const CanvasScrollViewInputs &in) { return bool(in.onDeleteNote); }, true, false},
        {"applyDropInPlace", [](const CanvasScrollViewInputs &in) { return bool(in.applyDropInPlace); }, true, false},
        {"onBlankCanvasClick", [](const CanvasScrollViewInputs &in) { return bool(in.onBlankCanvasClick); }, true,
         true},
        {"onViewportActivity", [](const CanvasScrollViewInputs &in) { return bool(in.onViewportActivity); }, true,
         true},
        {"onDeleteSelectedNote", [](const CanvasScrollViewInputs &in) { return bool(in.onDeleteSelectedNote); },
         true, true},
        {"onTypeToCreate", [](const CanvasScrollViewInputs &in) { return bool(in.onTypeToCreate); }, true, true},
        {"archiveDropVisible", [](const CanvasScrollViewInputs &in) { return in.archiveDropVisible; }, true, false},
        {"onLinkNotes", [](const CanvasScrollViewInputs &in) { return bool(in.onLinkNotes); }, true, false},
        {"selectedNoteTextForCopy", [](const CanvasScrollViewInputs &in) { return bool(in.selectedNoteTextForCopy); },
         true, true},
        {"cardTitle", [](const CanvasScrollViewInputs &in) { return bool(in.cardTitle); }, true, true},
        {"onMoveSelection", [](const CanvasScrollViewInputs &in) { return bool(in.onMoveSelection); }, true, true},
    };
    const CanvasScrollViewInputs withStore = canvas->inputs();
    EXPECT_EQ(withStore.cardFaces.size(), 3u);
    model->noteMatchingWorker.waitForDone();
    auto closed = std::move(model->store);
    NoteCanvasView storeless(*model);
    const CanvasScrollViewInputs without = storeless.inputs();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.present(withStore), row.withStore);
        EXPECT_EQ(row.present(without), row.withoutStore);
    }
    model->store = std::move(closed);
}

TEST_F(NoteCanvasViewTest, FramePassRunsOncePerTurn)
{
    canvas->inputs();
    canvas->inputs();
    EXPECT_EQ(canvas->framePassCount(), 1);
    canvas->selectCard(id(1), false, false, 1);
    canvas->inputs();
    canvas->inputs();
    EXPECT_EQ(canvas->framePassCount(), 2);
    EXPECT_EQ(canvas->inputs().selectedCardID, id(1));
}

TEST_F(NoteCanvasViewTest, EachCanvasKeepsItsViewport)
{
    CanvasViewportSessions sessions(dataFolder(), preferences);
    canvas->viewportSessions = &sessions;
    const QUuid first = model->selectedCanvasID();
    const auto opening = canvas->inputs();
    EXPECT_EQ(opening.initialViewport, (CanvasViewport{QPointF(0, 0), 1.0})); // never shown before
    opening.onViewportActivity(QRectF(300, 200, 800, 600), 0.5);

    ASSERT_TRUE(model->selectCanvas(other, false, false, false));
    const auto second = canvas->inputs();
    EXPECT_NE(second.viewportGeneration, opening.viewportGeneration);
    EXPECT_EQ(second.initialViewport, (CanvasViewport{QPointF(0, 0), 1.0}));
    opening.onViewportActivity(QRectF(999, 999, 10, 10), 1.0); // a late report of the old canvas stays its own
    second.onViewportActivity(QRectF(40, 50, 800, 600), 0.8);

    ASSERT_TRUE(model->selectCanvas(first, false, false, false));
    EXPECT_EQ(canvas->inputs().initialViewport, (CanvasViewport{QPointF(999, 999), 1.0}));
    ASSERT_TRUE(model->selectCanvas(other, false, false, false));
    EXPECT_EQ(canvas->inputs().initialViewport, (CanvasViewport{QPointF(40, 50), 0.8}));
}

TEST_F(NoteCanvasViewTest, ArrangingThenFreeLayoutPutsEveryCardBack)
{
    model->moveNote(id(1), {700, 500});
    model->moveNote(id(3), {40, 900});
    std::map<QUuid, NoteCanvasPosition> before;
    for (const Note &note : canvas->notesShown())
        before[note.id] = *note.canvasPosition;
    canvas->visibleRect = QRectF(100, 50, 800, 600);
    canvas->zoom = 0.7;

    canvas->applySortOrder(NoteCanvasSortOrder::creation);
    canvas->applySortOrder(NoteCanvasSortOrder::creationNewest); // the snapshot keeps the free layout
    std::map<QUuid, NoteCanvasPosition> arranged;
    for (const Note &note : canvas->notesShown())
        arranged[note.id] = *note.canvasPosition;
    EXPECT_NE(arranged, before);
    EXPECT_EQ(canvas->freeLayoutSnapshots.size(), 1u);

    canvas->restoreFreeLayout();
    for (const Note &note : canvas->notesShown())
        EXPECT_EQ(*note.canvasPosition, before.at(note.id));
    EXPECT_TRUE(canvas->sortEntries.empty());
    EXPECT_EQ(canvas->inputs().initialViewport, (CanvasViewport{QPointF(100, 50), 0.7}));

    // Free layout on a canvas never arranged changes nothing.
    canvas->restoreFreeLayout();
    EXPECT_TRUE(canvas->freeLayoutSnapshots.empty());
}

class FreshCanvasTest : public NoteCanvasViewTest
{
public:
    void SetUp() override
    {
        seeded = false;
        NoteCanvasViewTest::SetUp();
    }
};

TEST_F(FreshCanvasTest, NewMemoRequestPutsTheFirstCardInTheFirstSlot)
{
    EXPECT_FALSE(canvas->nextSlotRect()); // no marker on an empty main canvas
    model->canvasNewMemoRequest = QUuid::createUuid();
    testing::processEvents();
    const auto id = canvas->selectedID();
    ASSERT_TRUE(id);
    const Note note = *model->note(*id);
    EXPECT_EQ(note.canvasID, model->selectedCanvasID());
    ASSERT_TRUE(note.canvasPosition);
    // The first slot; the card as tall as its measured one-line preview, at least 116.
    const QRectF frame = canvas->cardFrame(note);
    EXPECT_EQ(frame.topLeft(), QPointF(24, 24));
    EXPECT_EQ(frame.size(), NoteCanvasMetrics::cardSize(note));
    EXPECT_EQ(frame.width(), 240);
    EXPECT_GE(frame.height(), 116);
    EXPECT_EQ(canvas->inlineEditRequestID, id);
}

} // namespace
} // namespace vossel
