#include "StoreOpsFixture.h"

#include "VosselCore/AI/AIConnectionDismissal.h"
#include "VosselCore/AI/AIOrganizationMark.h"
#include "VosselCore/Goal/GoalMemorySources.h"
#include "VosselCore/Goal/GoalNoteLink.h"
#include "VosselCore/Goal/GoalStoreError.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

Note memoWith(const QString &title, const QString &body, std::vector<QString> tags)
{
    Note note;
    note.id = newUUID();
    note.title = title;
    note.body = body;
    note.tags = std::move(tags);
    return note;
}

TEST(ContentSignature, FollowsTitleBodyAndTagKeysOnly)
{
    const Note a = memoWith(QStringLiteral("제목"), QStringLiteral("본문"), {QStringLiteral("여행"), QStringLiteral("Cafe")});
    Note b = memoWith(QStringLiteral("제목"), QStringLiteral("본문"), {QStringLiteral("#cafe"), QStringLiteral(" 여행 ")});
    b.color = NoteColor::mint;
    b.isPinned = true;
    const QString signature = AIConnectionDismissal::contentSignature(a);
    EXPECT_EQ(signature.size(), 64);
    EXPECT_EQ(AIConnectionDismissal::contentSignature(b), signature);
    EXPECT_NE(AIConnectionDismissal::contentSignature(memoWith(QStringLiteral("제목"), QStringLiteral("본문!"), a.tags)), signature);
    EXPECT_NE(AIConnectionDismissal::contentSignature(memoWith(QStringLiteral("제목"), QStringLiteral("본문"),
                                                               {QStringLiteral("여행"), QStringLiteral("Cafe"), QStringLiteral("새")})),
              signature);
    EXPECT_EQ(AIConnectionDismissal::contentSignature(memoWith(QStringLiteral("t"), QStringLiteral("b"), {QStringLiteral("#")})),
              AIConnectionDismissal::contentSignature(memoWith(QStringLiteral("t"), QStringLiteral("b"), {})));
    // Title and body are fields of their own: moving text between them changes the signature.
    EXPECT_NE(AIConnectionDismissal::contentSignature(memoWith(QStringLiteral("ab"), QString(), {})),
              AIConnectionDismissal::contentSignature(memoWith(QStringLiteral("a"), QStringLiteral("b"), {})));
}

TEST(DismissalBatch, TwelveWellFormedItemsPassAndAnythingElseFails)
{
    const QUuid source = newUUID();
    const QString hex(64, QLatin1Char('f'));
    std::vector<AIConnectionDismissal> batch;
    for (int i = 0; i < 12; ++i)
        batch.push_back({source, newUUID(), hex, hex});
    EXPECT_NO_THROW(AIConnectionDismissal::validateBatch(batch, source));
    EXPECT_NO_THROW(AIConnectionDismissal::validateBatch({}, source));
    auto thirteen = batch;
    thirteen.push_back({source, newUUID(), hex, hex});
    EXPECT_THROW(AIConnectionDismissal::validateBatch(thirteen, source), NoteStoreError);

    const QUuid target = newUUID();
    for (const auto &bad : std::vector<std::vector<AIConnectionDismissal>>{
             {{source, target, hex, hex}, {source, target, hex, hex}},
             {{newUUID(), target, hex, hex}},
             {{source, source, hex, hex}},
             {{source, target, QString(64, QLatin1Char('F')), hex}},
             {{source, target, hex, QString(63, QLatin1Char('f'))}}}) {
        try {
            AIConnectionDismissal::validateBatch(bad, source);
            FAIL();
        } catch (const NoteStoreError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("AI 연결 판단의 메모 또는 내용 버전이 올바르지 않습니다."));
        }
    }
}

