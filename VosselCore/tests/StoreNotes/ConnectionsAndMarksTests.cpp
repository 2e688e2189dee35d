#include "StoreNotesFixture.h"

#include "VosselCore/Database/NoteStoreError.h"

#include <cmath>
#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

class MemoConnections : public StoreNotesTest
{
public:
    void SetUp() override
    {
        StoreNotesTest::SetUp();
        for (int n = 1; n <= 3; ++n)
            write(plainNote(n));
    }

    QUuid a = idNumber(1);
    QUuid b = idNumber(2);
    QUuid c = idNumber(3);

    NoteConnection link(const QUuid &from, const QUuid &to, ConnectionKind kind, double score = 0.5, bool hidden = false)
    {
        return NoteConnection{from, to, kind, QStringLiteral("reason %1").arg(score), score, hidden};
    }

    void upsert(const NoteConnection &connection)
    {
        db().immediateTransaction([&] { store->upsertConnection(connection); });
    }

    void dismiss(const QUuid &from, const QUuid &to)
    {
        db().execute(QStringLiteral("INSERT INTO ai_connection_dismissals (source_id, target_id, source_signature, target_signature) "
                                    "VALUES (?, ?, ?, ?)"),
                     {SQLiteValue::uuid(from), SQLiteValue::uuid(to), SQLiteValue::text(hex64('1')), SQLiteValue::text(hex64('2'))});
    }

    qint64 dismissals() { return count(QStringLiteral("SELECT COUNT(*) FROM ai_connection_dismissals")); }
};

TEST_F(MemoConnections, AutomaticLinksNeverOverrideTheUser)
{
    upsert(link(b, a, ConnectionKind::manual));
    upsert(link(a, b, ConnectionKind::ai, 0.9));
    EXPECT_EQ(store->connectionsBetween(a, b), (std::vector<NoteConnection>{link(b, a, ConnectionKind::manual)}));

    upsert(link(a, c, ConnectionKind::keyword, 0.3, true));
    upsert(link(a, c, ConnectionKind::keyword, 0.8));
    EXPECT_EQ(store->connectionsBetween(a, c), (std::vector<NoteConnection>{link(a, c, ConnectionKind::keyword, 0.3, true)}));
}

TEST_F(MemoConnections, AHiddenPairStaysHiddenInBothDirections)
{
    upsert(link(b, c, ConnectionKind::keyword, 0.2, true));
    upsert(link(c, b, ConnectionKind::manual, 1.0, false));
    const auto rows = store->connectionsBetween(b, c);
    ASSERT_EQ(rows.size(), 2u);
    for (const NoteConnection &row : rows)
        EXPECT_TRUE(row.isHidden);
}

TEST_F(MemoConnections, ContinuationPairKeepsItsAILink)
{
    db().execute(QStringLiteral("INSERT INTO ai_continuation_origins (note_id, source_id, source_signature, model, created_at) "
                                "VALUES (?, ?, ?, 'm', 0)"),
                 {SQLiteValue::uuid(b), SQLiteValue::uuid(a), SQLiteValue::text(hex64('a'))});
    upsert(link(a, b, ConnectionKind::ai, 1.0));
    upsert(link(b, a, ConnectionKind::ai, 0.4));
    EXPECT_EQ(store->connectionsBetween(a, b), (std::vector<NoteConnection>{link(a, b, ConnectionKind::ai, 1.0)}));

    upsert(link(a, c, ConnectionKind::ai, 0.4));
    upsert(link(a, c, ConnectionKind::ai, 0.7));
    EXPECT_EQ(store->connectionsBetween(a, c), (std::vector<NoteConnection>{link(a, c, ConnectionKind::ai, 0.7)}));
}

TEST_F(MemoConnections, VisibleAIOrManualLinksClearDismissalsKeywordLinksDoNot)
{
    dismiss(a, b);
    upsert(link(a, b, ConnectionKind::keyword));
    EXPECT_EQ(dismissals(), 1);
    upsert(link(b, a, ConnectionKind::manual));
    EXPECT_EQ(dismissals(), 0);
    dismiss(a, c);
    upsert(link(a, c, ConnectionKind::ai));
    EXPECT_EQ(dismissals(), 0);
}

TEST_F(MemoConnections, ConnectionsOfOneMemoInIDOrder)
{
    upsert(link(c, a, ConnectionKind::manual));
    upsert(link(a, c, ConnectionKind::manual, 0.9));
    upsert(link(b, c, ConnectionKind::keyword));
    upsert(link(a, b, ConnectionKind::ai, 0.5, true));
    const auto rows = store->connections(a);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].targetID, b);
    EXPECT_EQ(rows[1].targetID, c);
    EXPECT_EQ(rows[2].sourceID, c);
}

