#include "vossel/TextEditing/EditorShortcuts.h"

#include <QKeySequence>

namespace vossel {

namespace {
// Stored key codes of the keys the editor binds, with their Qt keys.
struct KeyCodeEntry { std::uint16_t code; int qtKey; };
constexpr KeyCodeEntry keyCodes[] = {
    {0, Qt::Key_A}, {1, Qt::Key_S}, {2, Qt::Key_D}, {3, Qt::Key_F}, {4, Qt::Key_H}, {5, Qt::Key_G},
    {6, Qt::Key_Z}, {7, Qt::Key_X}, {8, Qt::Key_C}, {9, Qt::Key_V}, {11, Qt::Key_B}, {12, Qt::Key_Q},
    {13, Qt::Key_W}, {14, Qt::Key_E}, {15, Qt::Key_R}, {16, Qt::Key_Y}, {17, Qt::Key_T}, {31, Qt::Key_O},
    {32, Qt::Key_U}, {34, Qt::Key_I}, {35, Qt::Key_P}, {37, Qt::Key_L}, {38, Qt::Key_J}, {40, Qt::Key_K},
    {45, Qt::Key_N}, {46, Qt::Key_M}, {36, Qt::Key_Return}, {48, Qt::Key_Tab}, {49, Qt::Key_Space},
    {51, Qt::Key_Backspace}, {53, Qt::Key_Escape}, {117, Qt::Key_Delete}, {123, Qt::Key_Left},
    {124, Qt::Key_Right}, {125, Qt::Key_Down}, {126, Qt::Key_Up},
};
constexpr std::uint16_t returnCode = 36, keypadEnterCode = 76;
} // namespace

KeyShortcut KeyShortcut::defaultFor(EditorShortcutAction action)
{
    switch (action) {
    case EditorShortcutAction::organize: return {returnCode, command, QStringLiteral("↩")};
    case EditorShortcutAction::deleteLine: return {2, command, QStringLiteral("D")};
    case EditorShortcutAction::insertCheckbox: return {34, command, QStringLiteral("I")};
    case EditorShortcutAction::toggleCheckState: return {34, control | shift, QStringLiteral("I")};
    case EditorShortcutAction::moveChecklistUp: return {126, control | shift, QStringLiteral("↑")};
    case EditorShortcutAction::moveChecklistDown: return {125, control | shift, QStringLiteral("↓")};
    case EditorShortcutAction::copyChecklistItem: return {8, command | shift, QStringLiteral("C")};
    case EditorShortcutAction::cutChecklistItem: return {7, command | shift, QStringLiteral("X")};
    }
    return {};
}

QString KeyShortcut::displayText(unsigned modifiers, const QString &keyLabel)
{
    // The modifiers spelled as Qt spells them ("Ctrl+Shift+"), then the key's own label.
    int qtModifiers = 0;
    if (modifiers & command) qtModifiers |= Qt::CTRL;
    if (modifiers & option) qtModifiers |= Qt::ALT;
    if (modifiers & shift) qtModifiers |= Qt::SHIFT;
    if (modifiers & control) qtModifiers |= Qt::META;
    QString prefix = QKeySequence(qtModifiers | Qt::Key_A).toString(QKeySequence::PortableText);
    prefix.chop(1);
    QString key = keyLabel;
    key.replace(QStringLiteral("↩"), QStringLiteral("Enter"));
    return prefix + key;
}

unsigned KeyShortcut::modifiersOf(Qt::KeyboardModifiers m)
{
    unsigned out = 0;
    if (m & Qt::ShiftModifier) out |= shift;
    if (m & Qt::MetaModifier) out |= control;
    if (m & Qt::AltModifier) out |= option;
    if (m & Qt::ControlModifier) out |= command;
    return out;
}

std::optional<std::uint16_t> KeyShortcut::keyCodeOf(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Enter)
        return keypadEnterCode;
    for (const KeyCodeEntry &entry : keyCodes)
        if (entry.qtKey == event.key())
            return entry.code;
    return std::nullopt;
}

bool KeyShortcut::matches(const QKeyEvent &event) const
{
    const std::optional<std::uint16_t> code = keyCodeOf(event);
    if (!code)
        return false;
    const bool keyMatches = *code == keypadEnterCode ? keyCode == returnCode : *code == keyCode;
    return keyMatches && modifiersOf(event.modifiers()) == (modifierRawValue & modifierMask);
}

EditorShortcuts &EditorShortcuts::shared()
{
    static EditorShortcuts store;
    return store;
}

KeyShortcut EditorShortcuts::binding(EditorShortcutAction action) const
{
    const auto found = m_bindings.find(action);
    return found == m_bindings.end() ? KeyShortcut::defaultFor(action) : found->second;
}

void EditorShortcuts::setBinding(EditorShortcutAction action, std::optional<KeyShortcut> shortcut)
{
    if (shortcut)
        m_bindings[action] = *shortcut;
    else
        m_bindings.erase(action);
}

} // namespace vossel
