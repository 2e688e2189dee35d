#pragma once

#include "vossel/App/AppModelFeature.h"
#include "vossel/App/Services/AIProviderCoordinator.h"
#include "vossel/App/Services/AIRequestServices.h"
#include "vossel/App/Services/LibraryServices.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// A replacement of one AI request (tests and previews pass them): the task's JSON input
// and the chosen model name to the task's JSON result; throws the request's error.
using AIRequestOperation = std::function<QJsonObject(const QJsonObject &input, const std::optional<QString> &model)>;

// The AI services the model builds at start and its reactions to them: the provider
// coordinator, the runtime installer, the request ledger, the follow-up questions, the
// chosen model, background tagging, and the twelve start-up observations.
class AppModelAI : public virtual AppModelFeature
{
public:
    static inline const QString selectedProviderKey = QStringLiteral("Wembi.selectedAIProvider");
    static inline const QString cheapestModelChosenKeyPrefix = QStringLiteral("vossel.cheapestModelChosen.v1.");
    static inline const QString backgroundTaggingPausedKey = QStringLiteral("Wembi.backgroundTagging.pausedAfterError");
    static inline const QString backgroundTaggingPauseOwnerKey = QStringLiteral("Wembi.backgroundTagging.pauseOwner.v2");

    // Constants fixed by construction.
    std::shared_ptr<AIProviderCoordinator> ai;
    std::shared_ptr<AIRuntimeInstaller> aiRuntimeInstaller;
    std::optional<QStringList> aiConversationDebugLog;
    AIRequestLimits analysisLimits;
    std::unique_ptr<AIRequestLedger> analysisLedger;
    std::unique_ptr<AIWindowSessionAttempts> aiSessionAttempts;
    std::unique_ptr<NoteOrganizationCache> organizationCache;
    std::unique_ptr<ThoughtPromptController> thoughtPrompts;
    std::shared_ptr<YouTubeMetadataStore> youtubeMetadata;
    // Whether video metadata and link titles may be fetched from the network.
    bool networkEnabled = true;
    // Link title lookup; none while the network is off.
    std::function<QString(const QUrl &)> linkTitleLookup;

    AIRequestOperation analysisOperation;
    AIRequestOperation continuationAnalysisOperation;
    AIRequestOperation organizationOperation;
    AIRequestOperation chatOperation;
    AIRequestOperation perspectiveOperation;
    std::function<void()> aiConnectionRestoreOperation;

    Published<AIPromptConfiguration> aiPromptConfiguration{&objectWillChange};
    // The model chosen for the selected provider (empty for none); its observer writes the
    // provider's key on every assignment.
    Published<QString> selectedModel{&objectWillChange};

    // Durations in seconds.
    double backgroundIdle = 8;
    double idleThinkingDelay = 10;
    double aiIdleDelay = 10;

    bool idleThinkingEnabled = false;
    bool idleThinkingPausedAfterError = false;
    int idleThinkingFailureStreak = 0;
    bool backgroundTaggingAllowed = false;
    Published<bool> backgroundTaggingEnabled{&objectWillChange, false};
    Published<bool> backgroundTaggingPausedAfterError{&objectWillChange, false};
    Published<std::vector<QUuid>> reorganizeQueue{&objectWillChange};
    Published<int> reorganizeTotal{&objectWillChange, 0};
    std::set<QUuid> backgroundAnalysis;
    std::vector<QUuid> backgroundQueue;
    std::vector<QUuid> analysisQueue;
    std::set<QUuid> runtimeWaitingAnalysis;
    std::vector<QUuid> idleThinkingQueue;
    std::set<QUuid> idleOrganizationRequests;
    // Memo chat: which memos answer, wait or failed, the progress line of each, and the
    // chats waiting for the user's country.
    std::vector<QUuid> chatQueue;
    Published<std::set<QUuid>> chatBusy{&objectWillChange};
    Published<std::set<QUuid>> chatWaiting{&objectWillChange};
    Published<std::map<QUuid, QString>> chatErrors{&objectWillChange};
    Published<std::map<QUuid, QString>> chatProgress{&objectWillChange};
    Published<std::set<QUuid>> chatNeedsCountrySelection{&objectWillChange};
    // A memo photo is being read.
    Published<bool> memoPhotoReading{&objectWillChange, false};

    std::set<AIProviderID> providersLoggingOut;
    bool suppressBackgroundTaggingPauseForProviderSelection = false;
    quint64 goalProposalGeneration = 0;

    // Generations of background work; fresh random values on every start.
    QUuid aiConnectionGeneration;
    QUuid relatedGeneration;
    QUuid analysisGeneration;

    // The twelve start-up observations; dropping one ends it.
    Cancellable boardGoalObservation;
    Cancellable historyCanvasObservation;
    Cancellable readingBooksObservation;
    Cancellable aiUsageTelemetryObservation;
    Cancellable goalProposalInboxObservation;
    Cancellable goalProposalRecordObservation;
    Cancellable aiInboxRuntimeObservation;
    Cancellable aiInboxPauseObservation;
    Cancellable connectionObservation;
    Cancellable aiPresentationObservation;
    Cancellable cheapestModelObservation;
    Cancellable statusObservation;

    // Whether AI work may run without a connection (a replacement request was given).
    bool hasReplacementAIOperations() const;
    // The key under which the chosen model of a provider is stored.
    static QString modelKey(AIProviderID provider);
    // The stored model name of a provider, normalised and written back when it changed.
    static QString storedModelName(AIProviderID provider, UserDefaults &defaults);
    // The restore key of a provider's connection.
    static QString restoreConnectionKey(AIProviderID provider);

    void selectedModelDidChange(const QString &oldValue);
    void chooseCheapestModelIfNeeded(const std::vector<AIProviderModel> &models);
    void cancelAllAIWork();
    void resumeAnalysesWaitingForRuntime();
    void startNextQueuedChat();
    void clearAIInboxPauseMessage();
    void pauseBackgroundTagging();
    // Reads the canvas list again and brings the goal canvases in line with the goals.
    void refreshGoalCanvases();
    void restoreIdleThinkingQueue();

    // Installs the observations, in order; run once at the end of construction.
    void installStartupObservations();

    // Counters the observations leave behind, for the views' activity and for tests.
    int aiWorkCancellationCount = 0;
    int goalCanvasRefreshCount = 0;

protected:
    AppModelAI();
    ~AppModelAI();

private:
    void connectionStatusDidChange(const AIConnectionStatus &status);
};

} // namespace vossel
