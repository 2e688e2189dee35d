#include "theme/Controls/VosselBoxedButton.h"
#include "theme/Controls/VosselMark.h"
#include "theme/Controls/VosselProgressBar.h"
#include "theme/Controls/VosselToggleStyle.h"
#include "theme/Controls/ControlPainting.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/tests/ControlTestSupport.h"
#include "theme/tests/QtTestApplication.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vossel;
using namespace vossel::testing;

TEST(VosselMark, DrawsAccentBackgroundPaperStrokesAndGoldCentresInEitherSkin)
{
    for (const VosselSkin *skin : {&VosselSkin::builtIn(), &VosselSkin::dark()}) {
        ActiveSkin active(*skin);
        VosselMark mark(100);
        const QImage image = render(&mark);
        EXPECT_TRUE(near(image.pixel(50, 20), skin->accent.rgb())) << skin->id.toStdString();
        EXPECT_TRUE(near(image.pixel(31, 45), skin->paper.rgb())) << skin->id.toStdString();     // left stroke
        EXPECT_TRUE(near(image.pixel(50, 50), skin->paper.rgb())) << skin->id.toStdString();     // cross bar
        EXPECT_TRUE(near(image.pixel(69, 69), srgb(0.92, 0.80, 0.46).rgb())) << skin->id.toStdString();
        EXPECT_TRUE(near(image.pixel(33 + 4, 31), skin->paper.rgb())) << skin->id.toStdString(); // ring
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0); // rounded corner
    }
}

TEST(VosselButtonStyle, VariantsFillAndLabelFromThePalette)
{
    ActiveSkin active(VosselSkin::dark());
    struct Case
    {
        VosselButtonStyle::Variant variant;
        QColor fill;
    };
    const QColor paper = VosselTheme::paper();
    for (const Case &c : {Case{VosselButtonStyle::Variant::primary, VosselTheme::controlAccent()},
                          Case{VosselButtonStyle::Variant::secondary, VosselTheme::controlSurface()},
                          Case{VosselButtonStyle::Variant::destructive, srgb(0, 0, 0, 0)}}) {
        VosselButtonStyle button("저장", c.variant, 32, 12, 12);
        button.resize(button.sizeHint());
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(paper);
        button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor expected = c.variant == VosselButtonStyle::Variant::destructive
                                  ? QColor::fromRgb(over(ControlPainting::faded(VosselTheme::danger(), 0.1), paper))
                                  : c.fill;
        EXPECT_TRUE(near(image.pixel(4, button.height() / 2), expected.rgb())) << int(c.variant);
    }
}

TEST(VosselButtonStyle, PressingFadesOnlyTheFillAndDisablingFadesEverything)
{
    const QColor paper = VosselTheme::paper();
    auto sample = [&](VosselButtonStyle &button) {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(paper);
        button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return std::pair{image.pixel(5, button.height() / 2), image.pixel(button.width() / 2, 0)};
    };
    VosselButtonStyle button("확인", VosselButtonStyle::Variant::primary, 32, 12, 12);
    button.resize(button.sizeHint());
    const auto [fill, border] = sample(button);
    button.setDown(true);
    const auto [pressedFill, pressedBorder] = sample(button);
    EXPECT_TRUE(near(fill, VosselTheme::controlAccent().rgb()));
    EXPECT_TRUE(near(pressedFill, over(ControlPainting::faded(VosselTheme::controlAccent(), 0.78), paper)));
    EXPECT_TRUE(near(pressedBorder, border));
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_TRUE(near(sample(button).first, over(ControlPainting::faded(VosselTheme::controlAccent(), 0.48), paper)));
}

TEST(VosselButtonStyle, TheMarginTakesClicksAndADisabledButtonTakesNone)
{
    VosselButtonStyle button("삭제", VosselButtonStyle::Variant::destructive, 32, 12, 12);
    button.resize(button.sizeHint());
    SignalRecorder clicks(&button, &QAbstractButton::clicked);
    click(&button, QPoint(6, button.height() / 2));
    EXPECT_EQ(clicks.count(), 1);
    button.setEnabled(false);
    click(&button);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(VosselButtonStyle, IsAtLeastItsMinimumHeightAndGrowsWithTallerLabels)
{
    EXPECT_EQ(VosselButtonStyle("작게", VosselButtonStyle::Variant::secondary, 32, 12, 12).sizeHint().height(), 32);
    EXPECT_GT(VosselButtonStyle("크게", VosselButtonStyle::Variant::secondary, 10, 30, 12).sizeHint().height(), 30);
    QuietButtonStyle quiet("보조");
    EXPECT_EQ(quiet.sizeHint().width(),
              int(std::ceil(ControlPainting::textWidth(quiet.font(), "보조") + 20)));
}

TEST(VosselCheckboxToggleStyle, TheGapBetweenBoxAndLabelFlipsIt)
{
    VosselCheckboxToggleStyle box("자동 저장", 11.5);
    box.resize(box.sizeHint());
    SignalRecorder toggled(&box, &QAbstractButton::toggled);
    click(&box, QPoint(int(11.5 + 1 + 3), box.height() / 2)); // inside the 6-point gap
    EXPECT_TRUE(box.isChecked());
    click(&box, QPoint(box.width() - 2, box.height() / 2));
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(toggled.count(), 2);
}

TEST(VosselProgressBar, ShareIsClampedAndUnreadableInputIsEmpty)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double value, total, share;
        const char *spoken;
    };
    for (const Case &c : {Case{0.425, 1, 0.425, "42%"}, Case{0.999, 1, 0.999, "99%"}, Case{1, 1, 1, "100%"},
                          Case{3, 2, 1, "100%"}, Case{-1, 1, 0, "0%"}, Case{nan, 1, 0, "0%"}, Case{1, 0, 0, "0%"},
                          Case{1, -2, 0, "0%"}, Case{1, inf, 0, "0%"}, Case{inf, 1, 0, "0%"}}) {
        VosselProgressBar bar(c.value, c.total, 6);
        EXPECT_DOUBLE_EQ(bar.share(), c.share) << c.value << "/" << c.total;
        EXPECT_EQ(bar.accessibilityValue(), c.spoken) << c.value << "/" << c.total;
    }
}

TEST(VosselProgressBar, FillsItsShareOfTheOfferedWidth)
{
    VosselProgressBar bar(0.425, 1, 6);
    bar.resize(200, 6);
    EXPECT_DOUBLE_EQ(bar.fillWidth(200), 85);
    const QImage image = render(&bar);
    EXPECT_TRUE(near(image.pixel(80, 3), VosselTheme::progressFill().rgb()));
    EXPECT_TRUE(near(image.pixel(90, 3), VosselTheme::progressTrack().rgb()));
    EXPECT_EQ(bar.height(), 6);
    EXPECT_EQ(bar.accessibleName(), "진행률");
}
