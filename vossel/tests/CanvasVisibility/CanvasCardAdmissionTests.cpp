#include "../CanvasGeometry/GeometryTestSupport.h"
#include "vossel/CanvasGeometry/CanvasCardAdmissionController.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

class AdmissionTest : public ::testing::Test
{
protected:
    std::shared_ptr<ManualCanvasClock> clock = std::make_shared<ManualCanvasClock>();
    CanvasCardAdmissionController controller{clock};
    std::unordered_map<QUuid, QRectF> frames;
    CanvasCardAdmissionRequest request;

    // `count` cards in a row of 10, 300 points apart, all desired.
    void makeCards(int count, int first = 0)
    {
        for (int i = first; i < first + count; ++i) {
            frames[idNumber(i)] = QRectF((i % 10) * 300, (i / 10) * 200, 240, 116);
            request.desiredIDs.insert(idNumber(i));
        }
        request.canvasID = idNumber(9000);
        request.viewport = QRectF(0, 0, 3000, 2000);
    }
};

TEST_F(AdmissionTest, BatchesOfTwentyFourThenTheRest)
{
    makeCards(30);
    controller.update(request, frames);
    EXPECT_TRUE(controller.loadedIDs().empty()); // the first batch waits for a later turn
    clock->runDue();
    EXPECT_EQ(controller.loadedIDs().size(), 24u);
    EXPECT_TRUE(controller.hasWorker());
    clock->advance(0.008);
    EXPECT_EQ(controller.loadedIDs().size(), 30u);
    EXPECT_FALSE(controller.hasWorker());
}

TEST_F(AdmissionTest, CardsInViewGoFirstTopRowThenLeftToRight)
{
    makeCards(30);
    request.viewport = QRectF(0, 200, 3000, 116); // only the second row
    controller.update(request, frames);
    clock->runDue();
    const auto &loaded = controller.loadedIDs();
    for (int i = 10; i < 20; ++i)
        EXPECT_TRUE(loaded.count(idNumber(i))) << i;
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(loaded.count(idNumber(i))) << i;
    EXPECT_EQ(loaded.count(idNumber(24)), 0u); // third row, past the first four
    EXPECT_EQ(loaded.count(idNumber(23)), 1u);
}

TEST_F(AdmissionTest, InteractionPausesAndTheReleaseBatchIsSmall)
{
    makeCards(40);
    controller.setInteracting(true);
    controller.update(request, frames);
    clock->runDue();
    EXPECT_TRUE(controller.loadedIDs().empty());
    // Keep moving for three seconds: nothing runs.
    for (int i = 0; i < 30; ++i) {
        controller.setNativeViewport(QRectF(i, 0, 3000, 2000), 1);
        clock->advance(0.1);
    }
    EXPECT_TRUE(controller.loadedIDs().empty());
    controller.setInteracting(false);
    clock->runDue();
    EXPECT_EQ(controller.loadedIDs().size(), 4u);
    clock->advance(0.008);
    EXPECT_EQ(controller.loadedIDs().size(), 28u);
}

TEST_F(AdmissionTest, RestingDuringAnInteractionAdmits)
{
    makeCards(10);
    controller.setInteracting(true);
    controller.update(request, frames);
    controller.setNativeViewport(QRectF(5, 0, 3000, 2000), 1);
    clock->advance(0.9);
    EXPECT_TRUE(controller.loadedIDs().empty());
    clock->advance(0.6); // the rest check at 1.5 s sees a still view
    EXPECT_EQ(controller.loadedIDs().size(), 10u);
}

TEST_F(AdmissionTest, RecentMovementLimitsTheBatchExceptOnAFreshCanvas)
{
    makeCards(30);
    controller.update(request, frames);
    controller.setNativeViewport(request.viewport, 1);
    clock->runDue();
    EXPECT_EQ(controller.loadedIDs().size(), 4u);

    CanvasCardAdmissionRequest other = request;
    other.canvasID = idNumber(9001);
    controller.update(other, frames);
    EXPECT_TRUE(controller.loadedIDs().empty());
    EXPECT_TRUE(controller.mountedIDs(other, frames).empty());
    controller.setNativeViewport(request.viewport.translated(1, 0), 1);
    clock->runDue();
    EXPECT_EQ(controller.loadedIDs().size(), 24u);
}

TEST_F(AdmissionTest, RetainedCardsAndMounting)
{
    makeCards(3);
    request.retainedIDs = {idNumber(50), idNumber(51)};
    frames[idNumber(50)] = QRectF(90000, 90000, 240, 116);
    frames[idNumber(51)] = QRectF(10, 10, 0, 0);
    controller.update(request, frames);
    clock->runDue();
    EXPECT_EQ(controller.mountedIDs(request, frames),
              (std::set<QUuid>{idNumber(0), idNumber(1), idNumber(2), idNumber(50)}));

    controller.reset();
    controller.update(request, frames);
    EXPECT_EQ(controller.mountedIDs(request, frames).size(), 4u);

    request.suspended = true;
    request.desiredIDs.insert(idNumber(60));
    frames[idNumber(60)] = QRectF(0, 600, 240, 116);
    controller.update(request, frames);
    clock->advance(1);
    EXPECT_FALSE(controller.loadedIDs().count(idNumber(60)));
}

TEST_F(AdmissionTest, EvictionKeepsTheTargetAndDropsOldestFirst)
{
    makeCards(250);
    for (auto &[id, frame] : frames)
        frame.setSize(QSizeF(20, 10)); // small enough that only the count limit binds
    controller.update(request, frames);
    clock->advance(1);
    EXPECT_EQ(controller.loadedIDs().size(), 250u); // the limit grows with the target

    // A new, small target: the cards that left it are evicted down to 192 by age and id.
    request.desiredIDs = {idNumber(0)};
    controller.update(request, frames);
    clock->advance(1);
    EXPECT_EQ(controller.loadedIDs().size(), 192u);
    EXPECT_TRUE(controller.loadedIDs().count(idNumber(0)));
    EXPECT_FALSE(controller.loadedIDs().count(idNumber(58)));
    EXPECT_TRUE(controller.loadedIDs().count(idNumber(59)));
}

TEST_F(AdmissionTest, AreaLimitEvictsBigOffTargetCards)
{
    makeCards(2);
    frames[idNumber(1)] = QRectF(0, 0, 2100, 2000); // 4.2 million square points
    controller.update(request, frames);
    clock->advance(1);
    EXPECT_EQ(controller.loadedIDs().size(), 2u);
    request.desiredIDs = {idNumber(0)};
    controller.update(request, frames);
    clock->advance(1);
    EXPECT_EQ(controller.loadedIDs(), std::set<QUuid>{idNumber(0)});
}

} // namespace
