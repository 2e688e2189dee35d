#include "vossel/tests/AppLists/ListsFixture.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/NoteBook.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

using Outcome = SidebarWorkNeighbours::RunOutcome;

class BackgroundWorkTest : public ListsTest
{
public:
    void SetUp() override
    {
        ListsTest::SetUp();
        model->clock = clock;
        model->workNeighbours = neighbours;
        setLibrary({memo(1), memo(2), memo(3)});
    }
    void inFlight(std::vector<int> ids)
    {
        for (int n : ids) {
            model->backgroundAnalysis.insert(idNumber(n));
            model->backgroundQueue.push_back(idNumber(n));
        }
    }
    std::shared_ptr<ManualModelClock> clock = std::make_shared<ManualModelClock>();
    std::shared_ptr<SidebarWorkNeighbours> neighbours = std::make_shared<SidebarWorkNeighbours>();
};

} // namespace

TEST_F(BackgroundWorkTest, FiveFailuresInARowPauseAndASuccessResetsTheStreak)
{
    struct Case
    {
        std::vector<bool> succeeded; // one run each, in order
        bool paused;
        int streak;
    };
    for (const Case &c : {Case{{false, false, false, false, false}, true, 0},
                          Case{{false, false, false, false}, false, 4},
                          Case{{false, false, true, false, false, false, false}, false, 4}}) {
        model->backgroundTaggingPausedAfterError = false;
        model->backgroundFailureStreak = 0;
        for (bool ok : c.succeeded) {
            inFlight({1});
            if (ok)
                model->finishBackgroundTagging(idNumber(1), true);
            else
                model->backgroundTaggingDidFail(idNumber(1), true, false);
        }
        EXPECT_EQ(model->backgroundTaggingPausedAfterError(), c.paused);
        EXPECT_EQ(model->backgroundFailureStreak, c.streak);
    }
    EXPECT_EQ(preferences->boolValue(AppModel::backgroundTaggingPausedKey), true);
    EXPECT_EQ(preferences->stringValue(AppModel::backgroundTaggingPauseOwnerKey), QStringLiteral("saved-memo-queue"));
}

TEST_F(BackgroundWorkTest, AMemoFailingThreeTimesLeavesTheQueues)
{
    inFlight({1, 2});
    model->reorganizeQueue = std::vector<QUuid>{idNumber(1)};
    model->reorganizeTotal = 4;
    model->consecutiveFailures[idNumber(1)] = 3;
    model->backgroundTaggingDidFail(idNumber(1), true, false);
    EXPECT_EQ(model->backgroundQueue, std::vector<QUuid>{idNumber(2)});
    EXPECT_TRUE(model->reorganizeQueue().empty());
    EXPECT_EQ(model->reorganizeTotal(), 0);
    EXPECT_FALSE(model->backgroundAnalysis.contains(idNumber(1)));
}

TEST_F(BackgroundWorkTest, TheSavedMemoQueueTakesOutcomesAndPausesAtOnce)
{
    neighbours->hasSavedNoteAIQueue = true;
    inFlight({1});
    model->backgroundTaggingDidFail(idNumber(1), false, false); // busy: handed back
    EXPECT_EQ(model->backgroundFailureStreak, 0);
    EXPECT_FALSE(model->backgroundTaggingPausedAfterError());
    inFlight({2});
    model->backgroundTaggingDidFail(idNumber(2), true, false);
    EXPECT_TRUE(model->backgroundTaggingPausedAfterError());
    EXPECT_EQ(neighbours->finished.front(), (SidebarWorkNeighbours::Finished{idNumber(1), Outcome::handedBack}));
    EXPECT_EQ(neighbours->finished.back(), (SidebarWorkNeighbours::Finished{idNumber(2), Outcome::failed}));
    EXPECT_TRUE(model->backgroundAnalysis.empty());
    EXPECT_TRUE(model->backgroundQueue.empty());
    EXPECT_GE(neighbours->releases, 1);
}

TEST_F(BackgroundWorkTest, BlockingErrorsPauseWithoutCounting)
{
    inFlight({1, 2});
    model->backgroundTaggingDidFail(idNumber(1), true, true);
    EXPECT_TRUE(model->backgroundTaggingPausedAfterError());
    EXPECT_TRUE(model->backgroundAnalysis.empty());
}

TEST_F(BackgroundWorkTest, AMarkRefreshesOnlyAnExistingReadingAndLeavesIdleQueues)
{
    AIOrganizationMark mark = AIOrganizationMark::make(idNumber(1), Date{1}, {}, std::vector<std::uint32_t>{7, 2}, NoteKind::record);
    model->idleThinkingEligibleIDs.insert(idNumber(1));
    model->idleThinkingQueue = {idNumber(1), idNumber(2)};
    model->recordOrganizationMark(mark, idNumber(1));
    EXPECT_FALSE(model->noteKindIndex.readings().contains(idNumber(1)));
    EXPECT_EQ(model->idleThinkingQueue, std::vector<QUuid>{idNumber(2)});
    EXPECT_FALSE(model->idleThinkingEligibleIDs.contains(idNumber(1)));
    EXPECT_TRUE(model->idleThinkingBaselines.contains(idNumber(1)));
    EXPECT_EQ(neighbours->idleResumes, 1);
}

