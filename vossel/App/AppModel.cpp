#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Database/NoteRepositoryLocation.h"
#include "VosselCore/Database/VosselBundle.h"
#include "VosselCore/Database/VosselStorageRename.h"
#include "VosselCore/Database/VosselSupportDirectory.h"
#include "VosselCore/Store/NoteStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QThread>

namespace vossel {

void AppModelFeature::assertMainThread()
{
    const auto *app = QCoreApplication::instance();
    Q_ASSERT_X(!app || QThread::currentThread() == app->thread(), "AppModel", "used off the main thread");
}

AppModelParameters AppModelParameters::forApplication()
{
    AppModelParameters p;
    p.preferences = UserDefaults::standard();
    p.standardDefaults = p.preferences;
    p.environment = FilePaths::processEnvironment();
    p.networkEnabled = !p.environment.contains(QStringLiteral("WEMBI_DATA_DIR"));
    p.applicationSupportFolders = VosselSupportDirectory::applicationSupportFolders();
    p.homeFolder = QDir::homePath();
    p.bundleIdentifier = VosselBundle::applicationIdentifier.toString();
    p.domains = UserDefaultsDomains::files();
    p.languageCode = QLocale().name().section(u'_', 0, 0);
    p.localeName = QLocale().name();
    return p;
}

AppModelParameters AppModelParameters::isolated(std::shared_ptr<UserDefaults> preferences, Environment environment,
                                                QString homeFolder)
{
    AppModelParameters p;
    p.preferences = std::move(preferences);
    p.standardDefaults = std::make_shared<InMemoryUserDefaults>();
    p.networkEnabled = !environment.contains(QStringLiteral("WEMBI_DATA_DIR"));
    p.environment = std::move(environment);
    p.homeFolder = std::move(homeFolder);
    p.languageCode = QStringLiteral("ko");
    p.localeName = QStringLiteral("ko_KR");
    return p;
}

AppModel::AppModel(AppModelParameters parameters, QObject *parent)
    : QObject(parent), m_parameters(std::move(parameters))
{
    m_model = this;
    assertMainThread();
    Q_ASSERT(m_parameters.preferences);
    if (!m_parameters.standardDefaults)
        m_parameters.standardDefaults = m_parameters.preferences;

    // Stored-state defaults: what the field initialisers do not give.
    aiConnectionGeneration = newUUID();
    relatedGeneration = newUUID();
    analysisGeneration = newUUID();
    dailyStateGeneration = newUUID();
    canvasSortSession = std::make_unique<CanvasSortSession>(m_parameters.standardDefaults);
    calendar = ModelCalendar(m_parameters.localeName);

    // Preferences, first group.
    preferences = m_parameters.preferences;
    environment = m_parameters.environment;
    readStartupPreferences();
    idleThinkingDelay = m_parameters.idleThinkingDelay;
    backgroundIdle = m_parameters.backgroundIdle;
    tagCreation = std::make_unique<TagCreationLedger>(preferences);

    // AI bookkeeping.
    analysisOperation = m_parameters.analysisOperation;
    continuationAnalysisOperation = m_parameters.continuationAnalysisOperation;
    organizationOperation = m_parameters.organizationOperation;
    chatOperation = m_parameters.chatOperation;
    perspectiveOperation = m_parameters.perspectiveOperation;
    aiConnectionRestoreOperation = m_parameters.aiConnectionRestoreOperation;
    organizationCache = std::make_unique<NoteOrganizationCache>(preferences);
    analysisLimits = m_parameters.analysisLimits;
    analysisLedger = std::make_unique<AIRequestLedger>(preferences);
    aiSessionAttempts = std::make_unique<AIWindowSessionAttempts>();
    {
        // The ledger and the window attempts know each other only through these callbacks;
        // both objects live as long as the model.
        AIRequestLedger *ledger = analysisLedger.get();
        AIWindowSessionAttempts *attempts = aiSessionAttempts.get();
        attempts->storedCount = [ledger](const QUuid &noteID) { return ledger->attemptCount(noteID); };
        ledger->onAttemptRecorded = [attempts](const QUuid &noteID, int count) {
            if (!attempts->active.contains(noteID))
                return;
            const auto it = attempts->states.find(noteID);
            if (it == attempts->states.end())
                return;
            it->second->attemptCount.setIfChanged(std::max(count, 0));
        };
    }

    readPanelPreferences();
    chooseDataFolder();
    buildAIServices();
    installObservers();

    openStore();

    // No panel starts marked as changed.
    syncVisibleBoardMode();
    boardPanelChanges.acknowledgeAll();

    installStartupObservations();
}

AppModel::~AppModel()
{
    // Observations first: their callbacks reach into the owners released below.
    boardGoalObservation.cancel();
    historyCanvasObservation.cancel();
    readingBooksObservation.cancel();
    aiUsageTelemetryObservation.cancel();
    goalProposalInboxObservation.cancel();
    goalProposalRecordObservation.cancel();
    aiInboxRuntimeObservation.cancel();
    aiInboxPauseObservation.cancel();
    connectionObservation.cancel();
    aiPresentationObservation.cancel();
    cheapestModelObservation.cancel();
    statusObservation.cancel();
}

void AppModel::chooseDataFolder()
{
    const auto &env = m_parameters.environment;
    dataDirectoryOverride = VosselSupportDirectory::override(env);

    if (!dataDirectoryOverride && preferences.get() == m_parameters.standardDefaults.get()
        && m_parameters.bundleIdentifier == VosselBundle::applicationIdentifier.toString()
        && !m_parameters.applicationSupportFolders.isEmpty() && m_parameters.domains) {
        VosselStorageRename::run(m_parameters.applicationSupportFolders.first(), *preferences,
                                 *m_parameters.bundleIdentifier, VosselStorageRename::calendarSuitePrefix.toString(),
                                 *m_parameters.domains);
    }

    runtimeSupportDirectory =
        VosselSupportDirectory::url(env, m_parameters.applicationSupportFolders, m_parameters.homeFolder);
    const auto selected = NoteRepositoryLocation::selectedURL(*preferences, env);
    dataDirectory = selected.value_or(runtimeSupportDirectory);

    if (dataDirectoryOverride) {
        requiresExistingRepository = false;
        repositorySelectionIsValid = true;
    } else if (preferences->value(NoteRepositoryLocation::preferenceKey.toString())) {
        requiresExistingRepository = true;
        repositorySelectionIsValid = selected.has_value();
    } else {
        requiresExistingRepository = false;
        repositorySelectionIsValid = true;
    }
}

void AppModel::buildAIServices()
{
    const auto savedProvider =
        parseRawValue<AIProviderID>(preferences->stringValue(selectedProviderKey).value_or(QString()))
            .value_or(AIProviderID::chatGPT);

    aiRuntimeInstaller = m_parameters.aiRuntimeInstaller;
    if (!aiRuntimeInstaller) {
        aiRuntimeInstaller = std::make_shared<AIRuntimeInstaller>(runtimeSupportDirectory + QStringLiteral("/AI/tools"),
                                                                  !m_parameters.ai);
    }
    std::shared_ptr<AIProviderCoordinator> coordinator = m_parameters.ai;
    if (!coordinator) {
        coordinator = std::make_shared<AIProviderCoordinator>(savedProvider);
        coordinator->usageStore = std::make_shared<AIUsageStore>(preferences, AIUsageStore::applicationKey);
    }
    if (coordinator->selectedProvider() != savedProvider)
        coordinator->selectProvider(savedProvider);
    coordinator->promptConfiguration.setIfChanged(aiPromptConfiguration());
    coordinator->debugConversationLog.clear();
    coordinator->responseLanguage =
        m_parameters.languageCode == QStringLiteral("en") ? AIResponseLanguage::english : AIResponseLanguage::korean;
    ai = coordinator;
    aiConversationDebugLog.reset();

    // Follow-up questions: the callbacks hold the coordinator, never the model.
    const bool hasThoughtOperation = static_cast<bool>(m_parameters.thoughtPromptOperation);
    std::function<bool()> runtimeBusy = [coordinator, hasThoughtOperation] {
        return hasThoughtOperation ? false : coordinator->hasActiveInference();
    };
    thoughtPrompts = std::make_unique<ThoughtPromptController>(
        preferences, analysisLimits, m_parameters.thoughtPromptTiming, hasThoughtOperation, std::move(runtimeBusy),
        strictBoolValue(*preferences, ThoughtPromptController::enabledKey).value_or(true));

    networkEnabled = m_parameters.networkEnabled;
    youtubeMetadata = m_parameters.youtubeMetadata;
    if (!youtubeMetadata)
        youtubeMetadata = std::make_shared<YouTubeMetadataStore>(dataDirectory + QStringLiteral("/YouTube"), networkEnabled);
    if (networkEnabled) {
        // The video metadata feature answers link titles; until it arrives no title is known.
        linkTitleLookup = [](const QUrl &) { return QString(); };
    }

    selectedModel.setInitial(storedModelName(ai->selectedProvider(), *preferences));
}

void AppModel::installObservers()
{
    canvases.setObserver([this](const std::vector<MemoCanvas> &) { canvasesDidChange(); });
    selectedCanvasID.setObserver([this](const QUuid &previous) { recordRecentCanvas(previous); });
    calendarVisible.setObserver([this](const bool &) { calendarVisibleDidChange(); });
    boardSidebarMode.setObserver([this](const BoardSidebarMode &previous) { saveBoardPanelState(previous); });
    calendarDraftCreatesNote.setObserver([this](const bool &) { calendarDraftCreatesNoteDidChange(); });
    todoMemoSortOrder.setObserver([this](const TodoMemoSortOrder &) { todoMemoSortOrderDidChange(); });
    tagSort.setObserver([this](const SidebarTagSort &) { tagSortDidChange(); });
    selectedTag.setObserver([this](const std::optional<QString> &previous) { selectedTagDidChange(previous); });
    scheduleCanvasIDs.setObserver([this](const std::set<QUuid> &) { scheduleCanvasIDsDidChange(); });
    selectedModel.setObserver([this](const QString &previous) { selectedModelDidChange(previous); });
    archiveFolderByNote.setObserver([this](const std::map<QUuid, QUuid> &) {
        ++browserNotesRevision;
        ++archiveFilingRevision;
    });
    cardStacks.setObserver([this](const auto &previous) { cardStacksDidChange(previous); });
    bookshelfReadingGoalIDs.setObserver([this](const std::map<QUuid, QUuid> &previous) {
        if (previous != bookshelfReadingGoalIDs())
            scheduleCoverSpineColors();
    });
}

} // namespace vossel
