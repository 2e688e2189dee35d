#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

using Case = AIConnectionStatus::Case;

GoalListItem goalItem(int n, const QString &title)
{
    GoalListItem goal;
    goal.id = idNumber(300 + n);
    goal.title = title;
    goal.status = QStringLiteral("active");
    goal.updatedAt = Date{1'700'000'000};
    return goal;
}

} // namespace

class ObservationsTest : public AppModelTest
{
public:
    std::unique_ptr<AppModel> makeObservedModel(AIConnectionStatus status = AIConnectionStatus::of(Case::disconnected),
                                                std::function<void(AppModelParameters &)> adjust = {})
    {
        auto p = parameters();
        coordinator = std::make_shared<AIProviderCoordinator>(AIProviderID::chatGPT, status);
        p.ai = coordinator;
        if (adjust)
            adjust(p);
        return makeModel(std::move(p));
    }

    std::shared_ptr<AIProviderCoordinator> coordinator;
};

TEST_F(ObservationsTest, DisconnectedStartCancelsWorkAndMarksEverythingUnavailable)
{
    auto model = makeObservedModel();
    EXPECT_EQ(model->aiWorkCancellationCount, 1);
    EXPECT_EQ(model->goalProposals().availability, GoalProposalController::Availability::none);
    EXPECT_FALSE(model->aiInbox().available);
    EXPECT_EQ(model->goalProposalGeneration, 1u);
    for (const auto provider : {AIProviderID::chatGPT, AIProviderID::gemini, AIProviderID::claude})
        EXPECT_FALSE(preferences->value(AppModelAI::restoreConnectionKey(provider)).has_value());
}

TEST_F(ObservationsTest, ConnectingRemembersTheRestoreKeyOfTheProvider)
{
    preferences->setString(QStringLiteral("Wembi.selectedAIProvider"), QStringLiteral("gemini"));
    auto model = makeObservedModel();
    const int cancellations = model->aiWorkCancellationCount;
    coordinator->status = AIConnectionStatus::of(Case::connected);
    EXPECT_EQ(preferences->boolValue(QStringLiteral("Wembi.restoreAntigravityConnection")), true);
    EXPECT_EQ(model->aiWorkCancellationCount, cancellations);
    EXPECT_EQ(model->goalProposals().availability, GoalProposalController::Availability::ready);
    EXPECT_TRUE(model->aiInbox().available);
}

TEST_F(ObservationsTest, SigningOutWhileLoggingOutDoesNotPause)
{
    auto model = makeObservedModel(AIConnectionStatus::of(Case::connected));
    model->backgroundAnalysis.insert(idNumber(1));
    model->providersLoggingOut.insert(AIProviderID::chatGPT);
    coordinator->status = AIConnectionStatus::of(Case::signedOut);
    EXPECT_FALSE(model->backgroundTaggingPausedAfterError());
    EXPECT_EQ(preferences->boolValue(QStringLiteral("Wembi.restoreAIConnection")), false);
    EXPECT_TRUE(model->backgroundAnalysis.empty()) << "the work was cancelled";
}

TEST_F(ObservationsTest, UnavailableWithBackgroundWorkPausesTagging)
{
    auto model = makeObservedModel(AIConnectionStatus::of(Case::connected));
    model->backgroundAnalysis.insert(idNumber(1));
    coordinator->status = AIConnectionStatus::unavailable(QStringLiteral("no runtime"));
    EXPECT_TRUE(model->backgroundTaggingPausedAfterError());
    EXPECT_EQ(preferences->boolValue(QStringLiteral("Wembi.backgroundTagging.pausedAfterError")), true);
    EXPECT_EQ(preferences->stringValue(QStringLiteral("Wembi.backgroundTagging.pauseOwner.v2")),
              QStringLiteral("saved-memo-queue"));
    EXPECT_EQ(preferences->boolValue(QStringLiteral("Wembi.restoreAIConnection")), true) << "only signing out forgets";
}

TEST_F(ObservationsTest, ReplacementOperationMakesEveryStatusAvailable)
{
    auto model = makeObservedModel(AIConnectionStatus::of(Case::disconnected), [](AppModelParameters &p) {
        p.organizationOperation = [](const QJsonObject &, const std::optional<QString> &) { return QJsonObject(); };
    });
    EXPECT_EQ(model->goalProposals().availability, GoalProposalController::Availability::ready);
    EXPECT_EQ(model->aiWorkCancellationCount, 1) << "work is still cancelled by status";
}

TEST_F(ObservationsTest, GoalsChangingMarkTodayUnlessItIsOnScreen)
{
    auto model = makeObservedModel();
    const int refreshes = model->goalCanvasRefreshCount;
    goalController->goals = std::vector<GoalListItem>{goalItem(1, QStringLiteral("run"))};
    EXPECT_EQ(model->boardPanelChanges.newModes(), std::set<BoardSidebarMode>{BoardSidebarMode::today});
    EXPECT_EQ(model->goalCanvasRefreshCount, refreshes + 1);

    model->boardPanelChanges.acknowledgeAll();
    model->boardSidebarMode = BoardSidebarMode::today;
    model->calendarVisible = true;
    goalController->goals = std::vector<GoalListItem>{goalItem(2, QStringLiteral("read"))};
    EXPECT_TRUE(model->boardPanelChanges.newModes().empty());
    EXPECT_EQ(model->goalCanvasRefreshCount, refreshes + 2);

    goalController->goals = std::vector<GoalListItem>{goalItem(2, QStringLiteral("read"))};
    EXPECT_EQ(model->goalCanvasRefreshCount, refreshes + 2) << "an equal list passes nothing";
}