TEST_F(BackgroundWorkTest, KindReadingsGoAwayForArchivedMemosAndBookTitlesSkipTheirOwn)
{
    model->refreshNoteKind(idNumber(1));
    EXPECT_TRUE(model->noteKindIndex.readings().contains(idNumber(1)));
    std::vector<Note> notes = model->notes();
    notes[0].archivedAt = Date{5};
    setLibrary(notes);
    model->refreshNoteKind(idNumber(1));
    EXPECT_FALSE(model->noteKindIndex.readings().contains(idNumber(1)));

    NoteBook book;
    book.catalogTitle = QStringLiteral("데미안");
    NoteBook tiny;
    tiny.catalogTitle = QStringLiteral(" 책 ");
    model->noteBooks = std::map<QUuid, NoteBook>{{idNumber(2), book}, {idNumber(3), tiny}};
    const auto own = model->knownBookTitles(idNumber(2));
    EXPECT_EQ(std::count(own.begin(), own.end(), QStringLiteral("데미안")), 0);
    EXPECT_EQ(std::count(own.begin(), own.end(), QStringLiteral("책")), 0);
    const auto others = model->knownBookTitles(std::nullopt);
    EXPECT_EQ(std::count(others.begin(), others.end(), QStringLiteral("데미안")), 1);
    EXPECT_EQ(std::count(others.begin(), others.end(), QStringLiteral("memo 2")), 1);
}

TEST_F(BackgroundWorkTest, MemoWindowsOpenFollowAndClose)
{
    model->noteWindowDidOpen(idNumber(99)); // no such memo
    EXPECT_TRUE(model->openNoteWindows.empty());
    model->noteWindowDidOpen(idNumber(1));
    model->noteWindowDidOpen(idNumber(1));
    EXPECT_TRUE(model->activeNoteWindows.contains(idNumber(1)));

    model->noteWindowDidResign(idNumber(2)); // no window: only highlight and countdown
    EXPECT_EQ(neighbours->cloudSyncs, 0);
    model->noteWindowDidResign(idNumber(1));
    EXPECT_FALSE(model->activeNoteWindows.contains(idNumber(1)));
    EXPECT_TRUE(model->openNoteWindows.contains(idNumber(1)));
    EXPECT_EQ(neighbours->cloudSyncs, 1);

    model->noteWindowWillClose(idNumber(1));
    EXPECT_FALSE(model->openNoteWindows.contains(idNumber(1)));
    EXPECT_EQ(neighbours->cloudSyncs, 2);
    EXPECT_TRUE(neighbours->climberReady.empty()); // a clean memo needs no follow-up
}

TEST_F(BackgroundWorkTest, FollowingAWindowSelectsTheMemosCanvas)
{
    std::vector<Note> notes = model->notes();
    notes[1].canvasID = canvasNumbered(2).id;
    setLibrary(notes);
    model->followNoteWindow(idNumber(2));
    EXPECT_EQ(model->selectedCanvasID(), canvasNumbered(2).id);
}

TEST_F(BackgroundWorkTest, LinkTitlesRespectEditsAndBlankTitles)
{
    std::function<void(QString)> deliver;
    model->linkTitleFetch = [&](const QUrl &, std::function<void(QString)> done) { deliver = std::move(done); };
    std::vector<Note> notes = model->notes();
    notes[0].body = QStringLiteral("https://example.com/a");
    setLibrary(notes);

    model->openLinkNote(idNumber(1), QUrl(QStringLiteral("https://example.com/a")));
    model->openLinkNote(idNumber(1), QUrl(QStringLiteral("https://example.com/a"))); // ignored while running
    ASSERT_TRUE(deliver);
    model->changeNotes([](std::vector<Note> &all) { all[0].body = QStringLiteral("edited"); });
    deliver(QStringLiteral("Example"));
    EXPECT_EQ(model->note(idNumber(1))->body, QStringLiteral("edited"));
    EXPECT_TRUE(model->linkTitleTasks.empty());

    deliver = nullptr;
    model->openLinkNote(idNumber(1), QUrl(QStringLiteral("https://example.com/a")));
    deliver(QStringLiteral("   "));
    EXPECT_EQ(model->note(idNumber(1))->body, QStringLiteral("edited"));
}

