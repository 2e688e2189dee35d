#include "../CanvasGeometry/GeometryTestSupport.h"
#include "vossel/CanvasGeometry/CanvasBoardIDSets.h"
#include "vossel/CanvasGeometry/CanvasGeometryCache.h"
#include "theme/Skin/NoteColorTheme.h"

#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

CanvasRegionInputs writable()
{
    CanvasRegionInputs in;
    in.canWrite = true;
    in.resizes = true;
    return in;
}

class GeometryCacheTest : public GeometryTest
{
protected:
    CanvasGeometryCache cache;
    CanvasGeometryCache::Request request;

    void SetUp() override
    {
        GeometryTest::SetUp();
        request.boardSize = QSizeF(3600, 2400);
        for (int i = 1; i <= 3; ++i)
            request.notes.push_back(memo(i, NoteCanvasPosition{24.0 + 264 * (i - 1), 24}));
        request.displayedNotes = request.notes;
    }
    void show(std::vector<Note> notes)
    {
        request.notes = notes;
        request.displayedNotes = std::move(notes);
    }
};

TEST_F(GeometryCacheTest, FirstBuildAndReuse)
{
    const auto first = cache.snapshot(request);
    EXPECT_EQ(first.revision, 1);
    EXPECT_EQ(first.frameRevision, 1);
    EXPECT_EQ(first.cards.size(), 3u);
    EXPECT_EQ(first.rects.size(), 3u);
    EXPECT_EQ(first.frames.at(idNumber(2)), QRectF(288, 24, 240, 116));
    EXPECT_EQ(cache.sizeLookupCount, 3);

    const auto again = cache.snapshot(request);
    EXPECT_EQ(again, first);
    EXPECT_EQ(cache.baseBuildCount, 1);
}

TEST_F(GeometryCacheTest, ColourOnlyChangeKeepsFramesAndMeasuresNothing)
{
    cache.snapshot(request);
    request.notes[1].color = NoteColor::sky;
    request.displayedNotes = request.notes;
    const auto next = cache.snapshot(request);
    EXPECT_EQ(next.revision, 2);
    EXPECT_EQ(next.frameRevision, 1);
    EXPECT_EQ(next.cards[1].color, NoteColor::sky);
    EXPECT_EQ(cache.sizeLookupCount, 3);
}

TEST_F(GeometryCacheTest, OneMemoEditMeasuresOneCard)
{
    cache.snapshot(request);
    request.notes[0].body = QStringLiteral("1\n2\n3\n4");
    request.notes[0].updatedAt = Date{100};
    request.displayedNotes = request.notes;
    const auto next = cache.snapshot(request);
    EXPECT_EQ(cache.sizeLookupCount, 4);
    EXPECT_EQ(next.frameRevision, 2);
    EXPECT_EQ(next.frames.at(idNumber(1)).height(), 68 + 92);
}

TEST_F(GeometryCacheTest, RemovingACardAdvancesTheFrameRevision)
{
    cache.snapshot(request);
    request.displayedNotes.pop_back();
    EXPECT_EQ(cache.snapshot(request).frameRevision, 2);
}

TEST_F(GeometryCacheTest, DisplayedMembership)
{
    cache.snapshot(request);
    const auto membership = cache.displayedMembershipRevision();
    request.displayedNotes[0].title = QStringLiteral("edited");
    cache.snapshot(request);
    EXPECT_EQ(cache.displayedMembershipRevision(), membership);
    EXPECT_EQ(cache.displayedNote(idNumber(1))->title, QStringLiteral("edited"));
    std::swap(request.displayedNotes[0], request.displayedNotes[1]);
    cache.snapshot(request);
    EXPECT_EQ(cache.displayedMembershipRevision(), membership + 1);
    EXPECT_FALSE(cache.displayedNote(idNumber(77)));
}

TEST_F(GeometryCacheTest, WithASourceRevisionAnEqualRevisionRefreshesNothing)
{
    request.sourceRevision = CanvasGeometrySourceRevision{this, 5, idNumber(9000), {}, {}, {}, {}, 0, 0};
    cache.snapshot(request);
    request.displayedNotes[0].title = QStringLiteral("not seen");
    cache.snapshot(request);
    EXPECT_EQ(cache.displayedNote(idNumber(1))->title, QStringLiteral("m1"));
    EXPECT_EQ(cache.stampedNoteCount, 0);
}

