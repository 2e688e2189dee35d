#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Note/NoteTagPayload.h"
#include "VosselCore/Note/NoteTagPolicy.h"

#include "TagTestSupport.h"

#include <QJsonDocument>

using namespace vossel;
using namespace vossel::tagtest;

namespace {

QJsonObject objectOf(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QStringList memberNames(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object().keys();
}

} // namespace

TEST(NoteTagPolicy, AbsentAndEmptyListsDiffer)
{
    NoteTagPolicy a = policy({"a"});
    NoteTagPolicy b = a;
    b.climberTags = Tags{};
    EXPECT_NE(a, b);
    a.climberTags = Tags{};
    EXPECT_EQ(a, b);
}

TEST(NoteTagPolicy, TextsCompareByCanonicalEquivalence)
{
    NoteTagPolicy composed = policy({QStringLiteral("caf\u00E9")});
    composed.representativeTag = QStringLiteral("caf\u00E9");
    NoteTagPolicy decomposed = policy({QStringLiteral("cafe\u0301")});
    decomposed.representativeTag = QStringLiteral("cafe\u0301");
    EXPECT_EQ(composed, decomposed);
    decomposed.manualTags = {"Cafe"};
    EXPECT_NE(composed, decomposed);
}

TEST(NoteTagPolicy, WritesOnlyPresentMembers)
{
    EXPECT_EQ(policy({"a"}, {"b"}).toJson().serialize(), QByteArray(R"({"manualTags":["a"],"suppressedTags":["b"]})"));

    const NoteTagPolicy full{{"a"}, {"b"}, Tags{"Youtube"}, Tags{"n"}, Tags{"f"}, Tags{}, QString("a")};
    EXPECT_EQ(full.toJson().serialize(),
              QByteArray(R"({"manualTags":["a"],"suppressedTags":["b"],"attachmentTags":["Youtube"],)"
                         R"("namedTags":["n"],"fieldTags":["f"],"climberTags":[],"representativeTag":"a"})"));
}

TEST(NoteTagPolicy, RoundTripsThroughJSON)
{
    const NoteTagPolicy full{{"a", "b"}, {"c"}, Tags{"Youtube"}, Tags{"n"}, std::nullopt, Tags{"x"}, QString("b")};
    const QJsonObject object = QJsonDocument::fromJson(full.toJson().serialize()).object();
    EXPECT_EQ(NoteTagPolicy::fromJson(object), full);
}

TEST(NoteTagPolicy, ReadsNullAndMissingOptionalMembersAsAbsent)
{
    const NoteTagPolicy p = NoteTagPolicy::fromJson(
        objectOf(R"({"suppressedTags":[],"climberTags":null,"unknown":5,"manualTags":["a"],"representativeTag":null})"));
    EXPECT_EQ(p, policy({"a"}));
}

TEST(NoteTagPolicy, RefusesMissingRequiredMembersAndWrongTypes)
{
    const char *bad[] = {
        R"({"suppressedTags":[]})",
        R"({"manualTags":[]})",
        R"({"manualTags":[1],"suppressedTags":[]})",
        R"({"manualTags":"a","suppressedTags":[]})",
        R"({"manualTags":[],"suppressedTags":[],"namedTags":"x"})",
        R"({"manualTags":[],"suppressedTags":[],"representativeTag":3})",
        R"({"manualTags":[],"suppressedTags":[],"climberTags":[null]})",
    };
    for (const char *text : bad)
        EXPECT_THROW(NoteTagPolicy::fromJson(objectOf(text)), JsonError) << text;
}

TEST(NoteTagPayload, StoresAPlainArrayWithoutAPolicy)
{
    const QString stored = NoteTagPayload::storedText(memo({"a", "b"}));
    EXPECT_EQ(stored, QString(R"(["a","b"])"));
    EXPECT_EQ(NoteTagPayload::storedText(memo({})), QString("[]"));
}

TEST(NoteTagPayload, StoresAnObjectWithAPolicy)
{
    const QString stored = NoteTagPayload::storedText(memo({"a", "b"}, policy({"a", "b"})));
    EXPECT_EQ(stored, QString(R"({"values":["a","b"],"policy":{"manualTags":["a","b"],"suppressedTags":[]}})"));
    EXPECT_EQ(memberNames(stored), (QStringList{"policy", "values"}));
}

TEST(NoteTagPayload, ReadsBothFormsBackUnchanged)
{
    const std::vector<Note> notes = {
        memo({}),
        memo({" untrimmed ", "dup", "DUP", QStringLiteral("한글 \u00E9/")}),
        memo({"a"}, NoteTagPolicy{{"a"}, {"z"}, Tags{"Youtube"}, Tags{}, std::nullopt, Tags{"q"}, QString("a")}),
    };
    for (const Note &note : notes) {
        const NoteTagPayload payload = NoteTagPayload::decodeStored(NoteTagPayload::storedText(note));
        EXPECT_EQ(payload.values, note.tags);
        EXPECT_EQ(payload.policy, note.tagPolicy);
    }
}

TEST(NoteTagPayload, ReadsANullClimberListAsAbsent)
{
    const NoteTagPayload payload = NoteTagPayload::decodeStored(
        R"({"values":["a"],"policy":{"manualTags":["a"],"suppressedTags":[],"climberTags":null}})");
    ASSERT_TRUE(payload.policy);
    EXPECT_EQ(payload.policy->climberTags, std::nullopt);
}

TEST(NoteTagPayload, RefusesEverythingElse)
{
    const char *bad[] = {
        "",
        "not json",
        "{}",
        "null",
        "\"a\"",
        "5",
        R"(["a",1])",
        R"([["a"]])",
        R"({"values":["a"]})",
        R"({"values":["a"],"policy":null})",
        R"({"policy":{"manualTags":[],"suppressedTags":[]}})",
        R"({"values":"a","policy":{"manualTags":[],"suppressedTags":[]}})",
        R"({"values":["a"],"policy":{"manualTags":[]}})",
        R"({"values":["a"],"policy":[]})",
    };
    for (const char *text : bad) {
        try {
            NoteTagPayload::decodeStored(QString::fromUtf8(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const NoteStoreError &error) {
            EXPECT_EQ(error.code(), NoteStoreError::Case::invalidStoredData) << text;
            EXPECT_EQ(error.userText(), QStringLiteral("저장된 메모 데이터를 읽을 수 없습니다."));
        }
    }
}
