#include "StoreOpsFixture.h"

#include "VosselCore/AI/AIConnectionDismissal.h"
#include "VosselCore/SecureCard/SecureCardError.h"

#include <cmath>

using namespace vossel;
using namespace vossel::testing;

namespace {

using Kind = ConnectionKind;

const QString hexA(64, QLatin1Char('a'));
const QString hexB(64, QLatin1Char('b'));

class Connections : public StoreOpsTest
{
protected:
    void SetUp() override
    {
        StoreOpsTest::SetUp();
        a = addNote();
        b = addNote();
        c = addNote();
    }
    void putRow(const QUuid &s, const QUuid &t, const QString &kind, bool hidden, double score = 0.5,
                const QString &reason = QStringLiteral("이유"))
    {
        db().execute(QStringLiteral("INSERT INTO connections (source_id, target_id, kind, reason, score, is_hidden) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {SQLiteValue::uuid(s), SQLiteValue::uuid(t), SQLiteValue::text(kind), SQLiteValue::text(reason),
                      SQLiteValue::number(score), SQLiteValue::boolean(hidden)});
    }
    void putDismissal(const QUuid &s, const QUuid &t)
    {
        AIConnectionDismissal::upsert({s, t, hexA, hexB}, db());
    }
    void putOrigin(const QUuid &note, const QUuid &source)
    {
        db().execute(QStringLiteral("INSERT INTO ai_continuation_origins (note_id, source_id, source_signature, model, "
                                    "created_at) VALUES (?, ?, ?, 'model', 1)"),
                     {SQLiteValue::uuid(note), SQLiteValue::uuid(source), SQLiteValue::text(hexA)});
    }
    std::vector<NoteConnection> rows() { return store->allConnections(); }
    QString invalidConnectionText(const std::function<void()> &body)
    {
        try {
            body();
        } catch (const NoteStoreError &e) {
            if (e.code() == NoteStoreError::Case::invalidConnection)
                return e.message();
        }
        return QStringLiteral("<no invalidConnection>");
    }

    QUuid a, b, c;
};

TEST_F(Connections, AnAILinkBeatsAKeywordLinkToTheSameTarget)
{
    store->replaceAutomaticConnections(a, {{a, b, Kind::keyword, QStringLiteral("k"), 0.9, false},
                                           {a, b, Kind::ai, QStringLiteral("ai"), 0.1, false}});
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows().front().kind, Kind::ai);
}

TEST_F(Connections, EqualScoresKeepTheReasonThatSortsFirstWhateverTheOrder)
{
    const NoteConnection first{a, b, Kind::ai, QStringLiteral("가"), 0.5, false};
    const NoteConnection second{a, b, Kind::ai, QStringLiteral("나"), 0.5, false};
    for (const auto &list : {std::vector<NoteConnection>{first, second}, std::vector<NoteConnection>{second, first}}) {
        store->replaceAutomaticConnections(a, list);
        EXPECT_EQ(rows().front().reason, QStringLiteral("가"));
    }
    store->replaceAutomaticConnections(a, {first, {a, b, Kind::ai, QStringLiteral("나"), 0.6, false}});
    EXPECT_EQ(rows().front().reason, QStringLiteral("나"));
}

