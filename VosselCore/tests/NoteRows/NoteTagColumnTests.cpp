#include "NoteRowsFixture.h"

#include "VosselCore/Note/NoteTagColumn.h"

namespace vossel::testing {
namespace {

class TagColumn : public NoteRowsTest
{
protected:
    // Writes the memo's tags column the way the memo writer binds it.
    void writeTags(const Note &note)
    {
        db->execute(QStringLiteral("UPDATE notes SET tags = ? WHERE id = ?"),
                    {NoteTagColumn::value(note), SQLiteValue::uuid(note.id)});
    }
};

TEST_F(TagColumn, ShownTagsAndPolicyComeBackExactlyAsWritten)
{
    Note note;
    note.id = insertNote();
    note.tags = {QStringLiteral(" Tea "), QStringLiteral("tea"), QStringLiteral("정원")};
    writeTags(note);
    EXPECT_EQ(db->queryText(QStringLiteral("SELECT tags FROM notes"), {}),
              QStringLiteral("[\" Tea \",\"tea\",\"정원\"]"));
    EXPECT_EQ(NoteTagColumn::storedTags(note.id, *db), (NoteTagPayload{note.tags, std::nullopt}));

    NoteTagPolicy policy;
    policy.manualTags = {QStringLiteral("정원")};
    note.tags = {QStringLiteral("정원")};
    note.tagPolicy = policy;
    writeTags(note);
    EXPECT_EQ(NoteTagColumn::storedTags(note.id, *db), (NoteTagPayload{note.tags, policy}));
}

TEST_F(TagColumn, TheColumnsDefaultReadsAsNoTags)
{
    const QUuid id = insertNote();
    EXPECT_EQ(NoteTagColumn::storedTags(id, *db), (NoteTagPayload{{}, std::nullopt}));
    EXPECT_EQ(NoteTagColumn::storedTags(newUUID(), *db), std::nullopt);
}

struct BadTags
{
    const char *what;
    const char *value; // SQL expression stored in the column
};

class TagColumnBadValues : public TagColumn, public ::testing::WithParamInterface<BadTags>
{
};

TEST_P(TagColumnBadValues, ReadingFails)
{
    const QUuid id = insertNote();
    plant(QStringLiteral("UPDATE notes SET tags = %1 WHERE id = ?").arg(QString::fromUtf8(GetParam().value)),
          {SQLiteValue::uuid(id)});
    EXPECT_TRUE(failsWithInvalidStoredData([&] { NoteTagColumn::storedTags(id, *db); }));
}

INSTANTIATE_TEST_SUITE_P(, TagColumnBadValues,
    ::testing::Values(BadTags{"notJSON", "'tea'"},
                      BadTags{"arrayOfNumbers", "'[1, 2]'"},
                      BadTags{"objectWithoutPolicy", "'{\"values\":[\"a\"]}'"},
                      BadTags{"objectWithNullPolicy", "'{\"values\":[\"a\"],\"policy\":null}'"},
                      BadTags{"jsonString", "'\"a\"'"},
                      BadTags{"blob", "CAST('[]' AS BLOB)"},
                      BadTags{"brokenUTF8", "CAST(x'5B22FF225D' AS TEXT)"}),
    [](const ::testing::TestParamInfo<BadTags> &info) { return std::string(info.param.what); });

} // namespace
} // namespace vossel::testing
