#pragma once

// The application model: the one main-thread object that opens the store at start-up,
// keeps the library in memory and publishes the state every view reads.
//
// How it is put together. AppModel is one object with hundreds of fields and operations,
// spread over features so that no header grows into an index:
//   - A feature is a class deriving *virtually* from AppModelFeature (AppModelFeature.h),
//     declared in vossel/App/AppModel<Feature>.h with the fields and operations it owns,
//     and defined in vossel/App/AppModel+<Feature>.cpp (which includes this header and
//     reaches other features' fields and operations through model()).
//   - Every feature is listed once in AppModelFeatures.h (an include and a base); that is
//     the only line another feature's author touches outside their own files.
//   - Published fields are `Published<T>` (Published.h) built over `objectWillChange`;
//     their observers (didSet) are installed by the constructor. Large collections are
//     plain fields with setters that send the content change notice (AppModelFeature).
//   - Services the model builds at start or on first use come through AppModelParameters,
//     so tests hand in their own preferences, environment and doubles.
//
// Operations that features call across files, and the feature that owns each:
//   setNotes/changeNotes, knownVideos, connections ........ AppModelLibrary
//   canvasesDidChange, updateCalendarEvents, recordRecentCanvas .. AppModelCanvases
//   boardPanelChanges.markChanged, allPendingTodosDidChange .. AppModelPanels
//   flagValue, strictBoolValue, loadCardStacks .............. AppModelSettings
//   selectNote, firstNote, isInboxNote, unhideCanvas ........ AppModelSelection
//   goals(), goalProposals(), aiInbox(), canvasState() ..... AppModelOwners
//   sendContentChangeNotice, ContentBatch .................. AppModelFeature
//   note(id), the memo list caches and queries ................. AppModelLists
//   todoProjection, refreshTodoProjection ....................... AppModelTodos

#include "VosselCore/Database/FilePaths.h"
#include "platform/Defaults/UserDefaults.h"
#include "platform/Defaults/UserDefaultsDomains.h"
#include "vossel/App/AppModelFeatures.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace vossel {

class NoteStore;

// What the model is built from. The application passes forApplication(); tests set the
// preferences, the environment and the folders, and may hand in doubles of the services.
struct AppModelParameters
{
    // Where every preference of the model is read and written.
    std::shared_ptr<UserDefaults> preferences;
    // The application's own preferences object: the storage rename runs only when
    // `preferences` is this very object, and the canvas sort session always uses it.
    std::shared_ptr<UserDefaults> standardDefaults;
    // A ready video metadata store; none builds the default one.
    std::shared_ptr<YouTubeMetadataStore> youtubeMetadata;
    // The calendar panel starts hidden and the memo sidebar shown, whatever was stored.
    bool resetsPanelVisibility = true;
    // Whether video metadata and link titles may be fetched from the network.
    bool networkEnabled = true;
    // A ready provider coordinator; none builds the application's own.
    std::shared_ptr<AIProviderCoordinator> ai;
    // A ready runtime installer; none builds the default one.
    std::shared_ptr<AIRuntimeInstaller> aiRuntimeInstaller;
    AIRequestLimits analysisLimits;
    ThoughtPromptTiming thoughtPromptTiming;
    AIRequestOperation analysisOperation;
    AIRequestOperation continuationAnalysisOperation;
    AIRequestOperation thoughtPromptOperation;
    AIRequestOperation organizationOperation;
    AIRequestOperation chatOperation;
    AIRequestOperation perspectiveOperation;
    std::function<void()> aiConnectionRestoreOperation;
    double backgroundIdle = 8;
    double idleThinkingDelay = 10;

    // The process environment (data-folder overrides, backup folders).
    Environment environment;
    // The user's application-support folders, preferred first, and the home folder.
    QStringList applicationSupportFolders;
    QString homeFolder;
    // The running program's identifier; the storage rename runs only for the application.
    std::optional<QString> bundleIdentifier;
    // Named preference domains, for the storage rename.
    std::shared_ptr<UserDefaultsDomains> domains;
    // The interface language code ("en" for English) and the locale name ("ko_KR").
    QString languageCode;
    QString localeName;
    // Usage reporting of the connection state; installed only when switched on.
    bool usageReportingEnabled = false;
    std::function<void(bool connected)> reportConnection;

    // Builders of the owners; none builds the default.
    std::function<std::unique_ptr<GoalController>(std::shared_ptr<UserDefaults>, const QString &databasePath)>
        makeGoalController;
    std::function<std::unique_ptr<GoalProposalController>(const QString &databasePath)> makeGoalProposalController;
    std::function<std::unique_ptr<AIInboxController>(const QString &databasePath, std::shared_ptr<UserDefaults>,
                                                     std::function<bool(const QUuid &)> sourceIsAvailable,
                                                     std::function<std::optional<QString>(const QUuid &)> title)>
        makeAIInbox;
    std::function<std::unique_ptr<CloudCanvasController>(const QString &directory, CloudCanvasController::CanSync)>
        makeCloudCanvasController;
    std::function<std::unique_ptr<RepositoryBackupController>(RepositoryBackupController::Configuration)>
        makeRepositoryBackup;
    // The backup made before the store opens; none uses the backup controller's.
    std::function<void(const QString &dataDirectory, UserDefaults &)> backUpBeforeOpening;
    // Applies an import of memos handed over through the data folder; none imports
    // nothing.
    std::function<void(NoteStore &, const QString &dataDirectory)> applyPendingImport;

    // What the application passes: the standard user defaults, the process environment,
    // `networkEnabled` true exactly when the environment has no WEMBI_DATA_DIR.
    static AppModelParameters forApplication();
    // Tests and tools: these preferences (not the application's own), this environment,
    // no support folders of the user; network off when WEMBI_DATA_DIR is present.
    static AppModelParameters isolated(std::shared_ptr<UserDefaults> preferences, Environment environment,
                                       QString homeFolder);
};

class AppModel final : public QObject, public AppModelFeatures
{
    Q_OBJECT
public:
    // Builds the model, opens the store and loads the library; never fails: every failure
    // ends in a default or in `storageError`. Main thread only.
    explicit AppModel(AppModelParameters parameters, QObject *parent = nullptr);
    ~AppModel() override;

    const AppModelParameters &parameters() const { return m_parameters; }

private:
    friend class AppModelFeature;

    void readStartupPreferences();
    void readPanelPreferences();
    void chooseDataFolder();
    void buildAIServices();
    void installObservers();

    AppModelParameters m_parameters;
};

} // namespace vossel
