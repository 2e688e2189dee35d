#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

TEST_F(AppModelTest, ConstructionBuildsOnlyTheOwnersStartUpReads)
{
    auto model = makeModel(); // the data folder comes from the environment
    EXPECT_TRUE(model->hasGoals());
    EXPECT_TRUE(model->hasGoalProposals());
    EXPECT_TRUE(model->hasAIInbox());
    EXPECT_TRUE(model->hasCanvasState());
    EXPECT_FALSE(model->hasCanvasCloudSync());
    EXPECT_FALSE(model->hasRepositoryBackup());
    ASSERT_NE(goalController, nullptr);
    EXPECT_EQ(goalController->reloads, 1);
    EXPECT_EQ(model->goalProposals().store, model->store.get());
}

TEST_F(AppModelTest, OwnersAreBuiltOnceFromTheDataFolder)
{
    auto model = makeModel();
    EXPECT_EQ(&model->canvasCloudSync(), &model->canvasCloudSync());
    EXPECT_EQ(&model->repositoryBackup(), &model->repositoryBackup());
    EXPECT_EQ(&model->goals(), &model->goals());
    EXPECT_EQ(model->canvasCloudSync().directory, dataFolder());
    EXPECT_EQ(model->goals().databasePath, databasePath());
    EXPECT_EQ(model->aiInbox().databasePath, databasePath());
}

TEST_F(AppModelTest, BackupControllerReadsItsSettings)
{
    struct Case
    {
        const char *name;
        std::optional<QVariant> automatic;
        std::optional<QVariant> destination;
        std::optional<QVariant> iCloudCopy;
        bool expectedAutomatic;
        RepositoryBackupController::Destination expectedDestination;
    };
    using D = RepositoryBackupController::Destination;
    const Case cases[] = {
        {"nothing stored", {}, {}, {}, true, D::both},
        {"automatic off", QVariant(false), {}, {}, false, D::both},
        {"automatic not a Boolean", QVariant(QStringLiteral("no")), {}, {}, true, D::both},
        {"destination mac", {}, QVariant(QStringLiteral("mac")), {}, true, D::mac},
        {"unknown destination, copy off", {}, QVariant(QStringLiteral("cloud")), QVariant(false), true, D::mac},
        {"copy on", {}, {}, QVariant(true), true, D::both},
    };
    for (const auto &c : cases) {
        preferences = std::make_shared<InMemoryUserDefaults>();
        if (c.automatic)
            preferences->setValue(QStringLiteral("vossel.backup.automatic.v1"), *c.automatic);
        if (c.destination)
            preferences->setValue(QStringLiteral("vossel.backup.destination.v1"), *c.destination);
        if (c.iCloudCopy)
            preferences->setValue(QStringLiteral("vossel.backup.iCloudCopy.v1"), *c.iCloudCopy);
        auto model = makeModel();
        auto &backup = model->repositoryBackup();
        EXPECT_EQ(backup.automaticEnabled(), c.expectedAutomatic) << c.name;
        EXPECT_EQ(backup.destination(), c.expectedDestination) << c.name;
        EXPECT_FALSE(backup.configuration.exportsPreferences) << c.name;
        EXPECT_EQ(backup.configuration.restoreParent, model->runtimeSupportDirectory) << c.name;
        EXPECT_DOUBLE_EQ(backup.configuration.initialDelay, 180) << c.name;
        EXPECT_DOUBLE_EQ(backup.configuration.checkInterval, 3600) << c.name;
    }
}

TEST_F(AppModelTest, BackupFoldersComeFromTheEnvironment)
{
    const QString backups = root.filePath(QStringLiteral("backups"));
    auto model = makeModel(parameters({{QStringLiteral("VOSSEL_DATA_DIR"), dataFolder()},
                                       {QStringLiteral("VOSSEL_BACKUP_DIR"), backups},
                                       {QStringLiteral("VOSSEL_ICLOUD_BACKUP_DIR"), QString()}}));
    EXPECT_EQ(model->repositoryBackup().configuration.backupRoot, backups);
    EXPECT_EQ(model->repositoryBackup().configuration.iCloudRoot, std::nullopt);
}

TEST_F(AppModelTest, StoreIsEmptyOnlyWithAnOpenStoreAndNoMemos)
{
    auto model = makeModel();
    EXPECT_TRUE(model->repositoryBackup().configuration.storeIsEmpty());
    model->setNotes({memo(1)});
    EXPECT_FALSE(model->repositoryBackup().configuration.storeIsEmpty());
}

