#include "VosselCore/Base/UUID.h"
#include "theme/tests/QtTestApplication.h"
#include "vossel/CanvasMedia/CanvasAudioPlayback.h"
#include "vossel/CanvasMedia/CanvasAudioRow.h"
#include "vossel/CanvasMedia/CanvasMediaPlayback.h"
#include "vossel/CanvasMedia/CanvasPictureInPicture.h"
#include "vossel/CanvasMedia/VideoResumePositions.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QToolButton>

using namespace vossel;

namespace {

QUuid id(int n)
{
    return *parseUUID(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

struct FakeMovie : CanvasMoviePlayer
{
    void pause() override { paused = true; }
    void playFromStart() override { ++restarts; }
    void showIn(QWidget *area) override { shownIn = area; }
    bool paused = false;
    int restarts = 0;
    QWidget *shownIn = nullptr;
};

struct FakeClock : LocalVideoClock
{
    void stop() override { ++stops; }
    int stops = 0;
};

struct FakePage : YouTubePlayerPage
{
    QWidget *webView() override { return &view; }
    void tearDown() override { ++tearDowns; }
    QWidget view;
    int tearDowns = 0;
};

struct FakeAudio : CanvasAudioPlayer
{
    void play() override
    {
        playing = true;
        if (onPlayingChanged)
            onPlayingChanged(true);
    }
    void pause() override
    {
        playing = false;
        if (onPlayingChanged)
            onPlayingChanged(false);
    }
    void seek(double s) override { seeks.push_back(s); }
    bool isPlaying() const override { return playing; }
    bool playing = false;
    std::vector<double> seeks;
};

class MediaTest : public ::testing::Test
{
public:
    std::shared_ptr<InMemoryUserDefaults> defaults = std::make_shared<InMemoryUserDefaults>();
    CanvasMediaPlayback media{defaults};
    int publishes = 0;
    void SetUp() override
    {
        QObject::connect(&media, &CanvasMediaPlayback::playingCanvasIDsChanged, [this] { ++publishes; });
        media.panelScreen = [] { return QGuiApplication::primaryScreen(); };
    }
};

} // namespace

TEST(VideoResumePositions, SavesWholeSecondsAndForgetsShortOnes)
{
    auto defaults = std::make_shared<InMemoryUserDefaults>();
    VideoResumePositions positions(defaults);
    positions.save(65.9, id(1));
    EXPECT_EQ(positions.seconds(id(1)), 65);
    positions.save(2.9, id(1)); // two seconds or less clears
    EXPECT_FALSE(positions.seconds(id(1)));
    positions.save(3, id(2));
    EXPECT_EQ(positions.seconds(id(2)), 3);
    positions.save(std::nan(""), id(2));
    EXPECT_EQ(positions.seconds(id(2)), 3);
    for (int n = 10; n < 10 + VideoResumePositions::maximumEntries + 5; ++n)
        positions.save(10, id(n));
    EXPECT_EQ(defaults->dictionaryValue(VideoResumePositions::defaultsKey)->size(), VideoResumePositions::maximumEntries);
}

TEST_F(MediaTest, PlayingCanvasesPublishOnlyRealChanges)
{
    const QUuid canvas = id(100);
    media.setPlaying(true, id(1), canvas);
    media.setPlaying(true, id(2), canvas);
    EXPECT_EQ(media.playingCanvasIDs(), std::set<QUuid>{canvas});
    EXPECT_EQ(publishes, 1);
    media.setPlaying(false, id(1), canvas);
    EXPECT_EQ(publishes, 1);
    media.setPlaying(true, id(3), std::nullopt); // no canvas: not playing
    EXPECT_FALSE(media.isPlaying(id(3)));
    media.stop(id(2));
    EXPECT_TRUE(media.playingCanvasIDs().empty());
    EXPECT_EQ(publishes, 2);
    media.stop(id(9));
    EXPECT_EQ(publishes, 2);
}

TEST_F(MediaTest, ParkedVideosStackAndClosingShowsTheOlderOne)
{
    auto first = std::make_shared<FakeMovie>();
    auto firstClock = std::make_shared<FakeClock>();
    auto second = std::make_shared<FakeMovie>();
    media.titleForNote = [](const QUuid &n) { return n == id(2) ? QStringLiteral("둘째") : QString(); };
    media.setPlaying(true, id(1), id(100));
    media.parkMovie(id(1), first, firstClock, id(100));
    ASSERT_TRUE(media.pictureInPicture());
    EXPECT_TRUE(media.pictureInPicture()->isVisible());
    EXPECT_EQ(first->shownIn, media.pictureInPicture()->videoArea());
    EXPECT_EQ(media.pictureInPicture()->shownTitle(), QStringLiteral("영상"));
    EXPECT_TRUE(media.isPlaying(id(1)));

    media.parkMovie(id(2), second, nullptr, id(100));
    EXPECT_EQ(second->shownIn, media.pictureInPicture()->videoArea());
    EXPECT_EQ(first->shownIn, nullptr);
    EXPECT_EQ(media.pictureInPicture()->shownTitle(), QStringLiteral("둘째"));

    media.pictureInPicture()->onClose(); // closes the newest
    EXPECT_TRUE(second->paused);
    EXPECT_EQ(first->shownIn, media.pictureInPicture()->videoArea());
    media.pictureInPicture()->onClose();
    EXPECT_EQ(firstClock->stops, 1);
    EXPECT_FALSE(media.pictureInPicture()->isVisible());
    EXPECT_FALSE(media.isPlaying(id(1)));
}

TEST_F(MediaTest, TakingBackAndEndingAParkedMovie)
{
    auto movie = std::make_shared<FakeMovie>();
    media.parkMovie(id(1), movie, nullptr, id(100));
    const auto taken = media.takeMovie(id(1));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->player, movie);
    EXPECT_FALSE(movie->paused);
    EXPECT_FALSE(media.pictureInPicture()->isVisible());
    EXPECT_FALSE(media.takeMovie(id(1)));

    defaults->setValue(VideoLoops::defaultsKey, QVariantList{uuidText(id(1))});
    media.parkMovie(id(1), movie, nullptr, id(100));
    movie->onEnded();
    EXPECT_EQ(movie->restarts, 1);
    EXPECT_TRUE(media.hasMovie(id(1)));

    defaults->removeValue(VideoLoops::defaultsKey);
    media.setPlaying(true, id(1), id(100));
    VideoResumePositions(defaults).save(50, id(1));
    movie->onEnded();
    EXPECT_FALSE(media.hasMovie(id(1)));
    EXPECT_FALSE(media.isPlaying(id(1)));
    EXPECT_FALSE(VideoResumePositions(defaults).seconds(id(1)));
}

TEST_F(MediaTest, AParkedPageReplacesTheMemosMovieAndEndsOnItsEvent)
{
    auto movie = std::make_shared<FakeMovie>();
    auto page = std::make_shared<FakePage>();
    page->isPlaying = true;
    media.parkMovie(id(1), movie, nullptr, id(100));
    media.parkPage(page, id(1), id(100));
    EXPECT_TRUE(movie->paused);
    EXPECT_EQ(media.order, std::vector<QUuid>{id(1)});
    EXPECT_EQ(page->view.parentWidget(), media.pictureInPicture()->videoArea());
    page->onPlayback(42, false);
    EXPECT_EQ(VideoResumePositions(defaults).seconds(id(1)), 42);
    page->onEvent(YouTubePlayerEvent::ended);
    EXPECT_FALSE(media.hasPage(id(1)));
    EXPECT_FALSE(page->isPlaying);
    EXPECT_EQ(page->tearDowns, 1);
    EXPECT_FALSE(VideoResumePositions(defaults).seconds(id(1)));
}

TEST(CanvasPictureInPicture, SavedPlaceNeedsEightyPointsOnAScreen)
{
    const QList<QRect> screens{QRect(0, 0, 1000, 800)};
    const QSize size(356, 226);
    EXPECT_TRUE(CanvasPictureInPicture::originIsVisible({1000 - 80, 100}, size, screens));
    EXPECT_FALSE(CanvasPictureInPicture::originIsVisible({1000 - 79, 100}, size, screens));
    EXPECT_EQ(CanvasPictureInPicture::parseOrigin(QStringLiteral("{12, -40}")), QPoint(12, -40));
    EXPECT_FALSE(CanvasPictureInPicture::parseOrigin(QStringLiteral("nonsense")));

    auto defaults = std::make_shared<InMemoryUserDefaults>();
    CanvasPictureInPicture pip(defaults);
    QScreen *screen = QGuiApplication::primaryScreen();
    pip.placeOnScreen(screen);
    const QRect area = screen->availableGeometry();
    EXPECT_EQ(pip.pos(), QPoint(area.left() + 16, area.bottom() + 1 - 16 - 226));

    // A drag by the title moves the panel and saves its place at once; the buttons stay free.
    pip.show();
    auto send = [&](QEvent::Type type, QPoint at, QPoint global) {
        QMouseEvent event(type, at, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
        QApplication::sendEvent(&pip, &event);
    };
    const QPoint start = pip.pos();
    send(QEvent::MouseButtonPress, {40, 10}, start + QPoint(40, 10));
    send(QEvent::MouseMove, {40, 10}, start + QPoint(70, 30));
    send(QEvent::MouseButtonRelease, {40, 10}, start + QPoint(70, 30));
    EXPECT_EQ(pip.pos(), start + QPoint(30, 20));
    EXPECT_EQ(defaults->stringValue(CanvasPictureInPicture::originKey),
              CanvasPictureInPicture::originText(start + QPoint(30, 20)));
    bool returned = false;
    pip.onReturn = [&] { returned = true; };
    pip.findChild<QToolButton *>(QStringLiteral("pip-return"))->click();
    EXPECT_TRUE(returned);
    QDir().mkpath(QStringLiteral("canvas-media"));
    pip.setTitle(QStringLiteral("산책 영상"));
    pip.grab().save(QStringLiteral("canvas-media/picture-in-picture.png"));
}

class AudioTest : public MediaTest
{
public:
    std::vector<FakeAudio *> players;
    CanvasAudioPlayback audio{defaults, media, [this](const QString &) {
                                  auto p = std::make_unique<FakeAudio>();
                                  players.push_back(p.get());
                                  return p;
                              }};
};

TEST_F(AudioTest, ToggleStartsPausesAndRewindsNearTheEnd)
{
    VideoResumePositions(defaults).save(30, id(1));
    audio.toggle(id(1), QStringLiteral("/a.m4a"), id(100));
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->seeks, std::vector<double>{30});
    EXPECT_TRUE(audio.isPlaying());
    EXPECT_EQ(audio.elapsed(), 30);
    EXPECT_TRUE(media.isPlaying(id(1)));
    players[0]->onDuration(100);
    for (double t : {31.0, 31.5, 32.0, 32.5})
        players[0]->onTick(t);
    EXPECT_EQ(VideoResumePositions(defaults).seconds(id(1)), 32); // every fourth tick

    audio.toggle(id(1), QStringLiteral("/a.m4a"), id(100)); // pause saves the place
    EXPECT_FALSE(audio.isPlaying());
    EXPECT_FALSE(media.isPlaying(id(1)));

    players[0]->playing = true;
    players[0]->onTick(99.6);
    players[0]->playing = false;
    audio.toggle(id(1), QStringLiteral("/a.m4a"), id(100)); // within 0.5 s of the end: from the start
    EXPECT_EQ(players[0]->seeks.back(), 0);
    audio.toggle(id(1), {}, id(100));
    players[0]->playing = true;
    players[0]->onTick(99);
    players[0]->playing = false;
    players[0]->seeks.clear();
    audio.toggle(id(1), {}, id(100)); // a second before the end resumes in place
    EXPECT_TRUE(players[0]->seeks.empty());
}

TEST_F(AudioTest, StartingAnotherMemoSavesTheFirstAndStopNearTheEndClears)
{
    audio.toggle(id(1), QStringLiteral("/a.m4a"), id(100));
    players[0]->onDuration(200);
    players[0]->onTick(120);
    audio.toggle(id(2), QStringLiteral("/b.m4a"), id(100));
    EXPECT_EQ(VideoResumePositions(defaults).seconds(id(1)), 120);
    EXPECT_EQ(audio.noteID(), id(2));
    EXPECT_FALSE(media.isPlaying(id(1)));
    EXPECT_TRUE(media.isPlaying(id(2)));

    players[1]->onDuration(60);
    players[1]->onTick(58.5);
    media.stop(id(2)); // the coordinator's stop reaches the audio player
    EXPECT_FALSE(audio.noteID());
    EXPECT_FALSE(VideoResumePositions(defaults).seconds(id(2)));

    // No file, nothing happens; a resolver, when installed, decides.
    audio.toggle(id(3), std::nullopt, id(100));
    EXPECT_EQ(players.size(), 2u);
    media.resolveFileURL = [](const QUuid &) { return std::optional<QString>(); };
    audio.toggle(id(3), QStringLiteral("/c.m4a"), id(100));
    EXPECT_EQ(players.size(), 2u);
}

TEST_F(AudioTest, TheEndRewindsAndAFailureStopsSilently)
{
    audio.toggle(id(1), QStringLiteral("/a.m4a"), id(100));
    players[0]->onTick(50);
    players[0]->onEnded();
    EXPECT_EQ(audio.elapsed(), 0);
    EXPECT_EQ(audio.noteID(), id(1));
    EXPECT_FALSE(audio.isPlaying());
    players[0]->onFailed();
    EXPECT_FALSE(audio.noteID());
}

TEST_F(AudioTest, RowTextsFollowThePlayback)
{
    const std::pair<double, const char *> clocks[] = {{0, "0:00"}, {245, "4:05"}, {3599, "59:59"},
                                                      {3600, "1:00:00"}, {-3, "0:00"}, {65.9, "1:05"}};
    for (const auto &[seconds, text] : clocks)
        EXPECT_EQ(CanvasAudioRow::clockText(seconds), QString::fromLatin1(text)) << seconds;

    CanvasAudioRow row(id(1), QStringLiteral("산책.m4a"), false, QStringLiteral("/a.m4a"), id(100), 56, audio);
    row.length = QStringLiteral("3:25");
    EXPECT_EQ(row.timeText(), QStringLiteral("3:25"));
    EXPECT_EQ(row.progressFraction(), 0);
    row.click();
    players[0]->onDuration(3725);
    players[0]->onTick(65);
    EXPECT_EQ(row.timeText(), QStringLiteral("1:05 / 1:02:05"));
    EXPECT_EQ(row.accessibleName(), QStringLiteral("산책.m4a 일시정지"));
    EXPECT_EQ(row.objectName(), QStringLiteral("canvas-audio-play-") + uuidText(id(1)));
    row.resize(320, 56);
    QDir().mkpath(QStringLiteral("canvas-media"));
    row.grab().save(QStringLiteral("canvas-media/audio-row.png"));

    CanvasAudioRow elsewhere(id(2), QStringLiteral("b.m4a"), true, std::nullopt, id(100), 56, audio);
    EXPECT_FALSE(elsewhere.isEnabled());
    EXPECT_EQ(elsewhere.availabilityText(), QStringLiteral("다른 기기에 있는 음원이에요"));
    CanvasAudioRow missing(id(3), QStringLiteral("c.m4a"), false, std::nullopt, id(100), 56, audio);
    EXPECT_EQ(missing.availabilityText(), QStringLiteral("원본 음원을 찾지 못했어요"));
}
