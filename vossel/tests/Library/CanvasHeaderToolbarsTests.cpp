#include "VosselCore/Archive/ArchiveFolder.h"
#include "vossel/Library/CanvasHeaderToolbars.h"
#include "vossel/tests/App/AppModelFixture.h"

namespace vossel {
namespace {

using namespace CanvasHeaderToolbars;

CanvasHeaderSnapshot browsing(bool archive, bool namesGroup)
{
    CanvasHeaderSnapshot s;
    s.isBrowsing = true;
    s.isArchive = archive;
    s.namesGroup = namesGroup;
    return s;
}

TEST(CanvasHeaderToolbars, ToolbarFollowsTheSnapshot)
{
    EXPECT_EQ(choose(CanvasHeaderSnapshot{}), Toolbar::canvas);
    auto named = browsing(true, true);
    named.archivedCanvasID = QUuid::createUuid();
    EXPECT_EQ(choose(named), Toolbar::archive) << "an archived canvas without its name is not shown";
    named.archivedCanvasName = QStringLiteral("여행");
    EXPECT_EQ(choose(named), Toolbar::archivedCanvas);
    EXPECT_EQ(choose(browsing(true, false)), Toolbar::memoBrowser) << "a search or tag in the archive";
    EXPECT_EQ(choose(browsing(false, true)), Toolbar::memoBrowser);
}

TEST(CanvasHeaderToolbars, ArchiveToolbarNamesTheFolderAndPicksTheTrailingButton)
{
    const QUuid trash = QUuid::createUuid(), folder = QUuid::createUuid();
    auto s = browsing(true, true);
    MemoCanvas row;
    row.id = folder;
    row.name = QStringLiteral("여행 보관");
    s.tabs = {row};
    struct Case
    {
        const char *name;
        QUuid selected;
        std::optional<QUuid> trash;
        int trashCount;
        std::optional<std::map<QUuid, int>> counts;
        ArchiveToolbar expected;
    };
    using T = ArchiveToolbar::Trailing;
    const Case cases[] = {
        {"empty trash", trash, trash, 0, std::map<QUuid, int>{{trash, 0}}, {"trash", trashTitle, 0, T::none}},
        {"trash with memos", trash, trash, 3, std::map<QUuid, int>{{trash, 3}}, {"trash", trashTitle, 3, T::emptyTrash}},
        {"no trash set", folder, std::nullopt, 0, std::nullopt, {"tray", QStringLiteral("여행 보관"), 0, T::newMemo}},
        {"base folder", ArchiveFolder::baseID(), trash, 2, std::map<QUuid, int>{{ArchiveFolder::baseID(), 7}},
         {"tray.2", allArchivedMemos, 7, T::newMemo}},
        {"unknown folder", QUuid::createUuid(), trash, 0, std::map<QUuid, int>{}, {"tray", allArchivedMemos, 0, T::newMemo}},
    };
    for (const Case &c : cases) {
        s.selectedTabID = c.selected;
        s.noteCounts = c.counts;
        EXPECT_EQ(archiveToolbar(s, c.trash, c.trashCount), c.expected) << c.name;
    }
    EXPECT_EQ(emptyTrashDetail(4), QStringLiteral("휴지통의 메모 4개가 완전히 지워지고 되돌릴 수 없어요."));
}

TEST(CanvasHeaderToolbars, TagMembersShowAsChipsInsteadOfTheTitle)
{
    auto s = browsing(false, false);
    EXPECT_EQ(memoBrowserHeading(s).kind, MemoBrowserHeading::Kind::title);
    s.tagMembers = {QStringLiteral("산"), QStringLiteral("바다")};
    s.selectedTagMember = QStringLiteral("바다");
    const auto heading = memoBrowserHeading(s);
    ASSERT_EQ(heading.kind, MemoBrowserHeading::Kind::tagMembers);
    const std::vector<TagChip> expected{
        {allTagMembers, QStringLiteral("browser-tag-member-all"), std::nullopt, false},
        {QStringLiteral("#산"), QStringLiteral("browser-tag-member-산"), QStringLiteral("산"), false},
        {QStringLiteral("#바다"), QStringLiteral("browser-tag-member-바다"), QStringLiteral("바다"), true},
    };
    EXPECT_EQ(heading.chips, expected);
    s.namesGroup = true;
    s.isArchive = true;
    EXPECT_EQ(memoBrowserHeading(s).symbol, QStringLiteral("archivebox"));
}

class CanvasHeaderActionsTest : public testing::AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        model = makeModel();
        actions = std::make_unique<CanvasHeaderActions>(*model);
    }
    void TearDown() override
    {
        actions.reset();
        model->noteMatchingWorker.waitForDone();
        model.reset();
    }
    std::unique_ptr<AppModel> model;
    std::unique_ptr<CanvasHeaderActions> actions;
};

