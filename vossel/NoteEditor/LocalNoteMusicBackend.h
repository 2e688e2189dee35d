#pragma once

#include "vossel/NoteEditor/NoteMusicController.h"

#include <QString>

namespace vossel {

// Plays music files through Qt Multimedia: the track's own file, or the built-in loop named
// after its id ("<id>.ogg" in the "Music" folder beside the program or in its resources).
class LocalNoteMusicBackend : public NoteMusicBackend
{
public:
    explicit LocalNoteMusicBackend(QString musicFolder = QString());
    std::function<void()> prepare(const NoteMusicTrack &track, std::function<void(Result)> completion) override;

    // The file of a track, or an empty text when there is none.
    QString fileFor(const NoteMusicTrack &track) const;

private:
    QString m_musicFolder;
};

} // namespace vossel
