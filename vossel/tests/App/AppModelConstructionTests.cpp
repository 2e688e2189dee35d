#include "vossel/tests/App/AppModelFixture.h"

#include "VosselCore/Database/NoteRepositoryLocation.h"

#include <QFileInfo>

using namespace vossel;
using namespace vossel::testing;

TEST_F(AppModelTest, NothingStoredGivesTheDocumentedStart)
{
    // No override: the library lives in the support folder under the home folder.
    auto model = makeModel(parameters({{QStringLiteral("PATH"), QStringLiteral("/usr/bin")}}));

    EXPECT_EQ(model->dataDirectory, homeFolder() + QStringLiteral("/.local/share/vossel"));
    EXPECT_EQ(model->dataDirectory, model->runtimeSupportDirectory);
    EXPECT_FALSE(model->requiresExistingRepository);
    EXPECT_TRUE(model->repositorySelectionIsValid);
    EXPECT_EQ(model->ai->selectedProvider(), AIProviderID::chatGPT);
    EXPECT_FALSE(model->calendarVisible());
    EXPECT_TRUE(model->noteSidebarVisible());
    EXPECT_EQ(model->boardSidebarMode(), BoardSidebarMode::calendar);
    EXPECT_DOUBLE_EQ(model->calendarWidthFraction(), 0.25);
    EXPECT_DOUBLE_EQ(model->sidebarWidthScale(), 1.0);
    EXPECT_TRUE(model->thoughtPrompts->enabled());
    EXPECT_TRUE(model->boardPanelChanges.newModes().empty());
    EXPECT_TRUE(model->selectedModel().isEmpty());
    EXPECT_FALSE(model->storageError().has_value());
    ASSERT_NE(model->store, nullptr);
}

TEST_F(AppModelTest, EmptyLibraryStartsAtItsInitialValues)
{
    auto model = makeModel();
    EXPECT_TRUE(model->notes().empty());
    EXPECT_TRUE(model->calendarEvents.empty());
    EXPECT_EQ(model->selectedCanvasID(), MemoCanvas::defaultID());
    EXPECT_EQ(model->selectedArchiveFolderID(), ArchiveFolder::baseID());
    EXPECT_EQ(model->calendarEventsRevision, 0u);
    EXPECT_DOUBLE_EQ(model->aiIdleDelay, 10);
    EXPECT_DOUBLE_EQ(model->backgroundIdle, 8);
    EXPECT_DOUBLE_EQ(model->idleThinkingDelay, 10);
    EXPECT_FALSE(model->backgroundTaggingAllowed);
    EXPECT_FALSE(model->backgroundTaggingEnabled());
}

TEST_F(AppModelTest, GenerationsAreFreshAndDistinct)
{
    auto first = makeModel();
    const std::set<QUuid> generations{first->aiConnectionGeneration, first->relatedGeneration,
                                      first->analysisGeneration, first->dailyStateGeneration};
    EXPECT_EQ(generations.size(), 4u);
    EXPECT_FALSE(generations.contains(QUuid()));
    first.reset();
    auto second = makeModel();
    EXPECT_FALSE(generations.contains(second->aiConnectionGeneration));
}

TEST_F(AppModelTest, WembiDataDirSwitchesTheNetworkOffAndNamesTheFolder)
{
    auto p = parameters({{QStringLiteral("WEMBI_DATA_DIR"), dataFolder()}});
    EXPECT_FALSE(p.networkEnabled);
    auto model = makeModel(std::move(p));
    EXPECT_FALSE(model->networkEnabled);
    EXPECT_FALSE(static_cast<bool>(model->linkTitleLookup));
    EXPECT_FALSE(model->youtubeMetadata->networkEnabled);
    EXPECT_EQ(model->youtubeMetadata->directory, dataFolder() + QStringLiteral("/YouTube"));
    EXPECT_EQ(model->dataDirectory, dataFolder());
    EXPECT_EQ(model->runtimeSupportDirectory, dataFolder());
}

TEST_F(AppModelTest, EmptyWembiDataDirSwitchesTheNetworkOffWithoutOverride)
{
    auto p = parameters({{QStringLiteral("WEMBI_DATA_DIR"), QString()}});
    EXPECT_FALSE(p.networkEnabled);
    auto model = makeModel(std::move(p));
    EXPECT_FALSE(model->dataDirectoryOverride.has_value());
    EXPECT_EQ(model->dataDirectory, homeFolder() + QStringLiteral("/.local/share/vossel"));
}

TEST_F(AppModelTest, NetworkOnInstallsTheLinkTitleLookup)
{
    auto model = makeModel();
    EXPECT_TRUE(model->networkEnabled);
    EXPECT_TRUE(static_cast<bool>(model->linkTitleLookup));
    EXPECT_TRUE(model->youtubeMetadata->networkEnabled);
}

TEST_F(AppModelTest, StoredProviderMustMatchItsRawNameExactly)
{
    struct Case
    {
        QString stored;
        AIProviderID expected;
    };
    const Case cases[] = {{QStringLiteral("gemini"), AIProviderID::gemini},
                          {QStringLiteral("claude"), AIProviderID::claude},
                          {QStringLiteral("Gemini"), AIProviderID::chatGPT},
                          {QStringLiteral("openai"), AIProviderID::chatGPT}};
    for (const auto &c : cases) {
        preferences = std::make_shared<InMemoryUserDefaults>();
        preferences->setString(QStringLiteral("Wembi.selectedAIProvider"), c.stored);
        auto model = makeModel();
        EXPECT_EQ(model->ai->selectedProvider(), c.expected) << c.stored.toStdString();
    }
}

