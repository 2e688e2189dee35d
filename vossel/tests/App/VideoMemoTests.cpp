#include "VosselCore/Note/NoteTagRules.h"
#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {
class VideoMemoTest : public AppModelTest
{
};
const YouTubeVideo video = *YouTubeVideo::parse(u"https://www.youtube.com/watch?v=dQw4w9WgXcQ");
} // namespace

TEST_F(VideoMemoTest, MakesOneMemoPerIdWithTheVideoLinkAndTag)
{
    auto model = makeModel();
    ASSERT_TRUE(model->store);
    const QUuid id = QUuid::createUuid();
    EXPECT_EQ(model->createVideoMemo(video, QStringLiteral("  노래 \n"), id, NoteCanvasPosition{10, 20}), id);
    EXPECT_EQ(model->createVideoMemo(video, QStringLiteral("다른 제목"), id, std::nullopt), std::nullopt);
    const auto note = model->note(id);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->title, "노래");
    EXPECT_EQ(note->body, video.watchURL().absoluteString());
    EXPECT_EQ(note->canvasPosition, (NoteCanvasPosition{10, 20}));
    EXPECT_NE(std::find(note->tags.begin(), note->tags.end(), NoteTagRules::youtubeTag), note->tags.end());
    EXPECT_EQ(model->knownVideos().count(id), 1u);
    EXPECT_EQ(model->notes().front().id, id);
    EXPECT_EQ(model->canvasSelection.id(), id);
    // Stored: a fresh model reads it back.
    model.reset();
    EXPECT_TRUE(makeModel()->note(id));
}

TEST_F(VideoMemoTest, TitlesAndPositionsAreBounded)
{
    EXPECT_EQ(AppModel::videoMemoTitle(QStringLiteral(" \n ")), "YouTube 영상");
    EXPECT_EQ(AppModel::videoMemoTitle(QString(250, u'가')).size(), 200);
    auto model = makeModel();
    for (const NoteCanvasPosition &bad : {NoteCanvasPosition{-10, 50}, NoteCanvasPosition{50, 100001}}) {
        const auto id = model->createVideoMemo(video, QString(), QUuid::createUuid(), bad);
        ASSERT_TRUE(id);
        EXPECT_FALSE(model->note(*id)->canvasPosition);
    }
}
