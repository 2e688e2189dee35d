#include "GeometryTestSupport.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

using namespace vossel;
using namespace vossel::testing;
namespace M = vossel::NoteCanvasMetrics;

namespace {

class FooterAndSortTest : public GeometryTest
{
};

TEST_F(FooterAndSortTest, FooterCentres)
{
    EXPECT_DOUBLE_EQ(M::footerTagsCenter(true, true, 240), 95.875);
    EXPECT_DOUBLE_EQ(M::footerAICenter(true, 240), 140.25);
    EXPECT_DOUBLE_EQ(M::footerCalendarCenter(true, 240), 181.125);
    EXPECT_DOUBLE_EQ(M::footerTagsCenter(true, false, 240), 109);
    EXPECT_DOUBLE_EQ(M::footerAICenter(false, 240), 166.5);
    EXPECT_DOUBLE_EQ(M::footerTagsCenter(false, true, 240), 112);
    EXPECT_DOUBLE_EQ(M::footerCalendarCenter(false, 240), 167);
    EXPECT_DOUBLE_EQ(M::footerTagsCenter(false, false, 240), 138);
    EXPECT_DOUBLE_EQ(M::footerTagsCenter(false, true, 200), 112);
    EXPECT_DOUBLE_EQ(M::footerCalendarCenter(false, 200), 167);
    EXPECT_DOUBLE_EQ(M::footerTagsCenter(false, true, 540), 212);
    EXPECT_DOUBLE_EQ(M::footerCalendarCenter(false, 540), 367);
}

TEST_F(FooterAndSortTest, MediaFooterLayouts)
{
    auto layout = M::mediaFooterLayout(false, true, 240, 300, 33);
    EXPECT_EQ(layout.connections, QRectF(14, 300, 59.5, 33));
    EXPECT_EQ(layout.tags, QRectF(73.5, 300, 28, 33));
    EXPECT_FALSE(layout.gallery);
    EXPECT_EQ(layout.loop, QRectF(108, 300, 28, 33));
    EXPECT_EQ(layout.openYouTube, QRectF(141.5, 300, 63.5, 33));
    EXPECT_EQ(layout.deleteButton, QRectF(205, 300, 28, 33));

    layout = M::mediaFooterLayout(true, true, 100, 0, 20);
    const std::pair<double, double> expected[] = {{14, 53}, {67, 25.5}, {92.5, 23.5}, {116, 27}, {143, 57}, {200, 28}};
    const QRectF frames[] = {layout.connections, layout.tags, *layout.gallery, layout.loop, *layout.openYouTube,
                             layout.deleteButton};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(frames[i].x(), expected[i].first) << i;
        EXPECT_DOUBLE_EQ(frames[i].width(), expected[i].second) << i;
    }
    EXPECT_EQ(M::mediaFooterSlotWidths(true, false), (std::vector<double>{60, 22, 21, 26, 14}));
}

std::vector<QString> titlesIn(std::vector<Note> notes, NoteCanvasSortOrder order)
{
    std::sort(notes.begin(), notes.end(),
              [order](const Note &a, const Note &b) { return NoteCanvasSort::areInIncreasingOrder(a, b, order); });
    std::vector<QString> out;
    for (const auto &n : notes)
        out.push_back(n.title + QString::number(n.createdAt.secondsSince1970));
    return out;
}

TEST_F(FooterAndSortTest, SortOrders)
{
    auto titled = [](int n, const char *title, double created) {
        Note note = memo(n);
        note.title = QString::fromUtf8(title);
        note.createdAt = Date{created};
        return note;
    };
    const std::vector<Note> notes{titled(1, "메모 10", 1), titled(2, "메모 2", 2), titled(3, "가", 5), titled(4, "가", 3)};
    const std::vector<QString> byTitle{QStringLiteral("가3"), QStringLiteral("가5"), QStringLiteral("메모 22"),
                                       QStringLiteral("메모 101")};
    EXPECT_EQ(titlesIn(notes, NoteCanvasSortOrder::title), byTitle);
    EXPECT_EQ(titlesIn(notes, NoteCanvasSortOrder::titleReversed), std::vector<QString>(byTitle.rbegin(), byTitle.rend()));
    EXPECT_EQ(titlesIn(notes, NoteCanvasSortOrder::creation),
              (std::vector<QString>{QStringLiteral("메모 101"), QStringLiteral("메모 22"), QStringLiteral("가3"), QStringLiteral("가5")}));

    Note a = memo(1), b = memo(2);
    a.createdAt = b.createdAt = Date{7};
    EXPECT_TRUE(NoteCanvasSort::areInIncreasingOrder(a, b, NoteCanvasSortOrder::creation));
    EXPECT_TRUE(NoteCanvasSort::areInIncreasingOrder(b, a, NoteCanvasSortOrder::creationNewest));
    EXPECT_FALSE(NoteCanvasSort::areInIncreasingOrder(a, a, NoteCanvasSortOrder::creation));
    EXPECT_FALSE(NoteCanvasSort::fromRawValue(4));
    EXPECT_EQ(NoteCanvasSort::fromRawValue(3), NoteCanvasSortOrder::titleReversed);
}

TEST_F(FooterAndSortTest, SortedLayoutPacksShelvesFirst)
{
    const M::SortableShelf shelf{idNumber(50), QStringLiteral("책장"), Date{0}, QSizeF(300, 200)};
    Note first = memo(1), second = memo(2);
    auto layout = M::sortedLayout({second, first}, NoteCanvasSortOrder::creation, {}, {shelf}, {}, 2000, 4000);
    ASSERT_EQ(layout.notes.size(), 2u);
    EXPECT_EQ(layout.notes[0].id, first.id);
    EXPECT_EQ(layout.shelfPositions.at(shelf.id), (NoteCanvasPosition{24, 24}));
    EXPECT_EQ(layout.notePositions.at(first.id), (NoteCanvasPosition{24, 248}));
    EXPECT_EQ(layout.notePositions.size(), 2u);

    layout = M::sortedLayout({}, NoteCanvasSortOrder::title, {}, {shelf}, {}, 2000, 4000);
    EXPECT_EQ(layout.shelfPositions.size(), 1u);
    // Packing past the board edge is stored at the edge.
    layout = M::sortedLayout({first}, NoteCanvasSortOrder::title, {}, {}, {QRectF(0, 0, 10, 200000)}, 200, 300000);
    EXPECT_EQ(layout.notePositions.at(first.id), (NoteCanvasPosition{24, 100000}));
}

} // namespace
