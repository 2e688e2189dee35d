#include "NoteRowsFixture.h"

#include "VosselCore/Note/NoteAIInboxThought.h"
#include "VosselCore/Note/NoteAIThoughtStorage.h"

namespace vossel::testing {
namespace {

// Rows of the recent-thoughts query, planted in a table without column types so that any
// storage class can be given.
class InboxThoughtRows : public NoteRowsTest
{
protected:
    void SetUp() override
    {
        NoteRowsTest::SetUp();
        db->execute(QStringLiteral("CREATE TABLE inbox (seq INTEGER PRIMARY KEY, id, note_id, title, suggestion, created_at)"));
    }

    void add(const QString &values) { db->execute(QStringLiteral("INSERT INTO inbox (id, note_id, title, suggestion, created_at) VALUES ") + values); }

    std::vector<NoteAIInboxThought> read()
    {
        std::vector<NoteAIInboxThought> entries;
        db->query(QStringLiteral("SELECT id, note_id, title, suggestion, created_at FROM inbox ORDER BY seq"), {},
                  [&](sqlite3_stmt *row) { NoteAIInboxThought::appendRow(row, entries); });
        return entries;
    }
};

TEST_F(InboxThoughtRows, ReadsEntriesInRowOrder)
{
    const QUuid thought = newUUID();
    const QUuid note = newUUID();
    add(QStringLiteral("('%1', '%2', '제목', '생각', 1700000000.5), ('%3', '%2', NULL, '', 0)")
            .arg(uuidText(thought).toLower(), uuidText(note), uuidText(newUUID())));
    const auto entries = read();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (NoteAIInboxThought{thought, note, QStringLiteral("제목"), QStringLiteral("생각"), Date{1700000000.5}}));
    EXPECT_EQ(entries[1].noteTitle, QString());
    EXPECT_EQ(entries[1].createdAt, Date{0});
}

TEST_F(InboxThoughtRows, AnEmptyResultIsAnEmptyList)
{
    EXPECT_TRUE(read().empty());
}

TEST_F(InboxThoughtRows, InvalidUTF8InTheTextsIsReplacedNotRefused)
{
    add(QStringLiteral("('%1', '%2', CAST(x'41FF42' AS TEXT), 'x', 1)").arg(uuidText(newUUID()), uuidText(newUUID())));
    EXPECT_EQ(read().front().noteTitle, QStringLiteral("A\uFFFDB"));
}

struct BadThoughtRow
{
    const char *what;
    const char *values; // %1, %2: valid ids
};

class InboxThoughtBadRows : public InboxThoughtRows, public ::testing::WithParamInterface<BadThoughtRow>
{
};

TEST_P(InboxThoughtBadRows, AMalformedThirdRowFailsTheWholeRead)
{
    for (int i = 0; i < 2; ++i)
        add(QStringLiteral("('%1', '%2', 't', 's', 1)").arg(uuidText(newUUID()), uuidText(newUUID())));
    add(fill(GetParam().values, uuidText(newUUID()), uuidText(newUUID())));
    for (int i = 0; i < 2; ++i)
        add(QStringLiteral("('%1', '%2', 't', 's', 1)").arg(uuidText(newUUID()), uuidText(newUUID())));
    EXPECT_TRUE(failsWithInvalidStoredData([&] { read(); }));
}

INSTANTIATE_TEST_SUITE_P(, InboxThoughtBadRows,
    ::testing::Values(BadThoughtRow{"thoughtIDNotUUID", "('thought', '%2', 't', 's', 1)"},
                      BadThoughtRow{"thoughtIDNull", "(NULL, '%2', 't', 's', 1)"},
                      BadThoughtRow{"noteIDNotUUID", "('%1', 'memo', 't', 's', 1)"},
                      BadThoughtRow{"noteIDBlob", "('%1', CAST('%2' AS BLOB), 't', 's', 1)"},
                      BadThoughtRow{"createdAtInfinite", "('%1', '%2', 't', 's', 9e999)"},
                      BadThoughtRow{"createdAtText", "('%1', '%2', 't', 's', 'today')"},
                      BadThoughtRow{"createdAtNull", "('%1', '%2', 't', 's', NULL)"},
                      BadThoughtRow{"titleBlob", "('%1', '%2', x'41', 's', 1)"},
                      BadThoughtRow{"suggestionNumber", "('%1', '%2', 't', 12, 1)"}),
    [](const ::testing::TestParamInfo<BadThoughtRow> &info) { return std::string(info.param.what); });

TEST(NoteAIThoughtStorage, KeepsTwoHundredThoughtsPerMemo)
{
    EXPECT_EQ(NoteAIThoughtStorage::maximumPerNote, 200);
}

} // namespace
} // namespace vossel::testing
