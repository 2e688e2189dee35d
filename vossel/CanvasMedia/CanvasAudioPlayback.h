#pragma once

#include "platform/Defaults/UserDefaults.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

namespace vossel {

class CanvasMediaPlayback;

// The player of one audio file as the playback object drives it. Reports arrive on the
// main thread: the time every half second while playing, play/pause changes, the end,
// a failure and the length once known.
class CanvasAudioPlayer
{
public:
    virtual ~CanvasAudioPlayer() = default;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(double seconds) = 0;
    // Playing or waiting to play.
    virtual bool isPlaying() const = 0;

    std::function<void(double seconds)> onTick;
    std::function<void(bool playing)> onPlayingChanged;
    std::function<void()> onEnded;
    std::function<void()> onFailed;
    std::function<void(double seconds)> onDuration;
};

// Plays at most one audio memo at a time, keeps where each was left off and tells the
// media coordinator which memo plays on which canvas. Main thread only.
class CanvasAudioPlayback : public QObject
{
    Q_OBJECT
public:
    using PlayerFactory = std::function<std::unique_ptr<CanvasAudioPlayer>(const QString &fileURL)>;

    static CanvasAudioPlayback &shared();
    CanvasAudioPlayback(std::shared_ptr<UserDefaults> defaults, CanvasMediaPlayback &media, PlayerFactory makePlayer,
                        QObject *parent = nullptr);
    ~CanvasAudioPlayback() override;

    const std::optional<QUuid> &noteID() const { return m_noteID; }
    bool isPlaying() const { return m_isPlaying; }
    double elapsed() const { return m_elapsed; }
    double duration() const { return m_duration; }
    const std::optional<QUuid> &canvasID() const { return m_canvasID; }
    CanvasAudioPlayer *player() const { return m_player.get(); }

    void toggle(const QUuid &noteID, const std::optional<QString> &url, const std::optional<QUuid> &canvasID);
    void stopIfCurrent(const QUuid &noteID);
    void stop();

    // The real player, over the desktop's media framework.
    static std::unique_ptr<CanvasAudioPlayer> makeMediaPlayer(const QString &fileURL);

signals:
    void changed();

private:
    void start(const QUuid &noteID, const QString &url, const std::optional<QUuid> &canvasID);
    void tick(double seconds);
    void playingChanged(bool playing);
    void saveResume(double seconds);

    std::shared_ptr<UserDefaults> m_defaults;
    CanvasMediaPlayback &m_media;
    PlayerFactory m_makePlayer;
    std::unique_ptr<CanvasAudioPlayer> m_player;
    std::unique_ptr<CanvasAudioPlayer> m_retiredPlayer;
    std::optional<QUuid> m_noteID;
    std::optional<QUuid> m_canvasID;
    bool m_isPlaying = false;
    double m_elapsed = 0;
    double m_duration = 0;
    qint64 m_ticks = 0;
    // Lets a pause function handed out earlier know whether its player still exists.
    std::shared_ptr<int> m_playerToken;
};

} // namespace vossel