TEST_F(GeometryCacheTest, CapsFollowTheBoardAndStoredHeight)
{
    Note tall = memo(1, NoteCanvasPosition{24, 24});
    tall.body = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"); // 170 + 92 = 262
    Note low = memo(2, NoteCanvasPosition{300, 2300});        // 76 points above the board edge
    low.body = tall.body;
    Note stored = low;
    stored.id = idNumber(3);
    stored.canvasHeight = 200;
    show({tall, low, stored});
    request.maximumCardHeight = 150;
    const auto s = cache.snapshot(request);
    EXPECT_EQ(s.frames.at(tall.id).height(), 150);
    EXPECT_TRUE(s.cards[0].isCapped);
    EXPECT_EQ(s.frames.at(low.id).height(), 262);
    EXPECT_FALSE(s.cards[1].isCapped);
    EXPECT_EQ(s.frames.at(stored.id).height(), 200);
    EXPECT_TRUE(s.cards[2].isCapped);
    EXPECT_EQ(s.frames.at(low.id).y(), 2400 - 262); // clamped into the board
    EXPECT_EQ(cache.cappedIDs(s.revision, s.cards), (std::set<QUuid>{tall.id, stored.id}));
}

TEST_F(GeometryCacheTest, SecureAndResizedCards)
{
    Note secure = memo(1, NoteCanvasPosition{24, 24});
    secure.secureCard = SecureCardEnvelope{};
    show({secure, memo(2, NoteCanvasPosition{400, 24})});
    for (double h : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        request.secureCardSizes[secure.id] = QSizeF(240, h);
        EXPECT_EQ(cache.snapshot(request).frames.at(secure.id).height(), 172) << h;
    }
    request.secureCardSizes[secure.id] = QSizeF(240, 300);
    EXPECT_EQ(cache.snapshot(request).frames.at(secure.id).height(), 300);
    EXPECT_FALSE(cache.moveCard(secure.id, QPointF(50, 50)));

    const auto before = cache.sizeLookupCount;
    request.resize = CanvasGeometryResize{idNumber(2), 400, std::nullopt};
    const auto s = cache.snapshot(request);
    EXPECT_EQ(cache.sizeLookupCount, before + 1);
    EXPECT_EQ(s.frames.at(idNumber(2)).width(), 400);
    EXPECT_FALSE(cache.moveCard(idNumber(2), QPointF(50, 500)));
}

TEST_F(GeometryCacheTest, UnplacedMemosAndInbox)
{
    Note unplaced = memo(4);
    show({unplaced});
    const auto s = cache.snapshot(request);
    EXPECT_EQ(s.frames.at(unplaced.id).topLeft(), QPointF(24, 24));
    EXPECT_FALSE(s.cards[0].isInbox);
    // Only displayed memos have frames; every memo has a position.
    request.displayedNotes.clear();
    const auto hidden = cache.snapshot(request);
    EXPECT_TRUE(hidden.frames.empty());
    EXPECT_EQ(hidden.positions.size(), 1u);
}

TEST_F(GeometryCacheTest, MoveCardPatchesSnapshotAndRegions)
{
    const auto base = cache.snapshot(request);
    const auto &regions = cache.regions(base, writable());
    const auto before = regions;
    const auto buildCount = cache.regionBuildCount;

    const auto moved = cache.moveCard(idNumber(2), QPointF(500, 5000));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->revision, base.revision + 1);
    EXPECT_EQ(moved->frameRevision, base.frameRevision + 1);
    EXPECT_EQ(moved->positions.at(idNumber(2)), (NoteCanvasPosition{500, 5000}));
    EXPECT_EQ(moved->frames.at(idNumber(2)), QRectF(500, 2400 - 116, 240, 116));
    EXPECT_EQ(moved->rects[1], moved->frames.at(idNumber(2)));
    EXPECT_EQ(cache.displayedNote(idNumber(2))->canvasPosition, (NoteCanvasPosition{500, 5000}));

    const auto &after = cache.regions(*moved, writable());
    EXPECT_EQ(cache.regionBuildCount, buildCount + 1); // patched, not rebuilt
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i].id == idNumber(2))
            EXPECT_EQ(after[i], before[i].moved(QPointF(500, 2284)));
        else
            EXPECT_EQ(after[i], before[i]);
    }
    EXPECT_EQ(cache.regionOrder(after).at(idNumber(2)), 1);
}

TEST_F(GeometryCacheTest, MoveCardRefusesSizeChanges)
{
    Note tall = memo(1, NoteCanvasPosition{24, 24});
    tall.body = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"); // 262 high
    show({tall});
    cache.snapshot(request);
    // Lower down the board leaves 200 points, which would cap the card.
    EXPECT_FALSE(cache.moveCard(tall.id, QPointF(24, 2176)));
    EXPECT_TRUE(cache.moveCard(tall.id, QPointF(24, 1000)));

    tall.canvasPosition = NoteCanvasPosition{24, 2176};
    show({tall});
    ASSERT_TRUE(cache.snapshot(request).cards[0].isCapped);
    EXPECT_FALSE(cache.moveCard(tall.id, QPointF(24, 24))); // the cap would no longer bind
    EXPECT_TRUE(cache.moveCard(tall.id, QPointF(400, 2176)));
}