TEST_F(MemoConnections, ValidationAndDamagedRows)
{
    const auto refused = [](const NoteConnection &connection, const char *message) {
        expectError([&] { NoteStoreMemoConnections::validateConnection(connection); },
                    NoteStoreError::invalidConnection(QString::fromUtf8(message)));
    };
    refused(link(a, a, ConnectionKind::manual), "자기 자신은 연결할 수 없습니다.");
    refused(link(a, b, ConnectionKind::manual, 1.5), "연결 점수는 0부터 1 사이여야 합니다.");
    refused(link(a, b, ConnectionKind::manual, std::numeric_limits<double>::quiet_NaN()), "연결 점수는 0부터 1 사이여야 합니다.");
    EXPECT_NO_THROW(NoteStoreMemoConnections::validateConnection(link(a, b, ConnectionKind::manual, 1.0)));

    upsert(link(a, b, ConnectionKind::ai));
    db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    db().execute(QStringLiteral("UPDATE connections SET kind = 'AI'"));
    expectError([&] { store->connections(a); }, NoteStoreError::invalidStoredData());
}

// --- recent memo marks ---

class RecentMarks : public StoreNotesTest
{
};

TEST_F(RecentMarks, ValueRules)
{
    Note note = plainNote(1, {}, 100);
    RecentMemoMarks marks;
    EXPECT_FALSE(marks.waitsForTouch(note));
    note.aiOrigin = NoteAIOrigin{idNumber(2), hex64('a'), QStringLiteral("m"), Date{50}};
    EXPECT_TRUE(marks.waitsForTouch(note));
    marks.touched[note.id] = Date{80};
    EXPECT_FALSE(marks.waitsForTouch(note));
    EXPECT_EQ(marks.recentDate(note), Date{100}); // touched before the last edit
    marks.touched[note.id] = Date{150};
    EXPECT_EQ(marks.recentDate(note), Date{150});
    note.aiOrigin.reset();
    marks.touched.clear();
    marks.untouchedImports.insert(note.id);
    EXPECT_TRUE(marks.waitsForTouch(note));
}

TEST_F(RecentMarks, FirstCallBackfillsTheLastSixtyFourImports)
{
    std::vector<Date> imports;
    for (int i = 0; i < 70; ++i) {
        imports.push_back(Date{1'000'000.0 + i * 10});
        write(plainNote(i + 1, {}, imports.back().secondsSince1970));
    }
    Note edited = plainNote(100, {}, imports.back().secondsSince1970);
    edited.updatedAt = edited.createdAt.addingSeconds(0.001);
    write(edited);

    const RecentMemoMarks marks = store->recentMemoMarks(imports);
    EXPECT_EQ(marks.untouchedImports.size(), 64u);
    EXPECT_FALSE(marks.untouchedImports.count(idNumber(6)));  // one of the first six times
    EXPECT_TRUE(marks.untouchedImports.count(idNumber(7)));
    EXPECT_FALSE(marks.untouchedImports.count(edited.id));

    write(plainNote(200, {}, 5'000'000));
    EXPECT_EQ(store->recentMemoMarks({Date{5'000'000}}).untouchedImports.size(), 64u); // table existed: no backfill
}

TEST_F(RecentMarks, TouchesAndImports)
{
    write(plainNote(1));
    write(plainNote(2));
    store->markRecentMemoTouched(idNumber(1), Date{10});
    store->markRecentMemoTouched(idNumber(1), Date{20});
    store->markSharedCanvasImports({idNumber(1), idNumber(2)});
    store->markSharedCanvasImports({});
    RecentMemoMarks marks = store->recentMemoMarks({});
    EXPECT_EQ(marks.touched, (std::map<QUuid, Date>{{idNumber(1), Date{10}}}));
    EXPECT_EQ(marks.untouchedImports, (std::set<QUuid>{idNumber(2)}));
    EXPECT_FALSE(marks.waitsForTouch(plainNote(1)));

    store->markRecentMemoTouched(idNumber(2), Date{30});
    marks = store->recentMemoMarks({});
    EXPECT_TRUE(marks.untouchedImports.empty());
    EXPECT_EQ(marks.touched.at(idNumber(2)), Date{30});

    // An unknown memo fails on the foreign key and rolls back every mark of the call.
    EXPECT_THROW(store->markSharedCanvasImports({idNumber(3), idNumber(404)}), NoteStoreError);
    EXPECT_EQ(store->recentMemoMarks({}).untouchedImports.size(), 0u);
}

TEST_F(RecentMarks, UnreadableIDsAreSkipped)
{
    write(plainNote(1));
    store->markRecentMemoTouched(idNumber(1), Date{10});
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db().execute(QStringLiteral("INSERT INTO note_recent_marks (note_id, touched_at) VALUES ('nope', 5)"));
    EXPECT_EQ(store->recentMemoMarks({}).touched.size(), 1u);
}

TEST_F(RecentMarks, TwoConnectionsKeepTheFirstTouch)
{
    write(plainNote(1));
    auto other = openStore();
    store->markRecentMemoTouched(idNumber(1), Date{10});
    other->markRecentMemoTouched(idNumber(1), Date{5});
    EXPECT_EQ(other->recentMemoMarks({}).touched.at(idNumber(1)), Date{10});
}

} // namespace
