#include "vossel/NoteEditor/NoteMusicTrack.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace vossel {

const std::vector<NoteMusicTrack> &NoteMusicTrack::builtIn()
{
    static const std::vector<NoteMusicTrack> tracks{
        {QStringLiteral("morning-light"), QStringLiteral("느린 아침"), std::nullopt, std::nullopt},
        {QStringLiteral("quiet-rain"), QStringLiteral("창가의 빗방울"), std::nullopt, std::nullopt},
        {QStringLiteral("starlight"), QStringLiteral("별빛 산책"), std::nullopt, std::nullopt},
        {QStringLiteral("forest-breath"), QStringLiteral("숲의 숨결"), std::nullopt, std::nullopt},
        {QStringLiteral("still-water"), QStringLiteral("고요한 물결"), std::nullopt, std::nullopt},
        {QStringLiteral("slow-clouds"), QStringLiteral("느린 구름"), std::nullopt, std::nullopt},
    };
    return tracks;
}

NoteMusicLibrary &NoteMusicLibrary::shared()
{
    static NoteMusicLibrary *library = new NoteMusicLibrary;
    return *library;
}

void NoteMusicLibrary::replaceExtraTracks(std::vector<NoteMusicTrack> tracks)
{
    {
        std::lock_guard guard(m_lock);
        m_extra = std::move(tracks);
    }
    QMetaObject::invokeMethod(this, [this] { emit changed(); }, Qt::QueuedConnection);
}

std::vector<NoteMusicTrack> NoteMusicLibrary::allTracks() const
{
    std::vector<NoteMusicTrack> all = NoteMusicTrack::builtIn();
    std::lock_guard guard(m_lock);
    all.insert(all.end(), m_extra.begin(), m_extra.end());
    return all;
}

std::optional<NoteMusicTrack> NoteMusicLibrary::track(const QString &id) const
{
    for (const NoteMusicTrack &t : allTracks())
        if (t.id == id)
            return t;
    return std::nullopt;
}

} // namespace vossel
