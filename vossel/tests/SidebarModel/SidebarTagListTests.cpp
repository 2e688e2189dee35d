#include "vossel/tests/AppLists/ListsFixture.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/NoteTagPolicy.h"
#include "VosselCore/Note/NoteTagRules.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

const QUuid first = canvasNumbered(1).id;
const QUuid second = canvasNumbered(2).id;

Note tagged(int n, std::vector<QString> tags, const QUuid &canvas = canvasNumbered(1).id, bool archived = false)
{
    Note note = memo(n, canvas);
    note.tags = std::move(tags);
    if (archived)
        note.archivedAt = Date{1'700'000'100};
    return note;
}

std::vector<QString> labels(const std::vector<SidebarTagEntry> &entries)
{
    std::vector<QString> result;
    for (const SidebarTagEntry &e : entries)
        result.push_back(e.label);
    return result;
}

class SidebarTagListTest : public ListsTest
{
public:
    void SetUp() override
    {
        ListsTest::SetUp();
        model->clock = clock;
    }
    std::shared_ptr<ManualModelClock> clock = std::make_shared<ManualModelClock>();
};

} // namespace

TEST_F(SidebarTagListTest, ScopeInEffectIsAllAwayFromTheCanvas)
{
    struct Case
    {
        LibraryDestination destination;
        SidebarTagScope stored;
        SidebarTagScope expected;
    };
    for (const Case &c : {Case{LibraryDestination::canvas, SidebarTagScope::canvas, SidebarTagScope::canvas},
                          Case{LibraryDestination::canvas, SidebarTagScope::all, SidebarTagScope::all},
                          Case{LibraryDestination::memos, SidebarTagScope::canvas, SidebarTagScope::all},
                          Case{LibraryDestination::archive, SidebarTagScope::canvas, SidebarTagScope::all}}) {
        model->libraryDestination = c.destination;
        model->sidebarTagScope = c.stored;
        EXPECT_EQ(model->sidebarTagScopeInEffect(), c.expected);
    }
}

TEST_F(SidebarTagListTest, CountsFollowTheScopeAndArchive)
{
    setLibrary({tagged(1, {"alpha"}), tagged(2, {"alpha"}, first, true), tagged(3, {"alpha"}, second),
                tagged(4, {"beta"}, second)});
    struct Case
    {
        SidebarTagScope scope;
        QUuid selected;
        int alpha;
        bool hasBeta;
    };
    for (const Case &c : {Case{SidebarTagScope::canvas, first, 1, false}, Case{SidebarTagScope::all, first, 3, true},
                          Case{SidebarTagScope::canvas, QUuid(), 3, true}}) {
        model->sidebarTagScope = c.scope;
        model->selectedCanvasID = c.selected;
        const auto [list, counts] = model->sidebarTagListAndCounts();
        EXPECT_EQ(counts.at(QStringLiteral("alpha")), c.alpha);
        EXPECT_EQ(counts.contains(QStringLiteral("beta")), c.hasBeta);
    }
}

TEST_F(SidebarTagListTest, SameKeyShowsTheSmallestWrittenFormOnce)
{
    setLibrary({tagged(1, {"book"}), tagged(2, {"Book"})});
    model->sidebarTagScope = SidebarTagScope::all;
    const auto [list, counts] = model->sidebarTagListAndCounts();
    EXPECT_EQ(labels(list.entries), std::vector<QString>{"Book"});
    EXPECT_EQ(counts.at(QStringLiteral("book")), 2);
}