TEST_F(AppModelTest, OwnerCallbacksAnswerEmptyOnceTheModelIsGone)
{
    auto model = makeModel();
    model->setNotes({memo(1)});
    auto sync = model->canvasCloudSync().canSync;
    auto isEmpty = model->repositoryBackup().configuration.storeIsEmpty;
    auto source = model->aiInbox().sourceIsAvailable;
    auto title = model->aiInbox().title;
    EXPECT_TRUE(sync());
    EXPECT_TRUE(source(idNumber(1)));
    EXPECT_EQ(title(idNumber(1)), QStringLiteral("memo 1"));
    model->dirtyIDs.insert(idNumber(1));
    EXPECT_FALSE(source(idNumber(1))) << "a memo with unsaved edits is not a source";
    EXPECT_FALSE(sync());
    model.reset();
    EXPECT_FALSE(sync());
    EXPECT_FALSE(isEmpty());
    EXPECT_FALSE(source(idNumber(1)));
    EXPECT_EQ(title(idNumber(1)), std::nullopt);
}

TEST_F(AppModelTest, BatchSendsOneNoticeAtItsEnd)
{
    auto model = makeModel();
    const quint64 revision = model->browserNotesRevision;
    int notices = 0;
    Cancellable c = model->objectWillChange.subscribe([&] { ++notices; });
    {
        AppModelFeature::ContentBatch outer(*model);
        {
            AppModelFeature::ContentBatch inner(*model);
            model->setNotes({memo(1)});
            model->setNotes({memo(1), memo(2)});
        }
        EXPECT_EQ(notices, 0) << "only the outermost batch sends";
        model->setNotes({memo(2)});
        EXPECT_TRUE(model->contentNotificationPending);
    }
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(model->browserNotesRevision, revision + 3);
    EXPECT_EQ(model->contentNotificationDepth, 0);
    EXPECT_FALSE(model->contentNotificationPending);
}

TEST_F(AppModelTest, ChangeOutsideABatchNotifiesAtOnce)
{
    auto model = makeModel();
    int notices = 0;
    Cancellable c = model->objectWillChange.subscribe([&] { ++notices; });
    model->setCalendarDate(Date{1'800'000'000});
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(model->contentNotificationPending);
    const quint64 connections = model->savedConnectionRevision;
    model->setConnections({});
    EXPECT_EQ(model->savedConnectionRevision, connections + 1);
    EXPECT_EQ(notices, 2);
}

TEST_F(AppModelTest, BatchWithoutChangesSendsNothing)
{
    auto model = makeModel();
    int notices = 0;
    Cancellable c = model->objectWillChange.subscribe([&] { ++notices; });
    {
        AppModelFeature::ContentBatch batch(*model);
    }
    EXPECT_EQ(notices, 0);
}

TEST_F(AppModelTest, ArchiveFilingRaisesBothRevisions)
{
    auto model = makeModel();
    const quint64 browser = model->browserNotesRevision;
    const quint64 filing = model->archiveFilingRevision;
    model->archiveFolderByNote = std::map<QUuid, QUuid>{{idNumber(1), idNumber(2)}};
    EXPECT_EQ(model->browserNotesRevision, browser + 1);
    EXPECT_EQ(model->archiveFilingRevision, filing + 1);
}

TEST_F(AppModelTest, ReadingGoalMapSchedulesSpineColoursOnlyOnChange)
{
    auto model = makeModel();
    const int before = model->coverSpineColorRequests;
    model->bookshelfReadingGoalIDs = std::map<QUuid, QUuid>{};
    EXPECT_EQ(model->coverSpineColorRequests, before);
    model->bookshelfReadingGoalIDs = std::map<QUuid, QUuid>{{idNumber(1), idNumber(2)}};
    EXPECT_EQ(model->coverSpineColorRequests, before + 1);
    model->bookshelfReadingGoalIDs = std::map<QUuid, QUuid>{{idNumber(1), idNumber(3)}};
    EXPECT_EQ(model->coverSpineColorRequests, before + 2);
}

TEST_F(AppModelTest, DayStateRestartsOnlyWhileWatched)
{
    auto model = makeModel();
    model->setCalendarDate(Date{1});
    EXPECT_EQ(model->dailyStateRestartCount, 0);
    model->dailyStateIsWatched = true;
    model->setCalendarDate(Date{2});
    EXPECT_EQ(model->dailyStateRestartCount, 1);
    model->isTerminating = true;
    model->setCalendarDate(Date{3});
    EXPECT_EQ(model->dailyStateRestartCount, 1);
}

TEST_F(AppModelTest, ResettingTheDayStateWorkCancelsAndRenews)
{
    auto model = makeModel();
    bool cancelled = false;
    model->dailyStateWork = Cancellable([&] { cancelled = true; });
    model->dailyStateKey = 20261217;
    const QUuid before = model->dailyStateGeneration;
    model->resetDailyStateWork();
    EXPECT_TRUE(cancelled);
    EXPECT_NE(model->dailyStateGeneration, before);
    EXPECT_EQ(model->dailyStateKey, std::nullopt);
}
