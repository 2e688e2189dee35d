#include "../CanvasGeometry/GeometryTestSupport.h"
#include "vossel/CanvasGeometry/CanvasGeometryCache.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

CanvasCardRegion resizable(bool keepsAspect, QRectF frame = QRectF(100, 100, 240, 200))
{
    CanvasCardRegion r;
    r.id = idNumber(1);
    r.frame = frame;
    r.isResizable = true;
    r.keepsAspect = keepsAspect;
    return r;
}

TEST(CanvasCardRegion, ResizeZonesStraddleTheEdges)
{
    struct Case
    {
        bool keepsAspect;
        QPointF point;
        std::optional<CanvasResizeAxis> axis;
    };
    const Case cases[] = {
        {false, {343, 200}, CanvasResizeAxis::right},
        {false, {344, 200}, std::nullopt},
        {false, {335, 200}, CanvasResizeAxis::right},
        {false, {334.9, 200}, std::nullopt},
        {false, {340, 105}, std::nullopt},   // top 10 points of the edge
        {false, {340, 295}, std::nullopt},   // bottom 10 points
        {true, {340, 295}, CanvasResizeAxis::corner},
        {false, {200, 300}, std::nullopt},   // bottom edge without aspect
        {true, {200, 300}, CanvasResizeAxis::bottom},
        {true, {111, 300}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(resizable(c.keepsAspect).resizeAxis(c.point), c.axis) << c.point.x() << "," << c.point.y();
    EXPECT_FALSE(resizable(true, QRectF(0, 0, 24, 200)).resizeAxis(QPointF(22, 100)));
    EXPECT_FALSE(resizable(true, QRectF(0, 0, 200, 24)).resizeAxis(QPointF(198, 12)));
    auto fixed = resizable(false);
    fixed.isResizable = false;
    EXPECT_FALSE(fixed.resizeAxis(QPointF(343, 200)));
}

TEST(CanvasCardRegion, MovedAndFooterBlank)
{
    CanvasCardRegion r = resizable(false);
    r.footerFrame = QRectF(100, 268, 240, 32);
    r.deleteFrame = QRectF(306, 268, 28, 32);
    r.footerActions[CanvasCardFooterAction::tags] = QRectF(180, 268, 28, 32);
    EXPECT_EQ(r.moved(QPointF(100, 100)), r);
    const auto m = r.moved(QPointF(0, 0));
    EXPECT_EQ(m.footerActions.at(CanvasCardFooterAction::tags), QRectF(80, 168, 28, 32));
    EXPECT_EQ(*m.deleteFrame, QRectF(206, 168, 28, 32));
    EXPECT_TRUE(r.isFooterBlank(QPointF(150, 280)));
    EXPECT_FALSE(r.isFooterBlank(QPointF(190, 280)));
    EXPECT_FALSE(r.isFooterBlank(QPointF(310, 280)));
    EXPECT_FALSE(r.isFooterBlank(QPointF(150, 200)));
    EXPECT_FALSE(resizable(false).isFooterBlank(QPointF(150, 280)));
}

TEST(CanvasCardRegion, CoveredIDsLookOnlyAtCardsAbove)
{
    CanvasCardRegion top = resizable(false, QRectF(0, 0, 100, 100));
    CanvasCardRegion under = resizable(false, QRectF(50, 50, 100, 100));
    under.id = idNumber(2);
    const std::unordered_map<QUuid, QRectF> labels{{top.id, QRectF(60, 60, 10, 10)}, {under.id, QRectF(55, 55, 10, 10)}};
    EXPECT_EQ(CanvasCardRegion::coveredIDs(labels, {top, under}), (std::set<QUuid>{under.id}));
    EXPECT_TRUE(CanvasCardRegion::coveredIDs({}, {top, under}).empty());
}

class RegionTableTest : public GeometryTest
{
protected:
    CanvasGeometryCache cache;
    CanvasRegionInputs inputs;

    CanvasGeometrySnapshot snapshotOf(std::vector<Note> notes)
    {
        CanvasGeometryCache::Request request;
        request.boardSize = QSizeF(3600, 2400);
        request.notes = notes;
        request.displayedNotes = std::move(notes);
        request.videoIDs = videos;
        return cache.snapshot(request);
    }
    std::set<QUuid> videos;

    void SetUp() override
    {
        GeometryTest::SetUp();
        inputs.canWrite = true;
        inputs.resizes = true;
    }
};

TEST_F(RegionTableTest, OrderPutsTheDraggedThenTheSelectedCardFirst)
{
    const auto s = snapshotOf({memo(1, NoteCanvasPosition{0, 0}), memo(2, NoteCanvasPosition{300, 0}),
                               memo(3, NoteCanvasPosition{600, 0})});
    inputs.draggingID = idNumber(3);
    inputs.selectedID = idNumber(2);
    auto table = cache.regions(s, inputs);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].id, idNumber(3));
    EXPECT_EQ(table[1].id, idNumber(2));
    EXPECT_EQ(table[2].id, idNumber(1));

    inputs.selectedID = idNumber(3);
    table = cache.regions(s, inputs);
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].id, idNumber(3));

    inputs.draggingID = idNumber(88);
    inputs.selectedID = idNumber(99);
    table = cache.regions(s, inputs);
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].id, idNumber(1));
    const auto builds = cache.regionBuildCount;
    cache.regions(s, inputs);
    EXPECT_EQ(cache.regionBuildCount, builds);
}

