#pragma once

#include <QKeyEvent>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>

namespace vossel {

// The editor's rebindable actions, raw values equal to the case names.
enum class EditorShortcutAction {
    organize, deleteLine, insertCheckbox, toggleCheckState,
    moveChecklistUp, moveChecklistDown, copyChecklistItem, cutChecklistItem
};

// One binding as stored: the key as a virtual key code of the stored form and the four
// modifier flags (Shift 0x20000, Control 0x40000, Option 0x80000, Command 0x100000).
// On Linux Command is Ctrl, Option is Alt and Control is Meta.
struct KeyShortcut
{
    std::uint16_t keyCode = 0;
    unsigned modifierRawValue = 0;
    QString keyLabel;

    static constexpr unsigned shift = 0x20000, control = 0x40000, option = 0x80000, command = 0x100000;
    static constexpr unsigned modifierMask = 0x1E0000;

    static KeyShortcut defaultFor(EditorShortcutAction action);
    // The combination as the desktop spells it: "Ctrl+Shift+I", "Ctrl+Enter".
    static QString displayText(unsigned modifiers, const QString &keyLabel);
    // The stored modifier flags of a Qt event.
    static unsigned modifiersOf(Qt::KeyboardModifiers modifiers);
    // The stored key code of a Qt key, when it is one the editor binds.
    static std::optional<std::uint16_t> keyCodeOf(const QKeyEvent &event);

    // Same key (keypad Enter counts as Return; a binding on keypad Enter never matches)
    // and exactly the same four modifiers.
    bool matches(const QKeyEvent &event) const;

    friend bool operator==(const KeyShortcut &, const KeyShortcut &) = default;
};

// The bindings the user set; an action without one uses its default.
class EditorShortcuts
{
public:
    static EditorShortcuts &shared();
    KeyShortcut binding(EditorShortcutAction action) const;
    void setBinding(EditorShortcutAction action, std::optional<KeyShortcut> shortcut);

private:
    std::map<EditorShortcutAction, KeyShortcut> m_bindings;
};

} // namespace vossel
