#include "VosselCore/Base/UUID.h"
#include "vossel/CanvasTabs/CanvasTabStripState.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {

QUuid idNumber(int n)
{
    return *parseUUID(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

MemoCanvas canvasNumbered(int n)
{
    MemoCanvas c;
    c.id = idNumber(n);
    c.name = QStringLiteral("캔버스 %1").arg(n);
    return c;
}

// A strip of four tabs, 100 wide with gaps of 4, whose delayed steps wait in a list.
class StripTest : public ::testing::Test
{
public:
    StripTest() : strip([this](double seconds, std::function<void()> step) { waiting.emplace_back(seconds, step); })
    {
        for (int n = 1; n <= 4; ++n)
            strip.inputs.canvases.push_back(canvasNumbered(n));
        strip.inputs.selectedCanvasID = idNumber(1);
        strip.inputs.select = [this](const QUuid &id) { selected.push_back(id); };
        strip.inputs.move = [this](const QUuid &id, int index) {
            moves.emplace_back(id, index);
            return true;
        };
        std::map<QUuid, QRectF> frames;
        for (int n = 1; n <= 4; ++n)
            frames[idNumber(n)] = QRectF((n - 1) * 104, 0, 100, 34);
        strip.framesMeasured(frames);
    }

    void runWaiting()
    {
        auto steps = std::exchange(waiting, {});
        for (auto &[seconds, step] : steps)
            step();
    }

    std::vector<std::pair<double, std::function<void()>>> waiting;
    CanvasTabStripState strip;
    std::vector<QUuid> selected;
    std::vector<std::pair<QUuid, int>> moves;
};

} // namespace

TEST_F(StripTest, ClickingSelectsAtOnceOrAfterShowingThePress)
{
    strip.click(idNumber(1));
    EXPECT_EQ(selected, std::vector<QUuid>{idNumber(1)});
    EXPECT_FALSE(strip.pressedID) << "the selected tab is not marked pressed";

    strip.click(idNumber(3));
    EXPECT_EQ(strip.pressedID, idNumber(3));
    EXPECT_TRUE(strip.isActive(idNumber(3)));
    EXPECT_FALSE(strip.isActive(idNumber(1))) << "only the pressed tab looks active";
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_DOUBLE_EQ(waiting[0].first, 0.03);
    runWaiting();
    EXPECT_EQ(selected.back(), idNumber(3));
    EXPECT_FALSE(strip.pressedID);
}

TEST_F(StripTest, ADragLandsWhereItsCentreCrossedOtherTabs)
{
    struct Case
    {
        const char *name;
        int tab;
        double translation;
        std::optional<QUuid> pinned;
        std::optional<int> moved;
    };
    const std::vector<Case> cases = {
        {"past two centres", 1, 220, std::nullopt, 2},
        {"to the far right", 2, 900, std::nullopt, 3},
        {"to the far left", 3, -900, std::nullopt, 0},
        {"not crossing any centre keeps its index", 3, 30, std::nullopt, 2},
        {"behind a pinned first tab", 3, -900, idNumber(1), 1},
        {"a pinned tab that is not first allows 0", 3, -900, idNumber(2), 0},
        {"the pinned tab itself does not move", 1, 300, idNumber(1), std::nullopt},
    };
    for (const auto &c : cases) {
        moves.clear();
        strip.inputs.pinnedFirstID = c.pinned;
        strip.dragChanged(idNumber(c.tab), c.translation / 2);
        strip.dragChanged(idNumber(c.tab), c.translation);
        strip.dragEnded(idNumber(c.tab), c.translation);
        if (c.moved) {
            ASSERT_EQ(moves.size(), 1u) << c.name;
            EXPECT_EQ(moves[0], std::make_pair(idNumber(c.tab), *c.moved)) << c.name;
        } else {
            EXPECT_TRUE(moves.empty()) << c.name;
        }
        EXPECT_FALSE(strip.drag.draggingID) << c.name;
        EXPECT_TRUE(strip.drag.frames.empty()) << c.name;
    }
}

TEST_F(StripTest, NoDragWithoutWriteAccessOneCanvasOrAFrame)
{
    strip.inputs.canWrite = false;
    strip.dragChanged(idNumber(1), 300);
    EXPECT_FALSE(strip.drag.draggingID);
    strip.inputs.canWrite = true;

    strip.inputs.canvases.push_back(canvasNumbered(9)); // never measured
    strip.dragChanged(idNumber(9), -300);
    EXPECT_EQ(strip.drag.dropTarget, std::nullopt);
    strip.dragEnded(idNumber(9), -300);
    EXPECT_TRUE(moves.empty()) << "a tab without a frame has no target";

    strip.inputs.canvases = {canvasNumbered(1)};
    strip.dragChanged(idNumber(1), 300);
    EXPECT_FALSE(strip.drag.draggingID);
}

TEST_F(StripTest, OtherTabsStandAsideByTheDraggedWidth)
{
    strip.dragChanged(idNumber(1), 220); // target 2
    ASSERT_EQ(strip.drag.dropTarget, 2);
    EXPECT_EQ(strip.dragOffset(idNumber(1)), 220) << "the dragged tab follows the pointer";
    EXPECT_EQ(strip.dragOffset(idNumber(2)), -104);
    EXPECT_EQ(strip.dragOffset(idNumber(3)), -104);
    EXPECT_EQ(strip.dragOffset(idNumber(4)), 0);
    strip.framesMeasured({});
    EXPECT_EQ(strip.tabFrames.size(), 4u) << "frames measured during a drag are not taken";
    strip.dragEnded(idNumber(4), 0);
    EXPECT_EQ(strip.dragOffset(idNumber(2)), 0);
}

TEST_F(StripTest, TooltipsAndAccessibilityNameTheCanvasKind)
{
    MemoCanvas goal = canvasNumbered(5);
    goal.goalID = idNumber(50);
    MemoCanvas past = canvasNumbered(6);
    past.historyID = idNumber(60);
    EXPECT_EQ(strip.toolTip(goal), QStringLiteral("캔버스 5 · 목표 캔버스. 이름은 목표를 따라 바뀝니다. 목표를 먼저 삭제해 주세요."));
    EXPECT_EQ(strip.accessibilityValue(goal), QString()) << "no counts, no memo part";
    strip.inputs.noteCounts = std::map<QUuid, int>{{idNumber(6), 3}};
    strip.inputs.shelfCanvasIDs = {idNumber(6)};
    EXPECT_TRUE(strip.toolTip(past).startsWith(QStringLiteral("캔버스 6 · 메모 3개 · 과거의 일 캔버스. ")));
    EXPECT_EQ(strip.accessibilityLabel(past), QStringLiteral("캔버스 6 · 과거의 일 캔버스"));
    EXPECT_EQ(strip.accessibilityValue(past), QStringLiteral("메모 3개 · 책장"));
    strip.inputs.scheduleCanvasIDs = {idNumber(5)};
    EXPECT_EQ(strip.kindSymbol(goal), QStringLiteral("calendar")) << "a day goal canvas shows the calendar only";
}

TEST_F(StripTest, TheAddMenuFollowsWhatIsGiven)
{
    int goals = 0;
    strip.inputs.create = [] { return std::optional(idNumber(7)); };
    strip.inputs.createGoal = [&] { ++goals; };
    auto menu = strip.addMenu();
    EXPECT_TRUE(menu.enabled);
    EXPECT_TRUE(menu.goalEnabled);
    EXPECT_FALSE(menu.scheduleEnabled);
    strip.createCanvas();
    EXPECT_EQ(selected, std::vector<QUuid>{idNumber(7)}) << "a created canvas is selected";
    strip.inputs.canWrite = false;
    menu = strip.addMenu();
    EXPECT_FALSE(menu.enabled || menu.goalEnabled);
    strip.createGoalCanvas();
    strip.openArchive();
    EXPECT_EQ(goals, 0);
    EXPECT_FALSE(strip.archivePresented);
}

TEST_F(StripTest, TheArchiveListsHiddenCanvasesByKind)
{
    EXPECT_EQ(strip.archiveSections().size(), 3u) << "no shelves section without shelves";
    std::vector<MemoCanvas> archived;
    for (int n = 10; n < 16; ++n) {
        MemoCanvas c = canvasNumbered(n);
        c.hiddenAt = Date{1};
        archived.push_back(c);
    }
    archived[0].goalID = idNumber(1);
    archived[0].historyID = idNumber(2);     // goal wins
    archived[1].historyID = idNumber(3);     // history
    archived[3].goalID = idNumber(4);        // a shelf canvas, listed only as shelf
    archived[4].deletedAt = Date{2};         // not listed
    archived[5].hiddenAt.reset();            // not listed
    strip.inputs.archivedCanvases = archived;
    strip.inputs.shelfCanvasIDs = {idNumber(13)};
    const auto sections = strip.archiveSections();
    ASSERT_EQ(sections.size(), 4u);
    const auto ids = [](const CanvasArchiveSection &s) {
        std::vector<QUuid> out;
        for (const auto &c : s.canvases)
            out.push_back(c.id);
        return out;
    };
    EXPECT_EQ(ids(sections[0]), std::vector<QUuid>{idNumber(10)});
    EXPECT_EQ(ids(sections[1]), std::vector<QUuid>{idNumber(12)});
    EXPECT_EQ(ids(sections[2]), std::vector<QUuid>{idNumber(11)});
    EXPECT_EQ(ids(sections[3]), std::vector<QUuid>{idNumber(13)});

    bool accepts = false;
    strip.inputs.restoreCanvas = [&](const QUuid &) { return accepts; };
    strip.archivePresented = true;
    strip.restore(idNumber(12));
    EXPECT_TRUE(strip.archivePresented) << "a refused restore keeps the popover";
    accepts = true;
    strip.restore(idNumber(12));
    EXPECT_FALSE(strip.archivePresented);
    EXPECT_EQ(selected.back(), idNumber(12));
}

TEST_F(StripTest, TabMenusDependOnTheCanvasKind)
{
    strip.inputs.shareCanvas = [](const QUuid &) {};
    strip.inputs.archiveCanvas = [](const QUuid &) { return true; };
    strip.inputs.convertToGoal = [](const QUuid &) {};
    strip.inputs.editGoal = [](const QUuid &) {};
    strip.inputs.deleteGoal = [](const QUuid &) { return true; };
    strip.inputs.deletionReason = [](const QUuid &id) {
        return id == idNumber(4) ? std::optional(QStringLiteral("마지막 캔버스는 삭제할 수 없어요.")) : std::nullopt;
    };
    strip.inputs.canvases[1].goalID = idNumber(20);
    strip.inputs.canvases[2].historyID = idNumber(30);
    strip.inputs.scheduleCanvasIDs = {idNumber(1)};
    using A = TabMenuEntry::Action;
    const auto actions = [&](int n) {
        std::vector<A> out;
        for (const auto &e : strip.menuEntries(idNumber(n))) {
            if (e.kind == TabMenuEntry::Kind::action)
                out.push_back(e.action);
        }
        return out;
    };
    EXPECT_EQ(actions(1), (std::vector<A>{A::rename, A::share, A::deleteCanvas})) << "a day canvas";
    EXPECT_EQ(actions(2), (std::vector<A>{A::editGoal, A::share, A::archive, A::deleteGoal})) << "a goal canvas";
    EXPECT_EQ(actions(3), (std::vector<A>{A::share, A::archive})) << "a past-life canvas";
    EXPECT_EQ(strip.menuEntries(idNumber(3)).back().title, QStringLiteral("과거의 일을 먼저 삭제해 주세요."));
    const auto last = strip.menuEntries(idNumber(4)).back();
    EXPECT_EQ(last.title, QStringLiteral("캔버스 삭제하기"));
    EXPECT_FALSE(last.enabled);
    EXPECT_EQ(last.tooltip, QStringLiteral("마지막 캔버스는 삭제할 수 없어요."));
    EXPECT_EQ(strip.menuEntries(idNumber(2))[0].identifier, QStringLiteral("canvas-edit-goal-") + uuidText(idNumber(2)));

    strip.inputs.canWrite = false;
    for (const auto &e : strip.menuEntries(idNumber(4))) {
        if (e.kind == TabMenuEntry::Kind::action) {
            EXPECT_EQ(e.enabled, e.action == A::share) << qPrintable(e.title);
        }
    }
}

TEST_F(StripTest, RenamingClosesOnlyOnAcceptanceAndOnlyItsOwnPopover)
{
    bool accepts = false;
    std::vector<QString> names;
    strip.inputs.rename = [&](const QUuid &, const QString &name) {
        names.push_back(name);
        return accepts;
    };
    strip.startRename(idNumber(2));
    EXPECT_EQ(strip.renameDraft, QStringLiteral("캔버스 2"));
    strip.renameDraft = QStringLiteral("   ");
    EXPECT_FALSE(strip.canSaveRename());
    strip.commitRename();
    EXPECT_EQ(names, std::vector<QString>{QStringLiteral("   ")}) << "submitting passes the draft unchanged";
    EXPECT_EQ(strip.renameCanvasID, idNumber(2)) << "a refused name keeps the popover";
    accepts = true;
    strip.commitRename();
    EXPECT_FALSE(strip.renameCanvasID);

    strip.startRename(idNumber(3));
    strip.renameDismissed(idNumber(2));
    EXPECT_EQ(strip.renameCanvasID, idNumber(3)) << "a late close of another tab's popover";

    strip.inputs.canvases[0].goalID = idNumber(9);
    strip.renameCanvasID.reset();
    strip.startRename(idNumber(1));
    EXPECT_FALSE(strip.renameCanvasID) << "goal canvases are not renamed here";
}

TEST_F(StripTest, DeletingAsksOnlyForCanvasesWithMemos)
{
    std::vector<QUuid> deleted;
    strip.inputs.deleteCanvas = [&](const QUuid &id) {
        deleted.push_back(id);
        return true;
    };
    strip.inputs.deletionMemoCount = [](const QUuid &id) { return id == idNumber(2) ? 2 : 0; };
    strip.requestDelete(idNumber(3));
    EXPECT_EQ(deleted, std::vector<QUuid>{idNumber(3)}) << "an empty canvas goes at once";
    EXPECT_FALSE(strip.deleteCanvasID);

    strip.requestDelete(idNumber(2));
    EXPECT_EQ(strip.deleteCanvasID, idNumber(2));
    EXPECT_EQ(strip.deleteQuestion(idNumber(2)), QStringLiteral("‘캔버스 2’ 캔버스를 삭제할까요?"));
    EXPECT_EQ(strip.deleteDetail(idNumber(2)), QStringLiteral("캔버스를 삭제하면 캔버스의 메모 2개도 함께 삭제돼요."));
    const auto alert = strip.confirmDeleteInPopover();
    ASSERT_TRUE(alert);
    EXPECT_FALSE(strip.deleteCanvasID);
    EXPECT_EQ(alert->message, QStringLiteral("정말 삭제할까요?"));
    EXPECT_EQ(alert->information, QStringLiteral("‘캔버스 2’ 캔버스와 메모 2개는 되돌릴 수 없어요."));
    EXPECT_EQ(deleted.size(), 1u) << "the popover alone deletes nothing";

    const auto goal = strip.goalDeletion(idNumber(2));
    EXPECT_EQ(goal.information,
              QStringLiteral("목표와 캔버스를 함께 삭제해요. 캔버스의 메모 2개는 휴지통으로 옮겨져요. 삭제한 목표는 되돌릴 수 없어요."));
}
