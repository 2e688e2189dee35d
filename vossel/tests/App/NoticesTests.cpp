#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

class NoticesTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        model = makeModel();
        model->clock = clock;
    }
    void TearDown() override
    {
        model->noteMatchingWorker.waitForDone();
        model.reset();
    }
    std::shared_ptr<ManualModelClock> clock = std::make_shared<ManualModelClock>();
    std::unique_ptr<AppModel> model;
};

TEST_F(NoticesTest, ANoticeGoesByItselfAfterEightSeconds)
{
    model->showArchiveNotice({newUUID(), idNumber(1), {idNumber(2)}});
    clock->advance(7.9);
    EXPECT_TRUE(model->archiveNotice());
    clock->advance(0.1);
    EXPECT_FALSE(model->archiveNotice());
}

TEST_F(NoticesTest, ANewerNoticeGetsItsOwnEightSeconds)
{
    model->showMoveNotice({newUUID(), {idNumber(1)}, QStringLiteral("일")});
    clock->advance(5);
    const AppModel::MoveNotice newer{newUUID(), {idNumber(2), idNumber(3)}, QStringLiteral("집")};
    model->showMoveNotice(newer);
    clock->advance(5);
    EXPECT_EQ(model->moveNotice(), newer) << "the older wait must not take the newer notice";
    clock->advance(3);
    EXPECT_FALSE(model->moveNotice());
    EXPECT_EQ(clock->pendingCount(), 0);
}

TEST_F(NoticesTest, UndoRunsTheOwnersStepOnceAndEndsTheWait)
{
    std::vector<QUuid> undone;
    model->noticeUndoSteps.undoSplit = [&](const AppModel::SplitNotice &n) { undone.push_back(n.newNoteID); };
    model->noticeUndoSteps.discardMergedSource = [&](const AppModel::MergeNotice &n) { undone.push_back(n.sourceID); };
    model->showSplitNotice({newUUID(), idNumber(1), idNumber(2)});
    model->undoSplit();
    model->undoSplit();
    EXPECT_FALSE(model->splitNotice());
    EXPECT_EQ(clock->pendingCount(), 0);

    // Dismissing a merge notice, by hand or by time, lets the merged source go for good.
    model->showMergeNotice({newUUID(), idNumber(3), idNumber(4)});
    clock->advance(8);
    EXPECT_EQ(undone, (std::vector<QUuid>{idNumber(2), idNumber(4)}));

    // Dismissing an archive notice undoes nothing.
    bool archiveUndone = false;
    model->noticeUndoSteps.undoArchive = [&](const AppModel::ArchiveNotice &) { archiveUndone = true; };
    model->showArchiveNotice({newUUID(), idNumber(1), {}});
    model->dismissArchiveNotice();
    EXPECT_FALSE(archiveUndone);
    EXPECT_FALSE(model->archiveNotice());
}
