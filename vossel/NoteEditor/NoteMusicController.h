#pragma once

#include "vossel/NoteEditor/NoteMusicTrack.h"

#include <QObject>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace vossel {

class UserDefaults;

enum class NoteMusicError { missingTrack, preparationFailed, playbackFailed, outputDisabled };
QString userText(NoteMusicError error);

// A prepared, endlessly looping player of one track.
class NoteMusicPlayer
{
public:
    virtual ~NoteMusicPlayer() = default;
    virtual void setVolume(double volume) = 0;
    virtual bool play() = 0;
    // Fades the volume to `volume` over `seconds` by itself.
    virtual void fade(double volume, double seconds) = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // Called on the main thread when playback breaks off.
    std::function<void()> onFailure;
};

// Turns a track into a prepared player off the main thread; the completion runs on the
// main thread. Either a player, a music error, or another failure (its text).
class NoteMusicBackend
{
public:
    using Result = std::variant<std::shared_ptr<NoteMusicPlayer>, NoteMusicError, QString>;
    virtual ~NoteMusicBackend() = default;
    // The returned function cancels the preparation.
    virtual std::function<void()> prepare(const NoteMusicTrack &track, std::function<void(Result)> completion) = 0;
};

// The one writing-music controller: plays while the memo whose window claimed playback is
// open, a random other track at each claim unless one was chosen, fading in and out.
class NoteMusicController : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *enabledKey = "Wembi.music.enabled";
    static constexpr const char *volumeKey = "Wembi.music.volume";
    static constexpr const char *trackKey = "Wembi.music.track";
    static constexpr double defaultVolume = 0.22;

    // Runs `work` after `seconds`; the returned function cancels it (tests drive their own clock).
    using Scheduler = std::function<std::function<void()>(double seconds, std::function<void()> work)>;

    NoteMusicController(std::shared_ptr<UserDefaults> preferences, std::shared_ptr<NoteMusicBackend> backend,
                        bool outputAllowed, std::function<int(int)> randomIndex, double fadeDuration,
                        Scheduler scheduler = nullptr, QObject *parent = nullptr);
    ~NoteMusicController() override;

    static NoteMusicController &shared();

    bool isEnabled() const { return m_isEnabled; }
    bool isPlaying() const { return m_isPlaying; }
    bool isPreparing() const { return m_isPreparing; }
    const NoteMusicTrack &currentTrack() const { return m_currentTrack; }
    const std::optional<QString> &error() const { return m_error; }
    double volume() const { return m_volume; }
    double fadeDuration() const { return m_fadeDuration; }

    void enable();
    void disable();
    void setVolume(double volume);
    void chooseTrack(const NoteMusicTrack &track);
    void selectTrack(const NoteMusicTrack &track);
    void setActiveMemo(const std::optional<QUuid> &memoID);
    void memoWindowClosed(const QUuid &memoID);
    void shutdown();

signals:
    void changed();

private:
    void updatePlayback();
    void startPreparation();
    void fadeOutAndPause();
    void cancelFade();
    void cancelPreparation();
    void stopPlayback();
    void claimPlayback(const QUuid &memoID);
    void pickRandomTrack();
    void playbackFailed(const QUuid &request);
    void setError(const std::optional<QString> &error);

    std::shared_ptr<UserDefaults> m_preferences;
    std::shared_ptr<NoteMusicBackend> m_backend;
    bool m_outputAllowed;
    double m_fadeDuration;
    std::function<int(int)> m_randomIndex;
    Scheduler m_scheduler;
    bool m_isEnabled = false;
    bool m_isPlaying = false;
    bool m_isPreparing = false;
    NoteMusicTrack m_currentTrack;
    std::optional<QString> m_error;
    double m_volume = defaultVolume;
    std::optional<QUuid> m_activeMemoID;
    std::optional<QUuid> m_playbackOwnerMemoID;
    std::optional<NoteMusicTrack> m_explicitNextTrack;
    std::shared_ptr<NoteMusicPlayer> m_player;
    std::function<void()> m_preparation;
    std::function<void()> m_fadeCompletion;
    QUuid m_request = QUuid::createUuid();
    QUuid m_fadeGeneration = QUuid::createUuid();
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vossel