TEST(OrganizationMarkFingerprints, WordsAndCharactersAreCountedAsStated)
{
    EXPECT_EQ(AIOrganizationMark::wordHashesOf(QStringLiteral("E-mail"), QString()),
              AIOrganizationMark::wordHashesOf(QStringLiteral("e-mail"), QString()));
    EXPECT_EQ(AIOrganizationMark::wordHashesOf(QStringLiteral("e mail"), QString()).size(), 2u);
    EXPECT_EQ(AIOrganizationMark::wordHashesOf(QStringLiteral("ab"), QStringLiteral("cd")).size(), 2u);
    EXPECT_TRUE(AIOrganizationMark::wordHashesOf(QString(), QString()).empty());

    // Two letters a, with or without a space between them: one pair (hash of "a", 2).
    const auto counts = AIOrganizationMark::semanticCountsOf(QString(), QStringLiteral("aa"));
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], 0xE40C292Cu); // FNV-1a of the one byte "a"
    EXPECT_EQ(counts[1], 2u);
    EXPECT_EQ(AIOrganizationMark::semanticCountsOf(QString(), QStringLiteral("a a")), counts);
    EXPECT_EQ(AIOrganizationMark::semanticCountsOf(QString(), QStringLiteral("e\u0301")),
              AIOrganizationMark::semanticCountsOf(QString(), QStringLiteral("\u00E9")));
}

class StoredRecords : public StoreOpsTest
{
};

TEST_F(StoredRecords, MarksKeepOnlyTheKindsAnAIMayGive)
{
    const QUuid note = addNote();
    AIOrganizationMark mark = AIOrganizationMark::make(note, Date{1}, {3, 1}, std::vector<std::uint32_t>{7, 2}, NoteKind::diary);
    EXPECT_FALSE(mark.kind);
    mark = mark.withKind(NoteKind::reference);
    AIOrganizationMark::write(mark, db());
    EXPECT_EQ(AIOrganizationMark::all(db()), std::vector<AIOrganizationMark>{mark});
    EXPECT_EQ(text(QStringLiteral("SELECT word_hashes FROM ai_organization_marks")), QStringLiteral("[3,1]"));

    db().execute(QStringLiteral("UPDATE ai_organization_marks SET kind = 'diary'"));
    EXPECT_FALSE(AIOrganizationMark::all(db()).front().kind);
    db().execute(QStringLiteral("UPDATE ai_organization_marks SET semantic_character_counts = '[1,2,3]'"));
    EXPECT_THROW(AIOrganizationMark::all(db()), NoteStoreError);
    db().execute(QStringLiteral("UPDATE ai_organization_marks SET semantic_character_counts = NULL, word_hashes = '[-1]'"));
    EXPECT_THROW(AIOrganizationMark::all(db()), NoteStoreError);
}

TEST_F(StoredRecords, GoalLinksHaveLengthAndDateRules)
{
    const QUuid note = addNote();
    const QUuid goal = addGoal();
    GoalNoteLink link{note, goal, GoalLinkSource::ai, QString(240, QLatin1Char('r')), QString(320, QLatin1Char('e')), false,
                      Date{1}, Date{2}};
    EXPECT_NO_THROW(link.validate());
    for (auto spoil : std::vector<std::function<void(GoalNoteLink &)>>{
             [](GoalNoteLink &l) { l.reason += QLatin1Char('r'); }, [](GoalNoteLink &l) { l.evidence += QLatin1Char('e'); },
             [](GoalNoteLink &l) { l.updatedAt = Date{0}; }, [](GoalNoteLink &l) { l.createdAt = Date{-62167219201.0}; }}) {
        GoalNoteLink bad = link;
        spoil(bad);
        EXPECT_THROW(bad.validate(), GoalStoreError);
    }
    GoalNoteLink::upsert(link, db());
    EXPECT_EQ(GoalNoteLink::all(db()), std::vector<GoalNoteLink>{link});
    db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    db().execute(QStringLiteral("UPDATE goal_note_links SET is_dismissed = 2"));
    EXPECT_THROW(GoalNoteLink::all(db()), NoteStoreError);
}

