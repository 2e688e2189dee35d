#include "VosselCore/Note/NoteTagCatalog.h"
#include "VosselCore/Note/NoteTagRules.h"

#include "TagTestSupport.h"

using namespace vossel;
using namespace vossel::tagtest;

namespace {

using Scope = NoteTagCatalog::Scope;
using Groups = NoteTagCatalog::Groups;

int countOf(NoteTagCatalog &catalog, Scope scope, const QString &tag)
{
    const auto counts = catalog.noteCounts(scope);
    const auto found = counts.find(NoteTagRules::key(tag));
    return found == counts.end() ? 0 : found->second;
}

Note archived(Note note)
{
    note.archivedAt = Date::fromSecondsSince1970(1000);
    return note;
}

} // namespace

TEST(NoteTagCatalog, EmptyCatalogHasNothingInAnyScope)
{
    NoteTagCatalog catalog;
    for (Scope scope : {Scope::active, Scope::archived, Scope::all}) {
        EXPECT_EQ(catalog.groups(scope), Groups{});
        EXPECT_TRUE(catalog.noteCounts(scope).empty());
    }
    EXPECT_EQ(catalog.taggedNoteCount(), 0);
}

TEST(NoteTagCatalog, CataloguesOnlyTheFirstTwentyValidTags)
{
    Tags tags;
    for (int i = 0; i < 25; ++i)
        tags.push_back("t" + QString::number(i));
    NoteTagCatalog catalog;
    catalog.update(memo(tags));
    EXPECT_EQ(catalog.noteCounts(Scope::all).size(), 20u);
    EXPECT_EQ(countOf(catalog, Scope::all, "t20"), 0);

    catalog.update(memo({"", "#", "   "}));
    EXPECT_EQ(catalog.taggedNoteCount(), 1);
}

TEST(NoteTagCatalog, OneMemoCountsOnceUnderItsSmallestLabel)
{
    NoteTagCatalog catalog;
    catalog.update(memo({"travel", "Travel"}));
    EXPECT_EQ(countOf(catalog, Scope::all, "travel"), 1);
    EXPECT_EQ(catalog.groups(Scope::all).other, Tags{"Travel"});
}

TEST(NoteTagCatalog, MemosWithOneKeyShareOneLabel)
{
    NoteTagCatalog catalog;
    catalog.replace({memo({"Travel"}, policy({"Travel"})), memo({"travel"}, policy({"travel"}))});
    EXPECT_EQ(countOf(catalog, Scope::all, "TRAVEL"), 2);
    EXPECT_EQ(catalog.groups(Scope::all).manual, Tags{"Travel"});
    EXPECT_EQ(catalog.groups(Scope::all).all, Tags{"Travel"});
}

TEST(NoteTagCatalog, ManualOriginWinsOverAI)
{
    NoteTagCatalog catalog;
    const Note manual = memo({"x"}, policy({"x"}));
    const Note ai = memo({"x", "y"}, policy({}));
    catalog.replace({manual, ai});
    Groups groups = catalog.groups(Scope::all);
    EXPECT_EQ(groups.manual, Tags{"x"});
    EXPECT_EQ(groups.ai, Tags{"y"});

    catalog.remove(manual.id);
    groups = catalog.groups(Scope::all);
    EXPECT_TRUE(groups.manual.empty());
    EXPECT_EQ(groups.ai, (Tags{"x", "y"}));
}

TEST(NoteTagCatalog, OriginDependsOnThePolicy)
{
    NoteTagPolicy withVideo = policy({"m"});
    withVideo.attachmentTags = Tags{"youtube"};
    NoteTagCatalog catalog;
    catalog.replace({memo({"plain"}), memo({"m", "Youtube", "ai"}, withVideo), memo({"Photo"}, policy({}))});
    const Groups groups = catalog.groups(Scope::all);
    EXPECT_EQ(groups.manual, Tags{"m"});
    EXPECT_EQ(groups.ai, (Tags{"ai", "Photo"}));
    EXPECT_EQ(groups.other, (Tags{"plain", "Youtube"}));
    EXPECT_EQ(groups.all, (Tags{"ai", "m", "Photo", "plain", "Youtube"}));
}

TEST(NoteTagCatalog, ArchivingMovesCountsBetweenScopes)
{
    NoteTagCatalog catalog;
    const Note live = memo({"a"});
    catalog.update(live);
    EXPECT_EQ(countOf(catalog, Scope::active, "a"), 1);
    EXPECT_EQ(countOf(catalog, Scope::archived, "a"), 0);

    catalog.update(archived(live));
    EXPECT_EQ(countOf(catalog, Scope::active, "a"), 0);
    EXPECT_EQ(countOf(catalog, Scope::archived, "a"), 1);
    EXPECT_EQ(countOf(catalog, Scope::all, "a"), 1);
    EXPECT_TRUE(catalog.groups(Scope::active).all.empty());

    catalog.update(live);
    EXPECT_EQ(countOf(catalog, Scope::active, "a"), 1);
    EXPECT_EQ(countOf(catalog, Scope::all, "a"), 1);
}

