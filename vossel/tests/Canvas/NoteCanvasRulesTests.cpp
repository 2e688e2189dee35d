#include "vossel/Canvas/CanvasCardGrid.h"
#include "vossel/Canvas/CanvasLinkedMemos.h"
#include "vossel/Canvas/NoteCanvasView.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {

std::vector<QUuid> ids(int count)
{
    std::vector<QUuid> out;
    for (int n = 0; n < count; ++n)
        out.push_back(QUuid::createUuid());
    return out;
}

using Send = NoteCanvasView::PendingGroupSend;

Send move(int direct, int group)
{
    const auto all = ids(group);
    CanvasLinkedMemos links{std::vector<QUuid>(all.begin(), all.begin() + direct), all};
    return Send{Send::Move{QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("여행"), {}, links}};
}

Send archive(int direct, int group)
{
    const auto all = ids(group);
    CanvasLinkedMemos links{std::vector<QUuid>(all.begin(), all.begin() + direct), all};
    return Send{Send::Archive{QUuid::createUuid(), std::nullopt, {}, links}};
}

std::vector<QString> titles(const Send &send)
{
    std::vector<QString> out;
    for (const auto &[title, level] : send.choices())
        out.push_back(title);
    return out;
}

TEST(GroupSend, AllDirectGivesTwoChoices)
{
    const Send send = move(3, 3);
    EXPECT_EQ(titles(send), (std::vector<QString>{QStringLiteral("같이 옮기기"), QStringLiteral("이 메모만")}));
    EXPECT_EQ(send.question(), QStringLiteral("연결된 메모도 같이 옮길까요?"));
    EXPECT_EQ(send.explanation(),
              QStringLiteral("‘여행’에 옮깁니다. 이 메모와 연결된 메모 3개가 있어요. 같이 옮기면 실행 취소할 수 있어요."));
    EXPECT_EQ(titles(archive(1, 1)).front(), QStringLiteral("같이 보내기"));
}

TEST(GroupSend, ABundleBeyondTheDirectMemosGivesThreeChoices)
{
    const Send send = move(2, 5);
    EXPECT_EQ(titles(send), (std::vector<QString>{QStringLiteral("묶음 전체 5개 같이 옮기기"),
                                                   QStringLiteral("직접 연결된 2개만 같이 옮기기"),
                                                   QStringLiteral("이 메모만")}));
    EXPECT_EQ(send.choices()[1].second, 1);
    EXPECT_EQ(send.choices()[2].second, 0);
    const Send toArchive = archive(2, 5);
    EXPECT_EQ(toArchive.question(), QStringLiteral("연결된 메모도 같이 보관함에 보낼까요?"));
    EXPECT_EQ(toArchive.explanation(),
              QStringLiteral("직접 연결된 메모 2개, 그 너머로 이어진 메모 3개가 있어요. 같이 보내면 실행 취소할 수 있어요."));
    EXPECT_EQ(toArchive.wholeGroupButtonTitle(), QStringLiteral("묶음 전체 5개 같이 보내기"));
}

TEST(LinkedMemos, DirectAndBeyondFollowVisibleConnections)
{
    const auto n = ids(5);
    auto link = [](const QUuid &a, const QUuid &b, bool hidden = false) {
        return NoteConnection{a, b, ConnectionKind::manual, {}, 1, hidden};
    };
    // 0 - 1 - 2 - 3, and 0 - 4 hidden.
    std::map<QUuid, std::vector<NoteConnection>> connections{
        {n[0], {link(n[0], n[1]), link(n[4], n[0], true)}},
        {n[1], {link(n[0], n[1]), link(n[2], n[1])}},
        {n[2], {link(n[2], n[1]), link(n[2], n[3])}},
        {n[3], {link(n[2], n[3])}},
        {n[4], {link(n[4], n[0], true)}},
    };
    const auto links = CanvasLinkedMemos::collect(n[0], connections);
    EXPECT_EQ(links.direct, (std::vector<QUuid>{n[1]}));
    EXPECT_EQ(links.group, (std::vector<QUuid>{n[1], n[2], n[3]}));
    EXPECT_TRUE(CanvasLinkedMemos::collect(n[4], connections).isEmpty());
}

