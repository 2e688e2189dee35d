#include "vossel/CanvasFurniture/CanvasCardCovers.h"
#include "vossel/CanvasFurniture/CanvasThoughtThreads.h"

#include <gtest/gtest.h>

namespace vossel {
namespace {

QUuid idNumber(int n) { return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'))); }

CanvasThoughtThread thread(int target, std::optional<int> source = std::nullopt)
{
    CanvasThoughtThread t;
    t.targetID = idNumber(target);
    t.sourceRect = QRectF(0, 0, 100, 100);
    t.targetRect = QRectF(target * 200, 0, 100, 100);
    if (source)
        t.sourceID = idNumber(*source);
    return t;
}

TEST(CanvasThoughtThreads, KeepsTheFirstHundredAndRemovesTheOverlayWhenEmpty)
{
    CanvasThoughtThreads threads;
    int created = 0, removed = 0, redraws = 0;
    threads.onOverlayCreated = [&](CanvasThoughtThreads::Overlay &overlay) {
        ++created;
        overlay.needsDisplay = [&](const QRectF &) { ++redraws; };
    };
    threads.onOverlayRemoved = [&] { ++removed; };
    std::vector<CanvasThoughtThread> many;
    for (int i = 0; i < 150; ++i)
        many.push_back(thread(i + 1));
    threads.updateThoughtThreads(many);
    ASSERT_EQ(threads.baseThreads().size(), 100u);
    EXPECT_EQ(threads.baseThreads().back().targetID, idNumber(100));
    ASSERT_TRUE(threads.overlay());
    EXPECT_EQ(threads.overlay()->threads.size(), 100u);
    const int before = redraws;
    threads.updateThoughtThreads({});
    EXPECT_FALSE(threads.overlay());
    EXPECT_EQ(created, 1);
    EXPECT_EQ(removed, 1);
    EXPECT_GT(redraws, before); // the old lines are painted away
}

TEST(CanvasThoughtThreads, ThreadEndsFollowTheDraggedCardAndStayWhileItLands)
{
    CanvasThoughtThreads threads;
    threads.setThoughtThreadSourceID(idNumber(9));
    // 1: from the source card (implicit) to card 1; 2: card 9 to itself; 3: card 5 to card 2.
    auto self = thread(9, 9);
    threads.updateThoughtThreads({thread(1), self, thread(2, 5)});
    const QRectF live(500, 500, 80, 80);
    threads.moveThreadEndpoint(idNumber(9), live);
    EXPECT_EQ(threads.threads()[0].sourceRect, live); // implicit source follows
    EXPECT_EQ(threads.threads()[0].targetRect, thread(1).targetRect);
    EXPECT_EQ(threads.threads()[1].sourceRect, live); // both ends of a self thread
    EXPECT_EQ(threads.threads()[1].targetRect, live);
    EXPECT_EQ(threads.threads()[2], thread(2, 5));
    EXPECT_FALSE(threads.threads()[0].sourceID); // stored as it was

    threads.endThreadEndpointMove(true); // landing: stays until the next update
    EXPECT_EQ(threads.threads()[0].sourceRect, live);
    threads.updateThoughtThreads({thread(1), self, thread(2, 5)});
    EXPECT_FALSE(threads.movingThreadEndpoint());
    EXPECT_EQ(threads.threads()[0].sourceRect, thread(1).sourceRect);
}

TEST(CanvasThoughtThreads, LandingWithoutAnEndpointClearsAtOnceAndOccludersRefreshOnlyOnChange)
{
    CanvasThoughtThreads threads;
    threads.endThreadEndpointMove(true);
    EXPECT_FALSE(threads.endpointIsLanding());
    threads.setLineOccluders({QRectF(0, 0, 10, 10)}); // no overlay yet: kept for it
    threads.updateThoughtThreads({thread(1)});
    ASSERT_TRUE(threads.overlay());
    EXPECT_EQ(threads.overlay()->occluders.size(), 1u);
    const auto refreshes = threads.overlay()->refreshCount;
    threads.setLineOccluders({QRectF(0, 0, 10, 10)});
    EXPECT_EQ(threads.overlay()->refreshCount, refreshes);
    threads.setLineOccluders({QRectF(0, 0, 10, 11)});
    EXPECT_EQ(threads.overlay()->refreshCount, refreshes + 1);
}

CanvasCardRegion regionAt(int n, QRectF frame)
{
    CanvasCardRegion r;
    r.id = idNumber(n);
    r.frame = frame;
    return r;
}

TEST(CanvasCardCovers, MovingCoverCleanUpComparesTokens)
{
    auto clock = std::make_shared<ManualCanvasClock>();
    CanvasCardCovers covers(clock);
    covers.stacksUpdated({}, 0);
    covers.badges.markFrames = {{idNumber(1), QRectF(0, 0, 20, 20)}, {idNumber(2), QRectF(300, 0, 20, 20)}};
    covers.beginMovingCover(regionAt(2, QRectF(-10, -10, 100, 100))); // card 2 passes over card 1's badge
    EXPECT_EQ(covers.badges.movingCoveredIDs, std::set{idNumber(1)});
    covers.finishMovingCover();
    clock->advance(0.3);
    covers.beginMovingCover(regionAt(2, QRectF(-10, -10, 100, 100))); // a second move
    clock->advance(0.3);                                              // the first clean-up is due
    ASSERT_TRUE(covers.movingCover());
    EXPECT_FALSE(covers.movingCover()->landing);
    covers.finishMovingCover();
    clock->advance(0.5);
    EXPECT_FALSE(covers.movingCover());
    EXPECT_TRUE(covers.badges.movingCoveredIDs.empty());
}

TEST(CanvasCardCovers, AStackHoldStaysHalfASecondUnlessAStackUpdateArrives)
{
    auto clock = std::make_shared<ManualCanvasClock>();
    CanvasCardCovers covers(clock);
    covers.stacksUpdated({}, 0);
    covers.beginCardStackHold(idNumber(3));
    EXPECT_EQ(covers.badges.heldID, idNumber(3));
    covers.finishCardStackHold();
    clock->advance(0.4);
    EXPECT_TRUE(covers.cardStackHold());
    clock->advance(0.1);
    EXPECT_FALSE(covers.cardStackHold());
    EXPECT_FALSE(covers.sheets.heldID);

    covers.beginCardStackHold(idNumber(3));
    covers.finishCardStackHold();
    covers.stacksUpdated({}, 1); // the next stack update clears a landing hold at once
    EXPECT_FALSE(covers.cardStackHold());
}

TEST(CanvasCardCovers, CoversAreRecomputedPerRevisionAndOnlyDateStampsCount)
{
    CanvasCardCovers covers;
    const std::vector<CanvasCardRegion> regions{regionAt(1, QRectF(0, 0, 200, 200)), regionAt(2, QRectF(150, 0, 200, 200))};
    covers.badges.markFrames = {{idNumber(2), QRectF(160, 10, 20, 20)}};
    covers.stacksUpdated(regions, 1);
    EXPECT_EQ(covers.badges.coveredIDs, std::set{idNumber(2)}); // under card 1, which stands first
    covers.badges.markFrames.clear(); // same revisions: not recomputed
    covers.stacksUpdated(regions, 1);
    EXPECT_EQ(covers.badges.coveredIDs, std::set{idNumber(2)});
    covers.stacksUpdated(regions, 2);
    EXPECT_TRUE(covers.badges.coveredIDs.empty());

    covers.labels.markFrames = {{idNumber(2), QRectF(160, 10, 20, 20)}};
    covers.sortLabelsUpdated(true, regions, 2); // a numbered label never hides
    EXPECT_TRUE(covers.labels.coveredIDs.empty());
    covers.dateStampLabelIDs = {idNumber(2)};
    covers.labels.markRevision = 1;
    covers.sortLabelsUpdated(true, regions, 2);
    EXPECT_EQ(covers.labels.coveredIDs, std::set{idNumber(2)});
    covers.sortLabelsUpdated(false, regions, 2); // no presentation: kept but hidden
    EXPECT_TRUE(covers.labels.hidden);
}

TEST(CanvasCardCovers, TagHighlightAndShellHidingPassOnOnlyChanges)
{
    CanvasCardCovers covers;
    covers.stacksUpdated({}, 0);
    int shows = 0;
    covers.onShowDeferredShells = [&] { ++shows; };
    EXPECT_TRUE(covers.setTagLitIDs(std::set{idNumber(1)}));
    EXPECT_FALSE(covers.setTagLitIDs(std::set{idNumber(1)}));
    EXPECT_EQ(covers.badges.litIDs, std::set{idNumber(1)});
    EXPECT_TRUE(covers.setTagLitIDs(std::nullopt)); // clearing reaches shells and stacks
    EXPECT_FALSE(covers.deferredShellsLitIDs);
    EXPECT_FALSE(covers.sheets.litIDs);

    covers.setHidesDeferredShellsForCardDrag(true);
    covers.setHidesDeferredShellsForCardDrag(true);
    EXPECT_EQ(covers.deferredShellsAlpha, 0);
    covers.setHidesDeferredShellsForCardDrag(false);
    EXPECT_EQ(covers.deferredShellsAlpha, 1);
    EXPECT_EQ(shows, 1);
}

} // namespace
} // namespace vossel
