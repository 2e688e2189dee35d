#include "platform/Defaults/UserDefaults.h"
#include "vossel/NoteEditor/NoteMusicController.h"
#include "vossel/NoteEditor/NoteMusicViews.h"

#include <QMenu>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

struct FakePlayer : NoteMusicPlayer
{
    double volume = -1;
    bool playing = false, stopped = false, paused = false, playSucceeds = true;
    std::vector<double> fades;
    void setVolume(double v) override { volume = v; }
    bool play() override { return playing = playSucceeds; }
    void fade(double v, double) override { fades.push_back(v); }
    void pause() override { paused = true, playing = false; }
    void stop() override { stopped = true, playing = false; }
};

// Prepares on demand: the test finishes each preparation when it wants.
struct FakeBackend : NoteMusicBackend
{
    struct Pending { NoteMusicTrack track; std::function<void(Result)> done; bool cancelled = false; };
    std::vector<std::shared_ptr<Pending>> pending;
    std::function<void()> prepare(const NoteMusicTrack &track, std::function<void(Result)> done) override
    {
        auto p = std::make_shared<Pending>(Pending{track, std::move(done)});
        pending.push_back(p);
        return [p] { p->cancelled = true; };
    }
    std::shared_ptr<FakePlayer> finish(size_t i = SIZE_MAX)
    {
        auto player = std::make_shared<FakePlayer>();
        (i == SIZE_MAX ? pending.back() : pending.at(i))->done(std::shared_ptr<NoteMusicPlayer>(player));
        return player;
    }
};

// A clock the test advances by hand.
struct ManualClock
{
    std::vector<std::pair<std::function<void()>, std::shared_ptr<bool>>> due;
    NoteMusicController::Scheduler scheduler()
    {
        return [this](double, std::function<void()> work) -> std::function<void()> {
            auto cancelled = std::make_shared<bool>(false);
            due.emplace_back(std::move(work), cancelled);
            return [cancelled] { *cancelled = true; };
        };
    }
    void runAll()
    {
        auto now = std::move(due);
        due.clear();
        for (auto &[work, cancelled] : now)
            if (!*cancelled)
                work();
    }
};

struct Music
{
    std::shared_ptr<InMemoryUserDefaults> defaults = std::make_shared<InMemoryUserDefaults>();
    std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
    ManualClock clock;
    int nextIndex = 0;
    std::unique_ptr<NoteMusicController> make(bool withBackend = true, double fade = 0.35)
    {
        return std::make_unique<NoteMusicController>(defaults, withBackend ? backend : nullptr, false,
                                                     [this](int) { return nextIndex; }, fade, clock.scheduler());
    }
};

} // namespace

TEST(NoteMusicController, ReadsItsSettings)
{
    Music m;
    auto fresh = m.make();
    EXPECT_FALSE(fresh->isEnabled());
    EXPECT_EQ(fresh->volume(), 0.22);
    EXPECT_EQ(fresh->currentTrack().id, QStringLiteral("morning-light"));

    struct Case { QVariant stored; double volume; };
    const Case cases[] = {{3.0, 1.0}, {-1.0, 0.0}, {QStringLiteral("크게"), 0.22}, {qQNaN(), 0.22}};
    for (const Case &c : cases) {
        m.defaults->setValue(NoteMusicController::volumeKey, c.stored);
        EXPECT_EQ(m.make()->volume(), c.volume);
    }
    EXPECT_EQ(m.make(true, 5)->fadeDuration(), 2);
    EXPECT_EQ(m.make(true, -1)->fadeDuration(), 0);
    EXPECT_EQ(m.make(true, qInf())->fadeDuration(), 0.35);
    m.defaults->setString(NoteMusicController::trackKey, QStringLiteral("pack/none"));
    EXPECT_EQ(m.make()->currentTrack().id, QStringLiteral("morning-light"));

    // No output allowed (a separate data folder): the stored switch starts off and stays off.
    m.defaults->setBool(NoteMusicController::enabledKey, true);
    auto silent = m.make(false);
    EXPECT_FALSE(silent->isEnabled());
    silent->enable();
    EXPECT_EQ(silent->error(), userText(NoteMusicError::outputDisabled));
    EXPECT_EQ(m.defaults->boolValue(NoteMusicController::enabledKey), true);
}

TEST(NoteMusicController, VolumeIsClampedAndStoredOnlyWhenItChanges)
{
    Music m;
    auto music = m.make();
    music->setVolume(1.7);
    EXPECT_EQ(m.defaults->doubleValue(NoteMusicController::volumeKey), 1.0);
    m.defaults->removeValue(NoteMusicController::volumeKey);
    music->setVolume(1.0);
    music->setVolume(qQNaN());
    EXPECT_FALSE(m.defaults->doubleValue(NoteMusicController::volumeKey));
    EXPECT_EQ(music->volume(), 1.0);
}

