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

TEST_F(TagColumn, ASecureCardsManualOnlyPolicyMeetsTheStoresPlaintextGuard)
{
    Note card;
    card.id = insertNote();
    db->execute(QStringLiteral("UPDATE notes SET is_secure_card = 1 WHERE id = ?"), {SQLiteValue::uuid(card.id)});
    card.tags = {QStringLiteral("일기"), QStringLiteral("Travel")};
    NoteTagPolicy policy;
    policy.manualTags = card.tags;
    card.tagPolicy = policy;
    EXPECT_NO_THROW(writeTags(card));
    EXPECT_EQ(NoteTagColumn::storedTags(card.id, *db), (NoteTagPayload{card.tags, policy}));

    card.tagPolicy->suppressedTags = {QStringLiteral("비밀")};
    try {
        writeTags(card);
        FAIL() << "the guard let a suppressed tag through";
    } catch (const NoteStoreError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("secure_card_plaintext_rejected")));
    }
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
