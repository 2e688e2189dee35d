#pragma once

#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/YouTubeVideo.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/ModelClock.h"
#include "vossel/App/NoteMatchingWorker.h"

#include <QUuid>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace vossel {

// What a memo's text says about how it is shown: its first video link. Found again a
// quarter of a second after the last change, off the main thread, or at once when the
// memo is saved first.
class AppModelContent : public virtual AppModelFeature
{
public:
    // Seconds from a memo's last change to its scan.
    static constexpr double contentRefreshDelay = 0.25;

    // The one serial executor of the video-link scans and the related-memo matching.
    NoteMatchingWorker noteMatchingWorker;

    std::map<QUuid, std::unique_ptr<ModelTask>> contentTasks;
    std::map<QUuid, QUuid> contentGenerations;
    std::set<QUuid> pendingContent;

    // Schedules the scan of a changed memo; a newer change replaces it.
    void scheduleContentRefresh(const Note &note);
    // Scans and applies a pending refresh of the memo at once.
    void flushContentRefresh(const Note &note);
    // Applies a scan result: the known video and the attachment tags of the memo.
    void applyContentSnapshot(const std::optional<YouTubeVideo> &video, const QUuid &noteID);
    // Forgets everything pending for a memo that goes away.
    void forgetContent(const QUuid &noteID);

protected:
    AppModelContent();
    ~AppModelContent();

private:
    void startContentScan(const QUuid &noteID, const QUuid &generation, const QString &body);
};

} // namespace vossel
