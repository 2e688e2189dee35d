#include "vossel/Shell/EditorShortcuts.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace vossel;
using A = EditorShortcutAction;
using K = KeyShortcut;

namespace {
struct Store
{
    std::shared_ptr<InMemoryUserDefaults> defaults = std::make_shared<InMemoryUserDefaults>();
    EditorShortcuts shortcuts{defaults};
};
} // namespace

TEST(EditorShortcuts, DefaultsReadInTheApplicationsKeySpelling)
{
    const std::vector<std::pair<A, QString>> cases = {
        {A::organize, "Ctrl+Enter"},           {A::deleteLine, "Ctrl+D"},         {A::insertCheckbox, "Ctrl+I"},
        {A::toggleCheckState, "Meta+Shift+I"}, {A::moveChecklistUp, "Meta+Shift+↑"}, {A::moveChecklistDown, "Meta+Shift+↓"},
        {A::copyChecklistItem, "Ctrl+Shift+C"}, {A::cutChecklistItem, "Ctrl+Shift+X"},
    };
    Store store;
    for (const auto &[action, text] : cases) {
        const K k = store.shortcuts.shortcut(action);
        EXPECT_EQ(K::displayText(k.modifierRawValue, k.keyLabel), text) << EditorShortcutActions::rawValue(action).toStdString();
    }
    EXPECT_FALSE(store.defaults->value(EditorShortcuts::defaultsKey));
    // A fixed order, whatever was pressed first.
    EXPECT_EQ(K::displayText(K::commandBit | K::optionBit | K::shiftBit | K::controlBit, "K"), "Meta+Ctrl+Alt+Shift+K");
    EXPECT_EQ(K::spokenText(126, K::controlBit | K::shiftBit, "↑"), "메타 시프트 위쪽 화살표");
}

TEST(EditorShortcuts, SettingStoresOverridesAndRefusesCombinationsInUse)
{
    Store store;
    // ⌃⇧I belongs to toggleCheckState.
    EXPECT_EQ(store.shortcuts.setShortcut({34, K::controlBit | K::shiftBit, "I"}, A::insertCheckbox), A::toggleCheckState);
    EXPECT_TRUE(store.shortcuts.bindings().empty());
    // The same keys under another layout's label are the same combination to matching.
    EXPECT_EQ(store.shortcuts.setShortcut({2, K::commandBit, "ㅇ"}, A::organize), A::deleteLine);

    EXPECT_EQ(store.shortcuts.setShortcut({40, K::commandBit, "K"}, A::deleteLine), std::nullopt);
    const auto stored = store.defaults->dataValue(EditorShortcuts::defaultsKey);
    ASSERT_TRUE(stored);
    const auto decoded = EditorShortcuts::decode(*stored);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->at("deleteLine"), (K{40, 0x100000, "K"}));
    // deleteLine's old default is free now.
    EXPECT_EQ(store.shortcuts.setShortcut({2, K::commandBit, "D"}, A::organize), std::nullopt);

    // Back to the own default removes the override; the last one removes the key.
    EXPECT_EQ(store.shortcuts.setShortcut({36, K::commandBit, "↩"}, A::organize), std::nullopt);
    store.shortcuts.resetShortcut(A::deleteLine);
    EXPECT_TRUE(store.shortcuts.bindings().empty());
    EXPECT_FALSE(store.defaults->value(EditorShortcuts::defaultsKey));
}

TEST(EditorShortcuts, LoadingDropsEveryOverrideWhenAnyMemberIsMalformed)
{
    const std::vector<std::pair<QByteArray, size_t>> cases = {
        {R"({"deleteLine":{"keyCode":40,"modifierRawValue":1048576,"keyLabel":"K","extra":1}})", 1},
        {R"({"deleteLine":{"keyCode":40,"modifierRawValue":1048576,"keyLabel":"K"},"gone":{"keyCode":1,"modifierRawValue":0,"keyLabel":"S"}})", 1},
        {R"({"deleteLine":{"keyCode":40,"modifierRawValue":1048576}})", 0},
        {R"({"deleteLine":{"keyCode":70000,"modifierRawValue":1048576,"keyLabel":"K"}})", 0},
        {R"({"deleteLine":{"keyCode":"40","modifierRawValue":1048576,"keyLabel":"K"}})", 0},
        {R"(not json)", 0},
    };
    for (const auto &[json, count] : cases) {
        auto defaults = std::make_shared<InMemoryUserDefaults>();
        defaults->setData(EditorShortcuts::defaultsKey, json);
        EditorShortcuts shortcuts(defaults);
        EXPECT_EQ(shortcuts.bindings().size(), count) << json.toStdString();
        EXPECT_TRUE(defaults->value(EditorShortcuts::defaultsKey)); // nothing written back
    }
}

TEST(EditorShortcuts, MatchingComparesKeyCodeAndExactModifiers)
{
    const K deleteLine{2, K::commandBit, "D"};
    EXPECT_TRUE(deleteLine.matches(QKeyEvent(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier)));
    EXPECT_FALSE(deleteLine.matches(QKeyEvent(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier)));
    EXPECT_FALSE(deleteLine.matches(QKeyEvent(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier)));
    const K organize = EditorShortcutActions::defaultShortcut(A::organize);
    EXPECT_TRUE(organize.matches(QKeyEvent(QEvent::KeyPress, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier)));
    EXPECT_TRUE(organize.matches(76, K::commandBit));
    EXPECT_EQ(K::label(76, QString()), "↩");
    EXPECT_EQ(K::label(40, "k"), "K");
    EXPECT_EQ(K::label(40, QString()), "?");
}

TEST(EditorShortcuts, RulesNoteSpellsModifiersAsTheMenus)
{
    EXPECT_EQ(EditorShortcuts::rulesNoteText(),
              "Ctrl·Meta·Alt 중 하나를 넣은 조합을 쓸 수 있어요. 화살표·기능키는 Shift만 더해도 돼요. 녹음 중 Esc를 "
              "누르면 취소되고, 다른 동작이 쓰는 조합은 받지 않아요.");
}
