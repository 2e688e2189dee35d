#include "VosselCore/Note/NoteSearchQuery.h"

#include "TagTestSupport.h"

using namespace vossel;
using namespace vossel::tagtest;

namespace {

Note titled(const QString &title, const QString &body, Tags tags = {})
{
    Note note = memo(std::move(tags));
    note.title = title;
    note.body = body;
    return note;
}

} // namespace

TEST(NoteSearchQuery, Parsing)
{
    struct Case
    {
        QString raw;
        QString text;
        bool tagOnly;
        QString fragment;
    };
    const std::vector<Case> cases = {
        {"", "", false, ""},
        {" \n\t ", "", false, ""},
        {"  garden  tools ", "garden  tools", false, "garden tools"},
        {"#", "#", true, ""},
        {"#  garden", "#  garden", true, "garden"},
        {QStringLiteral("\uFF03garden"), QStringLiteral("\uFF03garden"), true, "garden"},
        {"  #garden", "#garden", true, "garden"},
        {"#a #b", "#a #b", true, "a #b"},
        {"# #＃ a", "# #＃ a", true, "a"},
        {"a #b", "a #b", false, "a #b"},
        {QStringLiteral("cafe\u0301"), QStringLiteral("caf\u00E9"), false, QStringLiteral("caf\u00E9")},
    };
    for (const auto &c : cases) {
        const NoteSearchQuery query(c.raw);
        EXPECT_EQ(query.text, c.text) << c.raw.toStdString();
        EXPECT_EQ(query.isTagOnly, c.tagOnly) << c.raw.toStdString();
        EXPECT_EQ(query.tagFragment, c.fragment) << c.raw.toStdString();
        EXPECT_EQ(query.isEmpty(), c.text.isEmpty());
    }
}

TEST(NoteSearchQuery, EmptyQueryMatchesEveryMemo)
{
    EXPECT_TRUE(NoteSearchQuery("   ").matches(titled("", "")));
}

TEST(NoteSearchQuery, NumberSignAloneMatchesMemosWithValidTags)
{
    const NoteSearchQuery query("#");
    EXPECT_TRUE(query.matches(titled("", "", {"x"})));
    Note linked = titled("", "");
    linked.linkedTags = Tags{"y"};
    EXPECT_TRUE(query.matches(linked));
    EXPECT_FALSE(query.matches(titled("#", "#", {"", "#"})));
    EXPECT_FALSE(query.matches(titled("x", "x")));
}

TEST(NoteSearchQuery, TagQueryMatchesTagsOnlyAndPlainQueryAlsoText)
{
    const Note tagged = titled("", "", {"Garden"});
    const Note titledGarden = titled("My garden", "");
    const NoteSearchQuery tagQuery("#  garden");
    const NoteSearchQuery plain("garden");
    EXPECT_EQ(tagQuery.tagFragment, plain.tagFragment);
    EXPECT_TRUE(tagQuery.matches(tagged));
    EXPECT_TRUE(plain.matches(tagged));
    EXPECT_FALSE(tagQuery.matches(titledGarden));
    EXPECT_TRUE(plain.matches(titledGarden));
    EXPECT_TRUE(plain.matches(titled("", "in the gardens")));
}

TEST(NoteSearchQuery, SpacesCollapseForTagsButNotForText)
{
    const NoteSearchQuery query("tea   time");
    EXPECT_TRUE(query.matches(titled("", "", {"Tea time"})));
    EXPECT_FALSE(query.matches(titled("tea time", "")));
    EXPECT_TRUE(query.matches(titled("", "it was TEA   TIME")));
}

TEST(NoteSearchQuery, TagsThatFailNormalisationNeverMatch)
{
    const Note note = titled("title", "", {QStringLiteral("garden\u0007")});
    EXPECT_FALSE(NoteSearchQuery("#garden").matches(note));
    EXPECT_FALSE(NoteSearchQuery("garden").matches(note));
    EXPECT_TRUE(NoteSearchQuery("TITLE").matches(note));
    EXPECT_FALSE(NoteSearchQuery("#").matchesTag(QStringLiteral("garden\u0007")));
}

TEST(NoteSearchQuery, ComparisonIgnoresCaseButNotAccentsOrWidth)
{
    const NoteSearchQuery query(QStringLiteral("cafe\u0301"));
    EXPECT_TRUE(query.matchesTag(QStringLiteral("CAF\u00C9 latte")));
    EXPECT_FALSE(query.matchesTag("cafe"));
    EXPECT_FALSE(NoteSearchQuery("cafe").matchesTag(QStringLiteral("caf\u00E9")));
    EXPECT_FALSE(NoteSearchQuery("abc").matchesTag(QStringLiteral("\uFF41\uFF42\uFF43")));
    EXPECT_TRUE(NoteSearchQuery("독서").matches(titled("", "주말 독서모임")));
}