TEST_F(CanvasHeaderActionsTest, TagMemberChoicesWriteOnlyChanges)
{
    int writes = 0;
    Cancellable counting = model->selectedTagMember.subscribe([&](const auto &) { ++writes; });
    writes = 0;
    actions->showAllTagMembers();
    actions->selectTagMember(QStringLiteral("산"));
    actions->selectTagMember(QStringLiteral("산"));
    actions->showAllTagMembers();
    actions->showAllTagMembers();
    EXPECT_EQ(writes, 2);
}

TEST_F(CanvasHeaderActionsTest, EmptyingTheTrashAsksFirst)
{
    std::vector<QString> asked;
    bool answer = false;
    int emptied = 0, sounds = 0;
    actions->services.confirm = [&](const QString &message, const QString &detail) {
        asked.push_back(message + u'|' + detail);
        return answer;
    };
    actions->services.emptyArchiveTrash = [&] { ++emptied; };
    actions->services.playTrashSound = [&] { ++sounds; };
    const QUuid trash = QUuid::createUuid();
    model->archiveNoteCounts = std::map<QUuid, int>{{trash, 5}};
    actions->confirmEmptyTrash(trash);
    EXPECT_EQ(emptied, 0);
    answer = true;
    actions->confirmEmptyTrash(trash);
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(sounds, 1);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked.front(), QStringLiteral("휴지통을 비울까요?|휴지통의 메모 5개가 완전히 지워지고 되돌릴 수 없어요."));
}

TEST_F(CanvasHeaderActionsTest, NewGoalSheetShowsTheNewGoalsCanvasOnlyWhenOneWasMade)
{
    std::set<QUuid> goals{QUuid::createUuid()};
    std::optional<QUuid> selected = *goals.begin();
    std::vector<std::optional<QUuid>> adopting;
    actions->services.goalIDs = [&] { return goals; };
    actions->services.selectedGoalID = [&] { return selected; };
    actions->services.setAdoptingCanvasID = [&](const std::optional<QUuid> &id) { adopting.push_back(id); };
    const QUuid canvasBefore = model->selectedCanvasID();

    // Closed without a new goal: nothing moves, though a goal was selected before.
    actions->startNewGoal();
    EXPECT_TRUE(actions->showsNewGoal);
    actions->finishNewGoal();
    EXPECT_EQ(model->selectedCanvasID(), canvasBefore);

    // Turning a canvas that is not among the tabs into a goal opens nothing.
    actions->convertCanvasToGoal(QUuid::createUuid(), model->visibleCanvases);
    EXPECT_FALSE(actions->showsNewGoal);
    actions->convertCanvasToGoal(canvasBefore, model->visibleCanvases);
    EXPECT_TRUE(actions->showsNewGoal);
    ASSERT_TRUE(actions->newGoalStarter);
    EXPECT_EQ(actions->newGoalStarter->title, model->visibleCanvases.front().name);
    EXPECT_EQ(adopting.back(), canvasBefore);

    // A goal made meanwhile whose canvas does not exist: the sheet closes, nothing moves.
    selected = QUuid::createUuid();
    model->libraryDestination = LibraryDestination::memos;
    actions->finishNewGoal();
    EXPECT_FALSE(actions->newGoalStarter);
    EXPECT_EQ(adopting.back(), std::nullopt);
    EXPECT_EQ(model->selectedCanvasID(), canvasBefore);
    EXPECT_EQ(model->libraryDestination(), LibraryDestination::memos);
}

} // namespace
} // namespace vossel
