#include "vossel/Canvas/CanvasFocusRequest.h"
#include "vossel/Canvas/CanvasSelectionState.h"
#include "vossel/CanvasFurniture/CanvasSecureCardRoom.h"
#include "vossel/CanvasFurniture/CanvasThoughtConnections.h"

#include <gtest/gtest.h>

namespace vossel {
namespace {

QUuid idNumber(int n) { return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'))); }

// Counts what a selection state publishes.
struct SelectionProbe
{
    explicit SelectionProbe(CanvasSelectionState &s)
    {
        idSub = s.id.subscribe([this](const auto &) { ++idWrites; });
        pickSub = s.placePicked.subscribe([this](const bool &) { ++pickWrites; });
        idWrites = pickWrites = 0;
    }
    int idWrites = 0;
    int pickWrites = 0;
    Cancellable idSub;
    Cancellable pickSub;
};

TEST(CanvasSelectionState, SelectingTheSelectedCardPublishesNothing)
{
    CanvasSelectionState state;
    state.select(idNumber(1));
    SelectionProbe probe(state);
    state.select(idNumber(1));
    EXPECT_EQ(probe.idWrites, 0);
    EXPECT_EQ(probe.pickWrites, 0);
}

TEST(CanvasSelectionState, SelectingNoneKeepsAPlacePick)
{
    CanvasSelectionState state;
    state.pickPlace();
    ASSERT_TRUE(state.placePicked());
    SelectionProbe probe(state);
    state.select(std::nullopt);
    EXPECT_TRUE(state.placePicked());
    EXPECT_EQ(probe.idWrites, 0);
    EXPECT_EQ(probe.pickWrites, 0);

    state.select(idNumber(2));
    EXPECT_FALSE(state.placePicked());
    EXPECT_EQ(state.id(), idNumber(2));
}

TEST(CanvasSelectionState, PlacePickClearsTheCardOnceAndRepeatsSilently)
{
    CanvasSelectionState state;
    SelectionProbe empty(state);
    state.pickPlace();
    EXPECT_EQ(empty.pickWrites, 1);
    EXPECT_EQ(empty.idWrites, 0); // no card was selected
    state.pickPlace();
    EXPECT_EQ(empty.pickWrites, 1);

    CanvasSelectionState selected;
    selected.select(idNumber(3));
    SelectionProbe probe(selected);
    selected.pickPlace();
    EXPECT_EQ(selected.id(), std::nullopt);
    EXPECT_EQ(probe.idWrites, 1);
}

TEST(CanvasThoughtConnections, EqualSetsAreNotRepublished)
{
    CanvasThoughtConnections connections;
    int writes = 0;
    auto sub = connections.ids.subscribe([&](const auto &) { ++writes; });
    writes = 0;
    EXPECT_TRUE(connections.replaceIDs({idNumber(1), idNumber(2)}));
    EXPECT_FALSE(connections.replaceIDs({idNumber(2), idNumber(1)}));
    EXPECT_EQ(writes, 1);
}

TEST(CanvasFocusRequestGate, ActsOncePerRequestID)
{
    CanvasFocusRequestGate gate;
    EXPECT_FALSE(gate.take(std::nullopt)); // nothing seen, nothing new
    const CanvasFocusRequest first{idNumber(10), idNumber(1), CanvasFocusPosition::center};
    EXPECT_TRUE(gate.take(first));
    EXPECT_FALSE(gate.take(first));
    auto moved = first;
    moved.position = CanvasFocusPosition::trailing; // same id: ignored
    EXPECT_FALSE(gate.take(moved));
    const CanvasFocusRequest again{idNumber(11), idNumber(1), CanvasFocusPosition::center};
    EXPECT_TRUE(gate.take(again)); // same card, new id: moves again
    EXPECT_TRUE(gate.take(std::nullopt)); // disappeared: drops a pending navigation
}

// --- room under grown secure cards ---

Note card(int n, double x, double y, bool secure = false)
{
    Note note;
    note.id = idNumber(n);
    note.canvasPosition = NoteCanvasPosition{x, y};
    if (secure)
        note.secureCard = SecureCardEnvelope{};
    return note;
}

class SecureCardRoomTest : public ::testing::Test
{
protected:
    const QSizeF board{3600, 2400};
    std::unordered_map<QUuid, QSizeF> settled;
    CanvasSecureCardRoom::SizeOf estimated = [](const Note &) { return QSizeF(240, 172); };
    CanvasSecureCardRoom::SizeOf sizeOf = [this](const Note &n) {
        return CanvasSecureCardRoom::relayoutCardSize(n, settled, [](const Note &) { return QSizeF(240, 116); });
    };
    std::map<QUuid, QPointF> run(const std::vector<Note> &memos, const std::set<QUuid> &locked = {},
                                 const std::vector<QRectF> &shelves = {})
    {
        return CanvasSecureCardRoom::layout(memos, settled, locked, shelves, sizeOf, board, estimated);
    }
};

TEST_F(SecureCardRoomTest, SecureCardSizeUsesStoredWidthAndSettledHeight)
{
    Note secure = card(1, 0, 0, true);
    EXPECT_EQ(sizeOf(secure), QSizeF(240, 172));
    secure.canvasWidth = 500;
    settled[secure.id] = QSizeF(10, 400);
    EXPECT_EQ(sizeOf(secure), QSizeF(500, 400));
    secure.canvasWidth = 2000; // outside 240…960
    settled[secure.id] = QSizeF(10, std::nan(""));
    EXPECT_EQ(sizeOf(secure), QSizeF(240, 172));
}

TEST_F(SecureCardRoomTest, NothingMovesUntilASecureCardGrowsPastItsEstimate)
{
    const std::vector<Note> memos{card(1, 100, 100, true), card(2, 100, 200)};
    settled[idNumber(1)] = QSizeF(240, 172); // settled, not grown
    EXPECT_TRUE(run(memos).empty());          // card 2 overlaps, but the secure card did not grow
}

TEST_F(SecureCardRoomTest, PushesAChainOfCardsDownInReadingOrder)
{
    settled[idNumber(1)] = QSizeF(240, 400); // grown to y 100…500
    const std::vector<Note> memos{card(3, 100, 400), card(2, 100, 300), card(1, 100, 100, true)};
    const auto moved = run(memos);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved.at(idNumber(2)), QPointF(100, 524));       // below the secure card + 24
    EXPECT_EQ(moved.at(idNumber(3)), QPointF(100, 524 + 140)); // below the moved card 2 + 24
}

TEST_F(SecureCardRoomTest, LockedCardsShelvesAndSecureCardsStayAndAreObstacles)
{
    settled[idNumber(1)] = QSizeF(240, 400);
    const std::vector<Note> memos{card(1, 100, 100, true), card(2, 100, 300), card(4, 100, 520)};
    const std::vector<QRectF> shelves{QRectF(80, 600, 400, 200)};
    const auto moved = run(memos, {idNumber(4)}, shelves);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_FALSE(moved.count(idNumber(4)));
    EXPECT_EQ(moved.at(idNumber(2)), QPointF(100, 824)); // below the secure card, the locked card and the shelf
}

TEST_F(SecureCardRoomTest, ACardThatCannotLeaveTheObstaclesInsideTheBoardStays)
{
    settled[idNumber(1)] = QSizeF(240, 2350);
    const std::vector<Note> memos{card(1, 100, 0, true), card(2, 100, 2200)};
    EXPECT_TRUE(run(memos).empty());
}

TEST_F(SecureCardRoomTest, MakeRoomGatesAndOutcomes)
{
    settled[idNumber(1)] = QSizeF(240, 400);
    const std::vector<Note> memos{card(1, 100, 100, true), card(2, 100, 300)};
    int sorts = 0, raises = 0;
    std::map<QUuid, NoteCanvasPosition> movedTo;
    const CanvasSecureCardRoom::Actions actions{[&] { ++sorts; }, [&] { ++raises; },
                                                [&](const auto &positions) { movedTo = positions; }};
    using S = CanvasSecureCardRoom::Situation;
    using O = CanvasSecureCardRoom::Outcome;
    struct Case
    {
        const char *name;
        S situation;
        O outcome;
    };
    const Case cases[] = {
        {"no store", S{.storeOpen = false}, O::nothing},
        {"inline editing", S{.storeOpen = true, .inlineEditing = true}, O::nothing},
        {"dragging", S{.storeOpen = true, .dragging = true}, O::nothing},
        {"resizing", S{.storeOpen = true, .resizing = true}, O::nothing},
        {"another diet day", S{.storeOpen = true, .dietDayMatches = false}, O::nothing},
        {"schedule canvas", S{.storeOpen = true, .isSchedule = true}, O::nothing},
        {"sorted canvas re-sorts", S{.storeOpen = true, .sortCheck = true, .sortsAutomatically = true}, O::resorted},
        {"sort check off pushes", S{.storeOpen = true, .sortCheck = false, .sortsAutomatically = true}, O::moved},
    };
    for (const Case &c : cases) {
        sorts = raises = 0;
        movedTo.clear();
        const O outcome =
            CanvasSecureCardRoom::makeRoom(c.situation, memos, settled, {}, {}, sizeOf, board, estimated, actions);
        EXPECT_EQ(outcome, c.outcome) << c.name;
        EXPECT_EQ(sorts, c.outcome == O::resorted ? 1 : 0) << c.name;
        EXPECT_EQ(raises, c.outcome == O::moved ? 1 : 0) << c.name;
        EXPECT_EQ(movedTo.size(), c.outcome == O::moved ? 1u : 0u) << c.name;
    }
}

} // namespace
} // namespace vossel
