#include "vossel/CanvasMedia/CanvasAudioPlayback.h"

#include "vossel/CanvasMedia/CanvasMediaPlayback.h"
#include "vossel/CanvasMedia/VideoResumePositions.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <cmath>

namespace vossel {
namespace {

class MediaAudioPlayer final : public CanvasAudioPlayer
{
public:
    explicit MediaAudioPlayer(const QString &fileURL)
    {
        m_player.setAudioOutput(&m_output);
        const QUrl url = QUrl(fileURL);
        m_player.setSource(url.isLocalFile() || !url.scheme().isEmpty() ? url : QUrl::fromLocalFile(fileURL));
        m_timer.setInterval(500);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            if (onTick && m_player.playbackState() == QMediaPlayer::PlayingState)
                onTick(double(m_player.position()) / 1000.0);
        });
        QObject::connect(&m_player, &QMediaPlayer::playbackStateChanged, &m_timer, [this](QMediaPlayer::PlaybackState state) {
            const bool playing = state == QMediaPlayer::PlayingState;
            playing ? m_timer.start() : m_timer.stop();
            if (onPlayingChanged)
                onPlayingChanged(playing);
        });
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_timer, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia && onEnded)
                onEnded();
            if (status == QMediaPlayer::InvalidMedia && onFailed)
                onFailed();
        });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_timer, [this](QMediaPlayer::Error error, const QString &) {
            if (error != QMediaPlayer::NoError && onFailed)
                onFailed();
        });
        QObject::connect(&m_player, &QMediaPlayer::durationChanged, &m_timer, [this](qint64 ms) {
            if (onDuration && ms > 0)
                onDuration(double(ms) / 1000.0);
        });
    }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void seek(double seconds) override { m_player.setPosition(qint64(seconds * 1000)); }
    bool isPlaying() const override { return m_player.playbackState() == QMediaPlayer::PlayingState; }

private:
    QMediaPlayer m_player;
    QAudioOutput m_output;
    QTimer m_timer;
};

} // namespace

std::unique_ptr<CanvasAudioPlayer> CanvasAudioPlayback::makeMediaPlayer(const QString &fileURL)
{
    return std::make_unique<MediaAudioPlayer>(fileURL);
}

CanvasAudioPlayback &CanvasAudioPlayback::shared()
{
    static CanvasAudioPlayback *playback =
        new CanvasAudioPlayback(UserDefaults::standard(), CanvasMediaPlayback::shared(), &CanvasAudioPlayback::makeMediaPlayer);
    return *playback;
}

CanvasAudioPlayback::CanvasAudioPlayback(std::shared_ptr<UserDefaults> defaults, CanvasMediaPlayback &media,
                                         PlayerFactory makePlayer, QObject *parent)
    : QObject(parent)
    , m_defaults(std::move(defaults))
    , m_media(media)
    , m_makePlayer(std::move(makePlayer))
{
    QPointer<CanvasAudioPlayback> self(this);
    m_media.stopAudioIfCurrent = [self](const QUuid &id) {
        if (self)
            self->stopIfCurrent(id);
    };
}

CanvasAudioPlayback::~CanvasAudioPlayback()
{
    m_media.stopAudioIfCurrent = nullptr;
}

void CanvasAudioPlayback::saveResume(double seconds)
{
    if (m_noteID)
        VideoResumePositions(m_defaults).save(seconds, *m_noteID);
}

void CanvasAudioPlayback::toggle(const QUuid &noteID, const std::optional<QString> &url,
                                 const std::optional<QUuid> &canvasID)
{
    if (m_player && m_noteID == noteID) {
        if (m_player->isPlaying()) {
            m_player->pause();
            saveResume(m_elapsed);
        } else {
            if (m_duration > 0 && m_elapsed >= m_duration - 0.5)
                m_player->seek(0);
            m_player->play();
        }
        return;
    }
    std::optional<QString> file;
    if (m_media.resolveFileURL)
        file = m_media.resolveFileURL(noteID);
    else
        file = url;
    if (!file)
        return;
    start(noteID, *file, canvasID);
}

void CanvasAudioPlayback::start(const QUuid &noteID, const QString &url, const std::optional<QUuid> &canvasID)
{
    stop();
    std::unique_ptr<CanvasAudioPlayer> player = m_makePlayer(url);
    if (!player)
        return;
    const std::optional<int> resume = VideoResumePositions(m_defaults).seconds(noteID);
    if (resume)
        player->seek(*resume);
    m_player = std::move(player);
    m_playerToken = std::make_shared<int>(0);
    m_noteID = noteID;
    m_canvasID = canvasID;
    m_elapsed = resume.value_or(0);
    m_duration = 0;
    m_ticks = 0;
    CanvasAudioPlayer *observed = m_player.get();
    QPointer<CanvasAudioPlayback> self(this);
    observed->onTick = [self](double t) {
        if (self)
            self->tick(t);
    };
    observed->onPlayingChanged = [self, observed](bool playing) {
        if (self && self->m_player.get() == observed && self->m_noteID)
            self->playingChanged(playing);
    };
    observed->onFailed = [self, observed] {
        if (self && self->m_player.get() == observed)
            self->stop();
    };
    observed->onEnded = [self, observed] {
        if (!self || self->m_player.get() != observed || !self->m_noteID)
            return;
        self->saveResume(0);
        observed->pause();
        observed->seek(0);
        self->m_elapsed = 0;
        emit self->changed();
    };
    observed->onDuration = [self, observed](double seconds) {
        if (self && self->m_player.get() == observed && std::isfinite(seconds) && seconds > 0) {
            self->m_duration = seconds;
            emit self->changed();
        }
    };
    emit changed();
    m_player->play();
}

void CanvasAudioPlayback::tick(double seconds)
{
    if (!m_noteID || !m_player || !m_player->isPlaying() || !std::isfinite(seconds))
        return;
    m_elapsed = seconds;
    if (++m_ticks % 4 == 0)
        saveResume(seconds);
    emit changed();
}

void CanvasAudioPlayback::playingChanged(bool playing)
{
    if (m_isPlaying != playing) {
        m_isPlaying = playing;
        emit changed();
    }
    // The pause function must not keep a player alive or reach one that was replaced.
    std::weak_ptr<int> token = m_playerToken;
    CanvasAudioPlayer *player = m_player.get();
    m_media.setPlaying(playing, *m_noteID, m_canvasID, [token, player] {
        if (!token.expired())
            player->pause();
    });
}

void CanvasAudioPlayback::stopIfCurrent(const QUuid &noteID)
{
    if (m_noteID == noteID)
        stop();
}

void CanvasAudioPlayback::stop()
{
    if (!m_player || !m_noteID)
        return;
    m_player->onPlayingChanged = nullptr;
    m_player->pause();
    saveResume(m_duration > 0 && m_elapsed >= m_duration - 2 ? 0 : m_elapsed);
    m_player->onTick = nullptr;
    m_player->onEnded = nullptr;
    m_player->onFailed = nullptr;
    m_player->onDuration = nullptr;
    // A player that failed is reporting from inside itself: keep it until the next stop.
    m_retiredPlayer = std::move(m_player);
    m_playerToken.reset();
    const QUuid id = *m_noteID;
    m_media.setPlaying(false, id, std::nullopt);
    m_noteID.reset();
    m_isPlaying = false;
    m_elapsed = 0;
    m_duration = 0;
    emit changed();
}

} // namespace vossel
