#include "platform/Defaults/UserDefaults.h"
#include "vossel/NoteListSidebar/SidebarBrand.h"

#include <gtest/gtest.h>
#include <map>

using namespace vossel;

TEST(SidebarBrandSession, NeverRepeatsThePreviousPhrase)
{
    std::map<int, int> seen;
    for (int draw = 0; draw < 5; ++draw)
        ++seen[SidebarBrandSession::pickIndex(6, 3, [draw](int n) {
            EXPECT_EQ(n, 5);
            return draw;
        })];
    EXPECT_EQ(seen, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {4, 1}, {5, 1}}));
}

TEST(SidebarBrandSession, BadStoredIndexesCountAsNone)
{
    struct Case
    {
        std::optional<QVariant> stored;
        int table;
        int expected;
    };
    for (const Case &c : {Case{QVariant(qlonglong(9)), 6, 5}, Case{QVariant(qlonglong(-1)), 6, 5},
                          Case{QVariant(QStringLiteral("3")), 6, 5}, Case{std::nullopt, 6, 5},
                          Case{QVariant(qlonglong(0)), 1, 0}}) {
        InMemoryUserDefaults defaults;
        if (c.stored)
            defaults.setValue(SidebarBrandSession::indexKey, *c.stored);
        std::vector<SidebarBrandPhrase> phrases(SidebarBrandPhrase::all().begin(),
                                                SidebarBrandPhrase::all().begin() + c.table);
        const SidebarBrandSession session(defaults, phrases, [](int n) { return n - 1; });
        EXPECT_EQ(session.selectedIndex, c.expected);
        EXPECT_EQ(defaults.integerValue(SidebarBrandSession::indexKey), c.expected); // written every time
    }
}

TEST(SidebarBrandView, TheMascotIsCutByItsRatiosAndTheHeaderNarrowsStepByStep)
{
    const QImage art(1287, 1222, QImage::Format_ARGB32);
    const QImage cut = SidebarBrandView::cropMascot(art);
    EXPECT_EQ(cut.size(), QSize(1023, 1132));
    EXPECT_FALSE(SidebarBrandView::mascotImage().isNull());

    SidebarBrandView view;
    view.setOnOpenIndex([] {});
    view.show();
    const auto &rows = SidebarBrandView::arrangements();
    std::vector<int> chosen;
    for (int width : {400, int(view.naturalWidth(rows[1])) + 1, int(view.naturalWidth(rows[4])), 20}) {
        view.resize(width, SidebarBrandView::rowHeight);
        chosen.push_back(view.arrangementIndex());
    }
    EXPECT_EQ(chosen.front(), 0);
    EXPECT_EQ(chosen.back(), 5);
    EXPECT_TRUE(std::is_sorted(chosen.begin(), chosen.end()));
    EXPECT_FALSE(view.indexButton()->isVisibleTo(&view)); // the last row has no index button
    view.setIndexLit(true);
    EXPECT_TRUE(view.indexButton()->toolTip().contains(QStringLiteral("새 색인")));
}