TEST_F(AppModelTest, GivenCoordinatorIsSwitchedToTheStoredProvider)
{
    preferences->setString(QStringLiteral("Wembi.selectedAIProvider"), QStringLiteral("claude"));
    auto p = parameters();
    p.ai = std::make_shared<AIProviderCoordinator>(AIProviderID::gemini);
    auto coordinator = p.ai;
    auto model = makeModel(std::move(p));
    EXPECT_EQ(model->ai.get(), coordinator.get());
    EXPECT_EQ(coordinator->selectedProvider(), AIProviderID::claude);
    EXPECT_FALSE(model->aiRuntimeInstaller->enabled);
}

TEST_F(AppModelTest, OwnRuntimeInstallerIsEnabledUnderTheSupportFolder)
{
    auto model = makeModel();
    EXPECT_TRUE(model->aiRuntimeInstaller->enabled);
    EXPECT_EQ(model->aiRuntimeInstaller->toolsFolder, model->runtimeSupportDirectory + QStringLiteral("/AI/tools"));
    ASSERT_NE(model->ai->usageStore, nullptr);
    EXPECT_EQ(model->ai->usageStore->key, QStringLiteral("Ostrel.aiUsageLimits"));
    EXPECT_EQ(model->ai->usageStore->defaults.get(), preferences.get());
    EXPECT_EQ(model->thoughtPrompts->cache.preferences.get(), preferences.get());
}

TEST_F(AppModelTest, ResponseLanguageFollowsTheInterfaceLanguage)
{
    auto p = parameters();
    p.languageCode = QStringLiteral("en");
    EXPECT_EQ(makeModel(std::move(p))->ai->responseLanguage, AIResponseLanguage::english);
    EXPECT_EQ(makeModel()->ai->responseLanguage, AIResponseLanguage::korean);
}

TEST_F(AppModelTest, RelativeRepositoryPreferenceEndsInTheInvalidFolderMessage)
{
    preferences->setString(NoteRepositoryLocation::preferenceKey.toString(), QStringLiteral("relative/folder"));
    auto model = makeModel(parameters({{QStringLiteral("HOME"), homeFolder()}}));
    EXPECT_TRUE(model->requiresExistingRepository);
    EXPECT_FALSE(model->repositorySelectionIsValid);
    EXPECT_EQ(model->store, nullptr);
    EXPECT_EQ(model->storageError(),
              QStringLiteral("메모 저장소를 열지 못했어요. 메모 저장 폴더가 올바르지 않습니다."));
    EXPECT_TRUE(model->notes().empty());
}

TEST_F(AppModelTest, SeparatePreferencesSuiteSkipsTheRenameButSortsOverTheStandardOnes)
{
    // The isolated parameters give the model a preferences object other than the standard
    // one: the rename must not touch it, even with a support folder holding an old library.
    const QString support = root.filePath(QStringLiteral("support"));
    QDir().mkpath(support + QStringLiteral("/Ostrel"));
    auto p = parameters({{QStringLiteral("HOME"), homeFolder()}});
    p.applicationSupportFolders = {support};
    p.bundleIdentifier = QStringLiteral("com.vossel.vossel");
    p.domains = std::make_shared<InMemoryUserDefaultsDomains>();
    auto model = makeModel(std::move(p));
    EXPECT_FALSE(preferences->value(QStringLiteral("vossel.storageRenamed.v1")).has_value());
    EXPECT_NE(model->parameters().standardDefaults.get(), preferences.get());
    EXPECT_EQ(model->canvasSortSession->defaults.get(), model->parameters().standardDefaults.get());
}

TEST_F(AppModelTest, StandardPreferencesRunTheRenameOnce)
{
    const QString support = root.filePath(QStringLiteral("support"));
    QDir().mkpath(support);
    auto p = parameters({{QStringLiteral("HOME"), homeFolder()}});
    p.standardDefaults = preferences;
    p.applicationSupportFolders = {support};
    p.bundleIdentifier = QStringLiteral("com.vossel.vossel");
    p.domains = std::make_shared<InMemoryUserDefaultsDomains>();
    auto model = makeModel(std::move(p));
    EXPECT_TRUE(preferences->value(QStringLiteral("vossel.storageRenamed.v1")).has_value());
    EXPECT_EQ(model->dataDirectory, support + QStringLiteral("/vossel"));
}

TEST_F(AppModelTest, AttemptCrossLinkReachesOnlyOpenWindows)
{
    auto model = makeModel();
    const QUuid open = idNumber(1);
    const QUuid closed = idNumber(2);
    auto state = std::make_shared<AIWindowSessionAttempts::State>();
    model->aiSessionAttempts->active.insert(open);
    model->aiSessionAttempts->states[open] = state;

    model->analysisLedger->recordAttempt(open);
    model->analysisLedger->recordAttempt(open);
    model->analysisLedger->recordAttempt(closed);
    EXPECT_EQ(state->attemptCount(), 2);
    EXPECT_EQ(model->aiSessionAttempts->storedCount(closed), 1);
    EXPECT_EQ(model->aiSessionAttempts->storedCount(idNumber(3)), std::nullopt);
}
