#pragma once

#include <QString>
#include <QUuid>
#include <vector>

namespace vossel {

// What the model's background bookkeeping, memo-window handlers and termination call of
// features that arrive on their own (the saved-memo AI queue, idle thinking, the mascot,
// cloud sync, the calendar highlight, goal books, follow-up prompts). Each default keeps
// what it was told, so the model works without the feature and tests can look at it.
class SidebarWorkNeighbours
{
public:
    virtual ~SidebarWorkNeighbours() = default;

    // The saved-memo AI queue, when background work runs through it.
    enum class RunOutcome { completed, handedBack, failed };
    bool hasSavedNoteAIQueue = false;
    virtual void finishRunning(const QUuid &noteID, RunOutcome outcome) { finished.push_back({noteID, outcome}); }
    virtual void releaseRunning() { ++releases; }
    virtual void cancelSavedQueueTimer() { ++timerCancellations; }

    // Idle thinking.
    virtual void resumeIdleThinkingQueue() { ++idleResumes; }
    virtual void persistIdleThinkingQueues() { ++idlePersists; }

    // The calendar highlight owned by a memo; `keepsOnce` spares it one deactivation.
    virtual void clearHighlight(const QUuid &noteID) { clearedHighlights.push_back(noteID); }
    virtual void stopIdleCountdown(const QUuid &noteID) { stoppedCountdowns.push_back(noteID); }
    virtual void readyClimberAuthoring(const QUuid &noteID) { climberReady.push_back(noteID); }
    virtual void syncCloudNow() { ++cloudSyncs; }

    // The titles of the goal books, for quotes.
    virtual std::vector<QString> goalBookTitles() { return {}; }

    // Winding down.
    virtual void settleMergeNotice() { ++mergeNoticesSettled; }
    virtual void stopDietAnalysis() { ++dietStops; }
    virtual void cancelRuntimeInstaller() { ++installerCancellations; }
    virtual void cancelClimberAuthoring() { ++climberCancellations; }
    virtual void cancelGoalProposals() { ++proposalCancellations; }
    virtual void cancelAIInbox() { ++inboxCancellations; }
    virtual void stopWatchingToday() { ++todayWatchStops; }
    virtual void cancelFollowUpPrompts() { ++promptCancellations; }

    struct Finished
    {
        QUuid noteID;
        RunOutcome outcome;
        friend bool operator==(const Finished &, const Finished &) = default;
    };
    std::vector<Finished> finished;
    int releases = 0;
    int timerCancellations = 0;
    int idleResumes = 0;
    int idlePersists = 0;
    std::vector<QUuid> clearedHighlights;
    std::vector<QUuid> stoppedCountdowns;
    std::vector<QUuid> climberReady;
    int cloudSyncs = 0;
    int mergeNoticesSettled = 0;
    int dietStops = 0;
    int installerCancellations = 0;
    int climberCancellations = 0;
    int proposalCancellations = 0;
    int inboxCancellations = 0;
    int todayWatchStops = 0;
    int promptCancellations = 0;
};

} // namespace vossel
