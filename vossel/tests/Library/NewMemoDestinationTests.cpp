#include "platform/Defaults/UserDefaults.h"
#include "theme/Controls/VosselSelectBox.h"
#include "vossel/Library/NewMemoDestinationPicker.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace vossel {
namespace {

TEST(NewMemoDestination, OnlyTheExactRawValuesCount)
{
    InMemoryUserDefaults defaults;
    EXPECT_EQ(NewMemoDestination::read(defaults), CanvasNewMemoDestination::card) << "missing";
    const std::pair<const char *, CanvasNewMemoDestination> cases[] = {
        {"window", CanvasNewMemoDestination::window},
        {"card", CanvasNewMemoDestination::card},
        {"Window", CanvasNewMemoDestination::card},
        {"", CanvasNewMemoDestination::card},
        {" window", CanvasNewMemoDestination::card},
    };
    for (const auto &[text, expected] : cases) {
        defaults.setString(AppModelCreation::newMemoDestinationKey, QString::fromUtf8(text));
        EXPECT_EQ(NewMemoDestination::read(defaults), expected) << text;
    }
    defaults.setBool(AppModelCreation::newMemoDestinationKey, true);
    EXPECT_EQ(NewMemoDestination::read(defaults), CanvasNewMemoDestination::card) << "not a text";
}

TEST(NewMemoDestination, ThePickerWritesTheChosenRawValue)
{
    auto defaults = std::make_shared<InMemoryUserDefaults>();
    std::unique_ptr<VosselSelectBox> box(NewMemoDestination::makePicker(defaults, nullptr));
    EXPECT_EQ(box->objectName(), QStringLiteral("settings-canvas-new-memo-destination"));
    EXPECT_EQ(box->display(), QStringLiteral("캔버스 메모카드에서 쓰기"));
    QMenu *menu = box->makeMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("메모창에서 쓰기"));
    menu->actions()[1]->trigger();
    EXPECT_EQ(defaults->stringValue(AppModelCreation::newMemoDestinationKey), QStringLiteral("window"));
    EXPECT_EQ(box->display(), QStringLiteral("메모창에서 쓰기"));
}

} // namespace
} // namespace vossel
