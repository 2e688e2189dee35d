#pragma once

#include "platform/Defaults/UserDefaults.h"
#include "vossel/CanvasMedia/CanvasPictureInPicture.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QScreen;
class QWidget;

namespace vossel {



// A local movie's player as a card hands it over: it keeps playing while parked.
class CanvasMoviePlayer
{
public:
    virtual ~CanvasMoviePlayer() = default;
    virtual void pause() = 0;
    virtual void playFromStart() = 0;
    // Shows the picture in a panel's video area, fitted with its aspect kept; none hides it.
    virtual void showIn(QWidget *videoArea) = 0;
    // Called once when the movie has played to its end.
    std::function<void()> onEnded;
};

// The clock of a local video card: stopping it ends its time observation and saves the
// resume position.
class LocalVideoClock
{
public:
    virtual ~LocalVideoClock() = default;
    virtual void stop() = 0;
};

enum class YouTubePlayerEvent { ready, network, unavailable, restricted, identity, failed, ended };

// A web video page as its card hands it over.
class YouTubePlayerPage
{
public:
    virtual ~YouTubePlayerPage() = default;
    virtual QWidget *webView() = 0;
    // The web card's own tear-down: with `isPlaying` false it releases the page.
    virtual void tearDown() = 0;
    bool isPlaying = false;
    std::function<void(double value, bool isPlayPause)> onPlayback;
    std::function<void(YouTubePlayerEvent)> onEvent;
};

// Which media cards play on which canvas, how to pause each, and the picture-in-picture
// panel that keeps a video playing after its card left the screen. Main thread only.
class CanvasMediaPlayback : public QObject
{
    Q_OBJECT
public:
    static CanvasMediaPlayback &shared();
    explicit CanvasMediaPlayback(std::shared_ptr<UserDefaults> defaults, QObject *parent = nullptr);
    ~CanvasMediaPlayback() override;

    // Always the set of canvases in `playing`; assigned only when it differs.
    const std::set<QUuid> &playingCanvasIDs() const { return m_playingCanvasIDs; }
    std::map<QUuid, QUuid> playing;
    std::map<QUuid, std::function<void()>> pausers;
    std::vector<QUuid> order;

    // Host hooks.
    std::function<void(const QUuid &)> onReturn;
    std::function<QString(const QUuid &)> titleForNote = [](const QUuid &) { return QString(); };
    std::function<bool(const QUuid &)> shouldKeepPlaying = [](const QUuid &) { return false; };
    std::function<std::optional<QString>(const QUuid &)> resolveFileURL;
    // Stops the audio player when it holds this memo; the audio player installs it.
    std::function<void(const QUuid &)> stopAudioIfCurrent;
    // The screen the panel goes to; the main window's by default.
    std::function<QScreen *()> panelScreen;

    void setPlaying(bool isPlaying, const QUuid &noteID, const std::optional<QUuid> &canvasID,
                    std::function<void()> pause = {});
    bool isPlaying(const QUuid &noteID) const { return playing.count(noteID) > 0; }
    void stop(const QUuid &noteID);

    void parkMovie(const QUuid &noteID, std::shared_ptr<CanvasMoviePlayer> player,
                   std::shared_ptr<LocalVideoClock> clock, const QUuid &canvasID);
    struct TakenMovie
    {
        std::shared_ptr<CanvasMoviePlayer> player;
        std::shared_ptr<LocalVideoClock> clock;
    };
    std::optional<TakenMovie> takeMovie(const QUuid &noteID);
    void parkPage(std::shared_ptr<YouTubePlayerPage> page, const QUuid &noteID, const QUuid &canvasID);
    bool hasPage(const QUuid &noteID) const { return m_pages.count(noteID) > 0; }
    std::shared_ptr<YouTubePlayerPage> takePage(const QUuid &noteID);
    void removePage(const QUuid &noteID);
    void refreshPictureInPicture();

    CanvasPictureInPicture *pictureInPicture() const { return m_pip; }
    bool hasMovie(const QUuid &noteID) const { return m_movies.count(noteID) > 0; }

signals:
    void playingCanvasIDsChanged();

private:
    struct ParkedMovie
    {
        std::shared_ptr<CanvasMoviePlayer> player;
        std::shared_ptr<LocalVideoClock> clock;
        QUuid canvasID;
    };
    struct ParkedPage
    {
        std::shared_ptr<YouTubePlayerPage> page;
        QUuid canvasID;
    };

    void republish();
    void stopParkedMovie(const QUuid &noteID);
    void movieEnded(const QUuid &noteID);
    CanvasPictureInPicture &panel();

    std::shared_ptr<UserDefaults> m_defaults;
    std::set<QUuid> m_playingCanvasIDs;
    std::map<QUuid, ParkedMovie> m_movies;
    std::map<QUuid, ParkedPage> m_pages;
    QPointer<CanvasPictureInPicture> m_pip;
    CanvasMoviePlayer *m_shownMovie = nullptr;
};

} // namespace vossel