TEST_F(RegionTableTest, TextCardAreas)
{
    const auto s = snapshotOf({memo(1, NoteCanvasPosition{0, 0})});
    const auto r = cache.regions(s, inputs).front();
    EXPECT_EQ(r.frame, QRectF(0, 0, 240, 116));
    EXPECT_EQ(*r.openFrame, QRectF(0, 37, 240, 116 - 37 - 33));
    EXPECT_EQ(*r.openWindowFrame, QRectF(206, 4, 28, 28));
    EXPECT_EQ(*r.calendarDragFrame, QRectF(181.125 - 14, 84, 28, 32));
    EXPECT_EQ(r.footerActions.at(CanvasCardFooterAction::connections), QRectF(8, 84, 56, 32));
    EXPECT_EQ(r.footerActions.at(CanvasCardFooterAction::tags), QRectF(95.875 - 14, 84, 28, 32));
    EXPECT_EQ(r.footerActions.at(CanvasCardFooterAction::ai), QRectF(140.25 - 14, 84, 28, 32));
    EXPECT_EQ(*r.deleteFrame, QRectF(206, 84, 28, 32));
    EXPECT_EQ(*r.footerFrame, QRectF(0, 84, 240, 32));
    EXPECT_TRUE(r.isResizable);
    EXPECT_TRUE(r.isHeightResizable);
    EXPECT_FALSE(r.keepsAspect);

    inputs.canWrite = false;
    const auto readOnly = cache.regions(s, inputs).front();
    EXPECT_FALSE(readOnly.deleteFrame);
    EXPECT_FALSE(readOnly.calendarDragFrame);
    EXPECT_FALSE(readOnly.footerActions.count(CanvasCardFooterAction::ai));
    EXPECT_FALSE(readOnly.isResizable || readOnly.isHeightResizable);

    inputs.canWrite = true;
    inputs.inlineEditingID = idNumber(1);
    const auto editing = cache.regions(s, inputs).front();
    EXPECT_FALSE(editing.openFrame);
    EXPECT_FALSE(editing.isResizable);
    EXPECT_TRUE(editing.isHeightResizable);
}

TEST_F(RegionTableTest, InboxAndSecureAndVideoCards)
{
    Note inboxNote = memo(1, NoteCanvasPosition{0, 0});
    CanvasBoardIDs::setInboxCanvasID(inboxNote.canvasID);
    auto r = cache.regions(snapshotOf({inboxNote}), inputs).front();
    EXPECT_TRUE(r.footerActions.empty());
    EXPECT_FALSE(r.calendarDragFrame);
    EXPECT_TRUE(r.footerFrame);
    CanvasBoardIDs::setInboxCanvasID(std::nullopt);

    Note secure = memo(2, NoteCanvasPosition{0, 0});
    secure.secureCard = SecureCardEnvelope{};
    const auto secureSnapshot = snapshotOf({secure});
    r = cache.regions(secureSnapshot, inputs).front();
    EXPECT_EQ(*r.openFrame, QRectF(0, 37, 240, 172 - 71));
    EXPECT_EQ(*r.secureKeyFrame, QRectF(240 - 62, 4, 28, 28));
    EXPECT_FALSE(r.positionPinFrame);
    inputs.unlockedSecureIDs = {secure.id};
    inputs.lockedCardIDs = {secure.id};
    r = cache.regions(secureSnapshot, inputs).front();
    EXPECT_FALSE(r.openFrame);
    EXPECT_EQ(*r.positionPinFrame, QRectF(240 - 84, 7, 22, 22));

    Note video = memo(3, NoteCanvasPosition{0, 0});
    video.body = videoLink;
    videos = {video.id};
    inputs.disabledMediaIDs = {video.id};
    r = cache.regions(snapshotOf({video}), inputs).front();
    EXPECT_EQ(*r.interactiveMediaFrame, QRectF(0, 37, 360, 203));
    EXPECT_FALSE(r.mediaFrame);
    EXPECT_TRUE(r.keepsAspect);
    EXPECT_EQ(*r.deleteFrame, QRectF(325, 273 - 33, 28, 33));
    EXPECT_TRUE(r.footerActions.count(CanvasCardFooterAction::openYouTube));
    EXPECT_FALSE(r.openFrame); // no caption
}

TEST_F(RegionTableTest, SmallCardsHaveNoOpenArea)
{
    Note ai = memo(1, NoteCanvasPosition{0, 0});
    ai.aiOrigin = NoteAIOrigin{};
    const auto s = snapshotOf({ai});
    const auto r = cache.regions(s, inputs).front();
    EXPECT_EQ(*r.deleteFrame, QRectF(206, 4, 28, 28)); // no footer on an AI reply
    EXPECT_FALSE(r.footerFrame);
    EXPECT_FALSE(r.openWindowFrame);
    // Frames of 69 points or less carry no open area.
    auto tiny = s;
    tiny.frames[ai.id] = QRectF(0, 0, 240, 69);
    EXPECT_FALSE(cache.region(tiny.cards.front(), tiny, inputs)->openFrame);
    tiny.frames.clear();
    EXPECT_FALSE(cache.region(tiny.cards.front(), tiny, inputs));
}

} // namespace