TEST_F(ObservationsTest, LifeHistoryCountsOnlyIdsAndTitles)
{
    auto model = makeObservedModel();
    auto &entries = goalController->timeline.lifeHistory.entries;
    const int refreshes = model->goalCanvasRefreshCount;
    const LifeHistoryEntryItem entry{idNumber(400), QStringLiteral("school"), Date{0}};
    entries = std::vector<LifeHistoryEntryItem>{entry};
    EXPECT_EQ(model->goalCanvasRefreshCount, refreshes + 1);
    auto moved = entry;
    moved.date = Date{86400};
    entries = std::vector<LifeHistoryEntryItem>{moved};
    EXPECT_EQ(model->goalCanvasRefreshCount, refreshes + 1);
}

TEST_F(ObservationsTest, GoalControllerBurstRebuildsBookIndexesOnce)
{
    auto model = makeObservedModel();
    const quint64 before = model->bookshelfRevision;
    for (int i = 0; i < 5; ++i)
        goalController->objectWillChange.send();
    EXPECT_EQ(model->bookshelfRevision, before);
    processEvents(5);
    EXPECT_EQ(model->bookshelfRevision, before + 1);
}

TEST_F(ObservationsTest, InboxReceivesProposalsDecisionsAndAnsweringState)
{
    auto model = makeObservedModel();
    std::vector<GoalProposalItem> thirty;
    for (int n = 0; n < 30; ++n)
        thirty.push_back(GoalProposalItem{idNumber(700 + n), QStringLiteral("p%1").arg(n)});
    model->goalProposals().proposals = thirty;
    EXPECT_EQ(model->aiInbox().allProposals.size(), 30u);
    EXPECT_EQ(model->aiInbox().proposals().size(), 24u);

    model->goalProposals().decided = std::set<QUuid>{idNumber(700)};
    EXPECT_EQ(model->aiInbox().decidedProposals, std::set<QUuid>{idNumber(700)});

    const int refreshes = model->aiInbox().activityRefreshCount;
    coordinator->isAnswering = true;
    EXPECT_TRUE(model->aiInbox().runtimeBusy);
    EXPECT_EQ(model->aiInbox().activityRefreshCount, refreshes + 1);
    coordinator->isAnswering = true;
    EXPECT_EQ(model->aiInbox().activityRefreshCount, refreshes + 1);
}

TEST_F(ObservationsTest, PauseFlagClearsTheInboxPauseMessage)
{
    auto model = makeObservedModel();
    model->aiInbox().pauseMessage = QStringLiteral("paused");
    model->backgroundTaggingPausedAfterError = true;
    EXPECT_EQ(model->aiInbox().pauseMessage(), std::nullopt);
}

TEST_F(ObservationsTest, CoordinatorChangesActAfterTheyHappen)
{
    auto model = makeObservedModel();
    model->runtimeWaitingAnalysis.insert(idNumber(1));
    for (int i = 0; i < 10; ++i)
        coordinator->objectWillChange.send();
    EXPECT_TRUE(model->analysisQueue.empty());
    processEvents();
    EXPECT_EQ(model->analysisQueue, std::vector<QUuid>{idNumber(1)});
}

TEST_F(ObservationsTest, PresentationChangeSendsTheModelsSignal)
{
    auto model = makeObservedModel();
    int signals_ = 0;
    Cancellable c = model->objectWillChange.subscribe([&] { ++signals_; });
    coordinator->models = std::vector<AIProviderModel>{{QStringLiteral("m"), QStringLiteral("M"), false}};
    EXPECT_EQ(signals_, 1);
    coordinator->models = std::vector<AIProviderModel>{{QStringLiteral("m"), QStringLiteral("M"), false}};
    EXPECT_EQ(signals_, 1) << "equal lists are dropped";
}

TEST_F(ObservationsTest, CheapestModelIsChosenOncePerProvider)
{
    auto model = makeObservedModel();
    const std::vector<AIProviderModel> models{{QStringLiteral("big"), QStringLiteral("Big"), false},
                                              {QStringLiteral("small"), QStringLiteral("Small"), true}};
    coordinator->models = models;
    EXPECT_EQ(model->selectedModel(), QStringLiteral("small"));
    EXPECT_EQ(preferences->boolValue(QStringLiteral("vossel.cheapestModelChosen.v1.chatgpt")), true);

    model->selectedModel = QString();
    coordinator->models = std::vector<AIProviderModel>{};
    coordinator->models = models;
    EXPECT_TRUE(model->selectedModel().isEmpty()) << "the choice is made once";
}

TEST_F(ObservationsTest, UsageReportingIsDebouncedAndDeduplicated)
{
    std::vector<bool> reported;
    auto model = makeObservedModel(AIConnectionStatus::of(Case::disconnected), [&](AppModelParameters &p) {
        p.usageReportingEnabled = true;
        p.reportConnection = [&](bool connected) { reported.push_back(connected); };
    });
    EXPECT_TRUE(model->aiUsageTelemetryObservation.isActive());
    coordinator->status = AIConnectionStatus::of(Case::starting);
    coordinator->status = AIConnectionStatus::of(Case::connected);
    EXPECT_TRUE(reported.empty());
    // The report waits for five quiet seconds; timers may fire a little late.
    for (int waited = 0; reported.empty() && waited < 8000; waited += 100)
        processEvents(100);
    EXPECT_EQ(reported, std::vector<bool>{true});
}

TEST_F(ObservationsTest, UsageReportingOffInstallsNothing)
{
    auto model = makeObservedModel();
    EXPECT_FALSE(model->aiUsageTelemetryObservation.isActive());
}