// Keeps the idle-thinking queue as it was when it was saved.
class SavingNeighbours : public SidebarWorkNeighbours
{
public:
    explicit SavingNeighbours(AppModel &model) : m_model(model) {}
    void persistIdleThinkingQueues() override
    {
        SidebarWorkNeighbours::persistIdleThinkingQueues();
        saved = m_model.idleThinkingQueue;
    }
    std::vector<QUuid> saved;

private:
    AppModel &m_model;
};

TEST_F(BackgroundWorkTest, TerminationCarriesIdleWorkOverAndStopsEverything)
{
    auto saving = std::make_shared<SavingNeighbours>(*model);
    model->workNeighbours = saving;
    std::vector<QUuid> queue;
    for (int i = 0; i < 200; ++i)
        queue.push_back(idNumber(1000 + i));
    model->idleThinkingQueue = queue;
    model->idleThinkingEligibleIDs = {idNumber(1), idNumber(77)}; // 77 was deleted
    model->dailyStateIsWatched = true;
    model->prepareForTermination();
    ASSERT_EQ(saving->saved.size(), 128u);
    EXPECT_EQ(saving->saved.back(), idNumber(1));
    EXPECT_EQ(saving->saved.front(), idNumber(1000 + 73));
    EXPECT_TRUE(model->isTerminating);
    EXPECT_FALSE(model->dailyStateIsWatched);
    EXPECT_EQ(saving->idlePersists, 1);
    const int restarts = model->dailyStateRestartCount;
    model->refreshDailyState();
    EXPECT_EQ(model->dailyStateRestartCount, restarts);
}

// --- daily state ---

class DailyStateTest : public BackgroundWorkTest
{
public:
    void SetUp() override
    {
        BackgroundWorkTest::SetUp();
        model->selectedGoalScope = [this] { return scope; };
        model->watchToday = [this](const std::vector<Note> &) { ++watches; };
        model->readDailyState = [](const AppModel::DailyStateInputs &in) { return QVariant(qint64(in.notes.size())); };
        model->publishDailyState = [this](const QVariant &) { ++published; };
        model->dailyStateIsWatched = true;
    }
    void finish()
    {
        model->waitForDailyStateWork();
        QCoreApplication::processEvents();
    }
    AppModel::GoalScope scope;
    int watches = 0;
    int published = 0;
};

TEST_F(DailyStateTest, ABurstOfRefreshesStartsOneComputationAfterTheLast)
{
    for (int i = 0; i < 10; ++i) {
        model->refreshDailyState();
        clock->advance(0.1);
    }
    EXPECT_EQ(model->dailyStateComputations, 0);
    clock->advance(0.3);
    EXPECT_EQ(model->dailyStateComputations, 1);
    finish();
    EXPECT_EQ(published, 1);
    EXPECT_TRUE(model->dailyStateHasLoaded);
}

TEST_F(DailyStateTest, NothingStartsWhileHidden)
{
    model->dailyStateIsWatched = false;
    model->refreshDailyState();
    clock->advance(1);
    EXPECT_EQ(model->dailyStateComputations, 0);
}

TEST_F(DailyStateTest, SameInputsInOneBucketPublishNothingNew)
{
    model->restartDailyStateTask();
    finish();
    model->restartDailyStateTask();
    finish();
    EXPECT_EQ(model->dailyStateComputations, 2);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(watches, 1); // the same inputs do not restart the Today watch
}

TEST_F(DailyStateTest, ANewGoalScopeResetsAndRestartsTheWatch)
{
    model->restartDailyStateTask();
    finish();
    scope = AppModel::GoalScope{idNumber(9), 1};
    model->restartDailyStateTask();
    finish();
    EXPECT_EQ(published, 2);
    EXPECT_EQ(watches, 2);
}

TEST_F(DailyStateTest, StoppingTheWatchDropsARunningComputation)
{
    model->restartDailyStateTask();
    model->stopWatchingDailyState();
    finish();
    EXPECT_EQ(published, 0);
    EXPECT_EQ(neighbours->todayWatchStops, 1);
}

TEST(DailyStateFingerprint, DismissedEventsAndBodiesDoNotCount)
{
    AppModel::DailyStateInputs in;
    in.notes = {memo(1)};
    NoteScheduleEvent dismissed;
    dismissed.id = QStringLiteral("e1");
    dismissed.dismissedAt = Date{1};
    in.events = {dismissed};
    const quint64 base = AppModel::dailyStateFingerprint(in);
    in.notes[0].body = QStringLiteral("changed");
    in.events[0].title = QStringLiteral("edited");
    EXPECT_EQ(AppModel::dailyStateFingerprint(in), base);
    in.events[0].dismissedAt.reset();
    EXPECT_NE(AppModel::dailyStateFingerprint(in), base);
    in.now = Date{299};
    const quint64 bucket = AppModel::dailyStateFingerprint(in);
    in.now = Date{1};
    EXPECT_EQ(AppModel::dailyStateFingerprint(in), bucket);
}
