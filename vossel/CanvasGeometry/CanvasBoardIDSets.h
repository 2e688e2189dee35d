#pragma once

#include "VosselCore/Note/YouTubeVideo.h"

#include <QString>
#include <QUuid>
#include <map>
#include <optional>
#include <set>

namespace vossel {

// Turns the model's known videos and save errors into the id sets the geometry cache
// takes, recomputing only when those change, so the cache sees identical sets.
class CanvasBoardIDSets
{
public:
    const std::set<QUuid> &videoIDs(const std::map<QUuid, YouTubeVideo> &videos, const std::set<QUuid> &videoFiles)
    {
        if (m_videos && *m_videos == videos && m_videoFiles && *m_videoFiles == videoFiles)
            return m_videoIDs;
        m_videos = videos;
        m_videoFiles = videoFiles;
        m_videoIDs = videoFiles;
        for (const auto &[id, video] : videos)
            m_videoIDs.insert(id);
        return m_videoIDs;
    }

    const std::set<QUuid> &saveErrorIDs(const std::map<QUuid, QString> &saveErrors)
    {
        if (m_saveErrors && *m_saveErrors == saveErrors)
            return m_saveErrorIDs;
        m_saveErrors = saveErrors;
        m_saveErrorIDs.clear();
        for (const auto &[id, message] : saveErrors)
            m_saveErrorIDs.insert(id);
        return m_saveErrorIDs;
    }

private:
    std::optional<std::map<QUuid, YouTubeVideo>> m_videos;
    std::optional<std::set<QUuid>> m_videoFiles;
    std::set<QUuid> m_videoIDs;
    std::optional<std::map<QUuid, QString>> m_saveErrors;
    std::set<QUuid> m_saveErrorIDs;
};

} // namespace vossel
