#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Goal/NoteRecordReading.h"
#include "VosselCore/Note/NoteLinkMarkup.h"

#include <QPointer>
#include <QTimeZone>
#include <algorithm>

namespace vossel {

AppModelBackgroundWork::AppModelBackgroundWork() = default;
AppModelBackgroundWork::~AppModelBackgroundWork() = default;

namespace {

void eraseFirst(std::vector<QUuid> &list, const QUuid &id)
{
    if (const auto found = std::find(list.begin(), list.end(), id); found != list.end())
        list.erase(found);
}

// The organisation state of a memo hears of its change once such states can be told.
template<typename Model>
void tellOrganizationState(Model &m, const QUuid &noteID)
{
    if constexpr (requires { m.organizationStates.find(noteID)->second->noteDidChange(); }) {
        if (const auto found = m.organizationStates.find(noteID); found != m.organizationStates.end())
            found->second->noteDidChange();
    }
}

} // namespace

// --- kind readings ---

std::vector<QString> AppModelBackgroundWork::knownBookTitles(const std::optional<QUuid> &excluding)
{
    AppModel &m = model();
    std::vector<QString> raw;
    for (const auto &[noteID, book] : m.noteBooks()) {
        if (excluding && noteID == *excluding)
            continue;
        if (const std::optional<Note> note = m.note(noteID))
            raw.push_back(note->title);
        if (book.catalogTitle)
            raw.push_back(*book.catalogTitle);
    }
    for (const QString &title : workNeighbours->goalBookTitles())
        raw.push_back(title);
    std::vector<QString> result;
    for (const QString &title : raw) {
        const QString trimmed = text::trimmed(title);
        if (text::graphemeCount(trimmed) >= 2 && std::find(result.begin(), result.end(), trimmed) == result.end())
            result.push_back(trimmed);
    }
    return result;
}

NoteKinds::Signals AppModelBackgroundWork::noteKindSignals(const QUuid &noteID)
{
    AppModel &m = model();
    NoteKinds::Signals result;
    result.isBook = m.noteBooks().contains(noteID);
    result.hasSchedule = std::any_of(m.calendarEvents.begin(), m.calendarEvents.end(), [&](const NoteScheduleEvent &e) {
        return e.noteID == noteID && !e.dismissedAt;
    });
    result.bookTitles = knownBookTitles(noteID);
    if (const auto mark = m.organizationMarks.find(noteID); mark != m.organizationMarks.end())
        result.aiKind = mark->second.kind;
    return result;
}

void AppModelBackgroundWork::refreshNoteKind(const QUuid &noteID)
{
    const std::optional<Note> note = model().note(noteID);
    if (!note || note->archivedAt) {
        noteKindIndex.setReading(std::nullopt, noteID);
        return;
    }
    NoteKindReading reading;
    reading.kind = NoteKinds::of(*note, noteKindSignals(noteID));
    if (reading.kind == NoteKind::record || reading.kind == NoteKind::diary)
        reading.record = NoteRecordReading::read(note->title, note->body);
    if (reading.kind == NoteKind::quote)
        reading.quotedBook = NoteKinds::quotedBook(*note, knownBookTitles(noteID));
    noteKindIndex.setReading(reading, noteID);
}

// --- background tagging ---

void AppModelBackgroundWork::recordOrganizationMark(const AIOrganizationMark &mark, const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    m.organizationMarks.insert_or_assign(noteID, mark);
    if (noteKindIndex.readings().contains(noteID))
        refreshNoteKind(noteID);
    if (mark.semanticCharacterCounts) {
        AppModel::IdleThinkingBaseline::Counts counts(mark.semanticCharacterCounts->begin(), mark.semanticCharacterCounts->end());
        m.idleThinkingBaselines.insert_or_assign(noteID, AppModel::IdleThinkingBaseline::counts(std::move(counts)));
    }
    idleThinkingEligibleIDs.erase(noteID);
    const auto before = m.idleThinkingQueue.size();
    std::erase(m.idleThinkingQueue, noteID);
    if (m.idleThinkingQueue.size() != before)
        workNeighbours->persistIdleThinkingQueues();
    workNeighbours->resumeIdleThinkingQueue();
}

void AppModelBackgroundWork::finishBackgroundTagging(const QUuid &noteID, bool succeeded)
{
    assertMainThread();
    AppModel &m = model();
    if (workNeighbours->hasSavedNoteAIQueue)
        workNeighbours->finishRunning(noteID, succeeded ? SidebarWorkNeighbours::RunOutcome::completed
                                                        : SidebarWorkNeighbours::RunOutcome::handedBack);
    if (m.backgroundAnalysis.erase(noteID) == 0)
        return;
    if (succeeded) {
        backgroundFailureStreak = 0;
        std::erase(m.backgroundQueue, noteID);
        std::vector<QUuid> reorganize = m.reorganizeQueue();
        eraseFirst(reorganize, noteID);
        if (reorganize != m.reorganizeQueue())
            m.reorganizeQueue = std::move(reorganize);
    }
    if (m.reorganizeQueue().empty() && m.reorganizeTotal() != 0)
        m.reorganizeTotal = 0;
}

void AppModelBackgroundWork::backgroundTaggingDidFail(const QUuid &noteID, bool countsAsFailure, bool isBlocking)
{
    assertMainThread();
    AppModel &m = model();
    if (workNeighbours->hasSavedNoteAIQueue) {
        workNeighbours->finishRunning(noteID, countsAsFailure ? SidebarWorkNeighbours::RunOutcome::failed
                                                              : SidebarWorkNeighbours::RunOutcome::handedBack);
        if (countsAsFailure)
            pauseBackgroundTaggingAfterError();
        else
            finishBackgroundTagging(noteID, false);
        return;
    }
    if (!countsAsFailure) {
        finishBackgroundTagging(noteID, false);
        return;
    }
    if (isBlocking) {
        pauseBackgroundTaggingAfterError();
        return;
    }
    ++backgroundFailureStreak;
    if (const auto found = consecutiveFailures.find(noteID);
        found != consecutiveFailures.end() && found->second >= failuresBeforeDroppingAMemo) {
        std::erase(m.backgroundQueue, noteID);
        std::vector<QUuid> reorganize = m.reorganizeQueue();
        eraseFirst(reorganize, noteID);
        if (reorganize != m.reorganizeQueue())
            m.reorganizeQueue = std::move(reorganize);
    }
    if (backgroundFailureStreak >= failuresBeforePausing)
        pauseBackgroundTaggingAfterError();
    else
        finishBackgroundTagging(noteID, false);
}

void AppModelBackgroundWork::pauseBackgroundTaggingAfterError()
{
    assertMainThread();
    AppModel &m = model();
    m.reorganizeQueue = std::vector<QUuid>{};
    m.reorganizeTotal = 0;
    m.backgroundQueue.clear();
    backgroundFailureStreak = 0;
    m.backgroundTaggingPausedAfterError = true;
    if (m.preferences) {
        m.preferences->setBool(AppModel::backgroundTaggingPausedKey, true);
        m.preferences->setString(AppModel::backgroundTaggingPauseOwnerKey, QStringLiteral("saved-memo-queue"));
    }
    stopBackgroundTagging();
}

void AppModelBackgroundWork::stopBackgroundTagging()
{
    assertMainThread();
    AppModel &m = model();
    if (workNeighbours->hasSavedNoteAIQueue)
        workNeighbours->releaseRunning();
    backgroundTask.reset();
    m.backgroundQueue.clear();
    backgroundFailureStreak = 0;
    const std::vector<QUuid> inFlight(m.backgroundAnalysis.begin(), m.backgroundAnalysis.end());
    for (const QUuid &id : inFlight)
        m.cancelPendingAIWork(id);
    m.backgroundAnalysis.clear();
}

// --- memo windows ---

void AppModelBackgroundWork::noteWindowDidOpen(const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    if (!m.note(noteID))
        return;
    if (m.openNoteWindows.insert(noteID).second && m.aiSessionAttempts) {
        AIWindowSessionAttempts &attempts = *m.aiSessionAttempts;
        attempts.active.insert(noteID);
        auto state = std::make_shared<AIWindowSessionAttempts::State>();
        if (attempts.storedCount)
            state->attemptCount = attempts.storedCount(noteID).value_or(0);
        attempts.states.insert_or_assign(noteID, std::move(state));
    }
    noteWindowDidBecomeKey(noteID);
}

void AppModelBackgroundWork::noteWindowDidBecomeKey(const QUuid &noteID)
{
    AppModel &m = model();
    if (m.openNoteWindows.contains(noteID) && m.note(noteID))
        m.activeNoteWindows.insert(noteID);
}

void AppModelBackgroundWork::followNoteWindow(const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    const std::optional<Note> note = m.note(noteID);
    if (!note)
        return;
    if (m.canvasServices.selectGoalForNote)
        m.canvasServices.selectGoalForNote(noteID);
    if (note->archivedAt || m.isInboxNote(*note))
        return;
    const auto &canvases = m.canvases();
    if (std::none_of(canvases.begin(), canvases.end(), [&](const MemoCanvas &c) { return c.id == note->canvasID; }))
        return;
    MemoCanvasState state = m.canvasState();
    state.selectCanvas(note->canvasID);
    m.setCanvasState(std::move(state));
    if (m.selectedCanvasID() != note->canvasID) {
        const QUuid previous = m.selectedCanvasID();
        m.selectedCanvasID = note->canvasID;
        m.recordRecentCanvas(previous);
        m.refreshTodoProjection();
    }
    m.selectNote(noteID);
}

void AppModelBackgroundWork::noteWindowDidResign(const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    if (m.highlightSurvivesNextDeactivation)
        m.highlightSurvivesNextDeactivation = false;
    else
        workNeighbours->clearHighlight(noteID);
    workNeighbours->stopIdleCountdown(noteID);
    if (!m.openNoteWindows.contains(noteID))
        return;
    if (m.activeNoteWindows.erase(noteID) == 0)
        return;
    closingFollowUp(noteID);
}

void AppModelBackgroundWork::noteWindowWillClose(const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    workNeighbours->stopIdleCountdown(noteID);
    if (m.idleOrganizationRequests.contains(noteID)) {
        m.cancelPendingAIWork(noteID);
        tellOrganizationState(m, noteID);
    }
    m.highlightSurvivesNextDeactivation = false;
    workNeighbours->clearHighlight(noteID);
    if (m.openNoteWindows.erase(noteID) == 0)
        return;
    if (m.aiSessionAttempts) {
        m.aiSessionAttempts->active.erase(noteID);
        m.aiSessionAttempts->states.erase(noteID);
    }
    m.activeNoteWindows.erase(noteID);
    if (m.bodyFocusRequests().contains(noteID)) {
        auto requests = m.bodyFocusRequests();
        requests.erase(noteID);
        m.bodyFocusRequests = std::move(requests);
    }
    closingFollowUp(noteID);
}

void AppModelBackgroundWork::closingFollowUp(const QUuid &noteID)
{
    AppModel &m = model();
    const bool needed = m.dirtyIDs.contains(noteID) || m.pendingPresentationNoteIDs.contains(noteID)
        || m.pendingDietAuthoring.contains(noteID);
    if (needed) {
        if (const std::optional<Note> note = m.note(noteID); note && m.neighbours->dietGoalID(*note))
            m.pendingDietAuthoring.insert(noteID);
    }
    if (m.dirtyIDs.contains(noteID) && !m.saveNote(noteID))
        return; // the save path reports the failure; nothing follows this time
    m.noteScheduleDidChange(noteID);
    if (needed)
        workNeighbours->readyClimberAuthoring(noteID);
    workNeighbours->syncCloudNow();
    if (needed)
        m.neighbours->queueDietMemoAnalysis(noteID);
}

// --- link titles ---

void AppModelBackgroundWork::openLinkNote(const QUuid &noteID, const QUrl &url)
{
    assertMainThread();
    AppModel &m = model();
    if (linkTitleTasks.contains(noteID))
        return;
    const std::optional<Note> note = m.note(noteID);
    if (!note)
        return;
    if (!linkTitleFetch) {
        if (!m.isInboxNote(*note))
            m.beginCanvasWriting(noteID);
        return;
    }
    const QString body = note->body;
    const quint64 generation = ++m_linkTitleGeneration;
    linkTitleTasks[noteID] = generation;
    QPointer<AppModel> weak(&m);
    linkTitleFetch(url, [weak, noteID, url, body, generation](QString title) {
        if (!weak)
            return;
        AppModel &model = *weak;
        const auto task = model.linkTitleTasks.find(noteID);
        if (task == model.linkTitleTasks.end() || task->second != generation)
            return;
        model.linkTitleTasks.erase(task);
        if (model.isTerminating || !model.store)
            return;
        const std::optional<Note> current = model.note(noteID);
        if (!current || current->archivedAt || current->body != body)
            return; // the user's edit stands
        if (model.canvasInlineEditingNoteIDs.contains(noteID))
            return;
        const QString trimmed = text::trimmed(title);
        const std::optional<URL> address = URL::parse(url.toString());
        if (!trimmed.isEmpty() && address) {
            const QString linked = NoteLinkMarkup::markup(trimmed, *address);
            model.updateNote(noteID, false, false, [&](Note &n) { n.body = linked; });
            model.saveNote(noteID);
        }
        if (!model.isInboxNote(*current))
            model.beginCanvasWriting(noteID);
    });
}

// --- daily state ---

quint64 AppModelBackgroundWork::dailyStateFingerprint(const DailyStateInputs &in)
{
    size_t seed = 0;
    const auto mix = [&](auto value) { seed = qHashMulti(seed, value); };
    for (const Note &note : in.notes) {
        mix(note.id);
        mix(note.updatedAt.secondsSince1970);
        mix(note.archivedAt.has_value());
        if (note.archivedAt)
            mix(note.archivedAt->secondsSince1970);
        mix(note.tags.size());
        for (const QString &tag : note.tags)
            mix(tag);
    }
    for (const NoteScheduleEvent &event : in.events) {
        if (event.dismissedAt)
            continue;
        mix(event.id);
        mix(event.start.secondsSince1970);
        mix(event.end.secondsSince1970);
        mix(event.title);
        mix(event.isAllDay);
    }
    mix(qint64(std::floor(in.now.secondsSince1970 / 300)));
    mix(in.startOfDay.secondsSince1970);
    mix(in.timeZone);
    mix(in.offsetFromGMT);
    mix(in.scope.goalID.has_value());
    if (in.scope.goalID)
        mix(*in.scope.goalID);
    mix(in.scope.revision);
    return quint64(seed);
}

void AppModelBackgroundWork::scheduleDailyStateRefresh()
{
    AppModel &m = model();
    if (!m.dailyStateIsWatched || m.isTerminating)
        return;
    dailyStateTask = m.clock->schedule(dailyStateCoalescing, [this] { startDailyStateWork(); });
}

void AppModelBackgroundWork::restartDailyStateTask()
{
    AppModel &m = model();
    if (!m.dailyStateIsWatched || m.isTerminating)
        return;
    dailyStateTask.reset();
    startDailyStateWork();
}

void AppModelBackgroundWork::startDailyStateWork()
{
    assertMainThread();
    AppModel &m = model();
    const GoalScope scope = selectedGoalScope ? selectedGoalScope() : GoalScope{};
    if (scope.goalID != recommendationGoalID || recommendationScopeRevision != scope.revision) {
        m.resetDailyStateWork();
        recommendationGoalID = scope.goalID;
        recommendationScopeRevision = scope.revision;
    }
    const Date now = m.clock->date();
    const Date day = m.calendar.startOfDay(now);
    const QString zone = m.calendar.timeZone().isEmpty() ? QString::fromUtf8(QTimeZone::systemTimeZoneId())
                                                         : m.calendar.timeZone();
    const WatchedGoalKey key{m.savedNotesRevision, scope.goalID, scope.revision, day, zone};
    if (watchedGoalKey != key) {
        watchedGoalKey = key;
        if (watchToday)
            watchToday(m.suggestionNotes);
    }
    m.dailyStateGeneration = QUuid::createUuid();
    m.dailyStateWork.cancel();

    auto inputs = std::make_shared<DailyStateInputs>();
    inputs->notes = m.suggestionNotes;
    inputs->events = m.calendarEvents;
    inputs->now = now;
    inputs->startOfDay = day;
    inputs->timeZone = zone;
    inputs->offsetFromGMT = QTimeZone(zone.toUtf8()).offsetFromUtc(QDateTime::fromSecsSinceEpoch(qint64(now.secondsSince1970)));
    inputs->scope = scope;
    const std::optional<quint64> previous = m.dailyStateKey ? std::optional<quint64>(quint64(*m.dailyStateKey)) : std::nullopt;
    const QUuid generation = m.dailyStateGeneration;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    m.dailyStateWork = Cancellable([cancelled] { *cancelled = true; });
    ++dailyStateComputations;
    using Result = std::optional<std::pair<quint64, QVariant>>;
    const auto reader = readDailyState;
    m_dailyWorker.run<Result>(
        &m,
        [inputs, previous, cancelled, reader]() -> Result {
            if (*cancelled)
                return std::nullopt;
            // The model keeps the fingerprint in 31 bits; compare in that width.
            const quint64 fingerprint = dailyStateFingerprint(*inputs) & 0x7fffffff;
            if ((previous && *previous == fingerprint) || *cancelled)
                return std::nullopt;
            return std::pair{fingerprint, reader ? reader(*inputs) : QVariant()};
        },
        [this, generation, cancelled](Result result) {
            AppModel &model = this->model();
            if (*cancelled || !model.dailyStateIsWatched || generation != model.dailyStateGeneration)
                return; // stale: a newer computation or a stopped watch
            if (!result) {
                model.dailyStateWork = Cancellable();
                return;
            }
            ++dailyStatePublications;
            if (publishDailyState)
                publishDailyState(result->second);
            model.dailyStateHasLoaded = true;
            model.dailyStateKey = int(result->first);
            model.dailyStateWork = Cancellable();
        });
}

void AppModelBackgroundWork::stopWatchingDailyState()
{
    assertMainThread();
    AppModel &m = model();
    m.dailyStateIsWatched = false;
    watchedGoalKey.reset();
    m.dailyStateGeneration = QUuid::createUuid();
    dailyStateTask.reset();
    m.dailyStateWork.cancel();
    workNeighbours->stopWatchingToday();
}

// --- termination ---

void AppModelBackgroundWork::prepareForTermination()
{
    assertMainThread();
    AppModel &m = model();
    workNeighbours->settleMergeNotice();
    workNeighbours->stopDietAnalysis();
    m.aiConnectionGeneration = QUuid::createUuid();
    workNeighbours->cancelRuntimeInstaller();
    for (const QUuid &id : idleThinkingEligibleIDs) {
        if (m.note(id) && std::find(m.idleThinkingQueue.begin(), m.idleThinkingQueue.end(), id) == m.idleThinkingQueue.end())
            m.idleThinkingQueue.push_back(id);
    }
    if (m.idleThinkingQueue.size() > size_t(idleThinkingQueueLimit))
        m.idleThinkingQueue.erase(m.idleThinkingQueue.begin(),
                                  m.idleThinkingQueue.end() - idleThinkingQueueLimit);
    workNeighbours->persistIdleThinkingQueues();
    m.isTerminating = true;
    workNeighbours->cancelClimberAuthoring();
    workNeighbours->cancelGoalProposals();
    workNeighbours->cancelAIInbox();
    if (workNeighbours->hasSavedNoteAIQueue) {
        workNeighbours->cancelSavedQueueTimer();
        workNeighbours->releaseRunning();
    }
    stopWatchingDailyState();
    workNeighbours->cancelFollowUpPrompts();
    linkTitleTasks.clear();
    backgroundTask.reset();
    m.cancelAllAIWork();
}

} // namespace vossel
