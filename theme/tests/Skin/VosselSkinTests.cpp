#include "VosselCore/ContentPack/DLCSkin.h"
#include "platform/Defaults/UserDefaults.h"
#include "theme/Skin/NoteColorTheme.h"
#include "theme/Skin/VosselSkin.h"
#include "theme/Skin/VosselTheme.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

QColor hex(const char *text)
{
    return QColor(QString::fromLatin1(text));
}

DLCSkin packRecord(const QString &id, const QString &paper = "#202020")
{
    return DLCSkin{id,
                   "Pack " + id,
                   DLCSkinColors{paper, "#181818", "#E0E0E0", "#A0A0A0", "#80C0A0", "#A0B0E0", "#B0C0B0", "#404040"},
                   std::nullopt,
                   std::nullopt,
                   std::nullopt};
}

// Restores the process-wide skin state after each test.
class VosselSkinTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        VosselSkin::setActive(VosselSkin::builtIn());
        VosselSkin::setAvailable({});
    }
    InMemoryUserDefaults defaults;
};

} // namespace

TEST_F(VosselSkinTest, LightBuiltInDerivesItsSurfacesAndPalette)
{
    const VosselSkin &s = VosselSkin::builtIn();
    EXPECT_EQ(s.id, "builtin");
    EXPECT_EQ(s.name, "vossel 기본");
    EXPECT_FALSE(s.isDark());
    EXPECT_EQ(s.canvas, mixed(s.paper, 0.12, s.ink));
    EXPECT_EQ(s.canvas.alphaF(), 1);
    EXPECT_EQ(s.cardShadow, s.ink);
    EXPECT_EQ(s.selection, withOpacity(s.accent, 0.28));
    EXPECT_EQ(s.raisedSurface, srgb(1, 1, 1, 0.62));
    EXPECT_EQ(s.controls.surface, srgb(1, 1, 1, 0.5));
    EXPECT_EQ(s.controls.accentForeground, s.paper);
    EXPECT_EQ(s.controls.danger, srgb(0.70, 0.27, 0.27));
    EXPECT_EQ(s.controls.cornerRadius, 8);
    EXPECT_EQ(s.noteFill(NoteColor::paper), s.paper);
    EXPECT_EQ(s.noteFill(NoteColor::butter), srgb(0.98, 0.91, 0.67));
    EXPECT_EQ(s.noteFill(NoteColor::mint), srgb(0.77, 0.93, 0.85));
}

TEST_F(VosselSkinTest, DarkBuiltInTakesItsRecordValues)
{
    const VosselSkin &s = VosselSkin::dark();
    EXPECT_EQ(s.id, "builtin.charcoal");
    EXPECT_EQ(s.name, "vossel 다크");
    EXPECT_FALSE(s.packID);
    EXPECT_TRUE(s.isDark());
    EXPECT_EQ(s.paper, hex("#1B1F1D"));
    EXPECT_EQ(s.noteFill(NoteColor::paper), hex("#1B1F1D"));
    EXPECT_EQ(s.noteFill(NoteColor::rose), hex("#542C40"));
    EXPECT_EQ(s.controls.accentForeground, hex("#141A16"));
    EXPECT_EQ(s.canvas, hex("#111412"));
    EXPECT_EQ(s.selectedSurface, hex("#2C352F"));
    ASSERT_EQ(VosselSkin::builtIns().size(), 2u);
    EXPECT_EQ(VosselSkin::builtIns()[1], s);
}

