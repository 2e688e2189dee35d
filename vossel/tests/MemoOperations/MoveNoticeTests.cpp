#include "vossel/tests/App/AppModelFixture.h"

using namespace vossel;
using namespace vossel::testing;

// Canvases F (from), T (to) and X; memos 1 at (50, 60), 2 at (300, 60) and 3 without a
// place moved from F to T with one notice.
class MoveNoticeTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            from = store.createCanvas().id;
            to = store.createCanvas().id;
            x = store.createCanvas().id;
            Note one = memo(1, from);
            one.canvasPosition = NoteCanvasPosition{50, 60};
            store.save(one);
            Note two = memo(2, from);
            two.canvasPosition = NoteCanvasPosition{300, 60};
            store.save(two);
            store.save(memo(3, from));
        });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->clock = clock;
    }

    AppModel::MoveNotice moveAll()
    {
        for (int n : {1, 2, 3})
            EXPECT_TRUE(model->moveNotesToCanvas(idNumber(n), to, false, NoteCanvasPosition{2000.0 + n, 2000},
                                                 false, std::nullopt));
        AppModel::MoveNotice notice{newUUID(), {idNumber(1), idNumber(2), idNumber(3)}, QStringLiteral("T"), from, to,
                                    {{idNumber(1), {50, 60}}, {idNumber(2), {300, 60}}}};
        model->showMoveNotice(notice);
        return notice;
    }

    QUuid from, to, x;
    std::shared_ptr<ManualModelClock> clock = std::make_shared<ManualModelClock>();
    std::unique_ptr<AppModel> model;
};

TEST_F(MoveNoticeTest, UndoPutsTheMemosBackAtTheirFormerPlaces)
{
    moveAll();
    // Memo 2 went on to a third canvas since: it stays there.
    ASSERT_TRUE(model->moveNotesToCanvas(idNumber(2), x, false, NoteCanvasPosition{10, 10}, false, std::nullopt));
    EXPECT_TRUE(model->undoMove());
    EXPECT_FALSE(model->moveNotice());
    const Note one = *model->note(idNumber(1));
    EXPECT_EQ(one.canvasID, from);
    ASSERT_TRUE(one.canvasPosition);
    EXPECT_EQ(one.canvasPosition->x, 50);
    EXPECT_EQ(one.canvasPosition->y, 60);
    EXPECT_EQ(model->note(idNumber(2))->canvasID, x);
    EXPECT_EQ(model->note(idNumber(3))->canvasID, from) << "placed by the move itself";
}

TEST_F(MoveNoticeTest, UndoWithoutSourceCanvasMovesNothing)
{
    const auto notice = moveAll();
    auto canvases = model->canvases();
    std::erase_if(canvases, [&](const MemoCanvas &c) { return c.id == from; });
    model->canvases.set(canvases);
    EXPECT_FALSE(model->undoMove());
    EXPECT_FALSE(model->moveNotice());
    EXPECT_EQ(model->note(idNumber(1))->canvasID, to);
    EXPECT_FALSE(model->undoMove()) << "no notice";
}

TEST_F(MoveNoticeTest, NewerNoticeOutlivesTheFirstOnesWait)
{
    moveAll();
    clock->advance(5);
    AppModel::MoveNotice second{newUUID(), {idNumber(1)}, QStringLiteral("T"), from, to, {}};
    model->showMoveNotice(second);
    clock->advance(4);
    ASSERT_TRUE(model->moveNotice());
    EXPECT_EQ(model->moveNotice()->id, second.id);
    clock->advance(4.1);
    EXPECT_FALSE(model->moveNotice());
}

TEST_F(MoveNoticeTest, ClosingLeavesTheMemosMoved)
{
    moveAll();
    model->dismissMoveNotice();
    EXPECT_FALSE(model->undoMove());
    EXPECT_EQ(model->note(idNumber(1))->canvasID, to);
}
