#include "vossel/NoteEditor/LocalNoteMusicBackend.h"

#include "vossel/Resources/MusicResources.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QVariantAnimation>

namespace vossel {

namespace {

class LocalNoteMusicPlayer : public NoteMusicPlayer
{
public:
    LocalNoteMusicPlayer(QMediaPlayer *player, QAudioOutput *output) : m_player(player), m_output(output)
    {
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_player, [this] {
            if (onFailure)
                onFailure();
        });
    }
    ~LocalNoteMusicPlayer() override
    {
        if (m_player)
            m_player->deleteLater();
        if (m_output)
            m_output->deleteLater();
    }
    void setVolume(double volume) override
    {
        if (m_fade)
            m_fade->stop();
        m_output->setVolume(float(volume));
    }
    bool play() override
    {
        m_player->play();
        return m_player->error() == QMediaPlayer::NoError;
    }
    void fade(double volume, double seconds) override
    {
        if (!m_fade) {
            m_fade = new QVariantAnimation(m_output);
            QObject::connect(m_fade, &QVariantAnimation::valueChanged, m_output,
                             [output = m_output](const QVariant &v) { output->setVolume(v.toFloat()); });
        }
        m_fade->stop();
        m_fade->setStartValue(double(m_output->volume()));
        m_fade->setEndValue(volume);
        m_fade->setDuration(int(seconds * 1000));
        m_fade->start();
    }
    void pause() override { m_player->pause(); }
    void stop() override { m_player->stop(); }

private:
    QPointer<QMediaPlayer> m_player;
    QPointer<QAudioOutput> m_output;
    QPointer<QVariantAnimation> m_fade;
};

} // namespace

LocalNoteMusicBackend::LocalNoteMusicBackend(QString musicFolder) : m_musicFolder(std::move(musicFolder))
{
    registerMusicResources();
    if (m_musicFolder.isEmpty() && QCoreApplication::instance())
        m_musicFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/Music");
}

QString LocalNoteMusicBackend::fileFor(const NoteMusicTrack &track) const
{
    if (track.url)
        return track.url->toLocalFile();
    for (const QString &candidate : {m_musicFolder + u'/' + track.id + QStringLiteral(".ogg"),
                                     QStringLiteral(":/Music/") + track.id + QStringLiteral(".ogg")})
        if (QFileInfo::exists(candidate))
            return candidate;
    return {};
}

std::function<void()> LocalNoteMusicBackend::prepare(const NoteMusicTrack &track, std::function<void(Result)> completion)
{
    const QString file = fileFor(track);
    auto cancelled = std::make_shared<bool>(false);
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [completion, cancelled] {
            if (!*cancelled)
                completion(NoteMusicError::missingTrack);
        }, Qt::QueuedConnection);
        return [cancelled] { *cancelled = true; };
    }
    // QMediaPlayer opens and decodes on its own threads; it answers through its signals.
    auto *player = new QMediaPlayer;
    auto *output = new QAudioOutput(player);
    output->setVolume(0);
    player->setAudioOutput(output);
    player->setLoops(QMediaPlayer::Infinite);
    auto done = std::make_shared<bool>(false);
    auto finish = [=](Result result) {
        if (*done)
            return;
        *done = true;
        QObject::disconnect(player, nullptr, nullptr, nullptr);
        if (*cancelled) {
            player->deleteLater();
            return;
        }
        completion(std::move(result));
    };
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [=](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadedMedia)
            finish(std::shared_ptr<NoteMusicPlayer>(std::make_shared<LocalNoteMusicPlayer>(player, output)));
        else if (status == QMediaPlayer::InvalidMedia)
            finish(NoteMusicError::preparationFailed);
    });
    QObject::connect(player, &QMediaPlayer::errorOccurred, player, [=] { finish(NoteMusicError::preparationFailed); });
    player->setSource(file.startsWith(u':') ? QUrl(QStringLiteral("qrc") + file) : QUrl::fromLocalFile(file));
    return [cancelled, player, done] {
        *cancelled = true;
        if (!*done) {
            *done = true;
            player->deleteLater();
        }
    };
}

} // namespace vossel