TEST(NoteTagCatalog, RemovingAndRetaggingUpdateCounts)
{
    NoteTagCatalog catalog;
    Note note = memo({"a", "b"});
    catalog.update(note);
    note.tags = {"b", "c"};
    catalog.update(note);
    EXPECT_EQ(catalog.groups(Scope::all).all, (Tags{"b", "c"}));
    note.tags = {};
    catalog.update(note);
    EXPECT_EQ(catalog.taggedNoteCount(), 0);
    EXPECT_TRUE(catalog.noteCounts(Scope::all).empty());
    catalog.remove(note.id);
    catalog.remove(QUuid::createUuid());
    EXPECT_EQ(catalog.taggedNoteCount(), 0);
}

TEST(NoteTagCatalog, ReplaceLetsTheLaterEntryOfAnIdWin)
{
    Note first = memo({"a"});
    Note second = first;
    second.tags = {"b"};
    NoteTagCatalog catalog;
    catalog.update(memo({"old"}));
    catalog.replace({first, second, second});
    EXPECT_EQ(catalog.groups(Scope::all).all, Tags{"b"});
    EXPECT_EQ(catalog.taggedNoteCount(), 1);
    EXPECT_EQ(countOf(catalog, Scope::all, "b"), 1);
}

TEST(NoteTagCatalog, CopiesAreIndependent)
{
    NoteTagCatalog catalog;
    catalog.update(memo({"a"}));
    NoteTagCatalog copy = catalog;
    copy.update(memo({"b"}));
    EXPECT_EQ(catalog.groups(Scope::all).all, Tags{"a"});
    EXPECT_EQ(copy.groups(Scope::all).all, (Tags{"a", "b"}));
}

TEST(NoteTagCatalog, UnchangedSaveKeepsTheCaches)
{
    // The caches are private; what shows is that an unchanged save gives identical answers
    // and a changed one gives new answers.
    NoteTagCatalog catalog;
    Note note = memo({"a"});
    catalog.update(note);
    const Groups before = catalog.groups(Scope::active);
    note.title = "edited";
    note.body = "edited";
    catalog.update(note);
    EXPECT_EQ(catalog.groups(Scope::active), before);
    note.tags = {"a", "b"};
    catalog.update(note);
    EXPECT_EQ(catalog.groups(Scope::active).all, (Tags{"a", "b"}));
}

TEST(NoteTagCatalog, CanonicalizedUsesCatalogLabelsAndDropsDuplicates)
{
    NoteTagCatalog catalog;
    EXPECT_EQ(catalog.canonicalized({"Travel", "travel", "#travel"}, {}), Tags{"Travel"});
    catalog.update(memo({"TRAVEL"}));
    EXPECT_EQ(catalog.canonicalized({"Travel", "travel", "#travel", "", "x"}, {}), (Tags{"TRAVEL", "x"}));
}

TEST(NoteTagCatalog, CanonicalizedFollowsAliases)
{
    NoteTagCatalog catalog;
    catalog.replace({memo({"A"}), memo({"Beta"}, policy({"Beta"}))});
    const QString a = NoteTagRules::key(u"a");
    const QString b = NoteTagRules::key(u"beta");

    // A cycle gives the tag itself, through the catalog's label.
    EXPECT_EQ(catalog.canonicalized({"a"}, {{a, "beta"}, {b, "a"}}), Tags{"A"});
    // A followed alias is not relabelled.
    EXPECT_EQ(catalog.canonicalized({"a"}, {{a, "BETA"}}), Tags{"BETA"});
    // An alias to another written form of the same key wins over the catalog's label.
    EXPECT_EQ(catalog.canonicalized({"a"}, {{a, "#a"}}), Tags{"a"});
    // An alias that does not normalise is not followed.
    EXPECT_EQ(catalog.canonicalized({"a"}, {{a, "#"}}), Tags{"A"});
    // Aliased results are de-duplicated with the rest.
    EXPECT_EQ(catalog.canonicalized({"a", "beta"}, {{a, "beta"}}), Tags{"beta"});
}

TEST(NoteTagCatalog, CanonicalizedGivesUpOnVeryLongAliasChains)
{
    NoteTagCatalog catalog;
    std::map<QString, QString> aliases;
    for (int i = 0; i < 100; ++i)
        aliases[NoteTagRules::key(QString("t%1").arg(i))] = QString("t%1").arg(i + 1);
    EXPECT_EQ(catalog.canonicalized({"t0"}, aliases), Tags{"t0"});
    EXPECT_EQ(catalog.canonicalized({"t40"}, aliases), Tags{"t100"});
}

TEST(NoteTagCatalog, TagOrderIsLocalizedWithCodePointTies)
{
    Tags labels = {"b", "a10", "Photo", "a2", "A"};
    sortInTagOrder(labels);
    EXPECT_EQ(labels, (Tags{"A", "a2", "a10", "b", "Photo"}));
    EXPECT_TRUE(tagOrderLess(u"a2", u"a10"));
    EXPECT_FALSE(tagOrderLess(u"a", u"a"));
}
