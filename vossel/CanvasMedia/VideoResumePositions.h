#pragma once

#include "platform/Defaults/UserDefaults.h"

#include <QUuid>
#include <memory>
#include <optional>

namespace vossel {

// Where each memo's audio or video was left off, shared by both kinds of media: whole
// seconds per memo, the newest 300 kept. Two seconds or less counts as "from the start".
class VideoResumePositions
{
public:
    static inline const QString defaultsKey = QStringLiteral("vossel.video.resumeSeconds.v1");
    static constexpr int maximumEntries = 300;

    explicit VideoResumePositions(std::shared_ptr<UserDefaults> defaults);

    void save(double seconds, const QUuid &noteID);
    // The saved whole seconds when at least 3.
    std::optional<int> seconds(const QUuid &noteID) const;

private:
    std::shared_ptr<UserDefaults> m_defaults;
};

// The memos whose video starts again when it ends.
class VideoLoops
{
public:
    static inline const QString defaultsKey = QStringLiteral("Ostrel.youtube.loopingNotes.v1");
    explicit VideoLoops(std::shared_ptr<UserDefaults> defaults) : m_defaults(std::move(defaults)) {}
    bool contains(const QUuid &noteID) const;

private:
    std::shared_ptr<UserDefaults> m_defaults;
};

} // namespace vossel
