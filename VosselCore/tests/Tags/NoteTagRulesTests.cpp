#include "VosselCore/Note/NoteTagRules.h"

#include "TagTestSupport.h"

using namespace vossel;
using namespace vossel::tagtest;

namespace {

struct NormalizeCase
{
    QString input;
    std::optional<QString> expected;
};

QString repeated(const QString &piece, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

} // namespace

TEST(NoteTagRules, NormalizesOrRefusesTexts)
{
    const QString thumbsUpDark = QStringLiteral("\U0001F44D\U0001F3FF");
    const std::vector<NormalizeCase> cases = {
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"#", std::nullopt},
        {"# #", std::nullopt},
        {"#a", "a"},
        {"##a  b", "a b"},
        {"a\tb\nc", "a b c"},
        {"  # ##tag", "tag"},
        {"a #b", "a #b"},
        {"a#b", "a#b"},
        {"c #sharp", "c #sharp"},
        {"tail   ", "tail"},
        {QStringLiteral("a\u3000\u00A0b"), "a b"},
        {QStringLiteral("e\u0301"), QStringLiteral("\u00E9")},
        {QStringLiteral("a\u0007b"), std::nullopt},
        {QStringLiteral("a\u001Bb"), std::nullopt},
        {QStringLiteral("a\u0085b"), "a b"},
        {QStringLiteral("x\u0080"), std::nullopt},
        // Format characters such as the zero-width joiner are allowed.
        {QStringLiteral("\U0001F469\u200D\U0001F4BB"), QStringLiteral("\U0001F469\u200D\U0001F4BB")},
        {repeated("a", 40), repeated("a", 40)},
        {repeated("a", 41), std::nullopt},
        {repeated(thumbsUpDark, 40), repeated(thumbsUpDark, 40)},
        {repeated(thumbsUpDark, 41), std::nullopt},
        // The byte limit is checked on the raw text, before anything shrinks it.
        {repeated(" ", 5000) + "a", std::nullopt},
        {repeated(" ", 4095) + "a", "a"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NoteTagRules::normalize(c.input), c.expected) << c.input.toStdString();
}

TEST(NoteTagRules, NormalisationIsIdempotent)
{
    const Tags inputs = {"  ##Tea  time ", QStringLiteral("a\n\u0301"), QStringLiteral("\u0301x"), "a #b",
                         QStringLiteral("Cafe\u0301 au lait")};
    for (const QString &input : inputs) {
        const auto once = NoteTagRules::normalize(input);
        ASSERT_TRUE(once) << input.toStdString();
        EXPECT_EQ(NoteTagRules::normalize(*once), once) << input.toStdString();
    }
}

TEST(NoteTagRules, KeysIgnoreCaseSignsAndSpacingButNotAccents)
{
    const QString garden = NoteTagRules::key(u"Garden");
    EXPECT_EQ(NoteTagRules::key(u"GARDEN"), garden);
    EXPECT_EQ(NoteTagRules::key(u"#garden"), garden);
    EXPECT_EQ(NoteTagRules::key(u" garden "), garden);
    EXPECT_EQ(garden, "garden");
    EXPECT_NE(NoteTagRules::key(QStringLiteral("Caf\u00E9")), NoteTagRules::key(u"Cafe"));
    EXPECT_EQ(NoteTagRules::key(QStringLiteral("Cafe\u0301")), NoteTagRules::key(QStringLiteral("caf\u00E9")));
    // Full-width letters are a different tag.
    EXPECT_NE(NoteTagRules::key(QStringLiteral("\uFF21")), NoteTagRules::key(u"A"));
    // No Turkish rules: a capital I folds to a plain i.
    EXPECT_EQ(NoteTagRules::key(u"I"), "i");
}

TEST(NoteTagRules, RefusedTextsStillHaveKeys)
{
    EXPECT_EQ(NoteTagRules::key(u""), "");
    EXPECT_EQ(NoteTagRules::key(u"   "), "   ");
    EXPECT_EQ(NoteTagRules::key(u"# A"), "a");
    EXPECT_EQ(NoteTagRules::key(QStringLiteral("A\u0007")), QStringLiteral("a\u0007"));
}

TEST(NoteTagRules, UniqueNormalizedTagsKeepsTheFirstOfEachKey)
{
    EXPECT_EQ(NoteTagRules::uniqueNormalizedTags({"Garden", "#garden", "", "Tea", "tea "}), (Tags{"Garden", "Tea"}));
    EXPECT_EQ(NoteTagRules::uniqueNormalizedTags({}), Tags{});
}

TEST(NoteTagRules, Constants)
{
    EXPECT_EQ(NoteTagRules::maximumTagLength, 40);
    EXPECT_EQ(NoteTagRules::maximumVisibleTags, 20);
    EXPECT_EQ(NoteTagRules::youtubeTag, "Youtube");
    EXPECT_EQ(OrganizationDiaryTag::value, QStringLiteral("일기"));
}

TEST(NoteTagRules, TagsReplacingKeyMergesWithAnExistingTag)
{
    EXPECT_EQ(NoteTagRules::tagsReplacingKey({"a", "b", "c"}, "a", "x"), (Tags{"x", "b", "c"}));
    EXPECT_EQ(NoteTagRules::tagsReplacingKey({"a", "b"}, "a", "b"), (Tags{"b"}));
    EXPECT_EQ(NoteTagRules::tagsReplacingKey({"B", "a"}, "a", "b"), (Tags{"B"}));
}

TEST(NoteTagRules, RetainedTagsAreShownAndNotExcluded)
{
    EXPECT_EQ(NoteTagRules::retainedTags(Tags{"a", "B", "c", "#b"}, {"b", "c", "d"}, {"C"}), (Tags{"B"}));
    EXPECT_EQ(NoteTagRules::retainedTags(Tags{"x"}, {"a"}, {}), std::nullopt);
    EXPECT_EQ(NoteTagRules::retainedTags(std::nullopt, {"a"}, {}), std::nullopt);
    // Shown texts are compared by key, normalised or not.
    EXPECT_EQ(NoteTagRules::retainedTags(Tags{"#a"}, {"  A"}, {}), Tags{"a"});
}

TEST(NoteTagRules, RepresentativeFirstMovesTheTagToTheFront)
{
    NoteTagPolicy p = policy({"c"});
    p.representativeTag = "C";
    EXPECT_EQ(NoteTagRules::representativeFirst({"a", "b", "c"}, p), (Tags{"c", "a", "b"}));
    EXPECT_EQ(NoteTagRules::representativeFirst({"c", "a"}, p), (Tags{"c", "a"}));
    EXPECT_EQ(NoteTagRules::representativeFirst({"a", "b"}, p), (Tags{"a", "b"}));
    EXPECT_EQ(NoteTagRules::representativeFirst({"a", "c"}, policy({"c"})), (Tags{"a", "c"}));
}

TEST(NoteTagRules, RepresentativeIsTheFirstShownTagThatNormalizes)
{
    EXPECT_EQ(NoteTagRules::representative(memo({"", "#", " x "})), QString("x"));
    EXPECT_EQ(NoteTagRules::representative(memo({})), std::nullopt);
    EXPECT_EQ(NoteTagRules::representative(memo({"#", ""})), std::nullopt);
}

TEST(NoteTagRules, EffectivePolicyWithoutAPolicyMakesEveryShownTagManual)
{
    const NoteTagPolicy effective = NoteTagRules::effectivePolicy(memo({"Garden", "garden", ""}));
    EXPECT_EQ(effective, policy({"Garden"}));
}

TEST(NoteTagRules, EffectivePolicyCleansTheStoredPolicy)
{
    EXPECT_EQ(NoteTagRules::effectivePolicy(memo({"Tea"}, policy({"Tea"}, {"tea"}))), policy({}, {"tea"}));

    NoteTagPolicy stored = policy({"a"});
    stored.attachmentTags = Tags{"YOUTUBE", "Photo"};
    EXPECT_EQ(NoteTagRules::effectivePolicy(memo({"a"}, stored)).attachmentTags, Tags{"Youtube"});
    stored.attachmentTags = Tags{"Photo"};
    EXPECT_EQ(NoteTagRules::effectivePolicy(memo({"a"}, stored)).attachmentTags, std::nullopt);

    stored = policy({"Tea", "x"});
    stored.representativeTag = "tea";
    EXPECT_EQ(NoteTagRules::effectivePolicy(memo({"Tea"}, stored)).representativeTag, QString("Tea"));
    stored.representativeTag = "other";
    EXPECT_EQ(NoteTagRules::effectivePolicy(memo({"Tea"}, stored)).representativeTag, std::nullopt);

    // Climber tags keep only shown tags that are neither manual nor suppressed.
    stored = policy({"m"}, {"s"});
    stored.climberTags = Tags{"m", "s", "c", "hidden"};
    stored.namedTags = Tags{"m"};
    stored.fieldTags = Tags{"m"};
    const NoteTagPolicy effective = NoteTagRules::effectivePolicy(memo({"m", "s", "c"}, stored));
    EXPECT_EQ(effective.climberTags, Tags{"c"});
    EXPECT_EQ(effective.namedTags, std::nullopt);
    EXPECT_EQ(effective.fieldTags, std::nullopt);
}
