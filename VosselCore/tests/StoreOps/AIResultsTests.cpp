#include "StoreOpsFixture.h"

#include "VosselCore/AI/AIConnectionDismissal.h"
#include "VosselCore/AI/NoteAIOrganizationCompletion.h"
#include "VosselCore/AI/NoteAIWorkItem.h"
#include "VosselCore/Goal/GoalStoreError.h"
#include "VosselCore/Note/MemoCanvasStoreError.h"
#include "VosselCore/SecureCard/SecureCardError.h"

#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

using Kind = ConnectionKind;

class AIResults : public StoreOpsTest
{
protected:
    void SetUp() override
    {
        StoreOpsTest::SetUp();
        memo = addNote();
        other = addNote(NoteRow().titled(QStringLiteral("다른")).withBody(QStringLiteral("메모")));
        setWork(memo, 3, QStringLiteral("processing"));
    }

    Note memoRecord(const std::vector<QString> &tags = {QStringLiteral("여행")})
    {
        Note note;
        note.id = memo;
        note.title = QStringLiteral("제목");
        note.body = QStringLiteral("본문");
        note.tags = tags;
        return note;
    }

    NoteAIOrganizationCompletion completion(std::optional<qint64> revision = 3)
    {
        NoteAIOrganizationCompletion c;
        c.mark = AIOrganizationMark::make(memo, Date{600}, AIOrganizationMark::wordHashesOf(QStringLiteral("제목"), QStringLiteral("본문")),
                                          std::nullopt, std::nullopt);
        c.expectedRevision = revision;
        c.thought = NoteAIThought{newUUID(), Date{600}, QStringLiteral("생각"), std::nullopt, QStringLiteral("model")};
        c.evaluatedGoalIDs = std::set<QUuid>{};
        c.organizationSucceeded = true;
        c.thinkingSucceeded = true;
        return c;
    }

    AIConnectionDismissal dismissalOf(const QUuid &target)
    {
        return {memo, target, QString(64, QLatin1Char('a')), QString(64, QLatin1Char('b'))};
    }

    std::optional<QString> status()
    {
        return text(QStringLiteral("SELECT status || '/' || source_revision || '/' || coalesce(blocked_reason, '-') "
                                   "FROM note_ai_work_queue WHERE note_id = ?"),
                    {SQLiteValue::uuid(memo)});
    }
    qint64 thoughts() { return count(QStringLiteral("SELECT COUNT(*) FROM note_ai_suggestions")); }

    QUuid memo;
    QUuid other;
};

TEST_F(AIResults, AnAcceptedResultWritesEverythingAndCompletesTheItem)
{
    const NoteConnection link{memo, other, Kind::ai, QStringLiteral("관련"), 0.8, false};
    EXPECT_TRUE(store->replaceAnalyzedConnections(memo, {link}, {}, memoRecord(), completion(), true));
    EXPECT_EQ(text(QStringLiteral("SELECT tags FROM notes WHERE id = ?"), {SQLiteValue::uuid(memo)}), QStringLiteral("[\"여행\"]"));
    EXPECT_EQ(store->allConnections(), std::vector<NoteConnection>{link});
    EXPECT_EQ(thoughts(), 1);
    EXPECT_EQ(status(), QStringLiteral("completed/3/-"));
    EXPECT_EQ(store->organizationMarks().size(), 1u);
}

TEST_F(AIResults, AStaleResultWritesNothing)
{
    setWork(memo, 4, QStringLiteral("pending"));
    const QString before = dump();
    EXPECT_FALSE(store->replaceAnalyzedConnections(memo, {{memo, other, Kind::ai, QStringLiteral("r"), 0.5, false}}, {},
                                                   memoRecord(), completion(3), true));
    EXPECT_EQ(dump(), before);
}

TEST_F(AIResults, AFailedOrganisationKeepsTagsAndLinksAndBlocksTheItem)
{
    auto c = completion();
    c.organizationSucceeded = false;
    c.evaluatedGoalIDs.reset();
    EXPECT_TRUE(store->replaceAnalyzedConnections(memo, {{memo, other, Kind::ai, QStringLiteral("r"), 0.5, false}}, {},
                                                  memoRecord(), c, true));
    EXPECT_TRUE(store->allConnections().empty());
    EXPECT_EQ(text(QStringLiteral("SELECT tags FROM notes WHERE id = ?"), {SQLiteValue::uuid(memo)}), QStringLiteral("[]"));
    EXPECT_EQ(thoughts(), 1);
    EXPECT_EQ(status(), QStringLiteral("blocked/3/partial-organization"));
    EXPECT_TRUE(store->organizationMarks().empty());

    setWork(memo, 3, QStringLiteral("processing"));
    c.acceptsPartialResult = true;
    c.thought->id = newUUID();
    EXPECT_TRUE(store->replaceAnalyzedConnections(memo, {}, {}, memoRecord(), c, true));
    EXPECT_EQ(status(), QStringLiteral("completed/3/-"));
    EXPECT_EQ(store->organizationMarks().size(), 1u);
}

