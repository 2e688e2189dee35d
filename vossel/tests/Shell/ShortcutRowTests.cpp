#include "vossel/Shell/ShortcutSettingsRow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace vossel;
using A = EditorShortcutAction;

namespace {
void press(QWidget *target, int key, Qt::KeyboardModifiers modifiers, const QString &text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &event);
}
} // namespace

TEST(ShortcutSettingsRow, RecordsAcceptableCombinationsAndShowsConflicts)
{
    auto defaults = std::make_shared<InMemoryUserDefaults>();
    EditorShortcuts shortcuts(defaults);
    ShortcutSettingsRow row(A::deleteLine, shortcuts);
    row.show();
    int beeps = 0;
    row.monitor().beep = [&] { ++beeps; };
    EXPECT_EQ(row.capsule()->text(), "Ctrl+D");
    EXPECT_EQ(row.capsule()->accessibleName(), "한 줄 삭제 컨트롤 D");

    row.capsule()->click();
    EXPECT_TRUE(row.isRecording());
    EXPECT_EQ(row.capsule()->text(), ShortcutSettingsRow::recordingText);
    press(&row, Qt::Key_K, Qt::NoModifier, "k");    // a plain key: refused
    press(&row, Qt::Key_K, Qt::ShiftModifier, "K"); // shift alone: refused
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(row.isRecording());
    press(&row, Qt::Key_K, Qt::AltModifier, "k");
    EXPECT_FALSE(row.isRecording());
    EXPECT_EQ(shortcuts.shortcut(A::deleteLine), (KeyShortcut{40, KeyShortcut::optionBit, "K"}));
    EXPECT_EQ(row.capsule()->text(), "Alt+K");

    // Shift with a special key is enough; keypad Enter records as Return.
    row.capsule()->click();
    press(&row, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(row.conflict(), A::organize);
    EXPECT_FALSE(row.isRecording());
    row.capsule()->click();
    EXPECT_FALSE(row.conflict());
    press(&row, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(shortcuts.shortcut(A::deleteLine), (KeyShortcut{96, KeyShortcut::shiftBit, "F5"}));

    row.capsule()->click();
    press(&row, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_FALSE(row.isRecording());
    EXPECT_FALSE(row.monitor().isRecording());
}
