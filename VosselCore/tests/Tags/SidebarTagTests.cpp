#include "VosselCore/Note/NoteTagGrouping.h"
#include "VosselCore/Note/NoteTagRules.h"
#include "VosselCore/Note/SidebarTagOrdering.h"

#include "TagTestSupport.h"

#include <QHash>

using namespace vossel;
using namespace vossel::tagtest;

namespace {

SidebarTagEntry entry(const QString &label, Tags members)
{
    return SidebarTagEntry{label, std::move(members)};
}

SidebarTagEntry single(const QString &label)
{
    return entry(label, {label});
}

std::set<QString> keys(const Tags &tags)
{
    std::set<QString> out;
    for (const QString &tag : tags)
        out.insert(NoteTagRules::key(tag));
    return out;
}

SidebarTagSections byName(const Tags &manual, const Tags &ai = {}, const Tags &other = {}, const Tags &pinned = {},
                          bool descending = false)
{
    return SidebarTagOrdering::sections(manual, ai, other, keys(pinned), SidebarTagSort::name, descending, {});
}

} // namespace

// --- grouping ---

TEST(NoteTagGrouping, GroupLabelIsTheFirstWord)
{
    EXPECT_EQ(NoteTagGrouping::groupLabel("코딩 테스트"), "코딩");
    EXPECT_EQ(NoteTagGrouping::groupLabel("##Ai  agent  x"), "Ai");
    EXPECT_EQ(NoteTagGrouping::groupLabel("single"), "single");
    EXPECT_EQ(NoteTagGrouping::groupLabel("   "), "   ");
    EXPECT_EQ(NoteTagGrouping::groupKey("AI agent"), "ai");
}

TEST(NoteTagGrouping, CarryingRules)
{
    struct Case
    {
        QString member;
        QString group;
        bool carries;
    };
    const std::vector<Case> cases = {
        {"독서모임", "독서", true},      // a non-Latin word containing the tag
        {"코딩 테스트", "코딩테스트", true}, // the same words written apart
        {"ai agent", "ai", true},        // the tag plus more words
        {"new ai tools", "AI", true},
        {"big ai", "ai", true},
        {"agent", "ai", false},          // Latin keys only as whole words
        {"책장", "책", false},           // one-character keys only as whole words
        {"책 추천", "책", true},
        {"독서", "독서", false},         // never itself
        {"독서", "독서모임", false},     // never a longer one
        {"abc", "", false},
        {"모임독서회", "독서", true},
        {"독서2", "독서", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NoteTagGrouping::carries(c.member, c.group), c.carries)
            << c.member.toStdString() << " / " << c.group.toStdString();
}

TEST(NoteTagGrouping, EntriesOfEmptyAndSingleLists)
{
    EXPECT_TRUE(NoteTagGrouping::entries({}).empty());
    const auto entries = NoteTagGrouping::entries({"#tag "});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], single("tag"));
    EXPECT_FALSE(entries[0].isGroup());
}

TEST(NoteTagGrouping, EntriesFoldCarriedAndFirstWordTags)
{
    EXPECT_EQ(NoteTagGrouping::entries({"독서", "독서모임", "여행"}),
              (std::vector<SidebarTagEntry>{entry("독서", {"독서", "독서모임"}), single("여행")}));
    EXPECT_EQ(NoteTagGrouping::entries({"코딩 테스트", "코딩 공부", "운동"}),
              (std::vector<SidebarTagEntry>{entry("코딩", {"코딩 공부", "코딩 테스트"}), single("운동")}));
    EXPECT_EQ(NoteTagGrouping::entries({"ai", "ai agent", "ai tools", "agent"}),
              (std::vector<SidebarTagEntry>{entry("ai", {"ai", "ai agent", "ai tools"}),
                                            entry("agent", {"agent", "ai agent"})}));
    EXPECT_EQ(NoteTagGrouping::entries({"책", "책장", "책 추천"}),
              (std::vector<SidebarTagEntry>{entry("책", {"책", "책 추천"}), single("책장")}));
}

TEST(NoteTagGrouping, EntriesCountOneKeyOnceInItsFirstForm)
{
    EXPECT_EQ(NoteTagGrouping::entries({"Travel", "travel"}), std::vector<SidebarTagEntry>{single("Travel")});
}

TEST(NoteTagGrouping, EntryTakesThePlaceOfItsEarliestCarriedTag)
{
    EXPECT_EQ(NoteTagGrouping::entries({"여행 계획", "운동", "여행"}),
              (std::vector<SidebarTagEntry>{entry("여행", {"여행", "여행 계획"}), single("운동")}));
}

