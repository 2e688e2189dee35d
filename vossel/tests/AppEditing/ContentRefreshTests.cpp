#include "vossel/tests/AppEditing/EditingFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

const QString firstLink = QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ");
const QString laterLink = QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42");
const QString otherLink = QStringLiteral("https://youtu.be/9bZkp7q19f0");

} // namespace

TEST_F(EditingTest, TwoChangesATenthApartGiveOneScanOfTheSecond)
{
    edit(1, [](Note &n) { n.body = firstLink; }, true);
    clock->advance(0.1);
    edit(1, [](Note &n) { n.body = otherLink; }, true);
    clock->advance(0.2);
    EXPECT_EQ(model->noteMatchingWorker.jobsStarted(), 0);
    clock->advance(0.05);
    settleWorker();
    EXPECT_EQ(model->noteMatchingWorker.jobsStarted(), 1);
    ASSERT_TRUE(model->knownVideos().contains(idNumber(1)));
    EXPECT_EQ(model->knownVideos().at(idNumber(1)), *YouTubeVideo::first(otherLink));
    EXPECT_FALSE(model->pendingContent.contains(idNumber(1)));
    EXPECT_FALSE(model->contentTasks.contains(idNumber(1)));
    EXPECT_TRUE(model->contentGenerations.contains(idNumber(1)));
}

TEST_F(EditingTest, SaveScansAtOnceAndTheDelayedScanDoesNothing)
{
    edit(1, [](Note &n) { n.body = firstLink; });
    clock->advance(0.1);
    ASSERT_TRUE(model->saveNote(idNumber(1)));
    EXPECT_TRUE(model->knownVideos().contains(idNumber(1)));
    EXPECT_EQ(neighbours->videoMetadataRefreshes, std::vector<QUuid>{idNumber(1)});
    clock->advance(1);
    settleWorker();
    EXPECT_EQ(model->noteMatchingWorker.jobsStarted(), 0);

    // A save without a pending refresh scans nothing.
    model->dirtyIDs.insert(idNumber(2));
    ASSERT_TRUE(model->saveNote(idNumber(2)));
    EXPECT_FALSE(model->knownVideos().contains(idNumber(2)));
}

TEST_F(EditingTest, VideoLinkChangesRestartTitleLoadingOnlyWhenTheLinkChanges)
{
    struct Step
    {
        const char *name;
        QString body;
        bool holdsVideo;
        bool restartsTitles;
    };
    const Step steps[] = {
        {"first link", firstLink, true, true},
        {"text around the same link", QStringLiteral("see ") + firstLink, true, false},
        {"start second changes", laterLink, true, true},
        {"link removed", QStringLiteral("no video"), false, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        neighbours->videoMetadataRefreshes.clear();
        edit(1, [&](Note &n) { n.body = step.body; });
        ASSERT_TRUE(model->saveNote(idNumber(1)));
        EXPECT_EQ(model->knownVideos().contains(idNumber(1)), step.holdsVideo);
        EXPECT_EQ(!neighbours->videoMetadataRefreshes.empty(), step.restartsTitles);
    }
}

TEST_F(EditingTest, ApplyingAScanAnnouncesNothingByItself)
{
    notices = 0;
    model->applyContentSnapshot(YouTubeVideo::first(firstLink), idNumber(2));
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(model->contentNotificationPending);
    EXPECT_TRUE(model->knownVideos().contains(idNumber(2)));
}