TEST_F(Connections, AutomaticListsAreCheckedBeforeAnything)
{
    putRow(a, c, QStringLiteral("keyword"), false);
    const QString before = dump();
    struct Case
    {
        NoteConnection connection;
        QString text;
    };
    const Case cases[] = {
        {{a, a, Kind::ai, QStringLiteral("r"), 0.5, false}, QStringLiteral("자기 자신은 연결할 수 없습니다.")},
        {{a, b, Kind::ai, QStringLiteral("r"), 1.0000001, false}, QStringLiteral("연결 점수는 0부터 1 사이여야 합니다.")},
        {{a, b, Kind::ai, QStringLiteral("r"), std::nan(""), false}, QStringLiteral("연결 점수는 0부터 1 사이여야 합니다.")},
        {{b, c, Kind::ai, QStringLiteral("r"), 0.5, false},
         QStringLiteral("자동 연결은 현재 메모에서 시작하는 공개 추천이어야 합니다.")},
        {{a, b, Kind::manual, QStringLiteral("r"), 0.5, false},
         QStringLiteral("자동 연결은 현재 메모에서 시작하는 공개 추천이어야 합니다.")},
        {{a, b, Kind::ai, QStringLiteral("r"), 0.5, true},
         QStringLiteral("자동 연결은 현재 메모에서 시작하는 공개 추천이어야 합니다.")},
    };
    for (const Case &k : cases) {
        EXPECT_EQ(invalidConnectionText([&] {
                      store->replaceAutomaticConnections(a, {{a, b, Kind::ai, QStringLiteral("ok"), 1.0, false}, k.connection});
                  }),
                  k.text);
        EXPECT_EQ(dump(), before);
    }
    store->replaceAutomaticConnections(a, {{a, b, Kind::ai, QStringLiteral("ok"), 1.0, false},
                                           {a, c, Kind::keyword, QStringLiteral("z"), -0.0, false}});
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(Connections, ReplacingWithNothingKeepsManualHiddenAndContinuationLinks)
{
    const QUuid d = addNote();
    const QUuid e = addNote();
    const QUuid f = addNote();
    putRow(a, b, QStringLiteral("keyword"), false);
    putRow(a, c, QStringLiteral("ai"), false);
    putRow(c, a, QStringLiteral("manual"), false);
    putRow(a, d, QStringLiteral("keyword"), true);
    putRow(a, e, QStringLiteral("ai"), false);
    putOrigin(e, a);
    putRow(a, f, QStringLiteral("ai"), false);

    store->replaceAutomaticConnections(a, {});
    std::set<QUuid> targets;
    for (const NoteConnection &row : rows())
        if (row.sourceID == a)
            targets.insert(row.targetID);
    EXPECT_EQ(targets, (std::set<QUuid>{c, d, e}));
}

TEST_F(Connections, TheWriteRuleKeepsWhatTheUserDecided)
{
    putRow(b, a, QStringLiteral("manual"), false, 1, QStringLiteral("사용자"));
    store->saveConnection({a, b, Kind::ai, QStringLiteral("ai"), 0.7, false});
    EXPECT_EQ(rows().size(), 1u);

    putRow(a, c, QStringLiteral("keyword"), true);
    store->saveConnection({a, c, Kind::keyword, QStringLiteral("new"), 0.7, false});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM connections WHERE reason = 'new'")), 0);

    store->saveConnection({c, a, Kind::manual, QStringLiteral("mine"), 1, false});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM connections WHERE is_hidden = 1")), 2);
}

TEST_F(Connections, ContinuationPairsKeepTheirAILink)
{
    putOrigin(b, a);
    putRow(b, a, QStringLiteral("ai"), false, 1, QStringLiteral("이어쓰기"));
    store->saveConnection({a, b, Kind::ai, QStringLiteral("다른"), 0.3, false});
    EXPECT_EQ(rows().size(), 1u);

    putRow(a, c, QStringLiteral("ai"), false, 0.2, QStringLiteral("old"));
    store->saveConnection({a, c, Kind::ai, QStringLiteral("replaced"), 0.4, false});
    EXPECT_EQ(text(QStringLiteral("SELECT reason || score FROM connections WHERE target_id = ?"), {SQLiteValue::uuid(c)}),
              QStringLiteral("replaced0.4"));
}

TEST_F(Connections, VisibleAIOrManualLinksClearTheDismissalsOfThePair)
{
    putDismissal(a, b);
    putDismissal(b, a);
    store->saveConnection({a, b, Kind::keyword, QStringLiteral("k"), 0.5, false});
    EXPECT_EQ(store->allConnectionDismissals().size(), 2u);
    store->saveConnection({a, b, Kind::ai, QStringLiteral("h"), 0.5, true});
    EXPECT_EQ(store->allConnectionDismissals().size(), 2u);
    store->setConnectionHidden(a, b, false);
    store->saveConnection({a, b, Kind::ai, QStringLiteral("ai"), 0.5, false});
    EXPECT_TRUE(store->allConnectionDismissals().empty());
}

TEST_F(Connections, SavingChecksEndsAndScoreFirst)
{
    const QString before = dump();
    EXPECT_EQ(invalidConnectionText([&] { store->saveConnection({a, a, Kind::manual, QString(), 1, false}); }),
              QStringLiteral("자기 자신은 연결할 수 없습니다."));
    for (double bad : {1.5, std::nan(""), -0.1})
        EXPECT_EQ(invalidConnectionText([&] { store->saveConnection({a, b, Kind::manual, QString(), bad, false}); }),
                  QStringLiteral("연결 점수는 0부터 1 사이여야 합니다."));
    EXPECT_EQ(dump(), before);
    store->saveConnection({a, b, Kind::manual, QString(), 0, false});
    store->saveConnection({a, c, Kind::manual, QString(), 1, false});
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(Connections, HidingAnUnlinkedPairAndShowingItLeavesNoRow)
{
    store->setConnectionHidden(a, b, true);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows().front(), (NoteConnection{a, b, Kind::keyword, QStringLiteral("숨긴 연결"), 0, true}));
    store->setConnectionHidden(b, a, false);
    EXPECT_TRUE(rows().empty());
}

TEST_F(Connections, HidingReachesTheRowStoredTheOtherWay)
{
    putRow(b, a, QStringLiteral("ai"), false);
    store->setConnectionHidden(a, b, true);
    EXPECT_TRUE(rows().front().isHidden);
    store->replaceAutomaticConnections(b, {});
    EXPECT_EQ(rows().size(), 1u);
    store->setConnectionHidden(a, b, false);
    EXPECT_FALSE(rows().front().isHidden);

    const QString before = dump();
    EXPECT_EQ(invalidConnectionText([&] { store->setConnectionHidden(a, a, true); }),
              QStringLiteral("자기 자신은 연결할 수 없습니다."));
    EXPECT_EQ(dump(), before);
}

TEST_F(Connections, SecureCardsGetNoAutomaticLinks)
{
    const QUuid secure = addNote(NoteRow().secureCard());
    EXPECT_THROW(store->replaceAutomaticConnections(secure, {{secure, a, Kind::ai, QStringLiteral("r"), 0.5, false}}),
                 SecureCardError);
}

TEST_F(Connections, ListingsAreOrderedAndMalformedRowsFailTheRead)
{
    putDismissal(b, a);
    putDismissal(a, c);
    putDismissal(b, c);
    EXPECT_EQ(store->connectionDismissals(a).size(), 2u);
    const auto all = store->allConnectionDismissals();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto &x, const auto &y) {
        return std::pair(uuidText(x.sourceID), uuidText(x.targetID)) < std::pair(uuidText(y.sourceID), uuidText(y.targetID));
    }));

    putRow(a, b, QStringLiteral("ai"), false);
    db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    db().execute(QStringLiteral("UPDATE connections SET kind = 'AI'"));
    EXPECT_THROW(store->allConnections(), NoteStoreError);
}

