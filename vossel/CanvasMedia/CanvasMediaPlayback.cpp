#include "vossel/CanvasMedia/CanvasMediaPlayback.h"

#include "vossel/CanvasMedia/CanvasPictureInPicture.h"
#include "vossel/CanvasMedia/VideoResumePositions.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vossel {

CanvasMediaPlayback &CanvasMediaPlayback::shared()
{
    static CanvasMediaPlayback *playback = new CanvasMediaPlayback(UserDefaults::standard());
    return *playback;
}

CanvasMediaPlayback::CanvasMediaPlayback(std::shared_ptr<UserDefaults> defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(std::move(defaults))
{
}

CanvasMediaPlayback::~CanvasMediaPlayback()
{
    delete m_pip;
}

void CanvasMediaPlayback::republish()
{
    std::set<QUuid> canvases;
    for (const auto &[note, canvas] : playing)
        canvases.insert(canvas);
    if (canvases == m_playingCanvasIDs)
        return;
    m_playingCanvasIDs = std::move(canvases);
    emit playingCanvasIDsChanged();
}

void CanvasMediaPlayback::setPlaying(bool isPlaying, const QUuid &noteID, const std::optional<QUuid> &canvasID,
                                     std::function<void()> pause)
{
    if (isPlaying && canvasID) {
        playing[noteID] = *canvasID;
        if (pause)
            pausers[noteID] = std::move(pause);
    } else {
        playing.erase(noteID);
        pausers.erase(noteID);
    }
    republish();
}

void CanvasMediaPlayback::stop(const QUuid &noteID)
{
    removePage(noteID);
    if (stopAudioIfCurrent)
        stopAudioIfCurrent(noteID);
    pausers.erase(noteID);
    if (playing.erase(noteID) > 0)
        republish();
}

void CanvasMediaPlayback::stopParkedMovie(const QUuid &noteID)
{
    const auto found = m_movies.find(noteID);
    if (found == m_movies.end())
        return;
    ParkedMovie movie = std::move(found->second);
    m_movies.erase(found);
    movie.player->onEnded = nullptr;
    movie.player->pause();
    if (m_shownMovie == movie.player.get()) {
        movie.player->showIn(nullptr);
        m_shownMovie = nullptr;
    }
    if (movie.clock)
        movie.clock->stop();
    refreshPictureInPicture();
}

void CanvasMediaPlayback::removePage(const QUuid &noteID)
{
    stopParkedMovie(noteID);
    const auto found = m_pages.find(noteID);
    if (found == m_pages.end())
        return;
    std::shared_ptr<YouTubePlayerPage> page = std::move(found->second.page);
    m_pages.erase(found);
    if (QWidget *view = page->webView())
        view->setParent(nullptr);
    page->isPlaying = false;
    page->tearDown();
    refreshPictureInPicture();
}

void CanvasMediaPlayback::parkMovie(const QUuid &noteID, std::shared_ptr<CanvasMoviePlayer> player,
                                    std::shared_ptr<LocalVideoClock> clock, const QUuid &canvasID)
{
    removePage(noteID);
    QPointer<CanvasMediaPlayback> self(this);
    player->onEnded = [self, noteID] {
        if (self)
            self->movieEnded(noteID);
    };
    m_movies[noteID] = ParkedMovie{std::move(player), std::move(clock), canvasID};
    order.push_back(noteID);
    refreshPictureInPicture();
}

void CanvasMediaPlayback::movieEnded(const QUuid &noteID)
{
    const auto found = m_movies.find(noteID);
    if (found == m_movies.end())
        return;
    if (VideoLoops(m_defaults).contains(noteID)) {
        found->second.player->playFromStart();
        return;
    }
    VideoResumePositions(m_defaults).save(0, noteID);
    stopParkedMovie(noteID);
    playing.erase(noteID);
    pausers.erase(noteID);
    republish();
}

std::optional<CanvasMediaPlayback::TakenMovie> CanvasMediaPlayback::takeMovie(const QUuid &noteID)
{
    const auto found = m_movies.find(noteID);
    if (found == m_movies.end())
        return std::nullopt;
    ParkedMovie movie = std::move(found->second);
    m_movies.erase(found);
    movie.player->onEnded = nullptr;
    if (m_shownMovie == movie.player.get()) {
        movie.player->showIn(nullptr);
        m_shownMovie = nullptr;
    }
    refreshPictureInPicture();
    return TakenMovie{std::move(movie.player), std::move(movie.clock)};
}

void CanvasMediaPlayback::parkPage(std::shared_ptr<YouTubePlayerPage> page, const QUuid &noteID, const QUuid &canvasID)
{
    removePage(noteID);
    const std::shared_ptr<UserDefaults> defaults = m_defaults;
    page->onPlayback = [defaults, noteID](double value, bool isPlayPause) {
        if (!isPlayPause)
            VideoResumePositions(defaults).save(value, noteID);
    };
    QPointer<CanvasMediaPlayback> self(this);
    page->onEvent = [self, defaults, noteID](YouTubePlayerEvent event) {
        if (event != YouTubePlayerEvent::ended)
            return;
        VideoResumePositions(defaults).save(0, noteID);
        if (self)
            self->stop(noteID);
    };
    if (QWidget *view = page->webView()) {
        QWidget *area = panel().videoArea();
        view->setParent(area);
        view->setGeometry(area->rect());
        view->show();
    }
    m_pages[noteID] = ParkedPage{std::move(page), canvasID};
    order.push_back(noteID);
    refreshPictureInPicture();
}

std::shared_ptr<YouTubePlayerPage> CanvasMediaPlayback::takePage(const QUuid &noteID)
{
    const auto found = m_pages.find(noteID);
    if (found == m_pages.end())
        return nullptr;
    std::shared_ptr<YouTubePlayerPage> page = std::move(found->second.page);
    m_pages.erase(found);
    if (QWidget *view = page->webView())
        view->setParent(nullptr);
    refreshPictureInPicture();
    return page;
}

CanvasPictureInPicture &CanvasMediaPlayback::panel()
{
    if (!m_pip) {
        m_pip = new CanvasPictureInPicture(m_defaults);
        QPointer<CanvasMediaPlayback> self(this);
        m_pip->onReturn = [self] {
            if (self && !self->order.empty() && self->onReturn)
                self->onReturn(self->order.back());
        };
        m_pip->onClose = [self] {
            if (!self || self->order.empty())
                return;
            const QUuid last = self->order.back();
            VideoResumePositions(self->m_defaults).save(0, last);
            self->stop(last);
        };
    }
    return *m_pip;
}

void CanvasMediaPlayback::refreshPictureInPicture()
{
    std::erase_if(order, [&](const QUuid &id) { return !m_pages.count(id) && !m_movies.count(id); });
    // A memo parked twice keeps its newest place only.
    for (size_t i = order.size(); i-- > 0;)
        if (std::find(order.begin() + std::ptrdiff_t(i) + 1, order.end(), order[i]) != order.end())
            order.erase(order.begin() + std::ptrdiff_t(i));
    auto hideMovie = [&] {
        if (m_shownMovie) {
            m_shownMovie->showIn(nullptr);
            m_shownMovie = nullptr;
        }
    };
    if (order.empty()) {
        if (m_pip)
            m_pip->hide();
        hideMovie();
        return;
    }
    const QUuid shown = order.back();
    CanvasPictureInPicture &pip = panel();
    if (const auto page = m_pages.find(shown); page != m_pages.end()) {
        hideMovie();
        if (QWidget *view = page->second.page->webView(); view && view->parentWidget() == pip.videoArea())
            view->raise();
    } else if (const auto movie = m_movies.find(shown); movie != m_movies.end()) {
        if (m_shownMovie != movie->second.player.get()) {
            hideMovie();
            m_shownMovie = movie->second.player.get();
            m_shownMovie->showIn(pip.videoArea());
        }
    }
    pip.setTitle(titleForNote ? titleForNote(shown) : QString());
    QScreen *screen = panelScreen ? panelScreen() : nullptr;
    if (!panelScreen) {
        QWidget *main = QApplication::activeWindow();
        screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    }
    pip.placeOnScreen(screen);
    pip.show();
    pip.raise();
}

} // namespace vossel
