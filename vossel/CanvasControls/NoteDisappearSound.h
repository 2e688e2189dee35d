#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace vossel {

// The short sounds that mark memos leaving sight: a soft poof into the archive, the trash
// sound on deletion. Main thread only; each sound is loaded once and kept for quick repeats.
namespace NoteDisappearSound {

enum class Kind { poof, trash };

// One loaded sound.
class Player
{
public:
    virtual ~Player() = default;
    virtual bool isPlaying() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void setVolume(double volume) = 0;
};

// What playing depends on; tests replace it.
struct Environment
{
    // The running program's identifier (the application, or another program sharing the code).
    std::function<std::optional<QString>()> programIdentifier;
    // The stored interface-sound switch, absent when the desktop has none.
    std::function<QVariant()> interfaceSoundSetting;
    // Loads the sound of a kind; none when no sound file is found.
    std::function<std::unique_ptr<Player>(Kind)> load;
};

// Plays a kind, restarting it when it is still playing; nothing plays outside the
// application itself or with interface sounds switched off.
void play(Kind kind);
bool interfaceSoundsEnabled();
// The loaded sound of a kind, loaded now when needed; none when it cannot be loaded.
Player *sound(Kind kind);

// A stored boolean decides; anything else leaves sounds on.
bool interfaceSoundsEnabled(const QVariant &setting);
// The environment of the running program: the desktop's sound files through QSoundEffect.
Environment systemEnvironment();
// Replaces the environment and empties the cache of loaded sounds.
void setEnvironment(Environment environment);

} // namespace NoteDisappearSound
} // namespace vossel
