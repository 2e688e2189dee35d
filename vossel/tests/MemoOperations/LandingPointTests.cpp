#include "vossel/tests/App/AppModelFixture.h"

#include <cmath>
#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

constexpr QSizeF card{240, 116};

} // namespace

// Canvas A (shown) and canvas B (not shown), each with an anchor card at (1000, 1000); the
// anchor of A is memo 1, of B memo 11.
class LandingPointTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            a = store.createCanvas().id;
            b = store.createCanvas().id;
            day = store.createCanvas().id;
            Note first = memo(1, a);
            first.canvasPosition = NoteCanvasPosition{1000, 1000};
            store.save(first);
            Note other = memo(11, b);
            other.canvasPosition = NoteCanvasPosition{1000, 1000};
            store.save(other);
            Note onDay = memo(21, day);
            onDay.canvasPosition = NoteCanvasPosition{1000, 1000};
            store.save(onDay);
        });
        preferences->setValue(AppModelSideData::scheduleCanvasIDsKey, QVariantList{uuidText(day)});
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->selectedCanvasID.set(a);
        model->libraryDestination.set(LibraryDestination::canvas);
    }

    void addCard(int n, const QUuid &canvas, double x, double y)
    {
        Note note = memo(n, canvas);
        note.canvasPosition = NoteCanvasPosition{x, y};
        model->changeNotes([&](NoteList &notes) { notes.push_back(note); });
        model->changeCanvasState([&](MemoCanvasState &state) { state.noteDidChange(note); });
    }

    QUuid a, b, day;
    std::unique_ptr<AppModel> model;
};

TEST_F(LandingPointTest, CanvasesNotLaidOutFreelyGiveNoPoint)
{
    model->canvasSelection.select(idNumber(1));
    model->inboxCanvasID = a;
    EXPECT_FALSE(model->landingPoint(a, {}, card));
    model->inboxCanvasID.reset();
    EXPECT_TRUE(model->landingPoint(a, {}, card));

    EXPECT_FALSE(model->landingPoint(day, {}, card)) << "a day canvas";

    auto canvases = model->canvases();
    for (MemoCanvas &canvas : canvases)
        if (canvas.id == b)
            canvas.goalID = idNumber(900);
    model->canvases.set(canvases);
    EXPECT_FALSE(model->landingPoint(b, {}, card)) << "a goal canvas";
}

TEST_F(LandingPointTest, ShownCanvasAnchorsOnTheSelectionOnly)
{
    model->changeCanvasState([&](MemoCanvasState &state) { state.rememberNote(idNumber(1), a); });
    model->canvasSelection.select(std::nullopt);
    EXPECT_EQ(model->anchorNoteID(a), std::nullopt) << "the remembered card does not count on screen";
    EXPECT_FALSE(model->landingPoint(a, {}, card));

    model->canvasSelection.select(idNumber(11));
    EXPECT_EQ(model->anchorNoteID(a), std::nullopt) << "a selection on another canvas";

    model->canvasSelection.select(idNumber(1));
    EXPECT_EQ(model->anchorNoteID(a), idNumber(1));
    EXPECT_FALSE(model->landingPoint(a, {idNumber(1)}, card)) << "the anchor itself is being placed";

    model->libraryDestination.set(LibraryDestination::archive);
    EXPECT_EQ(model->anchorNoteID(a), idNumber(1)) << "off screen, the remembered card";
}

TEST_F(LandingPointTest, CanvasOffScreenAnchorsOnRememberedElseFirstMemo)
{
    EXPECT_EQ(model->anchorNoteID(b), idNumber(11)) << "the first memo";
    addCard(12, b, 3000, 3000);
    model->changeCanvasState([&](MemoCanvasState &state) { state.rememberNote(idNumber(12), b); });
    EXPECT_EQ(model->anchorNoteID(b), idNumber(12));
    const auto p = model->landingPoint(b, {}, card);
    ASSERT_TRUE(p);
    const QRectF anchor = model->cardFrame(*model->note(idNumber(12)), NoteCanvasPosition{3000, 3000});
    EXPECT_TRUE(p->x == anchor.right() + 24 || p->y == anchor.bottom() + 24);
}

