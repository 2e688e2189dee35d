#pragma once

#include "VosselCore/AI/AIOrganizationMark.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/ModelClock.h"
#include "vossel/App/Services/SidebarWorkNeighbours.h"
#include "vossel/NoteEditor/NoteKindIndex.h"

#include <QUrl>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// The model's bookkeeping around background AI tagging (marks, failure streaks, the pause),
// the kind reading of each memo, the memo windows' open, focus and close events, the title
// of a pasted link, and winding the model down when the application quits.
class AppModelBackgroundWork : public virtual AppModelFeature
{
public:
    static constexpr int failuresBeforeDroppingAMemo = 3;
    static constexpr int failuresBeforePausing = 5;
    static constexpr int idleThinkingQueueLimit = 128;

    std::shared_ptr<SidebarWorkNeighbours> workNeighbours = std::make_shared<SidebarWorkNeighbours>();

    // --- kind readings ---

    NoteKindIndex noteKindIndex;
    NoteKinds::Signals noteKindSignals(const QUuid &noteID);
    std::vector<QString> knownBookTitles(const std::optional<QUuid> &excluding);
    void refreshNoteKind(const QUuid &noteID);

    // --- background tagging ---

    int backgroundFailureStreak = 0;
    std::unique_ptr<ModelTask> backgroundTask;
    // Consecutive failed runs of each memo, as the request ledger counts them.
    std::map<QUuid, int> consecutiveFailures;
    std::set<QUuid> idleThinkingEligibleIDs;

    void recordOrganizationMark(const AIOrganizationMark &mark, const QUuid &noteID);
    void finishBackgroundTagging(const QUuid &noteID, bool succeeded);
    void backgroundTaggingDidFail(const QUuid &noteID, bool countsAsFailure, bool isBlocking);
    void pauseBackgroundTaggingAfterError();
    void stopBackgroundTagging();

    // --- memo windows ---

    void noteWindowDidOpen(const QUuid &noteID);
    void noteWindowDidBecomeKey(const QUuid &noteID);
    void followNoteWindow(const QUuid &noteID);
    void noteWindowDidResign(const QUuid &noteID);
    void noteWindowWillClose(const QUuid &noteID);

    // --- link titles ---

    // Finds a page's title and calls back on the main thread (an empty title on failure).
    std::function<void(const QUrl &, std::function<void(QString)>)> linkTitleFetch;
    // Memos whose link title is being looked up, with the generation of each lookup.
    std::map<QUuid, quint64> linkTitleTasks;
    void openLinkNote(const QUuid &noteID, const QUrl &url);

    // --- termination ---

    void prepareForTermination();

protected:
    AppModelBackgroundWork();
    ~AppModelBackgroundWork();

private:
    void closingFollowUp(const QUuid &noteID);
    quint64 m_linkTitleGeneration = 0;
};

} // namespace vossel
