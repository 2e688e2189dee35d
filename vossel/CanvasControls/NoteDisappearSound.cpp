#include "vossel/CanvasControls/NoteDisappearSound.h"

#include "VosselCore/Database/VosselBundle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QUrl>
#include <map>

namespace vossel::NoteDisappearSound {

namespace {

class SoundEffectPlayer : public Player
{
public:
    explicit SoundEffectPlayer(const QUrl &source) { m_effect.setSource(source); }
    bool isPlaying() const override { return m_effect.isPlaying(); }
    void play() override { m_effect.play(); }
    void stop() override { m_effect.stop(); }
    void setVolume(double volume) override { m_effect.setVolume(float(volume)); }

private:
    QSoundEffect m_effect;
};

// The first sound of the desktop's sound theme with one of these names that the player can
// read (WAV).
std::optional<QString> themeSound(const QStringList &names)
{
    for (const QString &name : names) {
        for (const QString &theme : {QStringLiteral("freedesktop"), QStringLiteral("ubuntu")}) {
            const QString found = QStandardPaths::locate(
                QStandardPaths::GenericDataLocation, QStringLiteral("sounds/%1/stereo/%2.wav").arg(theme, name));
            if (!found.isEmpty())
                return found;
        }
    }
    return std::nullopt;
}

struct State
{
    Environment environment = systemEnvironment();
    std::map<Kind, std::unique_ptr<Player>> cache;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

bool interfaceSoundsEnabled(const QVariant &setting)
{
    if (setting.metaType() == QMetaType::fromType<bool>())
        return setting.toBool();
    return true;
}

Environment systemEnvironment()
{
    Environment e;
    e.programIdentifier = []() -> std::optional<QString> {
        if (!QCoreApplication::instance())
            return std::nullopt;
        // The shipped program is "vossel"; test and helper programs sharing the code are not.
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        if (program == QStringLiteral("vossel"))
            return VosselBundle::applicationIdentifier.toString();
        return program;
    };
    e.interfaceSoundSetting = [] { return QVariant(); };
    e.load = [](Kind kind) -> std::unique_ptr<Player> {
        // A sample shipped beside the program wins, then the sound theme's nearest sound.
        const QString shipped = kind == Kind::poof ? QStringLiteral(":/sounds/poof.wav") : QString();
        if (!shipped.isEmpty() && QFileInfo::exists(shipped))
            return std::make_unique<SoundEffectPlayer>(QUrl(QStringLiteral("qrc") + shipped));
        const auto found = kind == Kind::trash ? themeSound({QStringLiteral("trash-empty"), QStringLiteral("bell")})
                                               : themeSound({QStringLiteral("message"), QStringLiteral("bell")});
        if (!found)
            return nullptr;
        return std::make_unique<SoundEffectPlayer>(QUrl::fromLocalFile(*found));
    };
    return e;
}

void setEnvironment(Environment environment)
{
    state().cache.clear();
    state().environment = std::move(environment);
}

bool interfaceSoundsEnabled()
{
    const auto &setting = state().environment.interfaceSoundSetting;
    return interfaceSoundsEnabled(setting ? setting() : QVariant());
}

Player *sound(Kind kind)
{
    State &s = state();
    if (const auto found = s.cache.find(kind); found != s.cache.end())
        return found->second.get();
    std::unique_ptr<Player> loaded = s.environment.load ? s.environment.load(kind) : nullptr;
    if (!loaded)
        return nullptr;
    loaded->setVolume(0.6);
    Player *player = loaded.get();
    if (s.cache.empty() && QCoreApplication::instance())
        // The players belong to the application's audio; they go before it does.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { state().cache.clear(); });
    s.cache.emplace(kind, std::move(loaded));
    return player;
}

void play(Kind kind)
{
    const auto &identify = state().environment.programIdentifier;
    if (!VosselBundle::isApplication(identify ? identify() : std::nullopt))
        return;
    if (!interfaceSoundsEnabled())
        return;
    Player *player = sound(kind);
    if (!player)
        return;
    // A quick repeat starts the sound over instead of layering a second copy.
    if (player->isPlaying())
        player->stop();
    player->play();
}

} // namespace vossel::NoteDisappearSound
