#include "vossel/CanvasGeometry/CanvasCardMagnet.h"

#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::CanvasCardMagnet;

namespace {

const QRectF frame(100, 100, 200, 120); // x 100...300, y 100...220

TEST(CanvasCardMagnet, FacingNeighboursFormTheNearestBand)
{
    const QRectF at10(90, 0, 100, 90), at30(150, 0, 100, 70), at40(200, 0, 100, 60);
    EXPECT_EQ(facingNeighbours(Side::above, frame, {at10, at30, at40}), (std::vector<QRectF>{at10, at30}));
    // Overlapping by a full point is ignored; a touching one counts.
    const QRectF overlapping(250, 150, 100, 100), touching(300, 150, 100, 100);
    EXPECT_TRUE(facingNeighbours(Side::right, frame, {overlapping}).empty());
    EXPECT_EQ(facingNeighbours(Side::right, frame, {touching}), (std::vector<QRectF>{touching}));
    // No x overlap: never above or below however close.
    EXPECT_TRUE(facingNeighbours(Side::above, frame, {QRectF(301, 50, 50, 40)}).empty());
    EXPECT_TRUE(facingNeighbours(Side::above, frame, {QRectF(150, 50, 0, 40)}).empty()); // empty frames are skipped
}

TEST(CanvasCardMagnet, EdgeMatchAndGuides)
{
    const QRectF above(105, 0, 100, 80);
    auto match = edgeMatch(Edge::minX, frame, {above}, 10);
    ASSERT_TRUE(match);
    EXPECT_EQ(*match, (Match{105, above, Side::above}));
    EXPECT_FALSE(edgeMatch(Edge::minX, frame, {above}, 4));
    EXPECT_EQ(alignmentGuide(Edge::minX, Side::above, above, 14), (Guide{QPointF(105, 80), QPointF(105, 66), false}));
    EXPECT_EQ(alignmentGuide(Edge::maxX, Side::below, above, 14), (Guide{QPointF(205, 0), QPointF(205, 14), false}));
    EXPECT_EQ(alignmentGuide(Edge::minY, Side::left, above, 14), (Guide{QPointF(205, 0), QPointF(191, 0), false}));
    EXPECT_EQ(alignmentGuide(Edge::maxY, Side::right, above, 14), (Guide{QPointF(105, 80), QPointF(119, 80), false}));
}

TEST(CanvasCardMagnet, SnapPicksTheNearestCandidatePerAxis)
{
    EXPECT_FALSE(snap(frame, {}, 10, 14).x);
    EXPECT_FALSE(snap(frame, {}, 10, 14).y);

    // Bottom alignment with a neighbour to the right whose maxY is 500, frame 120 high.
    const QRectF tallFrame(100, 378, 200, 120);
    const QRectF right(330, 300, 100, 200);
    auto s = snap(tallFrame, {right}, 10, 14);
    ASSERT_TRUE(s.y);
    EXPECT_EQ(s.y->value, 380);
    // The gap candidate to the right: 330 - 24 - 200 = 106.
    ASSERT_TRUE(s.x);
    EXPECT_EQ(s.x->value, 106);
    EXPECT_TRUE(s.x->guide.spansGap);
    EXPECT_EQ(s.x->guide.from, QPointF(306, 438));

    // Left-edge alignment and a gap candidate equally near: the alignment wins.
    const QRectF aboveAligned(95, 0, 60, 80);    // minX 95: 5 away
    const QRectF leftGap(0, 150, 71, 60);         // maxX + 24 = 95: 5 away too
    s = snap(frame, {aboveAligned, leftGap}, 10, 14);
    ASSERT_TRUE(s.x);
    EXPECT_EQ(s.x->value, 95);
    EXPECT_FALSE(s.x->guide.spansGap);
}

} // namespace
