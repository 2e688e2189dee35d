#include "VosselCore/ContentPack/DLCPackageError.h"
#include "VosselCore/ContentPack/DLCSkin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace vossel;

namespace {

DLCSkinColors goodColors()
{
    return {"#FFFFFF", "#EEEEEE", "#111111", "#777777", "#336699", "#224488", "#228844", "#CCCCCC"};
}

// Runs `f` and returns the error it threw, or none.
std::optional<DLCPackageError> errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const DLCPackageError &e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

TEST(DLCSkinColors, ReadsSixHexDigitsWithOneOptionalHashAndSpaces)
{
    const DLCSkinRGB expected{0xA1 / 255.0, 0xB2 / 255.0, 0xC3 / 255.0};
    for (const char *text : {"#A1B2C3", "a1b2c3", " \t#a1b2c3 \u3000"})
        EXPECT_EQ(DLCSkinColors::rgb(QString::fromUtf8(text)), expected) << text;
    for (const char *text : {"#FFF", "#A1B2C3FF", "##A1B2C3", "#GGGGGG", "", "#A1B2C3\n", "+A1B2C"})
        EXPECT_FALSE(DLCSkinColors::rgb(QString::fromUtf8(text))) << text;
    EXPECT_EQ(DLCSkinColors::rgb("#FF8000"), (DLCSkinRGB{1, 128 / 255.0, 0}));
}

TEST(DLCSkinValidation, ReportsTheFirstBadColourInFieldOrderWithItsPlace)
{
    auto colors = goodColors();
    colors.ink = "nope";
    colors.paper = "#FFF";
    auto e = errorOf([&] { colors.validate(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), DLCPackageError::Case::invalidColor);
    EXPECT_EQ(e->text(), "paper: #FFF");

    DLCSkinControls controls;
    controls.border = "x";
    controls.cornerRadius = 30;
    e = errorOf([&] { controls.validate(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text(), "controls.border: x");

    DLCSkinSurfaces surfaces;
    surfaces.warning = "#12345";
    e = errorOf([&] { surfaces.validate(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text(), "surfaces.warning: #12345");
}

TEST(DLCSkinValidation, CornerRadiusMustBeFiniteBetweenZeroAndTwenty)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double ok : {0.0, 20.0, 8.5})
        EXPECT_FALSE(errorOf([&] { DLCSkinControls{.cornerRadius = ok}.validate(); })) << ok;
    for (double bad : {20.5, -1.0, inf, std::nan("")}) {
        const auto e = errorOf([&] { DLCSkinControls{.cornerRadius = bad}.validate(); });
        ASSERT_TRUE(e) << bad;
        EXPECT_EQ(*e, DLCPackageError::invalidManifest("controls.cornerRadius must be between 0 and 20"));
    }
}

TEST(DLCSkinValidation, NoteColorKeysAreExactRawValuesCheckedInKeyOrder)
{
    DLCSkinSurfaces surfaces;
    surfaces.noteColors = std::map<QString, QString>{{"Rose", "#FFFFFF"}};
    EXPECT_EQ(errorOf([&] { surfaces.validate(); }),
              DLCPackageError::invalidManifest("surfaces.noteColors has unknown memo colour 'Rose'"));

    surfaces.noteColors = std::map<QString, QString>{{"zzz", "#FFFFFF"}, {"butter", "bad"}};
    EXPECT_EQ(errorOf([&] { surfaces.validate(); }), DLCPackageError::invalidColor("surfaces.noteColors.butter: bad"));
}

TEST(DLCSkin, AppearanceIsStatedOrJudgedByPaperLuminance)
{
    struct Case
    {
        const char *paper;
        std::optional<DLCSkinAppearance> stated;
        DLCSkinAppearance expected;
    };
    const Case cases[] = {
        {"#888888", std::nullopt, DLCSkinAppearance::dark},
        {"#898989", std::nullopt, DLCSkinAppearance::light},
        {"not a colour", std::nullopt, DLCSkinAppearance::light},
        {"#000000", DLCSkinAppearance::light, DLCSkinAppearance::light},
    };
    for (const auto &c : cases) {
        DLCSkin skin{"s", "S", goodColors(), std::nullopt, c.stated, std::nullopt};
        skin.colors.paper = c.paper;
        EXPECT_EQ(skin.resolvedAppearance(), c.expected) << c.paper;
    }
}

TEST(DLCPackageError, DescribesEachCaseInKorean)
{
    EXPECT_EQ(DLCPackageError::invalidColor("paper: #FFF").userText(), "스킨 색이 올바르지 않아요: paper: #FFF");
    EXPECT_EQ(DLCPackageError::unsupportedFormat(2).userText(), "이 콘텐츠 형식(2)은 더 새로운 Vossel이 필요해요.");
    EXPECT_EQ(DLCPackageError::idMismatch("a", "b").userText(), "폴더 이름(a)과 manifest의 id(b)가 달라요.");
}

TEST(DLCSkin, ReadsAndWritesTheManifestForm)
{
    const QByteArray text = R"({"id":"night","name":"밤","colors":{"paper":"#101010","sidebar":"#202020","ink":"#E0E0E0",
        "muted":"#A0A0A0","accent":"#80C0A0","manualTag":"#A0B0E0","aiInk":"#B0C0B0","line":"#404040"},
        "controls":{"border":"#333333","cornerRadius":6,"danger":null},"appearance":"dark",
        "surfaces":{"canvas":"#000000","noteColors":{"sage":"#223322"}},"extra":1})";
    const DLCSkin skin = DLCSkin::fromJSON(json::parseObject(text));
    EXPECT_EQ(skin.colors.line, "#404040");
    EXPECT_EQ(skin.controls->border, "#333333");
    EXPECT_FALSE(skin.controls->danger);
    EXPECT_EQ(skin.controls->cornerRadius, 6);
    EXPECT_EQ(skin.appearance, DLCSkinAppearance::dark);
    EXPECT_EQ(skin.surfaces->noteColors->at("sage"), "#223322");
    EXPECT_EQ(DLCSkin::fromJSON(json::parseObject(skin.toJSON().serialize())), skin);
    EXPECT_TRUE(skin.toJSON().serialize().startsWith(R"({"id":"night","name":"밤","colors":{"paper":"#101010")"));
}

TEST(DLCSkin, RefusesMissingKeysWrongTypesAndUnknownAppearances)
{
    const QByteArray colors = R"("colors":{"paper":"#1","sidebar":"#1","ink":"#1","muted":"#1","accent":"#1","manualTag":"#1","aiInk":"#1","line":"#1"})";
    for (const QByteArray &text : {QByteArray(R"({"id":"a","name":"b"})"),
                                   R"({"id":"a","name":1,)" + colors + "}",
                                   R"({"id":"a","name":"b",)" + colors + R"(,"appearance":"dim"})",
                                   R"({"id":"a","name":"b",)" + colors + R"(,"controls":{"cornerRadius":"6"}})"}) {
        EXPECT_THROW(DLCSkin::fromJSON(json::parseObject(text)), JsonError) << text.toStdString();
    }
}