TEST_F(SidebarTagListTest, OnlyTheFirstTwentyTagsOfAMemoCount)
{
    std::vector<QString> tags;
    for (int i = 0; i < 25; ++i)
        tags.push_back(QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')));
    setLibrary({tagged(1, tags)});
    model->sidebarTagScope = SidebarTagScope::all;
    const auto [list, counts] = model->sidebarTagListAndCounts();
    EXPECT_TRUE(counts.contains(QStringLiteral("t19")));
    EXPECT_FALSE(counts.contains(QStringLiteral("t20")));
}

TEST_F(SidebarTagListTest, AGroupCountsAMemoCarryingTwoMembersOnce)
{
    setLibrary({tagged(1, {"여행", "여행 준비"}), tagged(2, {"여행 준비"})});
    model->sidebarTagScope = SidebarTagScope::all;
    const auto [list, counts] = model->sidebarTagListAndCounts();
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_TRUE(list.entries[0].isGroup());
    EXPECT_EQ(counts.at(NoteTagRules::key(list.entries[0].label)), 2);
}

TEST_F(SidebarTagListTest, SearchKeepsMatchingTagsAndBlankSearchIsANewKey)
{
    setLibrary({tagged(1, {"회의", "운동"})});
    model->sidebarTagScope = SidebarTagScope::all;
    model->search = QStringLiteral("회의");
    EXPECT_EQ(labels(model->sidebarTagListAndCounts().first.entries), std::vector<QString>{"회의"});

    model->search = QStringLiteral("   ");
    const quint64 builds = model->sidebarTagListBuildCount;
    EXPECT_EQ(model->sidebarTagListAndCounts().first.entries.size(), 2u);
    EXPECT_EQ(model->sidebarTagListBuildCount, builds + 1);
}

TEST_F(SidebarTagListTest, TextEditsReuseTheListButReorderingRebuildsIt)
{
    setLibrary({tagged(1, {"a"}), tagged(2, {"b"})});
    model->sidebarTagScope = SidebarTagScope::all;
    model->sidebarTagListAndCounts();
    const quint64 builds = model->sidebarTagListBuildCount;

    std::vector<Note> edited = model->notes();
    edited[0].body = QStringLiteral("new text");
    setLibrary(edited);
    model->sidebarTagListAndCounts();
    EXPECT_EQ(model->sidebarTagListBuildCount, builds);
    EXPECT_EQ(model->sidebarTagListCache->revision, model->browserNotesRevision);

    std::vector<Note> reordered = model->notes();
    std::swap(reordered[0], reordered[1]);
    setLibrary(reordered);
    model->sidebarTagListAndCounts();
    EXPECT_EQ(model->sidebarTagListBuildCount, builds + 1);
}

TEST_F(SidebarTagListTest, PinnedKeysComeFirst)
{
    setLibrary({tagged(1, {"a", "b", "c"})});
    model->sidebarTagScope = SidebarTagScope::all;
    model->pinnedTagKeys = QStringList{QStringLiteral("c")};
    const auto [list, counts] = model->sidebarTagListAndCounts();
    EXPECT_EQ(labels(list.pinned), std::vector<QString>{"c"});
    EXPECT_EQ(labels(list.entries), (std::vector<QString>{"a", "b"}));
}

// --- browsing ---

using SidebarBrowsingTest = SidebarTagListTest;

TEST_F(SidebarBrowsingTest, SearchTextLeavesTheCanvasAndDropsTheTag)
{
    model->selectedTag = QStringLiteral("x");
    model->selectedTagMember = QStringLiteral("x y");
    model->setSearchText(QStringLiteral("회의"));
    EXPECT_EQ(model->libraryDestination(), LibraryDestination::memos);
    EXPECT_EQ(model->selectedTag(), std::nullopt);
    EXPECT_EQ(model->selectedTagMember(), std::nullopt);

    model->selectedTag = QStringLiteral("kept");
    model->setSearchText(QStringLiteral("회의"));
    EXPECT_EQ(model->selectedTag(), QStringLiteral("kept"));
}

TEST_F(SidebarBrowsingTest, SelectingATagKeepsMemosAndArchive)
{
    for (const auto &[from, to] : {std::pair{LibraryDestination::canvas, LibraryDestination::memos},
                                  std::pair{LibraryDestination::memos, LibraryDestination::memos},
                                  std::pair{LibraryDestination::archive, LibraryDestination::archive}}) {
        model->libraryDestination = from;
        model->todayBrowse = AppModel::TodayBrowse{Date{1}};
        model->selectSidebarTag(QStringLiteral("tag"));
        EXPECT_EQ(model->libraryDestination(), to);
        EXPECT_EQ(model->todayBrowse(), std::nullopt);
        EXPECT_EQ(model->selectedTag(), QStringLiteral("tag"));
    }
}

TEST_F(SidebarBrowsingTest, SelectingTheSameTagKeepsTheMemberAnotherDropsIt)
{
    model->selectSidebarTag(QStringLiteral("tag"));
    model->selectedTagMember = QStringLiteral("tag a");
    model->selectSidebarTag(QStringLiteral("tag"));
    EXPECT_EQ(model->selectedTagMember(), QStringLiteral("tag a"));
    model->selectSidebarTag(QStringLiteral("other"));
    EXPECT_EQ(model->selectedTagMember(), std::nullopt);
}

TEST_F(SidebarBrowsingTest, ShowingTheArchiveClearsEverySearchAndPresentation)
{
    model->search = QStringLiteral("a");
    model->selectedTag = QStringLiteral("b");
    model->archiveSearch = QStringLiteral("c");
    model->archiveFolderTag = QStringLiteral("d");
    model->archivedCanvasPresentation = AppModelArchivedCanvasPresentation{first};
    model->showArchive();
    EXPECT_EQ(model->libraryDestination(), LibraryDestination::archive);
    EXPECT_TRUE(model->search().isEmpty());
    EXPECT_TRUE(model->archiveSearch().isEmpty());
    EXPECT_EQ(model->selectedTag(), std::nullopt);
    EXPECT_EQ(model->archiveFolderTag(), std::nullopt);
    EXPECT_EQ(model->archivedCanvasPresentation(), std::nullopt);
}

TEST_F(SidebarBrowsingTest, SelectedTagKeysFollowGroupsAndMembers)
{
    setLibrary({tagged(1, {"여행", "여행 준비", "여행 사진"}), tagged(2, {"독서"})});
    model->selectedTag = QStringLiteral("독서");
    EXPECT_EQ(model->selectedTagKeys(), (std::set<QString>{"독서"}));
    model->selectedTag = QStringLiteral("여행");
    EXPECT_EQ(model->selectedTagKeys()->size(), 3u);
    model->selectedTagMember = QStringLiteral("여행 사진");
    EXPECT_EQ(model->selectedTagKeys(), (std::set<QString>{NoteTagRules::key(QStringLiteral("여행 사진"))}));
    model->selectedTag = QString();
    EXPECT_EQ(model->selectedTagKeys(), std::set<QString>{});
    EXPECT_TRUE(model->tagGroupMembers(QString()).empty());
    EXPECT_TRUE(model->tagGroupMembers(QStringLiteral("독서")).empty());
}

// --- searched memos ---

TEST_F(SidebarBrowsingTest, SearchedNotesShowArchivedMemosOnlyWhileSearching)
{
    Note live = tagged(1, {});
    live.body = QStringLiteral("회의 기록");
    Note archived = tagged(2, {}, first, true);
    archived.body = QStringLiteral("회의 준비");
    setLibrary({live, archived});
    EXPECT_EQ(idsOf(model->searchedNotes()), std::vector<QUuid>{idNumber(1)});
    model->search = QStringLiteral("회의");
    EXPECT_EQ(model->searchedNotes().size(), 2u);
    model->libraryDestination = LibraryDestination::archive;
    EXPECT_EQ(idsOf(model->searchedNotes()), std::vector<QUuid>{idNumber(2)});
}

TEST_F(SidebarBrowsingTest, SearchedNotesArePinnedFirstThenNewestThenIdText)
{
    Note a = memo(1);
    Note b = memo(2);
    Note c = memo(3);
    c.isPinned = true;
    Note d = memo(4);
    d.updatedAt = Date{1'800'000'000};
    setLibrary({a, b, c, d});
    EXPECT_EQ(idsOf(model->searchedNotes()), (std::vector<QUuid>{idNumber(3), idNumber(4), idNumber(1), idNumber(2)}));
}

// --- tag edits ---

TEST_F(SidebarBrowsingTest, AcceptedAITagsLeaveSuppressedTagsOff)
{
    Note note = memo(1);
    EXPECT_EQ(model->acceptedAITags({"a", "b"}, note), (std::vector<QString>{"a", "b"}));
    note.tagPolicy = NoteTagPolicy{};
    note.tagPolicy->suppressedTags = {QStringLiteral("#Book")};
    EXPECT_EQ(model->acceptedAITags({"book", "walk"}, note), std::vector<QString>{"walk"});
    model->tagAliases = std::map<QString, QString>{{QStringLiteral("책"), QStringLiteral("Book")}};
    EXPECT_EQ(model->acceptedAITags({"책", "walk"}, note), std::vector<QString>{"walk"});
}

// --- hidden tag-flow paths ---

TEST_F(SidebarBrowsingTest, DismissalKeysHaveOneStrictForm)
{
    const QString a = QStringLiteral("00000000-0000-4000-8000-000000000001");
    const QString b = QStringLiteral("00000000-0000-4000-8000-000000000002");
    const QString upper = QStringLiteral("0000000A-0000-4000-8000-000000000001");
    struct Case
    {
        QString key;
        bool valid;
    };
    for (const Case &c : {Case{"single:" + a, true}, Case{"pair:" + a + "|" + b, true}, Case{"pair:" + b + "|" + a, false},
                          Case{"pair:" + a + "|" + a, false}, Case{"single:" + upper.toLower(), false},
                          Case{"single:" + upper, true}, Case{"other:" + a, false}, Case{"single:", false}}) {
        EXPECT_EQ(AppModel::isTagFlowDismissalKey(c.key), c.valid) << c.key.toStdString();
    }
}

TEST_F(SidebarBrowsingTest, HiddenPathsKeepTheNewest128)
{
    QVariantList stored;
    for (int i = 0; i < 300; ++i)
        stored.append(QStringLiteral("single:%1").arg(uuidText(idNumber(i))));
    stored.append(QStringLiteral("single:bad"));
    preferences->setValue(AppModel::hiddenTagFlowPathsKey, stored);
    const QStringList keys = model->loadHiddenTagFlowPathKeys();
    ASSERT_EQ(keys.size(), 128);
    EXPECT_EQ(keys.back(), QStringLiteral("single:%1").arg(uuidText(idNumber(299))));
    EXPECT_TRUE(model->hasHiddenTagFlowPaths());

    const quint64 revision = model->tagFlowDismissalRevision();
    model->hideTagFlowPath(keys.front());
    EXPECT_EQ(model->loadHiddenTagFlowPathKeys().back(), keys.front());
    EXPECT_EQ(preferences->arrayValue(AppModel::hiddenTagFlowPathsKey)->size(), 128);
    EXPECT_EQ(model->tagFlowDismissalRevision(), revision + 1);

    model->showHiddenTagFlowPaths();
    EXPECT_FALSE(preferences->value(AppModel::hiddenTagFlowPathsKey).has_value());
    EXPECT_TRUE(model->loadHiddenTagFlowPathKeys().isEmpty());
    EXPECT_FALSE(model->hasHiddenTagFlowPaths());
}