TEST(NoteMusicController, PlaysForTheOwningWindowAndFadesOutWhenItCloses)
{
    Music m;
    m.nextIndex = 99; // clamped to the last candidate
    auto music = m.make();
    const QUuid first = QUuid::createUuid(), second = QUuid::createUuid();
    music->enable();
    EXPECT_TRUE(music->isEnabled());
    EXPECT_TRUE(m.backend->pending.empty()); // waiting for a memo window
    EXPECT_EQ(NoteMusicToggleButton::accessibilityValue(*music), QStringLiteral("켜짐 · 메모창 대기 중"));

    music->setActiveMemo(first);
    EXPECT_EQ(music->currentTrack().id, QStringLiteral("slow-clouds"));
    ASSERT_EQ(m.backend->pending.size(), 1u);
    EXPECT_TRUE(music->isPreparing());
    EXPECT_EQ(NoteMusicSettingsView::statusText(*music), QStringLiteral("음악을 준비하고 있어요…"));
    auto player = m.backend->finish();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(player->volume, 0);
    EXPECT_EQ(player->fades, std::vector<double>{0.22});

    music->setActiveMemo(second); // another window: same track
    music->setActiveMemo(std::nullopt);
    EXPECT_TRUE(music->isPlaying());
    music->memoWindowClosed(second);
    EXPECT_TRUE(music->isPlaying());
    music->memoWindowClosed(first);
    EXPECT_EQ(player->fades.back(), 0);
    m.clock.runAll();
    EXPECT_TRUE(player->paused);
    EXPECT_FALSE(music->isPlaying());

    m.nextIndex = -4; // clamped to the first candidate
    music->setActiveMemo(second);
    EXPECT_EQ(music->currentTrack().id, QStringLiteral("morning-light"));
    EXPECT_TRUE(player->stopped); // the paused player of the old track is released
}

TEST(NoteMusicController, StaleResultsAreDropped)
{
    Music m;
    auto music = m.make();
    const QUuid memo = QUuid::createUuid();
    music->enable();
    music->setActiveMemo(memo);
    music->memoWindowClosed(memo); // closed before the preparation finished
    auto late = m.backend->finish(0);
    EXPECT_TRUE(late->stopped);
    EXPECT_FALSE(music->isPlaying());

    music->setActiveMemo(memo);
    auto player = m.backend->finish();
    ASSERT_TRUE(music->isPlaying());
    auto failure = player->onFailure;
    music->selectTrack(NoteMusicTrack::builtIn()[2]); // replaced: the old player's failure is stale
    EXPECT_TRUE(player->stopped);
    if (failure)
        failure();
    EXPECT_TRUE(music->isEnabled());
    EXPECT_FALSE(music->error());
}

TEST(NoteMusicController, FailuresSwitchOffWithTheirText)
{
    Music m;
    auto music = m.make();
    const QUuid memo = QUuid::createUuid();
    music->enable();
    music->setActiveMemo(memo);
    m.backend->pending.back()->done(NoteMusicError::missingTrack);
    EXPECT_FALSE(music->isEnabled());
    EXPECT_EQ(music->error(), userText(NoteMusicError::missingTrack));
    EXPECT_EQ(m.defaults->boolValue(NoteMusicController::enabledKey), false);
    EXPECT_TRUE(NoteMusicToggleButton::toolTipText(*music).startsWith(userText(NoteMusicError::missingTrack) + u'\n'));

    music->enable();
    music->setActiveMemo(memo);
    auto player = std::make_shared<FakePlayer>();
    player->playSucceeds = false;
    m.backend->pending.back()->done(std::shared_ptr<NoteMusicPlayer>(player));
    EXPECT_EQ(music->error(), userText(NoteMusicError::playbackFailed));
    EXPECT_FALSE(music->isPlaying());

    // Quitting keeps the stored switch.
    music->enable();
    music->shutdown();
    EXPECT_EQ(m.defaults->boolValue(NoteMusicController::enabledKey), true);
}

TEST(NoteMusicController, AChosenTrackWaitsForTheNextClaim)
{
    Music m;
    auto music = m.make();
    const NoteMusicTrack current = music->currentTrack();
    music->chooseTrack(current);
    music->enable();
    music->setActiveMemo(QUuid::createUuid());
    EXPECT_EQ(music->currentTrack(), current);
}

TEST(NoteMusicViews, TextsFollowTheController)
{
    Music m;
    auto music = m.make();
    EXPECT_EQ(NoteMusicSettingsView::trackText(*music), QStringLiteral("메모창을 열 때마다 곡을 무작위로 골라 반복해요."));
    EXPECT_TRUE(NoteMusicSettingsView::statusText(*music).isEmpty());
    EXPECT_EQ(NoteMusicSettingsView::percentText(0.225), QStringLiteral("23%"));
    EXPECT_EQ(NoteMusicSettingsView::percentText(0.22), QStringLiteral("22%"));
    EXPECT_EQ(NoteMusicSettingsView::percentText(1.0), QStringLiteral("100%"));
    EXPECT_TRUE(NoteMusicToggleButton::toolTipText(*music).startsWith(QStringLiteral("쓰기 음악 켜기 · 느린 아침")));
    EXPECT_EQ(NoteMusicToggleButton::accessibilityValue(*music), QStringLiteral("꺼짐"));
    music->enable();
    EXPECT_EQ(NoteMusicSettingsView::statusText(*music), QStringLiteral("메모 입력창으로 돌아가면 재생돼요."));

    NoteMusicToggleButton button(*music);
    EXPECT_EQ(button.objectName(), QStringLiteral("note-music-toggle"));
    std::unique_ptr<QMenu> menu(button.makeMenu(nullptr));
    EXPECT_EQ(menu->actions().size(), 8); // six tracks, a divider, the volume menu
    QMenu *volume = menu->actions().last()->menu();
    ASSERT_TRUE(volume);
    volume->actions().at(0)->trigger();
    EXPECT_EQ(music->volume(), 0.12);
    volume->actions().at(2)->trigger();
    EXPECT_EQ(music->volume(), 0.4);
    NoteMusicSettingsView settings(*music);
    EXPECT_EQ(settings.objectName(), QStringLiteral("note-music-settings"));
}