TEST_F(AIResults, APartialThinkingResultIsBlockedWithItsReason)
{
    auto c = completion(std::nullopt);
    c.thinkingSucceeded = false;
    c.thought.reset();
    setWork(memo, 3, QStringLiteral("completed"));
    EXPECT_TRUE(store->replaceAnalyzedConnections(memo, {}, {}, std::nullopt, c, false));
    EXPECT_EQ(status(), QStringLiteral("blocked/3/partial-thinking"));
}

TEST_F(AIResults, InconsistentCompletionsAreRefusedBeforeTheTransaction)
{
    const QString before = dump();
    std::vector<NoteAIOrganizationCompletion> bad;
    bad.push_back(completion());
    bad.back().thinkingSucceeded = false; // a thought without successful thinking
    bad.push_back(completion());
    bad.back().organizationSucceeded = bad.back().thinkingSucceeded = false;
    bad.push_back(completion());
    bad.back().mark.noteID = other;
    bad.push_back(completion(0));
    bad.push_back(completion());
    bad.back().mark.semanticCharacterCounts = std::vector<std::uint32_t>(8193, 1);
    bad.push_back(completion());
    bad.back().mark.semanticCharacterCounts = std::vector<std::uint32_t>(3, 1);
    bad.push_back(completion());
    bad.back().mark.organizedAt = Date{std::numeric_limits<double>::infinity()};
    bad.push_back(completion());
    bad.back().thought->suggestion.clear();
    for (const auto &c : bad) {
        EXPECT_THROW(store->replaceAnalyzedConnections(memo, {}, {}, std::nullopt, c, false), NoteStoreError);
        EXPECT_EQ(dump(), before);
    }
    Note foreign = memoRecord();
    foreign.id = other;
    EXPECT_THROW(store->replaceAnalyzedConnections(memo, {}, {}, foreign, std::nullopt, false), NoteStoreError);

    auto accepted = completion();
    accepted.mark.semanticCharacterCounts = std::vector<std::uint32_t>(8192, 1);
    EXPECT_TRUE(store->replaceAnalyzedConnections(memo, {}, {}, std::nullopt, accepted, false));
}

TEST_F(AIResults, GoalLinksAreCheckedAndAppliedToEvaluatedGoals)
{
    const QUuid kept = addGoal();
    const QUuid dropped = addGoal();
    db().execute(QStringLiteral("INSERT INTO goal_note_links (note_id, goal_id, source, reason, evidence, is_dismissed, "
                                "created_at, updated_at) VALUES (?, ?, 'ai', '', '', 0, 1, 1)"),
                 {SQLiteValue::uuid(memo), SQLiteValue::uuid(dropped)});
    auto c = completion();
    c.evaluatedGoalIDs = std::set<QUuid>{kept, dropped};
    c.goalLinks = {GoalNoteLink{memo, kept, GoalLinkSource::ai, QStringLiteral("이유"), QString(), false, Date{5}, Date{5}}};
    auto missingEvaluation = c;
    missingEvaluation.evaluatedGoalIDs.reset();
    EXPECT_THROW(store->replaceAnalyzedConnections(memo, {}, {}, std::nullopt, missingEvaluation, false), NoteStoreError);
    auto foreignGoal = c;
    foreignGoal.evaluatedGoalIDs = std::set<QUuid>{dropped};
    EXPECT_THROW(store->replaceAnalyzedConnections(memo, {}, {}, std::nullopt, foreignGoal, false), GoalStoreError);

    EXPECT_TRUE(store->replaceAnalyzedConnections(memo, {}, {}, std::nullopt, c, false));
    EXPECT_EQ(db().queryUUIDSet(QStringLiteral("SELECT goal_id FROM goal_note_links WHERE note_id = ?"), {SQLiteValue::uuid(memo)}),
              std::set<QUuid>{kept});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM goal_memory_sources WHERE note_id = ? AND is_deleted = 0"),
                    {SQLiteValue::uuid(memo)}),
              1);
}

TEST_F(AIResults, DismissalsSkipDecidedPairsAndContinuations)
{
    const QUuid manual = addNote();
    const QUuid hidden = addNote();
    const QUuid continuation = addNote();
    const QUuid plain = addNote();
    db().execute(QStringLiteral("INSERT INTO connections VALUES (?, ?, 'manual', 'm', 1, 0), (?, ?, 'keyword', 'k', 0.3, 1), "
                                "(?, ?, 'keyword', 'p', 0.4, 0)"),
                 {SQLiteValue::uuid(manual), SQLiteValue::uuid(memo), SQLiteValue::uuid(memo), SQLiteValue::uuid(hidden),
                  SQLiteValue::uuid(plain), SQLiteValue::uuid(memo)});
    db().execute(QStringLiteral("INSERT INTO ai_continuation_origins (note_id, source_id, source_signature, model, created_at) "
                                "VALUES (?, ?, ?, 'm', 1)"),
                 {SQLiteValue::uuid(continuation), SQLiteValue::uuid(memo), SQLiteValue::text(QString(64, QLatin1Char('c')))});

    EXPECT_TRUE(store->replaceAnalyzedConnections(
        memo, {}, {dismissalOf(manual), dismissalOf(hidden), dismissalOf(continuation), dismissalOf(plain)}, std::nullopt,
        std::nullopt, true));
    EXPECT_EQ(store->allConnectionDismissals(), std::vector<AIConnectionDismissal>{dismissalOf(plain)});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM connections WHERE reason = 'p'")), 0);
    EXPECT_EQ(status(), QStringLiteral("processing/3/-"));
}

