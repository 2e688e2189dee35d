#include "vossel/CanvasControls/NoteDisappearSound.h"

#include "VosselCore/Database/VosselBundle.h"

#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::NoteDisappearSound;

namespace {

// A player that records what is asked of it.
struct FakeLog
{
    int loads = 0;
    int plays = 0;
    int stops = 0;
    double volume = -1;
    bool playing = false;
};

class FakePlayer : public Player
{
public:
    explicit FakePlayer(FakeLog &log) : m_log(log) {}
    bool isPlaying() const override { return m_log.playing; }
    void play() override
    {
        ++m_log.plays;
        m_log.playing = true;
    }
    void stop() override
    {
        ++m_log.stops;
        m_log.playing = false;
    }
    void setVolume(double volume) override { m_log.volume = volume; }

private:
    FakeLog &m_log;
};

class DisappearSoundTest : public ::testing::Test
{
protected:
    void SetUp() override { install(VosselBundle::applicationIdentifier.toString(), QVariant()); }
    void TearDown() override { setEnvironment(systemEnvironment()); }

    void install(const std::optional<QString> &program, const QVariant &setting, bool loadable = true)
    {
        Environment e;
        e.programIdentifier = [program] { return program; };
        e.interfaceSoundSetting = [setting] { return setting; };
        e.load = [this, loadable](Kind kind) -> std::unique_ptr<Player> {
            FakeLog &log = kind == Kind::trash ? trash : poof;
            ++log.loads;
            if (!loadable)
                return nullptr;
            return std::make_unique<FakePlayer>(log);
        };
        setEnvironment(std::move(e));
    }

    FakeLog trash;
    FakeLog poof;
};

TEST_F(DisappearSoundTest, PlaysEachKindAtReducedVolumeLoadingItOnce)
{
    play(Kind::trash);
    trash.playing = false;
    play(Kind::trash);
    play(Kind::poof);
    EXPECT_EQ(trash.loads, 1);
    EXPECT_EQ(trash.plays, 2);
    EXPECT_EQ(trash.volume, 0.6);
    EXPECT_EQ(poof.plays, 1);
    EXPECT_EQ(poof.volume, 0.6);
}

TEST_F(DisappearSoundTest, AQuickRepeatRestartsTheSound)
{
    play(Kind::trash);
    play(Kind::trash);
    EXPECT_EQ(trash.stops, 1);
    EXPECT_EQ(trash.plays, 2);
}

TEST_F(DisappearSoundTest, TheInterfaceSoundSwitchDecides)
{
    const std::vector<std::pair<QVariant, bool>> cases = {
        {QVariant(false), false}, {QVariant(true), true}, {QVariant(), true}, {QVariant(QStringLiteral("no")), true}};
    for (const auto &[setting, plays] : cases) {
        SCOPED_TRACE(setting.toString().toStdString());
        trash = {};
        install(VosselBundle::applicationIdentifier.toString(), setting);
        play(Kind::trash);
        EXPECT_EQ(trash.plays, plays ? 1 : 0);
    }
}

TEST_F(DisappearSoundTest, OtherProgramsAndMissingSoundsPlayNothing)
{
    install(QStringLiteral("vossel_CanvasControls_tests"), QVariant());
    play(Kind::poof);
    EXPECT_EQ(poof.loads, 0);
    install(std::nullopt, QVariant());
    play(Kind::poof);
    EXPECT_EQ(poof.loads, 0);

    install(VosselBundle::applicationIdentifier.toString(), QVariant(), false);
    play(Kind::poof);
    play(Kind::poof);
    // Nothing is cached for a sound that could not be loaded, so it is tried again.
    EXPECT_EQ(poof.loads, 2);
    EXPECT_EQ(sound(Kind::poof), nullptr);
}

} // namespace