TEST_F(LandingPointTest, AnchorOnShelfGivesNoPoint)
{
    model->canvasSelection.select(idNumber(1));
    model->shelfByNote[idNumber(1)] = idNumber(500);
    EXPECT_FALSE(model->landingPoint(a, {}, card));
}

TEST_F(LandingPointTest, PrefersTheSideWithMoreRoom)
{
    model->canvasSelection.select(idNumber(1));
    const QRectF anchor = model->cardFrame(*model->note(idNumber(1)), NoteCanvasPosition{1000, 1000});
    // A card 300 to the right leaves less room there than below.
    addCard(2, a, anchor.right() + 300, 1000);
    auto p = model->landingPoint(a, {}, card);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 1000);
    EXPECT_EQ(p->y, anchor.bottom() + 24);

    // Being placed, memo 2 is no obstacle: both sides are open to the search area's edge,
    // and the right side has more room.
    p = model->landingPoint(a, {idNumber(2)}, card);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, anchor.right() + 24);
    EXPECT_EQ(p->y, 1000);
}

TEST_F(LandingPointTest, BlockedSidesSearchNearbyAndStayFree)
{
    model->canvasSelection.select(idNumber(1));
    const QRectF anchor = model->cardFrame(*model->note(idNumber(1)), NoteCanvasPosition{1000, 1000});
    addCard(2, a, anchor.right() + 24, 1000);
    addCard(3, a, 1000, anchor.bottom() + 24);
    const auto p = model->landingPoint(a, {}, card);
    ASSERT_TRUE(p);
    const QRectF placed(QPointF(p->x, p->y), card);
    for (int n : {1, 2, 3}) {
        const Note note = *model->note(idNumber(n));
        EXPECT_FALSE(placed.adjusted(-12, -12, 12, 12).intersects(model->cardFrame(note, *note.canvasPosition)))
            << "overlaps memo " << n;
    }
}

TEST_F(LandingPointTest, ResultIsClampedIntoTheBoard)
{
    // An anchor stored beyond the board edge: the slot beside it lies outside too.
    addCard(5, b, 100000, 100000);
    model->changeCanvasState([&](MemoCanvasState &state) { state.rememberNote(idNumber(5), b); });
    const auto p = model->landingPoint(b, {}, card);
    ASSERT_TRUE(p);
    EXPECT_GE(p->x, 0);
    EXPECT_LE(p->x, 100000);
    EXPECT_GE(p->y, 0);
    EXPECT_LE(p->y, 100000);
    EXPECT_TRUE(std::isfinite(p->x) && std::isfinite(p->y));
}

TEST_F(LandingPointTest, ObstaclesAreLiveUnshelvedPlacedCardsOfTheCanvas)
{
    Note note = memo(7, a);
    note.canvasPosition = NoteCanvasPosition{10, 20};
    EXPECT_TRUE(model->obstacleFrame(note, a, {}));
    EXPECT_FALSE(model->obstacleFrame(note, b, {}));
    EXPECT_FALSE(model->obstacleFrame(note, a, {note.id}));
    Note archived = note;
    archived.archivedAt = Date{1};
    EXPECT_FALSE(model->obstacleFrame(archived, a, {}));
    Note unplaced = note;
    unplaced.canvasPosition.reset();
    EXPECT_FALSE(model->obstacleFrame(unplaced, a, {}));
    model->shelfByNote[note.id] = idNumber(500);
    EXPECT_FALSE(model->obstacleFrame(note, a, {}));
}

TEST_F(LandingPointTest, ShelvesOfTheCanvasAreObstacles)
{
    model->canvasSelection.select(idNumber(1));
    const QRectF anchor = model->cardFrame(*model->note(idNumber(1)), NoteCanvasPosition{1000, 1000});
    // A shelf filling the slot on the right, with little room below it.
    const QRectF shelf(anchor.right() + 24, 900, 400, 600);
    model->canvasServices.shelfFrames = [&](const QUuid &canvasID) {
        std::vector<std::pair<QUuid, QRectF>> frames;
        if (canvasID == a)
            frames.emplace_back(idNumber(600), shelf);
        return frames;
    };
    const auto p = model->landingPoint(a, {}, card);
    ASSERT_TRUE(p);
    EXPECT_FALSE(QRectF(QPointF(p->x, p->y), card).intersects(shelf));
}
