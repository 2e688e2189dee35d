#include "vossel/Shell/UniversePlanetColor.h"

#include <gtest/gtest.h>

using namespace vossel;

TEST(UniversePlanetColor, BaseColoursFollowTheSkinAndEdgesBlendTowardTheInk)
{
    EXPECT_EQ(UniversePlanetColor::baseColor(NoteColor::sky, false), QColor(0x24, 0x87, 0xCE));
    EXPECT_EQ(UniversePlanetColor::baseColor(NoteColor::sky, true), QColor(0x4A, 0xA9, 0xF6));
    const auto light = UniversePlanetColor::make(NoteColor::paper, false, QColor(Qt::black));
    // 65 % toward black on a light skin.
    EXPECT_NEAR(light.border.redF(), 0xDA / 255.0 * 0.35, 0.01);
    EXPECT_EQ(light.selectionBorder, light.border);
    EXPECT_NEAR(light.selectionFill.alphaF(), 0.2, 0.01);
    EXPECT_EQ(light.menuSwatch.size(), QSize(18, 18));
    EXPECT_EQ(light.menuSwatch.pixelColor(9, 9), light.fill);
    EXPECT_EQ(light.menuSwatch.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(UniversePlanetColor::palette().size(), 8u);
}

TEST(UniverseTipLine, TheTipDependsOnlyOnTheTime)
{
    const QStringList tips = {"a", "b", "c"};
    const auto at = [](double since2001) { return Date::fromSecondsSince2001(since2001); };
    EXPECT_EQ(UniverseTipLine::tip({}, at(0)), "");
    EXPECT_EQ(UniverseTipLine::tip(tips, at(0)), "a");
    EXPECT_EQ(UniverseTipLine::tip(tips, at(7.9)), "a");
    EXPECT_EQ(UniverseTipLine::tip(tips, at(8)), "b");
    EXPECT_EQ(UniverseTipLine::tip(tips, at(24)), "a");
    EXPECT_EQ(UniverseTipLine::tip(tips, at(-1)), "c"); // before 2001 still counts forward
}
