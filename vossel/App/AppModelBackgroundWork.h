#pragma once

#include "VosselCore/AI/AIOrganizationMark.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/ModelClock.h"
#include "vossel/App/NoteMatchingWorker.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Schedule/NoteScheduleEvent.h"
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

    // --- daily state ---

    static constexpr double dailyStateCoalescing = 0.4;

    // The goal scope the recommendations and the day follow.
    struct GoalScope
    {
        std::optional<QUuid> goalID;
        quint64 revision = 0;
        friend bool operator==(const GoalScope &, const GoalScope &) = default;
    };
    // What the goal controller's Today watch was last started for.
    struct WatchedGoalKey
    {
        quint64 notesRevision = 0;
        std::optional<QUuid> goalID;
        quint64 scopeRevision = 0;
        Date day;
        QString timeZone;
        friend bool operator==(const WatchedGoalKey &, const WatchedGoalKey &) = default;
    };
    // What one computation reads, captured by value when it starts.
    struct DailyStateInputs
    {
        std::vector<Note> notes;
        std::vector<NoteScheduleEvent> events;
        Date now;
        Date startOfDay;
        QString timeZone;
        int offsetFromGMT = 0;
        GoalScope scope;
    };
    // The day's fingerprint over the inputs that change what the day shows.
    static quint64 dailyStateFingerprint(const DailyStateInputs &inputs);

    // Services of the goal controller and the day reader (arriving with their features).
    std::function<GoalScope()> selectedGoalScope;
    std::function<void(const std::vector<Note> &)> watchToday;
    // Reads the day from the captured inputs (undismissed events only); runs off the main
    // thread. Its result is handed to publishDailyState.
    std::function<QVariant(const DailyStateInputs &)> readDailyState;
    std::function<void(const QVariant &state)> publishDailyState;

    std::unique_ptr<ModelTask> dailyStateTask;
    std::optional<WatchedGoalKey> watchedGoalKey;
    std::optional<QUuid> recommendationGoalID;
    std::optional<quint64> recommendationScopeRevision;
    // Computations started and results taken over (for tests).
    int dailyStateComputations = 0;
    int dailyStatePublications = 0;

    void restartDailyStateTask();
    void startDailyStateWork();
    void stopWatchingDailyState();
    // The coalesced refresh: one computation 0.4 s after the last request.
    void scheduleDailyStateRefresh();
    void waitForDailyStateWork() { m_dailyWorker.waitForDone(); }

    // --- termination ---

    void prepareForTermination();

protected:
    AppModelBackgroundWork();
    ~AppModelBackgroundWork();

private:
    void closingFollowUp(const QUuid &noteID);
    quint64 m_linkTitleGeneration = 0;
    NoteMatchingWorker m_dailyWorker;
};

} // namespace vossel
