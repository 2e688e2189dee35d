#include "vossel/CanvasFurniture/CanvasDeleteAlert.h"
#include "vossel/CanvasFurniture/NextNoteSlotTracking.h"
#include "vossel/CanvasFurniture/NoteCanvasReactions.h"
#include "vossel/tests/AppEditing/EditingFixture.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>

namespace vossel {
namespace {

using namespace NoteCanvasReactions;
using testing::idNumber;

TEST(NoteCanvasReactions, LinkedMemoStartsSevenScreenPointsUpAndLeft)
{
    EXPECT_EQ(linkedNoteOrigin(QPointF(100, 100), 0.5), QPointF(86, 86));
    EXPECT_EQ(linkedNoteOrigin(QPointF(100, 100), 0.01), QPointF(-40, -40)); // as at zoom 0.05
    EXPECT_EQ(linkedNoteOrigin(QPointF(100, 100), 1), QPointF(93, 93));
}

TEST(NoteCanvasReactions, EmptyStateAndOverlaysByKindOfCanvas)
{
    const Embedding main;
    const Embedding inbox{true, true, false};
    const Embedding schedule{true, false, true};
    const Embedding book{true, false, false};
    struct Case
    {
        const char *name;
        std::size_t shown, memos, shelves;
        Embedding embedding;
        bool empty;
    };
    const Case cases[] = {
        {"cards shown", 3, 3, 0, main, false},
        {"only bookshelves", 0, 0, 2, main, false},
        {"all memos filtered out", 0, 4, 0, main, true},
        {"nothing at all", 0, 0, 0, main, true},
        {"inbox", 0, 0, 0, inbox, false},
        {"schedule", 0, 0, 0, schedule, false},
        {"book canvas", 0, 0, 0, book, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(showsEmptyState(c.shown, c.memos, c.shelves, c.embedding), c.empty) << c.name;

    EXPECT_TRUE(showsMinimapOverlay(main));
    EXPECT_FALSE(showsMinimapOverlay(inbox));
    EXPECT_FALSE(showsMinimapOverlay(schedule));
    EXPECT_TRUE(showsMinimapOverlay(book));
    EXPECT_FALSE(showsMinimap(main, false)); // only the zoom controls
    EXPECT_TRUE(showsMinimap(main, true));
    EXPECT_TRUE(showsClimberStones(main));
    EXPECT_FALSE(showsClimberStones(book));
    EXPECT_FALSE(showsSortControls(inbox));
    EXPECT_TRUE(showsSortControls(book));
}

TEST(NoteCanvasReactions, SuppressionAndArrowSlotClearOnlyWhatTheyName)
{
    std::optional<QUuid> suppressed = idNumber(1);
    consumeSelectionRevealSuppression(suppressed, idNumber(2));
    EXPECT_EQ(suppressed, idNumber(1));
    consumeSelectionRevealSuppression(suppressed, idNumber(1));
    EXPECT_FALSE(suppressed);

    std::optional<QRectF> slot;
    EXPECT_FALSE(dropArrowSlot(slot));
    slot = QRectF(1, 2, 3, 4);
    EXPECT_TRUE(dropArrowSlot(slot));
    EXPECT_FALSE(slot);
}

TEST(NoteCanvasReactions, ViewportRestoredOnAppearance)
{
    const QUuid canvas = idNumber(5);
    const CanvasViewport saved{QPointF(300, 200), 0.5};
    const CanvasViewport initial{QPointF(10, 10), 0.8};
    EXPECT_EQ(viewportToRestore(canvas, canvas, saved, initial), std::nullopt); // the controller holds it
    EXPECT_EQ(viewportToRestore(idNumber(6), canvas, saved, initial), saved);
    EXPECT_EQ(viewportToRestore(std::nullopt, canvas, std::nullopt, initial), initial);
    EXPECT_EQ(viewportToRestore(std::nullopt, canvas, std::nullopt, std::nullopt), (CanvasViewport{QPointF(0, 0), 1.0}));
}

TEST(NoteCanvasReactions, CanvasWillHideEndsEditingOnlyForThisCanvas)
{
    const QUuid canvas = idNumber(5);
    EXPECT_TRUE(canvasWillHideEndsEditing(QVariant::fromValue(canvas), canvas));
    EXPECT_FALSE(canvasWillHideEndsEditing(QVariant::fromValue(idNumber(6)), canvas));
    EXPECT_FALSE(canvasWillHideEndsEditing(QVariant(canvas.toString()), canvas)); // not an identifier
    EXPECT_FALSE(canvasWillHideEndsEditing(QVariant(), canvas));
}

TEST(NoteCanvasReactions, DayChangeTargets)
{
    const QSizeF board(3600, 2400);
    const QSizeF size(240, 116);
    Note first = testing::memo(1);
    EXPECT_EQ(dayChangeTarget({}, std::nullopt, size, {}, board), (DayTarget{QRectF(24, 24, 240, 116), true}));
    EXPECT_EQ(dayChangeTarget({first.id}, std::nullopt, size, {}, board), (DayTarget{emptyDayRect, true}));
    first.canvasPosition = NoteCanvasPosition{9000, -50}; // far outside: clamped into the board
    EXPECT_EQ(dayChangeTarget({first.id}, first, size, {}, board), (DayTarget{QRectF(3360, 0, 240, 116), false}));
    first.canvasPosition.reset();
    EXPECT_EQ(dayChangeTarget({first.id}, first, size, {}, board), (DayTarget{std::nullopt, false}));
    EXPECT_EQ(dayChangeTarget({first.id}, first, size, {{first.id, QRectF(5, 6, 7, 8)}}, board),
              (DayTarget{QRectF(5, 6, 7, 8), false}));
}

TEST(NoteCanvasReactions, SettledSizeChangesOfOtherCanvasesAreIgnored)
{
    const std::vector<QUuid> onCanvas{idNumber(1), idNumber(2)};
    EXPECT_FALSE(settledSizesChanged(onCanvas, {}, {{idNumber(9), QSizeF(1, 1)}}));
    EXPECT_TRUE(settledSizesChanged(onCanvas, {}, {{idNumber(2), QSizeF(1, 1)}}));
    EXPECT_TRUE(settledSizesChanged(onCanvas, {{idNumber(1), QSizeF(1, 1)}}, {{idNumber(1), QSizeF(1, 2)}}));
    EXPECT_FALSE(settledSizesChanged(onCanvas, {{idNumber(1), QSizeF(1, 1)}}, {{idNumber(1), QSizeF(1, 1)}}));
}

TEST(NoteCanvasReactions, RemovedCanvasesDropTheirSortEntries)
{
    std::map<QUuid, NoteCanvasSortOrder> entries{{idNumber(1), NoteCanvasSortOrder::title},
                                                 {idNumber(2), NoteCanvasSortOrder::creation}};
    EXPECT_FALSE(pruneSortEntries(entries, {idNumber(1), idNumber(2), idNumber(3)}));
    EXPECT_TRUE(pruneSortEntries(entries, {idNumber(1), idNumber(3)}));
    EXPECT_EQ(entries.size(), 1u);
}

TEST(NoteCanvasReactions, DietPhotoOrigins)
{
    const QSizeF board(3600, 2400);
    EXPECT_EQ(dietPhotoOrigin(QPointF(10, 5), board), QPointF(0, 0));
    EXPECT_EQ(dietPhotoOrigin(QPointF(3590, 2390), board), QPointF(3360, 2284));
    EXPECT_EQ(dietPhotoOrigin(QPointF(500, 300), board), QPointF(476, 288.4));
}

TEST(NoteCanvasReactions, SortModeChoicesFlipTheAppliedFamily)
{
    using O = NoteCanvasSortOrder;
    std::optional<O> current; // free layout
    std::vector<O> applied;
    for (int i = 0; i < 3; ++i) {
        current = nextSortOrder(CanvasSortMode::creation, current);
        applied.push_back(*current);
    }
    EXPECT_EQ(applied, (std::vector<O>{O::creation, O::creationNewest, O::creation}));
    EXPECT_EQ(nextSortOrder(CanvasSortMode::creation, O::title), O::creation);
    EXPECT_EQ(nextSortOrder(CanvasSortMode::title, O::creationNewest), O::title);
    EXPECT_EQ(nextSortOrder(CanvasSortMode::title, O::title), O::titleReversed);
    EXPECT_EQ(nextSortOrder(CanvasSortMode::title, O::titleReversed), O::title);
    EXPECT_EQ(cardCountText(1234), QStringLiteral("카드 1234개"));
}

TEST(NoteCanvasReactions, MediaKeepsPlayingOffTheShownCanvas)
{
    const QUuid selected = idNumber(50);
    Note video = testing::memo(1, selected);
    struct Case
    {
        const char *name;
        std::optional<Note> note;
        LibraryDestination destination;
        bool keeps;
    };
    Note archived = video;
    archived.archivedAt = Date{1};
    const Case cases[] = {
        {"memo gone", std::nullopt, LibraryDestination::memos, false},
        {"archived", archived, LibraryDestination::memos, false},
        {"canvas shown", video, LibraryDestination::canvas, false},
        {"memo list shown", video, LibraryDestination::memos, true},
        {"archive shown", video, LibraryDestination::archive, true},
        {"another canvas", testing::memo(2, idNumber(51)), LibraryDestination::canvas, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mediaShouldKeepPlaying(c.note, selected, c.destination), c.keeps) << c.name;
}

// --- next-memo slot ---

NextNoteSlotKey key(qint64 count)
{
    NextNoteSlotKey k;
    k.canvasID = idNumber(1);
    k.count = count;
    return k;
}

TEST(NextNoteSlotTracking, ABurstOfChangesGivesOneShowAfterTheLast)
{
    auto clock = std::make_shared<ManualCanvasClock>();
    NextNoteSlotTracking tracking(clock);
    int shows = 0;
    tracking.show = [&] { ++shows; };
    for (int i = 0; i < 5; ++i) {
        tracking.update(key(i), std::nullopt, idNumber(1));
        clock->advance(0.01);
    }
    EXPECT_EQ(shows, 0);
    clock->advance(0.019);
    EXPECT_EQ(shows, 0);
    clock->advance(0.002);
    EXPECT_EQ(shows, 1);
    tracking.update(key(4), std::nullopt, idNumber(1)); // equal key: nothing new
    clock->advance(1);
    EXPECT_EQ(shows, 1);
}

TEST(NextNoteSlotTracking, SelectionAndCanvasChangesDropTheSlot)
{
    auto clock = std::make_shared<ManualCanvasClock>();
    NextNoteSlotTracking tracking(clock);
    int drops = 0;
    tracking.dropArrowSlot = [&] { ++drops; };
    tracking.update(key(1), std::nullopt, idNumber(1));
    EXPECT_EQ(drops, 0); // not at first appearance
    auto selected = key(1);
    selected.selection = idNumber(7);
    tracking.update(selected, idNumber(7), idNumber(1));
    EXPECT_EQ(drops, 1);
    tracking.update(key(1), std::nullopt, idNumber(1)); // clearing the selection drops nothing
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(tracking.isPending());                  // but the key changed
    auto other = key(1);
    other.canvasID = idNumber(2);
    tracking.update(other, std::nullopt, idNumber(2));
    EXPECT_EQ(drops, 2);
}

TEST(NextNoteSlotTracking, OnlyThisCanvasEndingAScrollCounts)
{
    NextNoteSlotTracking tracking(std::make_shared<ManualCanvasClock>());
    QObject mine, theirs;
    int ends = 0;
    tracking.scrollView = [&]() -> const QObject * { return &mine; };
    tracking.viewportEnded = [&] { ++ends; };
    tracking.liveScrollEnded(&theirs);
    tracking.liveScrollEnded(&mine);
    EXPECT_EQ(ends, 1);
}

TEST(NextNoteSlotKey, ArrowSlotTakesPartInEqualityButNotInTheHash)
{
    auto a = key(1);
    auto b = key(1);
    b.arrowSlot = QRectF(0, 0, 10, 10);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    b = key(1);
    b.selection = idNumber(3);
    EXPECT_NE(a.hash(), b.hash());
}

// --- delete alert ---

class DeleteAlertTest : public testing::AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            for (int n = 1; n <= 3; ++n) {
                Note note = testing::memo(n);
                note.canvasPosition = NoteCanvasPosition{24.0 + 300 * (n - 1), 24};
                store.save(note);
            }
        });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->neighbours = std::make_shared<testing::ScriptedNeighbours>();
        canvas = std::make_unique<NoteCanvasView>(*model);
    }
    void TearDown() override
    {
        canvas.reset();
        if (model)
            model->noteMatchingWorker.waitForDone();
        model.reset();
    }
    std::unique_ptr<AppModel> model;
    std::unique_ptr<NoteCanvasView> canvas;
};

TEST_F(DeleteAlertTest, CancelIsTheDefaultAndTheMessageIsPlainText)
{
    NoteCanvasView::PendingDeletion::AllCase all{MemoCanvas::defaultID(), QStringLiteral("<b>일기</b>"),
                                                 {idNumber(1), idNumber(2)}, 0};
    const NoteCanvasView::PendingDeletion deletion{all};
    const auto alert = CanvasDeleteAlert::make(deletion, nullptr);
    EXPECT_EQ(alert.box->objectName(), QStringLiteral("canvas-delete-confirmation"));
    EXPECT_EQ(alert.cancel->text(), QStringLiteral("취소"));
    EXPECT_EQ(alert.remove->text(), QStringLiteral("삭제"));
    EXPECT_EQ(alert.box->defaultButton(), alert.cancel);
    EXPECT_EQ(alert.box->buttonRole(alert.remove), QMessageBox::DestructiveRole);
    EXPECT_EQ(alert.box->informativeText(), deletion.message());
    bool plain = false;
    for (auto *label : alert.box->findChildren<QLabel *>())
        if (label->text() == deletion.message())
            plain = label->textFormat() == Qt::PlainText;
    EXPECT_TRUE(plain);
}

TEST_F(DeleteAlertTest, ConfirmDeletesOnlyTheListedMemosAndBothAnswersClearTheCandidate)
{
    NoteCanvasView::PendingDeletion::AllCase all{MemoCanvas::defaultID(), QStringLiteral("기본"),
                                                 {idNumber(1), idNumber(2)}, 0};
    const NoteCanvasView::PendingDeletion deletion{all};
    canvas->deletionCandidate = deletion;
    CanvasDeleteAlert::answer(*canvas, deletion, false);
    EXPECT_FALSE(canvas->deletionCandidate);
    EXPECT_TRUE(model->note(idNumber(1)));

    canvas->deletionCandidate = deletion;
    CanvasDeleteAlert::answer(*canvas, deletion, true);
    EXPECT_FALSE(canvas->deletionCandidate);
    EXPECT_FALSE(model->note(idNumber(1)));
    EXPECT_FALSE(model->note(idNumber(2)));
    EXPECT_TRUE(model->note(idNumber(3)));
}

} // namespace
} // namespace vossel