TEST(BlankMemo, OnlyCheckboxesAndWhiteSpace)
{
    const std::pair<QString, bool> cases[] = {
        {QString(), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("☐ "), true},
        {QStringLiteral("☑\n☐"), true},
        {QStringLiteral("☐☐"), true},
        {QStringLiteral("☐ a"), false},
        {QStringLiteral("\t☐\u3000"), true},
    };
    for (const auto &[body, blank] : cases)
        EXPECT_EQ(NoteCanvasView::bodyHoldsOnlyEmptyChecklist(body), blank) << body.toStdString();
}

TEST(BarFrame, BelowAboveRightThenLeastOverlap)
{
    const QRectF card(0, 0, 240, 116);
    EXPECT_EQ(NoteCanvasView::barFrame(card, {}), QRectF(0, 124, 240, 40)); // at the corner: below
    const QRectF middle(300, 300, 240, 116);
    EXPECT_EQ(NoteCanvasView::barFrame(middle, {QRectF(300, 430, 240, 100)}), QRectF(300, 252, 240, 40)); // above
    EXPECT_EQ(NoteCanvasView::barFrame(middle, {QRectF(300, 430, 240, 100), QRectF(300, 200, 240, 90)}),
              QRectF(548, 376, 240, 40)); // right
    // Everything overlaps: the least overlapping, the earlier on a tie.
    EXPECT_EQ(NoteCanvasView::barFrame(middle, {QRectF(300, 424, 10, 10), QRectF(300, 252, 20, 20),
                                                QRectF(548, 376, 300, 40)}),
              QRectF(300, 424, 240, 40));
    EXPECT_EQ(NoteCanvasView::barFrame(QRectF(0, 0, 240, 116), {QRectF(0, 124, 240, 40)}),
              QRectF(248, 76, 240, 40)); // above is off the board
}

TEST(FirstVisibleSlot, RowsWithGapsInsideTheVisibleArea)
{
    const QSizeF size(240, 116);
    EXPECT_EQ(NoteCanvasView::firstVisibleSlot({}, std::nullopt, size), QPointF(24, 24));
    EXPECT_EQ(NoteCanvasView::firstVisibleSlot({QRectF(24, 24, 240, 116)}, std::nullopt, size), QPointF(288, 24));
    EXPECT_EQ(NoteCanvasView::firstVisibleSlot({}, QRectF(1000, 500, 800, 600), size), QPointF(1024, 524));
    // An area one card wide goes down a row.
    EXPECT_EQ(NoteCanvasView::firstVisibleSlot({QRectF(1024, 524, 240, 116)}, QRectF(1000, 500, 300, 600), size),
              QPointF(1024, 664));
}

TEST(CardGrid, AnswersTheCardsMeetingARectInCardOrder)
{
    std::vector<QRectF> frames;
    for (int n = 0; n < 400; ++n)
        frames.emplace_back(24 + 264 * (n % 20), 24 + 140 * (n / 20), 240, 116);
    frames.emplace_back(0, 0, 1e12, 10); // too large for the grid: tested on every query
    CanvasCardGrid grid;
    grid.reset(frames);
    auto brute = [&](const QRectF &r) {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i].intersects(r))
                out.push_back(i);
        return out;
    };
    std::vector<std::size_t> hits;
    for (const QRectF &r : {QRectF(0, 0, 600, 400), QRectF(1000, 1000, 2000, 900), QRectF(-50, -50, 10, 10),
                            QRectF(0, 0, 6000, 3000)}) {
        grid.query(r, frames, hits);
        EXPECT_EQ(hits, brute(r));
    }
    const QRectF old = frames[5];
    frames[5] = QRectF(3000, 2500, 240, 116);
    grid.move(5, old, frames[5]);
    grid.query(QRectF(2900, 2400, 500, 400), frames, hits);
    EXPECT_EQ(hits, brute(QRectF(2900, 2400, 500, 400)));
    grid.query(old, frames, hits);
    EXPECT_EQ(hits, brute(old));
}

} // namespace