TEST_F(Connections, ReparentingMovesOnlyTheChosenContinuations)
{
    const QUuid c1 = addNote();
    const QUuid c2 = addNote();
    putOrigin(c1, a);
    putOrigin(c2, a);
    putRow(a, c2, QStringLiteral("ai"), false, 1, QStringLiteral("이어쓰기"));
    db().execute(QStringLiteral("INSERT INTO ai_continuation_receipts (source_id, source_signature, created_at) VALUES (?, ?, 1)"),
                 {SQLiteValue::uuid(a), SQLiteValue::text(hexA)});

    EXPECT_TRUE(store->reparentAIReplies(a, a).empty());
    EXPECT_TRUE(store->reparentAIReplies(a, b, std::set<QUuid>{}).empty());
    EXPECT_EQ(store->reparentAIReplies(a, b, std::set<QUuid>{c2}), std::vector<QUuid>{c2});

    EXPECT_EQ(text(QStringLiteral("SELECT source_id FROM ai_continuation_origins WHERE note_id = ?"), {SQLiteValue::uuid(c1)}),
              uuidText(a));
    EXPECT_EQ(rows(), (std::vector<NoteConnection>{{b, c2, Kind::ai, QStringLiteral("이어쓰기"), 1, false}}));
    EXPECT_EQ(text(QStringLiteral("SELECT source_id FROM ai_continuation_receipts")), uuidText(a));
}

TEST_F(Connections, AContinuationEqualToTheNewSourceStays)
{
    putOrigin(b, a);
    putOrigin(c, a);
    EXPECT_EQ(store->reparentAIReplies(a, b), std::vector<QUuid>{c});
    EXPECT_EQ(text(QStringLiteral("SELECT source_id FROM ai_continuation_origins WHERE note_id = ?"), {SQLiteValue::uuid(b)}),
              uuidText(a));
}

TEST_F(Connections, ReparentingOntoASecureCardIsRefused)
{
    putOrigin(c, a);
    const QUuid secure = addNote(NoteRow().secureCard());
    const QString before = dump();
    EXPECT_THROW(store->reparentAIReplies(a, secure), SecureCardError);
    EXPECT_EQ(dump(), before);
}

TEST_F(Connections, WaitingBrieflyPassesResultsAndErrorsThrough)
{
    EXPECT_THROW(store->waitingBrieflyForWriters([]() -> int { throw NoteStoreError::busy(); }), NoteStoreError);
    EXPECT_EQ(store->database().busyTimeout(), 0);
    const auto patient = openStore(3000);
    EXPECT_EQ(patient->waitingBrieflyForWriters([] { return 7; }), 7);
    EXPECT_EQ(patient->database().busyTimeout(), 3000);
}

} // namespace