TEST_F(AIResults, ConnectingAndDismissingOneMemoIsRefused)
{
    const QString before = dump();
    try {
        store->replaceAnalyzedConnections(memo, {{memo, other, Kind::ai, QStringLiteral("r"), 0.5, false}},
                                          {dismissalOf(other)}, std::nullopt, std::nullopt, true);
        FAIL();
    } catch (const NoteStoreError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("같은 메모를 연결과 제외로 함께 저장할 수 없습니다."));
    }
    std::vector<AIConnectionDismissal> thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen.push_back(dismissalOf(newUUID()));
    try {
        store->replaceAnalyzedConnections(memo, {}, thirteen, std::nullopt, std::nullopt, true);
        FAIL();
    } catch (const NoteStoreError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("한 번의 AI 분석에서 제외할 메모가 너무 많습니다."));
    }
    EXPECT_EQ(dump(), before);
}

TEST_F(AIResults, StaleDismissalsOfTheMemoArePruned)
{
    const Note otherNote{.id = other, .title = QStringLiteral("다른"), .body = QStringLiteral("메모")};
    Note memoNote = memoRecord({});
    const AIConnectionDismissal current = AIConnectionDismissal::between(memoNote, otherNote);
    AIConnectionDismissal stale = current;
    stale.targetID = addNote();
    AIConnectionDismissal::upsert(current, db());
    AIConnectionDismissal::upsert(stale, db());
    EXPECT_TRUE(store->replaceAnalyzedConnections(memo, {}, {}, std::nullopt, std::nullopt, true));
    EXPECT_EQ(store->allConnectionDismissals(), std::vector<AIConnectionDismissal>{current});
}

TEST_F(AIResults, TagsNeedACanvasAndSecureCardsAreRefused)
{
    db().execute(QStringLiteral("DELETE FROM note_canvas_memberships WHERE note_id = ?"), {SQLiteValue::uuid(memo)});
    try {
        store->replaceAnalyzedConnections(memo, {}, {}, memoRecord(), std::nullopt, false);
        FAIL();
    } catch (const MemoCanvasStoreError &e) {
        EXPECT_EQ(e.code(), MemoCanvasStoreError::Case::noteNotFound);
    }
    const QUuid secure = addNote(NoteRow().secureCard());
    EXPECT_THROW(store->replaceAnalyzedConnections(secure, {}, {}, std::nullopt, std::nullopt, false), SecureCardError);
}

TEST_F(AIResults, WithoutACompletionTheQueueIsLeftAlone)
{
    setWork(memo, 3, QStringLiteral("pending"));
    EXPECT_TRUE(store->replaceAnalyzedConnections(memo, {{memo, other, Kind::keyword, QStringLiteral("k"), 0.2, false}}, {},
                                                  memoRecord(), std::nullopt, true));
    EXPECT_EQ(status(), QStringLiteral("pending/3/-"));
    EXPECT_EQ(store->allConnections().size(), 1u);
}

TEST_F(AIResults, AnAcceptedResultWithoutRevisionLeavesANewerEditPending)
{
    auto c = completion(std::nullopt);
    db().execute(QStringLiteral("UPDATE notes SET body = '고친 본문' WHERE id = ?"), {SQLiteValue::uuid(memo)});
    setWork(memo, 4, QStringLiteral("pending"));
    EXPECT_TRUE(store->replaceAnalyzedConnections(memo, {}, {}, std::nullopt, c, false));
    EXPECT_EQ(status(), QStringLiteral("pending/4/-"));

    db().execute(QStringLiteral("UPDATE notes SET body = '본문' WHERE id = ?"), {SQLiteValue::uuid(memo)});
    c.thought->id = newUUID();
    EXPECT_TRUE(store->replaceAnalyzedConnections(memo, {}, {}, std::nullopt, c, false));
    EXPECT_EQ(status(), QStringLiteral("completed/4/-"));
}

TEST_F(AIResults, NonFiniteTimesOfPartialResultsAreRefused)
{
    auto c = completion();
    c.thinkingSucceeded = false;
    c.thought.reset();
    c.mark.organizedAt = Date{std::nan("")};
    // An organisation time that is not finite never passes the completion check.
    EXPECT_THROW(store->replaceAnalyzedConnections(memo, {}, {}, std::nullopt, c, false), NoteStoreError);
}

} // namespace