TEST_F(VosselSkinTest, PackSkinWithoutOverridesDerivesFromItsBaseColours)
{
    const auto skin = VosselSkin::fromDefinition(packRecord("night"), QString("pack"), std::nullopt);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->id, "pack/night");
    EXPECT_EQ(skin->packID, "pack");
    EXPECT_TRUE(skin->isDark());
    EXPECT_EQ(skin->controls.surface, skin->sidebar);
    EXPECT_EQ(skin->raisedSurface, skin->sidebar);
    EXPECT_EQ(skin->selectedSurface, skin->sidebar);
    EXPECT_EQ(skin->cardShadow, srgb(0, 0, 0));
    EXPECT_EQ(skin->canvas, withOpacity(mixed(skin->paper, 0.28, srgb(0, 0, 0)), 1));
    EXPECT_EQ(skin->noteFill(NoteColor::sky), mixed(skin->paper, 0.15, srgb(0.79, 0.90, 0.95)));

    const auto unpacked = VosselSkin::fromDefinition(packRecord("x"), std::nullopt, std::nullopt);
    EXPECT_EQ(unpacked->id, "builtin/x");
}

TEST_F(VosselSkinTest, OverridesReplaceDefaultsOnlyWhenTheyParse)
{
    DLCSkinControls controls{.surface = "#102030", .border = "#123", .cornerRadius = 3};
    DLCSkinSurfaces surfaces{.canvas = "#010203"};
    surfaces.noteColors = std::map<QString, QString>{{"paper", "#445566"}, {"mint", "oops"}, {"zzz", "#000000"}};
    VosselSkin skin("s", "S", std::nullopt, srgb(1, 1, 1), srgb(0.9, 0.9, 0.9), srgb(0, 0, 0), srgb(0.5, 0.5, 0.5),
                    srgb(0, 0.5, 0), srgb(0, 0, 1), srgb(0, 1, 0), srgb(0.8, 0.8, 0.8), controls,
                    DLCSkinAppearance::light, surfaces);
    EXPECT_EQ(skin.controls.surface, hex("#102030"));
    EXPECT_EQ(skin.controls.border, skin.line);
    EXPECT_EQ(skin.controls.cornerRadius, 3);
    EXPECT_EQ(skin.canvas, hex("#010203"));
    EXPECT_EQ(skin.noteFill(NoteColor::paper), hex("#445566"));
    EXPECT_EQ(skin.noteFill(NoteColor::mint), srgb(0.77, 0.93, 0.85));
    skin.noteFills.erase(NoteColor::sage);
    EXPECT_EQ(skin.noteFill(NoteColor::sage), skin.paper);
}

TEST_F(VosselSkinTest, InvalidPackRecordsGiveNoSkin)
{
    auto badBase = packRecord("a");
    badBase.colors.line = "#12";
    auto badSurface = packRecord("b");
    badSurface.surfaces = DLCSkinSurfaces{.highlightInk = "zz"};
    auto badRadius = packRecord("c");
    badRadius.controls = DLCSkinControls{.cornerRadius = -1};
    for (const auto &record : {badBase, badSurface, badRadius})
        EXPECT_FALSE(VosselSkin::fromDefinition(record, QString("p"), std::nullopt)) << record.id.toStdString();
}

TEST_F(VosselSkinTest, AvailableKeepsBuiltInsFirstAndTheFirstSkinOfEachID)
{
    auto first = *VosselSkin::fromDefinition(packRecord("same"), QString("p"), std::nullopt);
    auto second = *VosselSkin::fromDefinition(packRecord("same", "#FFFFFF"), QString("p"), std::nullopt);
    auto impostor = *VosselSkin::fromDefinition(packRecord("x"), std::nullopt, QString("builtin"));
    VosselSkin::setAvailable({first, second, impostor});
    const auto &available = VosselSkin::available();
    ASSERT_EQ(available.size(), 3u);
    EXPECT_EQ(available[0], VosselSkin::builtIn());
    EXPECT_EQ(available[1], VosselSkin::dark());
    EXPECT_EQ(available[2], first);
}

