#include "vossel/CanvasFurniture/CanvasShelves.h"

#include <gtest/gtest.h>

#include <map>

namespace vossel {
namespace {

QUuid idNumber(int n) { return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'))); }

TEST(CanvasShelfPlacement, ClampsIntoTheDocumentFortyPointsShortOfItsEnd)
{
    const QSizeF document(3000, 2000);
    EXPECT_EQ(CanvasShelfPlacement::shelfOrigin(QPointF(5, 5), QPointF(50, 50), document), QPointF(0, 0));
    EXPECT_EQ(CanvasShelfPlacement::shelfOrigin(QPointF(9000, 9000), QPointF(50, 50), document), QPointF(2960, 1960));
    EXPECT_EQ(CanvasShelfPlacement::shelfOrigin(QPointF(300, 200), QPointF(50, 50), QSizeF(10, 10)), QPointF(0, 0));
}

TEST(CanvasShelfPlacement, PlanksAlignFirstAndTheBodyPassLeavesASnappedAxisAlone)
{
    // Another shelf whose plank is 6 pt lower than the dragged shelf's would be.
    const QSizeF size(300, 170);
    const QRectF other(600, 106, 300, 200); // plank band y = 246
    const auto snapped = CanvasShelfPlacement::snappedShelfOrigin(QPointF(200, 100), size, {other}, {}, 1);
    EXPECT_EQ(snapped.origin.y(), 106); // the planks line up, though the bodies differ in height
    EXPECT_FALSE(snapped.guides.empty());
}

TEST(CanvasShelfPlacement, NearACardTheBodySnapsToIt)
{
    const QSizeF size(300, 170);
    const QRectF cardFrame(100, 500, 240, 120);
    const auto snapped = CanvasShelfPlacement::snappedShelfOrigin(QPointF(104, 800), size, {}, {cardFrame}, 1);
    EXPECT_EQ(snapped.origin.x(), 98); // body x (origin + 2) meets the card's left edge
    EXPECT_FALSE(snapped.guides.empty());
    // At zoom 0.5 the magnet reaches twice as far in document points.
    const auto far = CanvasShelfPlacement::snappedShelfOrigin(QPointF(115, 800), size, {}, {cardFrame}, 1);
    EXPECT_EQ(far.origin.x(), 115);
    const auto halved = CanvasShelfPlacement::snappedShelfOrigin(QPointF(115, 800), size, {}, {cardFrame}, 0.5);
    EXPECT_EQ(halved.origin.x(), 98);
}

// A bookshelves layer double.
class RecordingBoard : public CanvasShelfBoard
{
public:
    std::map<QUuid, QRectF> frames;
    std::optional<CanvasShelfHit> hit;
    std::vector<std::string> log;
    std::optional<CanvasShelfHit> shelfHit(QPointF) const override { return hit; }
    std::optional<QRectF> shelfViewFrame(const QUuid &id) const override
    {
        if (auto f = frames.find(id); f != frames.end())
            return f->second;
        return std::nullopt;
    }
    std::vector<std::pair<QUuid, QRectF>> shelfFrames() const override { return {frames.begin(), frames.end()}; }
    void beginShelfDrag(const QUuid &) override { log.push_back("begin"); }
    void moveShelf(const QUuid &, QPointF origin) override
    {
        log.push_back("move " + std::to_string(int(origin.x())) + "," + std::to_string(int(origin.y())));
    }
    void endShelfDrag(bool restoring) override { log.push_back(restoring ? "restore" : "end"); }
};

class ShelfPressTest : public ::testing::Test
{
protected:
    RecordingBoard board;
    CanvasShelfPress press;
    std::vector<std::string> calls;
    const QUuid shelf = idNumber(7);

    void SetUp() override
    {
        board.frames[shelf] = QRectF(1000, 1000, 300, 170);
        board.hit = CanvasShelfHit{shelf, std::nullopt, QRectF(1000, 1000, 300, 170)};
        press.board = &board;
        press.documentSize = [] { return QSizeF(3000, 2000); };
        press.zoom = [] { return 1.0; };
        CanvasShelfActions actions;
        actions.canWrite = true;
        actions.shelves = {{shelf, QStringLiteral("소설"), false}};
        actions.open = [this](const QUuid &) { calls.push_back("open"); };
        actions.move = [this](const QUuid &, QPointF o) {
            calls.push_back("moved " + std::to_string(int(o.x())) + "," + std::to_string(int(o.y())));
        };
        actions.rename = [this](const QUuid &, const QString &name) { calls.push_back("rename " + name.toStdString()); };
        press.actions = actions;
        press.prepareBookPanel = [this](const QUuid &) { calls.push_back("prepare"); };
        press.showPreparedBookPanel = [this](const QUuid &) { calls.push_back("show prepared"); };
        press.finishShownAhead = [this] { calls.push_back("finish ahead"); };
        press.presentShelfBookList = [this](const QUuid &) { calls.push_back("book list"); };
        press.popUpContextMenu = [this](QPointF) { calls.push_back("menu"); };
        press.promptShelfName = [this](const QString &current) -> std::optional<QString> {
            calls.push_back("prompt " + current.toStdString());
            return QStringLiteral("시");
        };
    }
};

TEST_F(ShelfPressTest, DragMovesTheShelfAndReportsOnceAtTheRelease)
{
    ASSERT_TRUE(press.press(QPointF(1010, 1010), QPointF(100, 100), 1));
    press.drag(QPointF(1011, 1011), QPointF(102, 100)); // under 3 pt: nothing
    EXPECT_TRUE(board.log.empty());
    press.drag(QPointF(1510, 1210), QPointF(103, 100));
    press.release(QPointF(1610, 1310));
    EXPECT_EQ(board.log, (std::vector<std::string>{"begin", "move 1500,1200", "end"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"moved 1600,1300"}));
}

TEST_F(ShelfPressTest, ReadOnlyPinnedAndListButtonNeverDragButStillClick)
{
    press.actions->canWrite = false;
    press.press(QPointF(1010, 1010), QPointF(100, 100), 2);
    press.drag(QPointF(1510, 1210), QPointF(200, 100));
    press.release(QPointF(1510, 1210));
    EXPECT_TRUE(board.log.empty());
    EXPECT_TRUE(calls.empty()); // a double click on a read-only canvas renames nothing

    press.actions->canWrite = true;
    board.hit->isListButton = true;
    press.press(QPointF(1010, 1010), QPointF(100, 100), 1);
    press.drag(QPointF(1510, 1210), QPointF(200, 100));
    press.release(QPointF(1510, 1210));
    EXPECT_TRUE(board.log.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"book list"}));
}

TEST_F(ShelfPressTest, ClickOutcomes)
{
    board.hit->noteID = idNumber(3); // a book
    press.press(QPointF(1010, 1010), QPointF(100, 100), 1);
    press.release(QPointF(1010, 1010));
    EXPECT_EQ(calls, (std::vector<std::string>{"prepare", "show prepared", "open", "finish ahead"}));
    calls.clear();
    press.press(QPointF(1010, 1010), QPointF(100, 100), 2); // the second click: no new prepare
    press.release(QPointF(1010, 1010));
    EXPECT_EQ(calls, (std::vector<std::string>{"show prepared", "open", "finish ahead"}));

    calls.clear();
    board.hit->noteID.reset();
    board.hit->isEmptySpace = true;
    press.press(QPointF(1010, 1010), QPointF(100, 100), 1);
    press.release(QPointF(1010, 1010));
    EXPECT_EQ(calls, (std::vector<std::string>{"menu"}));

    calls.clear();
    board.hit->isEmptySpace = false;
    press.press(QPointF(1010, 1010), QPointF(100, 100), 2);
    press.release(QPointF(1010, 1010));
    EXPECT_EQ(calls, (std::vector<std::string>{"prompt 소설", "rename 시"}));
}

TEST_F(ShelfPressTest, NoActionsNoShelfPressAndClearingPutsTheShelfBack)
{
    auto actions = press.actions;
    press.actions.reset();
    EXPECT_FALSE(press.press(QPointF(1010, 1010), QPointF(100, 100), 1)); // a blank-canvas press
    press.actions = actions;
    press.press(QPointF(1010, 1010), QPointF(100, 100), 1);
    press.drag(QPointF(1510, 1210), QPointF(200, 100));
    press.clear(); // Escape
    EXPECT_EQ(board.log.back(), "restore");
    EXPECT_TRUE(calls.empty());
}

TEST_F(ShelfPressTest, AShelfWithoutAViewIsPlacedAtTheClampedOrigin)
{
    std::vector<CanvasCardMagnet::Guide> shown{{}};
    press.showMagnetGuides = [&](const auto &guides, bool, double) { shown = guides; };
    EXPECT_EQ(press.snappedShelfOrigin(QPointF(1003, 5), idNumber(99), false), QPointF(1003, 5));
    EXPECT_EQ(shown.size(), 1u); // no guides were touched
}

} // namespace
} // namespace vossel
