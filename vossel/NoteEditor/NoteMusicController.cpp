#include "vossel/NoteEditor/NoteMusicController.h"

#include "VosselCore/Database/VosselSupportDirectory.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/NoteEditor/LocalNoteMusicBackend.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <cmath>

namespace vossel {

QString userText(NoteMusicError error)
{
    switch (error) {
    case NoteMusicError::missingTrack: return QStringLiteral("음악 파일을 찾지 못했어요. 앱을 다시 설치해 주세요.");
    case NoteMusicError::preparationFailed: return QStringLiteral("음악을 준비하지 못했어요. 다시 켜 주세요.");
    case NoteMusicError::playbackFailed: return QStringLiteral("음악을 재생하지 못했어요. 다시 켜 주세요.");
    case NoteMusicError::outputDisabled: return QStringLiteral("이 실행 환경에서는 음악을 재생하지 않아요.");
    }
    return {};
}

NoteMusicController::NoteMusicController(std::shared_ptr<UserDefaults> preferences,
                                         std::shared_ptr<NoteMusicBackend> backend, bool outputAllowed,
                                         std::function<int(int)> randomIndex, double fadeDuration, Scheduler scheduler,
                                         QObject *parent)
    : QObject(parent), m_preferences(std::move(preferences)), m_randomIndex(std::move(randomIndex)),
      m_scheduler(std::move(scheduler))
{
    m_outputAllowed = backend != nullptr || outputAllowed;
    m_backend = backend ? std::move(backend) : std::make_shared<LocalNoteMusicBackend>();
    m_fadeDuration = std::isfinite(fadeDuration) ? std::clamp(fadeDuration, 0.0, 2.0) : 0.35;
    if (!m_scheduler)
        m_scheduler = [this](double seconds, std::function<void()> work) -> std::function<void()> {
            auto *timer = new QTimer(this);
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
            connect(timer, &QTimer::timeout, this, [timer, work] {
                timer->deleteLater();
                work();
            });
            timer->start(int(std::lround(seconds * 1000)));
            QPointer<QTimer> weak(timer);
            return [weak] {
                if (weak) {
                    weak->stop();
                    weak->deleteLater();
                }
            };
        };
    const std::optional<QString> storedTrack = m_preferences->stringValue(QString::fromLatin1(trackKey));
    m_currentTrack = (storedTrack ? NoteMusicLibrary::shared().track(*storedTrack) : std::nullopt)
                         .value_or(NoteMusicTrack::builtIn().front());
    const std::optional<double> storedVolume = m_preferences->doubleValue(QString::fromLatin1(volumeKey));
    m_volume = storedVolume && std::isfinite(*storedVolume) ? std::clamp(*storedVolume, 0.0, 1.0) : defaultVolume;
    m_isEnabled = m_outputAllowed && m_preferences->boolValue(QString::fromLatin1(enabledKey)).value_or(false);
}

NoteMusicController::~NoteMusicController()
{
    if (m_preparation)
        m_preparation();
    if (m_fadeCompletion)
        m_fadeCompletion();
}

namespace {
// A run against a separate data folder plays no music.
bool dataFolderOverridden()
{
    for (QStringView name : VosselSupportDirectory::environmentVariables)
        if (!qEnvironmentVariableIsEmpty(name.toString().toLatin1().constData()))
            return true;
    return false;
}
} // namespace

NoteMusicController &NoteMusicController::shared()
{
    static NoteMusicController *controller = new NoteMusicController(
        UserDefaults::standard(), nullptr, !dataFolderOverridden(),
        [](int n) { return int(QRandomGenerator::global()->bounded(n)); }, 0.35);
    return *controller;
}

void NoteMusicController::setError(const std::optional<QString> &error)
{
    m_error = error;
    emit changed();
}

void NoteMusicController::updatePlayback()
{
    if (m_isEnabled && m_playbackOwnerMemoID) {
        cancelFade();
        if (m_player) {
            if (!m_isPlaying) {
                const QUuid request = m_request;
                m_player->setVolume(0);
                if (!m_player->play()) {
                    playbackFailed(request);
                    return;
                }
                if (request != m_request)
                    return;
                m_isPlaying = true;
                emit changed();
            }
            m_player->fade(m_volume, m_fadeDuration);
        } else if (!m_isPreparing) {
            startPreparation();
        }
        return;
    }
    cancelPreparation();
    fadeOutAndPause();
}

void NoteMusicController::startPreparation()
{
    m_isPreparing = true;
    m_request = QUuid::createUuid();
    const QUuid token = m_request;
    emit changed();
    std::weak_ptr<bool> alive = m_alive;
    auto cancelled = std::make_shared<bool>(false);
    std::function<void()> cancelBackend = m_backend->prepare(m_currentTrack, [this, alive, token, cancelled](NoteMusicBackend::Result result) {
        const bool gone = alive.expired();
        if (auto *player = std::get_if<std::shared_ptr<NoteMusicPlayer>>(&result)) {
            std::shared_ptr<NoteMusicPlayer> p = *player;
            if (gone || *cancelled || token != m_request || !m_isEnabled || !m_playbackOwnerMemoID) {
                if (p) {
                    p->onFailure = nullptr;
                    p->stop();
                }
                return;
            }
            m_preparation = nullptr;
            m_player = p;
            m_player->onFailure = [this, alive, token] {
                if (!alive.expired())
                    playbackFailed(token);
            };
            m_player->setVolume(0);
            if (!m_player->play()) {
                playbackFailed(token);
                return;
            }
            if (token == m_request) {
                m_isPreparing = false;
                m_isPlaying = true;
                m_player->fade(m_volume, m_fadeDuration);
                emit changed();
            }
            return;
        }
        if (gone || *cancelled || token != m_request)
            return;
        const QString text = std::holds_alternative<NoteMusicError>(result)
            ? userText(std::get<NoteMusicError>(result))
            : userText(NoteMusicError::preparationFailed);
        shutdown();
        m_preferences->setBool(QString::fromLatin1(enabledKey), false);
        setError(text);
    });
    m_preparation = [cancelled, cancelBackend] {
        *cancelled = true;
        if (cancelBackend)
            cancelBackend();
    };
}

void NoteMusicController::fadeOutAndPause()
{
    if (!m_player)
        return;
    if (!m_isPlaying) {
        if (!m_isEnabled)
            stopPlayback();
        return;
    }
    cancelFade();
    m_player->fade(0, m_fadeDuration);
    const QUuid generation = m_fadeGeneration;
    std::weak_ptr<bool> alive = m_alive;
    m_fadeCompletion = m_scheduler(m_fadeDuration, [this, alive, generation] {
        if (alive.expired() || generation != m_fadeGeneration)
            return;
        if (m_isEnabled && m_playbackOwnerMemoID)
            return;
        m_fadeCompletion = nullptr;
        if (m_isEnabled) {
            if (m_player)
                m_player->pause();
            m_isPlaying = false;
            emit changed();
        } else {
            stopPlayback();
        }
    });
}

void NoteMusicController::cancelFade()
{
    m_fadeGeneration = QUuid::createUuid();
    if (m_fadeCompletion) {
        m_fadeCompletion();
        m_fadeCompletion = nullptr;
    }
}

void NoteMusicController::cancelPreparation()
{
    if (!m_preparation)
        return;
    m_request = QUuid::createUuid();
    m_preparation();
    m_preparation = nullptr;
    if (m_isPreparing) {
        m_isPreparing = false;
        emit changed();
    }
}

void NoteMusicController::stopPlayback()
{
    cancelPreparation();
    cancelFade();
    m_request = QUuid::createUuid();
    if (m_player) {
        m_player->onFailure = nullptr;
        m_player->stop();
        m_player.reset();
    }
    if (m_isPlaying || m_isPreparing) {
        m_isPlaying = m_isPreparing = false;
        emit changed();
    }
}

void NoteMusicController::claimPlayback(const QUuid &memoID)
{
    if (m_playbackOwnerMemoID)
        return;
    if (m_explicitNextTrack) {
        const NoteMusicTrack next = *m_explicitNextTrack;
        m_explicitNextTrack.reset();
        selectTrack(next);
    } else {
        pickRandomTrack();
    }
    m_playbackOwnerMemoID = memoID;
}

void NoteMusicController::pickRandomTrack()
{
    std::vector<NoteMusicTrack> candidates;
    for (const NoteMusicTrack &t : NoteMusicLibrary::shared().allTracks())
        if (!(t == m_currentTrack))
            candidates.push_back(t);
    if (candidates.empty())
        return;
    const int n = int(candidates.size());
    const int index = std::clamp(m_randomIndex ? m_randomIndex(n) : 0, 0, n - 1);
    selectTrack(candidates[size_t(index)]);
}

void NoteMusicController::selectTrack(const NoteMusicTrack &track)
{
    if (track == m_currentTrack)
        return;
    stopPlayback();
    m_currentTrack = track;
    m_preferences->setString(QString::fromLatin1(trackKey), track.id);
    if (m_error)
        m_error.reset();
    emit changed();
    updatePlayback();
}

void NoteMusicController::chooseTrack(const NoteMusicTrack &track)
{
    selectTrack(track);
    if (!m_playbackOwnerMemoID)
        m_explicitNextTrack = track;
}

void NoteMusicController::enable()
{
    if (m_isEnabled)
        return;
    if (!m_outputAllowed) {
        setError(userText(NoteMusicError::outputDisabled));
        return;
    }
    m_error.reset();
    if (m_activeMemoID)
        claimPlayback(*m_activeMemoID);
    m_isEnabled = true;
    m_preferences->setBool(QString::fromLatin1(enabledKey), true);
    emit changed();
    updatePlayback();
}

void NoteMusicController::disable()
{
    m_isEnabled = false;
    m_preferences->setBool(QString::fromLatin1(enabledKey), false);
    m_playbackOwnerMemoID.reset();
    m_error.reset();
    emit changed();
    updatePlayback();
}

void NoteMusicController::setActiveMemo(const std::optional<QUuid> &memoID)
{
    if (memoID == m_activeMemoID)
        return;
    m_activeMemoID = memoID;
    if (memoID && m_isEnabled && !m_playbackOwnerMemoID) {
        claimPlayback(*memoID);
        updatePlayback();
    }
}

void NoteMusicController::memoWindowClosed(const QUuid &memoID)
{
    if (m_activeMemoID == memoID)
        m_activeMemoID.reset();
    if (m_playbackOwnerMemoID == memoID) {
        m_playbackOwnerMemoID.reset();
        updatePlayback();
    }
}

void NoteMusicController::setVolume(double volume)
{
    if (!std::isfinite(volume))
        return;
    volume = std::clamp(volume, 0.0, 1.0);
    if (volume == m_volume)
        return;
    m_volume = volume;
    m_preferences->setDouble(QString::fromLatin1(volumeKey), volume);
    emit changed();
    if (m_isEnabled && m_playbackOwnerMemoID && m_isPlaying && m_player)
        m_player->fade(volume, m_fadeDuration);
}

void NoteMusicController::playbackFailed(const QUuid &request)
{
    if (request != m_request)
        return;
    shutdown();
    m_preferences->setBool(QString::fromLatin1(enabledKey), false);
    setError(userText(NoteMusicError::playbackFailed));
}

void NoteMusicController::shutdown()
{
    m_isEnabled = false;
    m_activeMemoID.reset();
    m_playbackOwnerMemoID.reset();
    stopPlayback();
    m_error.reset();
    emit changed();
}

} // namespace vossel
