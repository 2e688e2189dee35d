#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Store/NoteStore.h"

#include <QMetaObject>
#include <QPointer>

namespace vossel {

AppModelAI::AppModelAI() = default;
AppModelAI::~AppModelAI() = default;

bool AppModelAI::hasReplacementAIOperations() const
{
    return analysisOperation || continuationAnalysisOperation || organizationOperation;
}

QString AppModelAI::modelKey(AIProviderID provider)
{
    switch (provider) {
    case AIProviderID::chatGPT:
        return QStringLiteral("Wembi.selectedModel");
    case AIProviderID::gemini:
        return QStringLiteral("Wembi.selectedAntigravityModel");
    case AIProviderID::claude:
        break;
    }
    return QStringLiteral("Wembi.selectedAccountModel.claude");
}

QString AppModelAI::restoreConnectionKey(AIProviderID provider)
{
    switch (provider) {
    case AIProviderID::chatGPT:
        return QStringLiteral("Wembi.restoreAIConnection");
    case AIProviderID::gemini:
        return QStringLiteral("Wembi.restoreAntigravityConnection");
    case AIProviderID::claude:
        break;
    }
    return QStringLiteral("Wembi.restoreAIAccountConnection.claude");
}

QString AppModelAI::storedModelName(AIProviderID provider, UserDefaults &defaults)
{
    const QString key = modelKey(provider);
    const QString stored = defaults.stringValue(key).value_or(QString());
    const QString normalized = AIModelIdentity::normalizedModelName(stored, provider);
    if (normalized != stored)
        defaults.setString(key, normalized);
    return normalized;
}

void AppModelAI::selectedModelDidChange(const QString &oldValue)
{
    model().preferences->setString(modelKey(ai->selectedProvider()), selectedModel());
    if (selectedModel() == oldValue)
        return;
    cancelAllAIWork();
}

void AppModelAI::chooseCheapestModelIfNeeded(const std::vector<AIProviderModel> &models)
{
    if (models.empty() || !selectedModel().isEmpty())
        return;
    const QString chosenKey = cheapestModelChosenKeyPrefix + rawValue(ai->selectedProvider());
    if (model().preferences->boolValue(chosenKey).value_or(false))
        return;
    const auto cheapest =
        std::find_if(models.begin(), models.end(), [](const AIProviderModel &m) { return m.isCheapest; });
    if (cheapest == models.end())
        return;
    selectedModel = cheapest->id;
    model().preferences->setBool(chosenKey, true);
}

void AppModelAI::cancelAllAIWork()
{
    ++aiWorkCancellationCount;
    backgroundAnalysis.clear();
    backgroundQueue.clear();
    analysisQueue.clear();
    idleThinkingQueue.clear();
    idleOrganizationRequests.clear();
}

void AppModelAI::resumeAnalysesWaitingForRuntime()
{
    if (ai->isAnswering() || !chatQueue.empty())
        return;
    for (const auto &id : runtimeWaitingAnalysis)
        analysisQueue.push_back(id);
    runtimeWaitingAnalysis.clear();
}

void AppModelAI::startNextQueuedChat()
{
    // Memo chat brings its queue runner; nothing is queued before it exists.
}

void AppModelAI::clearAIInboxPauseMessage()
{
    auto &inbox = model().aiInbox();
    if (inbox.pauseMessage())
        inbox.pauseMessage = std::nullopt;
}

void AppModelAI::pauseBackgroundTagging()
{
    if (!reorganizeQueue().empty())
        reorganizeQueue = {};
    if (reorganizeTotal() != 0)
        reorganizeTotal = 0;
    backgroundQueue.clear();
    backgroundAnalysis.clear();
    backgroundTaggingPausedAfterError = true;
    model().preferences->setBool(backgroundTaggingPausedKey, true);
    model().preferences->setString(backgroundTaggingPauseOwnerKey, QStringLiteral("saved-memo-queue"));
}

void AppModelAI::refreshGoalCanvases()
{
    ++goalCanvasRefreshCount;
    AppModel &m = model();
    if (!m.store)
        return;
    try {
        std::vector<MemoCanvas> live;
        std::vector<MemoCanvas> retired;
        for (auto &canvas : m.store->canvases())
            (canvas.deletedAt ? retired : live).push_back(std::move(canvas));
        MemoCanvasState state = m.canvasState();
        state.reload(live, m.notes());
        m.setCanvasState(state);
        m.retiredCanvases = std::move(retired);
        m.canvases = state.canvases;
    } catch (const VosselError &error) {
        m.actionError = QStringLiteral("목표 캔버스를 불러오지 못했어요. ") + error.userText();
    } catch (const std::exception &error) {
        m.actionError = QStringLiteral("목표 캔버스를 불러오지 못했어요. ") + QString::fromUtf8(error.what());
    }
}

void AppModelAI::restoreIdleThinkingQueue()
{
    // Idle thinking is off at start; the queue is restored when it is switched on.
    if (!idleThinkingEnabled)
        return;
}

void AppModelAI::installStartupObservations()
{
    AppModel &m = model();
    QPointer<AppModel> weak(&m);
    GoalController &goals = m.goals();

    // 1. Goals changed: the Today marker and the goal canvases.
    boardGoalObservation = goals.goals.subscribe(Publishers::droppingFirst<std::vector<GoalListItem>>(
        Publishers::removingDuplicates<std::vector<GoalListItem>>([weak](const std::vector<GoalListItem> &) {
            if (!weak)
                return;
            auto &board = weak->boardPanelChanges;
            if (board.visibleMode != BoardSidebarMode::today) {
                ++board.values.today;
                board.refreshNewModes();
            }
            weak->refreshGoalCanvases();
        })));

    // 2. Life history changed: only ids and titles count.
    historyCanvasObservation = goals.timeline.lifeHistory.entries.subscribe(
        Publishers::mapping<std::vector<LifeHistoryEntryItem>, QStringList>(
            [](const std::vector<LifeHistoryEntryItem> &entries) {
                QStringList texts;
                for (const auto &e : entries)
                    texts.append(uuidText(e.id) + u':' + e.title);
                return texts;
            },
            Publishers::removingDuplicates<QStringList>(Publishers::droppingFirst<QStringList>([weak](const QStringList &) {
                if (weak)
                    weak->refreshGoalCanvases();
            }))));

    // 3. Goal controller changed: book indexes, once per pass of the run loop.
    {
        auto debouncer = std::make_shared<Debouncer>(0, [weak] {
            if (weak)
                weak->rebuildBookIndexes();
        });
        readingBooksObservation = goals.objectWillChange.subscribe([debouncer] { debouncer->trigger(); });
    }

    // 4. Usage reporting of the connection.
    if (m.parameters().usageReportingEnabled && m.parameters().reportConnection) {
        auto last = std::make_shared<std::optional<bool>>();
        auto current = std::make_shared<bool>(false);
        auto report = m.parameters().reportConnection;
        auto debouncer = std::make_shared<Debouncer>(5000, [last, current, report] {
            if (*last == *current)
                return;
            *last = *current;
            report(*current);
        });
        aiUsageTelemetryObservation = ai->status.subscribe([debouncer, current](const AIConnectionStatus &status) {
            *current = status.isConnected();
            debouncer->trigger();
        });
    }

    // 5. Goal proposals for the AI inbox.
    GoalProposalController &proposals = m.goalProposals();
    goalProposalInboxObservation = proposals.proposals.subscribe([weak](const std::vector<GoalProposalItem> &list) {
        if (weak)
            weak->aiInbox().setProposals(list);
    });

    // 6. Decided proposals.
    goalProposalRecordObservation = proposals.decided.subscribe([weak](const std::set<QUuid> &decided) {
        if (weak)
            weak->aiInbox().setDecidedProposals(decided);
    });

    // 7. AI answering state.
    aiInboxRuntimeObservation = ai->isAnswering.subscribe(Publishers::removingDuplicates<bool>([weak](const bool &busy) {
        if (!weak)
            return;
        auto &inbox = weak->aiInbox();
        if (inbox.runtimeBusy == busy)
            return;
        inbox.runtimeBusy = busy;
        inbox.refreshActivity();
    }));

    // 8. Background tagging pause.
    aiInboxPauseObservation = backgroundTaggingPausedAfterError.subscribe(Publishers::removingDuplicates<bool>([weak](const bool &) {
        if (weak)
            weak->clearAIInboxPauseMessage();
    }));

    // 9. Coordinator changed: act once the change has taken place.
    connectionObservation = ai->objectWillChange.subscribe([weak] {
        if (!weak)
            return;
        QMetaObject::invokeMethod(
            weak.data(),
            [weak] {
                if (!weak)
                    return;
                weak->startNextQueuedChat();
                weak->resumeAnalysesWaitingForRuntime();
            },
            Qt::QueuedConnection);
    });

    // 10. AI presentation: connected state, models and provider together.
    {
        struct Latest
        {
            std::optional<bool> connected;
            std::optional<std::vector<AIProviderModel>> models;
            std::optional<AIProviderID> provider;
            bool skippedFirst = false;
            std::vector<Cancellable> sources;
        };
        auto latest = std::make_shared<Latest>();
        auto deliver = [weak, latest] {
            if (!latest->connected || !latest->models || !latest->provider)
                return;
            if (!latest->skippedFirst) {
                latest->skippedFirst = true;
                return;
            }
            if (weak)
                weak->objectWillChange.send();
        };
        latest->sources.push_back(ai->status.subscribe(Publishers::mapping<AIConnectionStatus, bool>(
            [](const AIConnectionStatus &s) { return s.isConnected(); },
            Publishers::removingDuplicates<bool>([latest, deliver](const bool &v) {
                latest->connected = v;
                deliver();
            }))));
        latest->sources.push_back(ai->models.subscribe(Publishers::removingDuplicates<std::vector<AIProviderModel>>(
            [latest, deliver](const std::vector<AIProviderModel> &v) {
                latest->models = v;
                deliver();
            })));
        latest->sources.push_back(ai->selectedProvider.subscribe(Publishers::removingDuplicates<AIProviderID>(
            [latest, deliver](const AIProviderID &v) {
                latest->provider = v;
                deliver();
            })));
        aiPresentationObservation = Cancellable([latest]() mutable {
            for (auto &source : latest->sources)
                source.cancel();
            latest.reset();
        });
    }

    // 11. Model list arrived.
    cheapestModelObservation = ai->models.subscribe(Publishers::removingDuplicates<std::vector<AIProviderModel>>(
        [weak](const std::vector<AIProviderModel> &models) {
            if (weak)
                weak->chooseCheapestModelIfNeeded(models);
        }));

    // 12. Connection status.
    statusObservation = ai->status.subscribe(Publishers::removingDuplicates<AIConnectionStatus>(
        [weak](const AIConnectionStatus &status) {
            if (weak)
                weak->connectionStatusDidChange(status);
        }));
}

void AppModelAI::connectionStatusDidChange(const AIConnectionStatus &status)
{
    AppModel &m = model();
    const bool available = status.isConnected() || hasReplacementAIOperations();
    ++goalProposalGeneration;
    m.goalProposals().setAvailability(available, available);
    m.aiInbox().setAvailable(available);
    clearAIInboxPauseMessage();

    using Case = AIConnectionStatus::Case;
    const AIProviderID provider = ai->selectedProvider();
    switch (status.kind) {
    case Case::connected:
        m.preferences->setBool(restoreConnectionKey(provider), true);
        return;
    case Case::disconnected:
    case Case::starting:
    case Case::signingIn:
        cancelAllAIWork();
        return;
    case Case::signedOut:
    case Case::unavailable:
        if (!m.isTerminating && !suppressBackgroundTaggingPauseForProviderSelection
            && !providersLoggingOut.contains(provider) && !backgroundAnalysis.empty())
            pauseBackgroundTagging();
        if (status.kind == Case::signedOut)
            m.preferences->setBool(restoreConnectionKey(provider), false);
        cancelAllAIWork();
        return;
    }
}

} // namespace vossel
