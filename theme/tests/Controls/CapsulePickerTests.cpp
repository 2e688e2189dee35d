#include "theme/Controls/VosselCapsulePicker.h"
#include "theme/Controls/VosselChoiceButton.h"
#include "theme/Controls/VosselSelectBox.h"
#include "theme/Controls/ControlPainting.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/tests/ControlTestSupport.h"
#include "theme/tests/QtTestApplication.h"

#include <QMenu>
#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::testing;

namespace {

VosselCapsulePicker::Options modes(VosselCapsulePicker::Look look, std::vector<QVariant> options = {"day", "week", "month"})
{
    return {.title = "보기",
            .options = std::move(options),
            .label = [](const QVariant &v) { return v.toString().toUpper(); },
            .identifier = "calendar-mode",
            .optionIdentifier = [](const QVariant &v) { return "calendar-mode-" + v.toString(); },
            .fontSize = 12,
            .height = 27,
            .optionAccessibilityLabel = nullptr,
            .look = look};
}

} // namespace

TEST(VosselCapsulePicker, ClicksSelectAndSignalOnlyUserPicks)
{
    VosselCapsulePicker picker(modes(VosselCapsulePicker::Look::capsules), "day");
    picker.resize(300, 27);
    SignalRecorder picked(&picker, &VosselCapsulePicker::selectionChanged);
    picker.setSelection("week"); // the caller's own change
    EXPECT_EQ(picked.count(), 0);
    EXPECT_TRUE(picker.buttons()[1]->isSelected());
    click(picker.buttons()[2]);
    EXPECT_EQ(picker.selection(), "month");
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.values[0].toString(), "month");
    EXPECT_EQ(picker.findChild<QAbstractButton *>("calendar-mode-day"), picker.buttons()[0]);
    EXPECT_EQ(picker.objectName(), "calendar-mode");
    EXPECT_EQ(picker.accessibleName(), "보기");
    EXPECT_EQ(picker.accessibilityValue(), "MONTH");
    EXPECT_EQ(picker.buttons()[2]->accessibilityValue(), "선택됨");
    EXPECT_EQ(picker.buttons()[0]->accessibilityValue(), "");
}

TEST(VosselCapsulePicker, ArrowKeysStepWithoutWrappingFromTheFocusedOrSelectedOption)
{
    struct Case
    {
        QVariant selection;
        int key;
        QVariant expected;
    };
    for (const Case &c : {Case{"day", Qt::Key_Right, "week"}, Case{"week", Qt::Key_Up, "day"},
                          Case{"month", Qt::Key_Down, "month"}, Case{"day", Qt::Key_Left, "day"},
                          Case{"year", Qt::Key_Right, "year"}}) {
        VosselCapsulePicker picker(modes(VosselCapsulePicker::Look::segmented), c.selection);
        key(&picker, c.key);
        EXPECT_EQ(picker.selection(), c.expected) << c.selection.toString().toStdString() << " " << c.key;
    }
    VosselCapsulePicker single(modes(VosselCapsulePicker::Look::tabs, {"only"}), "only");
    SignalRecorder picked(&single, &VosselCapsulePicker::selectionChanged);
    key(&single, Qt::Key_Right);
    key(&single, Qt::Key_Left);
    EXPECT_EQ(picked.count(), 0);
}

TEST(VosselCapsulePicker, ADisabledPickerIgnoresClicksAndKeys)
{
    QWidget parent;
    auto *picker = new VosselCapsulePicker(modes(VosselCapsulePicker::Look::capsules), "day", &parent);
    parent.setEnabled(false);
    click(picker->buttons()[1]);
    picker->move(+1);
    EXPECT_EQ(picker->selection(), "day");
}

TEST(VosselCapsulePicker, SpokenLabelsDifferFromDrawnOnesOnlyWhereGiven)
{
    auto options = modes(VosselCapsulePicker::Look::capsules);
    options.optionAccessibilityLabel = [](const QVariant &v) { return "보기: " + v.toString(); };
    VosselCapsulePicker picker(options, "day");
    EXPECT_EQ(picker.buttons()[0]->accessibleName(), "보기: day");
    EXPECT_EQ(picker.buttons()[0]->text(), "DAY");
    EXPECT_EQ(picker.accessibilityValue(), "DAY");
}

TEST(VosselCapsulePicker, SegmentsAreFourPointsShorterThanTheirTrack)
{
    VosselCapsulePicker picker(modes(VosselCapsulePicker::Look::segmented), "day");
    picker.resize(picker.sizeHint());
    EXPECT_EQ(picker.height(), 27);
    EXPECT_EQ(picker.buttons()[0]->height(), 23);
    VosselCapsulePicker empty(modes(VosselCapsulePicker::Look::segmented, {}), QVariant());
    EXPECT_TRUE(empty.buttons().empty());
}

TEST(VosselSelectBox, PickingAMenuRowWritesTheSelection)
{
    VosselSelectBox box("날짜 형식", "korean", "한국식", std::nullopt, 320, 42,
                        {VosselSelectBox::Row::option("system", "시스템"), VosselSelectBox::Row::divider(),
                         VosselSelectBox::Row::option("korean", "한국식")});
    SignalRecorder picked(&box, &VosselSelectBox::selectionChanged);
    std::unique_ptr<QMenu> menu(box.makeMenu());
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[2]->isChecked());
    actions[0]->trigger();
    EXPECT_EQ(box.selection(), "system");
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(box.accessibleName(), "날짜 형식");
}

TEST(VosselSelectBox, WidthIsFixedOrGrowsUpToTheMaximum)
{
    VosselSelectBox fixed("t", 1, "짧음", 150.0, 320, 42, {});
    EXPECT_EQ(fixed.minimumWidth(), 150);
    EXPECT_EQ(fixed.maximumWidth(), 150);
    VosselSelectBox bounded("t", 1, QString(80, u'가'), std::nullopt, 320, 42, {});
    EXPECT_EQ(bounded.maximumWidth(), 320);
    EXPECT_EQ(bounded.sizeHint().width(), 320);
    VosselSelectBox unbounded("t", 1, "x", std::nullopt, std::numeric_limits<double>::infinity(), 42, {});
    EXPECT_EQ(unbounded.maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(unbounded.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(unbounded.height(), 42);
}

TEST(VosselSelectBox, ALongDisplayKeepsTheChevronTwelvePointsFromTheEdge)
{
    VosselSelectBox box("t", 1, QString(80, u'가'), 200.0, 320, 42, {});
    box.resize(200, 42);
    const QImage image = render(&box);
    // Chevron ink sits left of the 12-point margin and never under it.
    bool chevronInk = false;
    for (int x = 200 - 12 - 9; x < 200 - 12; ++x)
        for (int y = 10; y < 32; ++y)
            chevronInk = chevronInk || near(image.pixel(x, y), VosselTheme::muted().rgb(), 40);
    EXPECT_TRUE(chevronInk);
    for (int y = 10; y < 32; ++y)
        EXPECT_FALSE(near(image.pixel(200 - 6, y), VosselTheme::muted().rgb(), 40));
}