TEST(NoteTagGrouping, MembersOfALabel)
{
    EXPECT_EQ(NoteTagGrouping::members("코딩", {"코딩 테스트", "코딩 공부", "운동"}), (Tags{"코딩 공부", "코딩 테스트"}));
    EXPECT_EQ(NoteTagGrouping::members("코딩", {"코딩 테스트", "#코딩", "코딩 공부", "코딩"}),
              (Tags{"#코딩", "코딩", "코딩 공부", "코딩 테스트"}));
    EXPECT_EQ(NoteTagGrouping::members("여행", {"운동"}), Tags{});
}

// --- ordering ---

TEST(SidebarTagOrdering, SortRawValues)
{
    EXPECT_EQ(parseRawValue<SidebarTagSort>(u"created"), SidebarTagSort::created);
    EXPECT_EQ(parseRawValue<SidebarTagSort>(u"name"), SidebarTagSort::name);
    EXPECT_EQ(parseRawValue<SidebarTagSort>(u"Created"), std::nullopt);
    EXPECT_EQ(rawValue(SidebarTagSort::created), "created");
    EXPECT_EQ(allCases<SidebarTagSort>(), (std::array{SidebarTagSort::name, SidebarTagSort::created}));
}

TEST(SidebarTagOrdering, EmptyInput)
{
    EXPECT_EQ(byName({}), SidebarTagSections{});
    const SidebarTagList list = SidebarTagOrdering::list({}, {}, SidebarTagSort::name, false, {});
    EXPECT_TRUE(list.all().empty());
    EXPECT_EQ(list.count(), 0u);
}

TEST(SidebarTagOrdering, SectionsDeduplicateAcrossListsByKey)
{
    const SidebarTagSections sections = byName({"Tag", "tag", "b"}, {"TAG", "c"}, {"b", "d"});
    EXPECT_EQ(sections.manual, (Tags{"b", "Tag"}));
    EXPECT_EQ(sections.ai, Tags{"c"});
    EXPECT_EQ(sections.other, Tags{"d"});
}

TEST(SidebarTagOrdering, PinnedLabelsLeaveTheirSections)
{
    const SidebarTagSections sections = byName({"m", "p1"}, {"P2"}, {"o"}, {"p2", "P1", "nothing"});
    EXPECT_EQ(sections.pinned, (Tags{"p1", "P2"}));
    EXPECT_EQ(sections.manual, Tags{"m"});
    EXPECT_TRUE(sections.ai.empty());
    EXPECT_EQ(sections.other, Tags{"o"});
}

TEST(SidebarTagOrdering, DescendingReversesNameOrder)
{
    EXPECT_EQ(byName({"a", "c", "b"}, {}, {}, {}, true).manual, (Tags{"c", "b", "a"}));
}

TEST(SidebarTagOrdering, CreationDateSortAsksOncePerLabel)
{
    QHash<QString, double> dates = {{"new", 300}, {"old", 100}, {"same1", 200}, {"same2", 200}};
    QHash<QString, int> asked;
    const SidebarTagOrdering::CreatedDate created = [&](const QString &key) -> std::optional<Date> {
        ++asked[key];
        if (!dates.contains(key))
            return std::nullopt;
        return Date::fromSecondsSince1970(dates.value(key));
    };
    const Tags labels = {"new", "same2", "undated", "old", "same1"};

    auto sections = SidebarTagOrdering::sections(labels, {}, {}, {}, SidebarTagSort::created, false, created);
    EXPECT_EQ(sections.manual, (Tags{"undated", "old", "same1", "same2", "new"}));
    for (const QString &label : labels)
        EXPECT_EQ(asked.value(label), 1) << label.toStdString();

    sections = SidebarTagOrdering::sections(labels, {}, {}, {}, SidebarTagSort::created, true, created);
    EXPECT_EQ(sections.manual, (Tags{"new", "same2", "same1", "old", "undated"}));
}

TEST(SidebarTagOrdering, NameSortNeverAsksForDates)
{
    int asked = 0;
    const auto created = [&](const QString &) -> std::optional<Date> {
        ++asked;
        return std::nullopt;
    };
    SidebarTagOrdering::sections({"a", "b"}, {"c"}, {}, {}, SidebarTagSort::name, false, created);
    EXPECT_EQ(asked, 0);
}

TEST(SidebarTagOrdering, ListKeepsTheFirstEntryOfAKeyAndSplitsPinned)
{
    const std::vector<SidebarTagEntry> entries = {entry("Tag", {"Tag", "Tag x"}), single("tag"), single("b"),
                                                  single("a")};
    const SidebarTagList list =
        SidebarTagOrdering::list(entries, keys({"b"}), SidebarTagSort::name, false, {});
    EXPECT_EQ(list.pinned, std::vector<SidebarTagEntry>{single("b")});
    EXPECT_EQ(list.entries, (std::vector<SidebarTagEntry>{single("a"), entry("Tag", {"Tag", "Tag x"})}));
    EXPECT_EQ(list.count(), 3u);
    EXPECT_EQ(list.all().front(), single("b"));
}
