#include "StoreOpsFixture.h"

#include "VosselCore/AI/NoteAIWorkItem.h"
#include "VosselCore/SecureCard/SecureCardError.h"

#include <atomic>
#include <limits>
#include <thread>

using namespace vossel;
using namespace vossel::testing;

namespace {

using S = NoteAIWorkStatus;
using QueueCase = NoteAIWorkQueueError::Case;

template<typename Body>
void expectQueueError(QueueCase expected, Body &&body)
{
    try {
        body();
        FAIL() << "no error";
    } catch (const NoteAIWorkQueueError &e) {
        EXPECT_EQ(e.code(), expected);
    }
}

class AIWorkQueue : public StoreOpsTest
{
protected:
    std::optional<QString> status(const QUuid &note)
    {
        return text(QStringLiteral("SELECT status || '/' || source_revision || '/' || coalesce(blocked_reason, '-') "
                                   "FROM note_ai_work_queue WHERE note_id = ?"),
                    {SQLiteValue::uuid(note)});
    }
    AIOrganizationMark markFor(const QUuid &note, const QString &title, const QString &body, double at = 500)
    {
        return AIOrganizationMark::make(note, Date{at}, AIOrganizationMark::wordHashesOf(title, body),
                                        AIOrganizationMark::semanticCountsOf(title, body), NoteKind::memo);
    }
};

TEST_F(AIWorkQueue, TransitionsFollowTheTable)
{
    struct Case
    {
        S from;
        S to;
        bool allowed;
    };
    const Case cases[] = {
        {S::pending, S::processing, true},   {S::pending, S::completed, true},   {S::pending, S::blocked, true},
        {S::pending, S::pending, false},     {S::processing, S::pending, true},  {S::processing, S::completed, true},
        {S::processing, S::blocked, true},   {S::processing, S::processing, false}, {S::blocked, S::blocked, true},
        {S::blocked, S::pending, false},     {S::blocked, S::completed, false},  {S::completed, S::pending, false},
        {S::completed, S::completed, false},
    };
    const QUuid note = addNote();
    for (const Case &c : cases) {
        setWork(note, 2, rawValue(c.from));
        SCOPED_TRACE((rawValue(c.from) + QStringLiteral("->") + rawValue(c.to)).toStdString());
        if (c.allowed) {
            EXPECT_TRUE(store->compareAndSetNoteAIWork(note, 2, c.from, c.to, std::nullopt, Date{20}));
            EXPECT_EQ(status(note), rawValue(c.to) + QStringLiteral("/2/-"));
        } else {
            expectQueueError(QueueCase::invalidTransition,
                             [&] { store->compareAndSetNoteAIWork(note, 2, c.from, c.to, std::nullopt, Date{20}); });
        }
    }
    expectQueueError(QueueCase::invalidTransition,
                     [&] { store->compareAndSetNoteAIWork(note, 0, S::pending, S::processing, std::nullopt, Date{1}); });
    expectQueueError(QueueCase::invalidTransition, [&] {
        store->compareAndSetNoteAIWork(note, 1, S::pending, S::processing, std::nullopt,
                                       Date{std::numeric_limits<double>::quiet_NaN()});
    });
}

TEST_F(AIWorkQueue, BlockedReasonsAreCheckedAndStored)
{
    const QUuid note = addNote();
    setWork(note, 1, QStringLiteral("pending"));
    expectQueueError(QueueCase::invalidReason,
                     [&] { store->compareAndSetNoteAIWork(note, 1, S::pending, S::blocked, QString(), Date{1}); });
    expectQueueError(QueueCase::invalidReason, [&] {
        store->compareAndSetNoteAIWork(note, 1, S::pending, S::blocked, QString(257, QLatin1Char('r')), Date{1});
    });
    expectQueueError(QueueCase::invalidReason, [&] {
        store->compareAndSetNoteAIWork(note, 1, S::pending, S::completed, QStringLiteral("failure"), Date{1});
    });
    EXPECT_TRUE(store->compareAndSetNoteAIWork(note, 1, S::pending, S::blocked, std::nullopt, Date{1}));
    EXPECT_EQ(status(note), QStringLiteral("blocked/1/-"));
    EXPECT_TRUE(store->compareAndSetNoteAIWork(note, 1, S::blocked, S::blocked, QString(256, QLatin1Char('r')), Date{2}));
    EXPECT_EQ(status(note), QStringLiteral("blocked/1/") + QString(256, QLatin1Char('r')));
}

TEST_F(AIWorkQueue, StaleClaimsReturnFalseAndChangeNothing)
{
    const QUuid note = addNote();
    setWork(note, 3, QStringLiteral("pending"));
    EXPECT_FALSE(store->compareAndSetNoteAIWork(note, 2, S::pending, S::processing, std::nullopt, Date{1}));
    EXPECT_FALSE(store->compareAndSetNoteAIWork(note, 3, S::processing, S::completed, std::nullopt, Date{1}));
    EXPECT_FALSE(store->compareAndSetNoteAIWork(newUUID(), 1, S::pending, S::processing, std::nullopt, Date{1}));
    EXPECT_EQ(status(note), QStringLiteral("pending/3/-"));

    const QUuid secure = addNote(NoteRow().secureCard());
    setWork(secure, 1, QStringLiteral("pending"));
    EXPECT_FALSE(store->compareAndSetNoteAIWork(secure, 1, S::pending, S::processing, std::nullopt, Date{1}));
    EXPECT_FALSE(store->noteAIWorkItem(secure));
    EXPECT_EQ(store->noteAIWorkItem(note), (NoteAIWorkItem{note, 3, S::pending, Date{10}}));
}

TEST_F(AIWorkQueue, TwoStoresClaimingOneItemHaveExactlyOneWinner)
{
    const QUuid note = addNote();
    setWork(note, 1, QStringLiteral("pending"));
    std::vector<std::unique_ptr<NoteStore>> stores;
    for (int i = 0; i < 4; ++i)
        stores.push_back(openStore(3000));
    std::atomic<int> wins{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (auto &other : stores)
        threads.emplace_back([&, s = other.get()] {
            while (!go)
                std::this_thread::yield();
            if (s->compareAndSetNoteAIWork(note, 1, S::pending, S::processing, std::nullopt, Date{2}))
                ++wins;
        });
    go = true;
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(wins.load(), 1);
    EXPECT_EQ(status(note), QStringLiteral("processing/1/-"));
}

TEST_F(AIWorkQueue, PendingListSkipsArchivedSecureAndExcludedMemos)
{
    const QUuid a = addNote();
    const QUuid b = addNote();
    const QUuid archived = addNote(NoteRow().archived(3));
    const QUuid secure = addNote(NoteRow().secureCard());
    const QUuid excluded = addNote();
    for (const QUuid &id : {a, b, archived, secure, excluded})
        setWork(id, 1, QStringLiteral("pending"), std::nullopt, 5);
    setWork(excluded, 1, QStringLiteral("pending"), std::nullopt, 1);

    const auto items = store->pendingNoteAIWork(32, {excluded});
    std::vector<QUuid> ids;
    for (const NoteAIWorkItem &item : items)
        ids.push_back(item.noteID);
    std::vector<QUuid> expected{a, b};
    std::sort(expected.begin(), expected.end(), [](const QUuid &x, const QUuid &y) { return uuidText(x) < uuidText(y); });
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(store->pendingNoteAIWork(1).front().noteID, excluded);
    for (qint64 bad : {0, 33})
        expectQueueError(QueueCase::invalidLimit, [&] { store->pendingNoteAIWork(bad); });
}

TEST_F(AIWorkQueue, StoredRowsThatBreakTheRulesFailTheRead)
{
    const QUuid note = addNote();
    setWork(note, 1, QStringLiteral("pending"));
    db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    db().execute(QStringLiteral("UPDATE note_ai_work_queue SET status = 'Pending'"));
    EXPECT_THROW(store->noteAIWorkItem(note), NoteStoreError);
}

TEST_F(AIWorkQueue, CompletionNeedsAClaimedItemAtTheRevision)
{
    const QUuid note = addNote();
    setWork(note, 4, QStringLiteral("pending"));
    const AIOrganizationMark mark = markFor(note, QStringLiteral("제목"), QStringLiteral("본문"));
    EXPECT_FALSE(store->completeNoteAIWork(mark, 4, Date{9}));
    EXPECT_TRUE(store->organizationMarks().empty());

    ASSERT_TRUE(store->compareAndSetNoteAIWork(note, 4, S::pending, S::processing, std::nullopt, Date{5}));
    EXPECT_FALSE(store->completeNoteAIWork(mark, 3, Date{9}));
    EXPECT_TRUE(store->completeNoteAIWork(mark, 4, Date{9}));
    EXPECT_EQ(status(note), QStringLiteral("completed/4/-"));
    EXPECT_EQ(store->organizationMarks(), std::vector<AIOrganizationMark>{mark});
    expectQueueError(QueueCase::invalidTransition, [&] { store->completeNoteAIWork(mark, 0, Date{9}); });
}

TEST_F(AIWorkQueue, SavingAMarkCompletesTheRowWhateverItsState)
{
    const QUuid note = addNote();
    for (const QString &state : {QStringLiteral("pending"), QStringLiteral("blocked")}) {
        setWork(note, 2, state, QStringLiteral("failure"));
        store->saveOrganizationMark(markFor(note, QStringLiteral("제목"), QStringLiteral("본문"), 77));
        EXPECT_EQ(status(note), QStringLiteral("completed/2/-"));
        EXPECT_EQ(count(QStringLiteral("SELECT updated_at FROM note_ai_work_queue")), 77);
    }
}

TEST_F(AIWorkQueue, AMarkForOlderTextLeavesTheEditPending)
{
    const QUuid note = addNote();
    const AIOrganizationMark readBeforeEdit = markFor(note, QStringLiteral("제목"), QStringLiteral("예전 본문"));
    setWork(note, 5, QStringLiteral("pending"));
    store->saveOrganizationMark(readBeforeEdit);
    EXPECT_EQ(status(note), QStringLiteral("pending/5/-"));
    EXPECT_EQ(store->organizationMarks().size(), 1u);
}

TEST_F(AIWorkQueue, SecureCardsGetNoMark)
{
    const QUuid secure = addNote(NoteRow().secureCard());
    try {
        store->saveOrganizationMark(markFor(secure, QStringLiteral("제목"), QString()));
        FAIL();
    } catch (const SecureCardError &e) {
        EXPECT_EQ(e.code(), SecureCardError::Case::invalidMetadata);
    }
}

TEST_F(AIWorkQueue, FailureListAndResumeLeaveSyncBlocksAlone)
{
    const QUuid failed = addNote();
    const QUuid unexplained = addNote();
    const QUuid synced = addNote();
    const QUuid escaped = addNote();
    setWork(failed, 1, QStringLiteral("blocked"), QStringLiteral("failure"), 2);
    setWork(unexplained, 1, QStringLiteral("blocked"), std::nullopt, 1);
    setWork(synced, 1, QStringLiteral("blocked"), QStringLiteral("remote_sync"), 0);
    setWork(escaped, 1, QStringLiteral("blocked"), QStringLiteral("escape"), 0);

    EXPECT_EQ(store->blockedFailureNoteAIWorkIDs(1000), (std::vector<QUuid>{unexplained, failed}));
    EXPECT_EQ(store->blockedFailureNoteAIWorkIDs(0), (std::vector<QUuid>{unexplained}));

    EXPECT_EQ(store->resumeBlockedNoteAIWork(std::nullopt, Date{30}), 2);
    EXPECT_EQ(status(failed), QStringLiteral("pending/1/-"));
    EXPECT_EQ(status(synced), QStringLiteral("blocked/1/remote_sync"));
    EXPECT_EQ(store->resumeBlockedNoteAIWork(std::nullopt, Date{31}), 0);
    EXPECT_EQ(store->resumeBlockedNoteAIWork(synced, Date{32}), 1);
    EXPECT_EQ(status(synced), QStringLiteral("pending/1/-"));
    expectQueueError(QueueCase::invalidTransition,
                     [&] { store->resumeBlockedNoteAIWork(std::nullopt, Date{std::numeric_limits<double>::infinity()}); });
}

TEST_F(AIWorkQueue, RecoveryReturnsProcessingWorkToPending)
{
    EXPECT_EQ(store->recoverProcessingNoteAIWork(Date{1}), 0);
    const QUuid a = addNote();
    const QUuid b = addNote();
    setWork(a, 1, QStringLiteral("processing"));
    setWork(b, 2, QStringLiteral("processing"));
    EXPECT_EQ(store->recoverProcessingNoteAIWork(Date{40}), 2);
    EXPECT_EQ(status(b), QStringLiteral("pending/2/-"));
}

TEST_F(AIWorkQueue, DebugHistoryKeepsTheLastTwentyInFirstSaveOrder)
{
    std::vector<QUuid> ids;
    for (int i = 0; i < 21; ++i) {
        ids.push_back(newUUID());
        store->saveAIDebugHistory({ids.back(), Date{double(i)}, QByteArray(1, char('a' + i))});
    }
    auto history = store->aiDebugHistory();
    ASSERT_EQ(history.size(), 20u);
    EXPECT_EQ(history.front().id, ids.back());
    EXPECT_EQ(history.back().id, ids[1]);

    store->saveAIDebugHistory({ids[5], Date{99}, QByteArrayLiteral("new")});
    history = store->aiDebugHistory();
    EXPECT_EQ(history[15], (AIDebugHistoryRecord{ids[5], Date{99}, QByteArrayLiteral("new")}));

    EXPECT_NO_THROW(store->saveAIDebugHistory({newUUID(), Date{1}, QByteArray(524288, 'x')}));
    for (const AIDebugHistoryRecord &bad : {AIDebugHistoryRecord{newUUID(), Date{1}, QByteArray(524289, 'x')},
                                            AIDebugHistoryRecord{newUUID(), Date{1}, QByteArray()},
                                            AIDebugHistoryRecord{newUUID(), Date{std::nan("")}, QByteArray("x")}})
        EXPECT_THROW(store->saveAIDebugHistory(bad), NoteStoreError);
    store->clearAIDebugHistory();
    EXPECT_TRUE(store->aiDebugHistory().empty());
}

} // namespace