TEST_F(VosselSkinTest, ChoosingStoresTheIDAndTheLightBuiltInRemovesTheKey)
{
    EXPECT_EQ(VosselSkin::chosen(defaults).id, "builtin");
    VosselSkin::choose(VosselSkin::dark(), defaults);
    EXPECT_EQ(defaults.stringValue("Wembi.skin"), "builtin.charcoal");
    EXPECT_EQ(VosselSkin::chosen(defaults), VosselSkin::dark());
    VosselSkin::choose(VosselSkin::builtIn(), defaults);
    EXPECT_FALSE(defaults.value("Wembi.skin"));
    defaults.setString("Wembi.skin", "builtin");
    EXPECT_EQ(VosselSkin::chosen(defaults), VosselSkin::builtIn());
    defaults.setString("Wembi.skin", "gone/skin");
    EXPECT_EQ(VosselSkin::chosen(defaults), VosselSkin::builtIn());
    EXPECT_EQ(defaults.stringValue("Wembi.skin"), "gone/skin");
}

TEST_F(VosselSkinTest, NeedsRelaunchOnlyWhileTheStoredChoiceDiffersFromTheActiveSkin)
{
    defaults.setString("Wembi.skin", "builtin.charcoal");
    VosselSkin::activate(defaults);
    EXPECT_FALSE(VosselSkin::needsRelaunch(defaults));
    VosselSkin::choose(VosselSkin::builtIn(), defaults);
    EXPECT_TRUE(VosselSkin::needsRelaunch(defaults));
    VosselSkin::choose(VosselSkin::dark(), defaults);
    EXPECT_FALSE(VosselSkin::needsRelaunch(defaults));
}

TEST_F(VosselSkinTest, ActivatingTheDarkSkinInstallsFusionWithADarkPalette)
{
    int argc = 1;
    char name[] = "theme-tests";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    defaults.setString("Wembi.skin", "builtin.charcoal");
    VosselSkin::activate(defaults);
    EXPECT_TRUE(VosselTheme::isDark());
    EXPECT_EQ(VosselTheme::paper(), hex("#1B1F1D"));
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), hex("#1B1F1D"));
    EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), hex("#D4D8D6"));
    EXPECT_EQ(QApplication::font().family(), "Noto Sans CJK KR");
}

TEST_F(VosselSkinTest, ThemeReadsTheActiveSkin)
{
    EXPECT_EQ(VosselTheme::tabSurface(), srgb(1, 1, 1));
    EXPECT_EQ(VosselTheme::secureCardAccent(), srgb(0.20, 0.40, 0.68));
    EXPECT_EQ(VosselTheme::onAccent(), VosselTheme::controlAccentForeground());
    VosselSkin::setActive(VosselSkin::dark());
    EXPECT_EQ(VosselTheme::tabSurface(), hex("#151917"));
    EXPECT_EQ(VosselTheme::secureCardAccent(), srgb(0.48, 0.69, 0.91));
    EXPECT_EQ(VosselTheme::shadow(), hex("#000000"));
    EXPECT_EQ(VosselTheme::controlCornerRadius(), 8);
    EXPECT_EQ(fill(NoteColor::butter), hex("#51421C"));
}

TEST_F(VosselSkinTest, NoteColorLabelsAndCachedSwatches)
{
    EXPECT_EQ(label(NoteColor::paper), "종이");
    EXPECT_EQ(label(NoteColor::peach), "살구");
    const QImage a = menuSwatch(NoteColor::sage);
    EXPECT_EQ(a.cacheKey(), menuSwatch(NoteColor::sage).cacheKey());
    EXPECT_EQ(a.deviceIndependentSize(), QSizeF(18, 18));
    // The centre carries the fill, the corner stays transparent.
    EXPECT_EQ(a.pixelColor(18, 18).rgb(), srgb(0.82, 0.91, 0.76).rgb());
    EXPECT_EQ(a.pixelColor(0, 0).alpha(), 0);
    VosselSkin::setActive(VosselSkin::dark());
    EXPECT_NE(menuSwatch(NoteColor::sage).cacheKey(), a.cacheKey());
}
