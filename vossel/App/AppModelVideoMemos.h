#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/NoteCanvasPosition.h"
#include "VosselCore/Note/YouTubeVideo.h"
#include "vossel/App/AppModelFeature.h"

#include <QString>
#include <QUuid>
#include <optional>

namespace vossel {

// Video memos: a memo whose body is one video's watch link, made by the share hand-over,
// paste and the link composer.
class AppModelVideoMemos : public virtual AppModelFeature
{
public:
    static inline const QString placeholderTitle = QStringLiteral("YouTube 영상");
    static inline const QString failureLead = QStringLiteral("영상을 추가하지 못했어요. ");
    static constexpr qsizetype maximumTitleCharacters = 200;

    // Stores a video memo with the given id; none when the store is closed, the id is taken,
    // or saving fails (the sentence then shows in `actionError`).
    std::optional<QUuid> createVideoMemo(const YouTubeVideo &video, const QString &title, const QUuid &id,
                                         const std::optional<NoteCanvasPosition> &position,
                                         const std::optional<QUuid> &canvasID = std::nullopt,
                                         const std::optional<Date> &createdAt = std::nullopt, bool selects = true);

    // The title a new video memo gets: trimmed, at most 200 characters, else the placeholder.
    static QString videoMemoTitle(const QString &title);

protected:
    AppModelVideoMemos() = default;
    ~AppModelVideoMemos() = default;
};

} // namespace vossel