TEST_F(GeometryCacheTest, DragProjection)
{
    cache.snapshot(request);
    request.drag = CanvasGeometryDrag{idNumber(1), NoteCanvasPosition{700, 700}};
    const auto p = cache.snapshot(request);
    EXPECT_EQ(p.frames.at(idNumber(1)).topLeft(), QPointF(700, 700));
    EXPECT_EQ(p.positions.at(idNumber(1)), (NoteCanvasPosition{24, 24}));
    EXPECT_EQ(cache.snapshot(request).revision, p.revision);
    EXPECT_EQ(cache.dragProjectionCount, 1);
    EXPECT_FALSE(cache.moveCard(idNumber(2), QPointF(0, 0))); // not while a projection stands

    request.drag = CanvasGeometryDrag{idNumber(99), NoteCanvasPosition{1, 1}};
    EXPECT_EQ(cache.snapshot(request).frames.at(idNumber(1)).topLeft(), QPointF(24, 24));
}

TEST_F(GeometryCacheTest, AdmittedNotesFollowDisplayOrder)
{
    cache.snapshot(request);
    const auto &admitted = cache.admittedNotes({idNumber(3), idNumber(1), idNumber(50)});
    ASSERT_EQ(admitted.size(), 2u);
    EXPECT_EQ(admitted[0].id, idNumber(1));
    EXPECT_EQ(admitted[1].id, idNumber(3));
    const auto lookups = cache.admittedNoteLookupCount;
    cache.admittedNotes({idNumber(3), idNumber(1), idNumber(50)});
    EXPECT_EQ(cache.admittedNoteLookupCount, lookups);
    EXPECT_TRUE(cache.admittedNotes({}).empty());
}

TEST(CanvasBoardIDSets, UnitesVideosAndFilesOnce)
{
    CanvasBoardIDSets sets;
    std::map<QUuid, YouTubeVideo> videos{{idNumber(1), *YouTubeVideo::first(videoLink)}};
    EXPECT_EQ(sets.videoIDs(videos, {idNumber(1), idNumber(2)}), (std::set<QUuid>{idNumber(1), idNumber(2)}));
    EXPECT_EQ(sets.saveErrorIDs({{idNumber(3), QStringLiteral("x")}}), (std::set<QUuid>{idNumber(3)}));
    EXPECT_TRUE(sets.saveErrorIDs({}).empty());
}

} // namespace

namespace {

TEST_F(GeometryCacheTest, MinimapMarkersFollowRevisionSelectionAndSkin)
{
    const auto s = cache.snapshot(request);
    const auto &markers = cache.minimapMarkers(s, idNumber(2));
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_TRUE(markers[1].isSelected);
    EXPECT_EQ(markers[0].rect, s.frames.at(idNumber(1)));
    EXPECT_EQ(markers[0].color, fill(NoteColor::paper));
    cache.minimapMarkers(s, idNumber(2));
    EXPECT_EQ(cache.minimapBuildCount, 1);

    const VosselSkin before = VosselSkin::active();
    VosselSkin::setActive(VosselSkin::dark());
    cache.minimapMarkers(s, idNumber(2));
    EXPECT_EQ(cache.minimapBuildCount, 2);
    VosselSkin::setActive(before);

    auto frameless = s;
    frameless.frames.erase(idNumber(3));
    EXPECT_FALSE(CanvasGeometryCache::minimapMarker(frameless.cards[2], frameless.frames, std::nullopt));
}

} // namespace

#include "vossel/CanvasGeometry/CanvasCardPresentation.h"

namespace {

TEST(CanvasCardPresentation, ComparesEveryField)
{
    CanvasCardPresentation a;
    a.skin = VosselSkin::builtIn();
    a.dietSummaries[idNumber(2)] = CanvasDietMealSummary::pending;
    a.dietSummaries[idNumber(1)] = CanvasDietMealSummary::analyzing;
    CanvasCardPresentation b;
    b.skin = VosselSkin::builtIn();
    b.dietSummaries[idNumber(1)] = CanvasDietMealSummary::analyzing; // inserted in the other order
    b.dietSummaries[idNumber(2)] = CanvasDietMealSummary::pending;
    EXPECT_EQ(a, b);
    b.skin = VosselSkin::dark();
    EXPECT_NE(a, b);
    b = a;
    b.footerRequest = CanvasCardFooterRequest{idNumber(5), idNumber(1), CanvasCardFooterAction::ai, false};
    EXPECT_NE(a, b);
}

} // namespace
