#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <mutex>
#include <optional>
#include <vector>

namespace vossel {

// One track of the writing music: built in (no url, no pack) or brought by a content pack.
struct NoteMusicTrack
{
    QString id;
    QString title;
    std::optional<QUrl> url;
    std::optional<QString> packID;

    static const std::vector<NoteMusicTrack> &builtIn();
    friend bool operator==(const NoteMusicTrack &, const NoteMusicTrack &) = default;
};

// The built-in tracks and the installed content packs' tracks.
class NoteMusicLibrary : public QObject
{
    Q_OBJECT

public:
    static NoteMusicLibrary &shared();

    // Callable from any thread; the change notice comes on the main thread.
    void replaceExtraTracks(std::vector<NoteMusicTrack> tracks);
    std::optional<NoteMusicTrack> track(const QString &id) const;
    std::vector<NoteMusicTrack> allTracks() const;

signals:
    void changed();

private:
    mutable std::mutex m_lock;
    std::vector<NoteMusicTrack> m_extra;
};

} // namespace vossel
