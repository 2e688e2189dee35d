#include "../CanvasGeometry/GeometryTestSupport.h"
#include "vossel/CanvasGeometry/CanvasCardMotionStore.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

TEST(CanvasCardMotionStore, SelectionAndGroup)
{
    CanvasCardMotionStore store;
    const QUuid a = idNumber(1), b = idNumber(2);
    store.select(a);
    EXPECT_TRUE(store.motion(a)->isSelected());
    int writes = 0;
    auto watch = store.motion(a)->isSelected.subscribe([&](bool) { ++writes; });
    writes = 0;
    store.select(a); // same card: stays selected, nothing written
    EXPECT_EQ(writes, 0);

    store.setGroup({a, b});
    EXPECT_TRUE(store.motion(b)->isSelected());
    store.select(std::nullopt);
    EXPECT_TRUE(store.motion(a)->isSelected()); // still in the group
    store.select(a);
    store.setGroup({b});
    EXPECT_TRUE(store.motion(a)->isSelected()); // selected card leaving the group
    store.select(std::nullopt);
    EXPECT_FALSE(store.motion(a)->isSelected());

    // Deselecting a card without a motion makes none.
    store.select(idNumber(3));
    store.prune({});
    store.select(std::nullopt);
    EXPECT_FALSE(store.hasMotion(idNumber(3)));
}

TEST(CanvasCardMotionStore, HighlightDimsOnlyUnlitCards)
{
    CanvasCardMotionStore store;
    const QUuid a = idNumber(1), b = idNumber(2);
    store.motion(a);
    store.motion(b);
    store.setLitIDs(std::set<QUuid>{});
    EXPECT_TRUE(store.motion(a)->isDimmed() && store.motion(b)->isDimmed());
    store.setLitIDs(std::set<QUuid>{a});
    EXPECT_FALSE(store.motion(a)->isDimmed());
    EXPECT_TRUE(store.motion(b)->isDimmed());
    EXPECT_TRUE(store.motion(idNumber(3))->isDimmed()); // made under the rule
    store.setLitIDs(std::nullopt);
    EXPECT_FALSE(store.motion(b)->isDimmed());
}

TEST(CanvasCardMotionStore, LiftLandAndPrune)
{
    CanvasCardMotionStore store;
    const QUuid a = idNumber(1);
    store.land(a);
    EXPECT_FALSE(store.hasMotion(a));
    store.select(a);
    store.motion(a)->isArchivePreview = true;
    store.lift(a, QPointF(10, 20));
    const auto motion = store.motion(a);
    EXPECT_EQ(motion->position(), QPointF(10, 20));
    EXPECT_TRUE(motion->isLifted());
    EXPECT_FALSE(motion->isArchivePreview());
    EXPECT_TRUE(motion->isSelected());
    store.land(a);
    EXPECT_FALSE(motion->position().has_value());
    EXPECT_FALSE(motion->isLifted());

    store.lift(a, QPointF(1, 1));
    store.prune({});
    EXPECT_EQ(store.motionCount(), 0u);
    EXPECT_FALSE(motion->position().has_value()); // a removed motion is left at rest
    EXPECT_FALSE(motion->isLifted());
}

} // namespace