TEST_F(StoredRecords, AISuggestionsNeverOverrideTheUser)
{
    const QUuid note = addNote();
    const QUuid manual = addGoal();
    const QUuid dismissed = addGoal();
    const QUuid completed = addGoal(QStringLiteral("completed"));
    const QUuid withdrawn = addGoal();
    const QUuid fresh = addGoal();
    const auto put = [&](const QUuid &goal, const QString &source, int isDismissed) {
        db().execute(QStringLiteral("INSERT INTO goal_note_links (note_id, goal_id, source, reason, evidence, is_dismissed, "
                                    "created_at, updated_at) VALUES (?, ?, ?, 'old', '', ?, 1, 1)"),
                     {SQLiteValue::uuid(note), SQLiteValue::uuid(goal), SQLiteValue::text(source),
                      SQLiteValue::integer(isDismissed)});
    };
    put(manual, QStringLiteral("manual"), 0);
    put(dismissed, QStringLiteral("ai"), 1);
    put(completed, QStringLiteral("ai"), 0);
    put(withdrawn, QStringLiteral("ai"), 0);
    const auto suggestion = [&](const QUuid &goal) {
        return GoalNoteLink{note, goal, GoalLinkSource::ai, QStringLiteral("new"), QString(), false, Date{5}, Date{5}};
    };
    GoalNoteLink::replaceAILinks(note, {suggestion(manual), suggestion(dismissed), suggestion(fresh)},
                                 std::set<QUuid>{manual, dismissed, completed, withdrawn, fresh}, db());
    EXPECT_EQ(text(QStringLiteral("SELECT group_concat(source || reason || is_dismissed, ',') FROM (SELECT * FROM "
                                  "goal_note_links ORDER BY source, reason, is_dismissed)")),
              QStringLiteral("ainew0,aiold0,aiold1,manualold0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM goal_note_links WHERE goal_id = ?"), {SQLiteValue::uuid(withdrawn)}), 0);

    std::vector<GoalNoteLink> tooMany;
    for (int i = 0; i < 101; ++i)
        tooMany.push_back(suggestion(newUUID()));
    EXPECT_THROW(GoalNoteLink::replaceAILinks(note, tooMany, std::nullopt, db()), GoalStoreError);
    EXPECT_THROW(GoalNoteLink::replaceAILinks(note, {suggestion(fresh), suggestion(fresh)}, std::nullopt, db()), GoalStoreError);
    EXPECT_NO_THROW(GoalNoteLink::replaceAILinks(newUUID(), {}, std::set<QUuid>{fresh}, db()));
}

TEST_F(StoredRecords, GoalMemorySourcesRiseWithEveryContentChange)
{
    const QUuid goal = addGoal();
    Note note;
    note.id = addNote();
    note.title = QStringLiteral("제목");
    note.body = QStringLiteral("본문");
    const auto row = [&] {
        return text(QStringLiteral("SELECT s.source_revision || '/' || s.is_deleted || '/' || m.state_revision || '/' || "
                                   "m.narrative_invalidated FROM goal_memory_sources s JOIN goal_memory_states m USING (goal_id)"));
    };
    GoalMemoryStorage::recordSource(goal, note, true, db());
    EXPECT_EQ(row(), QStringLiteral("1/0/2/0"));
    GoalMemoryStorage::recordSource(goal, note, true, db());
    EXPECT_EQ(row(), QStringLiteral("1/0/2/0"));
    note.body = QStringLiteral("고친 본문");
    GoalMemoryStorage::recordSource(goal, note, true, db());
    EXPECT_EQ(row(), QStringLiteral("2/0/3/1"));
    GoalMemoryStorage::markSourceDeleted(goal, note.id, true, db());
    EXPECT_EQ(row(), QStringLiteral("3/1/4/1"));
    GoalMemoryStorage::markSourceDeleted(goal, note.id, true, db());
    EXPECT_EQ(row(), QStringLiteral("3/1/4/1"));
    EXPECT_EQ(GoalMemoryStorage::fnvSignature({}), QStringLiteral("cbf29ce484222325"));
}

} // namespace
