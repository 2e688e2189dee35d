#pragma once

#include "platform/Defaults/UserDefaults.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QKeyEvent;

namespace vossel {

// One key combination: a classic virtual key code, the four modifier bits and what the key
// shows. Stored as JSON with the three members named as the fields.
struct KeyShortcut
{
    static constexpr std::uint64_t shiftBit = 0x20000, controlBit = 0x40000, optionBit = 0x80000,
                                   commandBit = 0x100000;
    static constexpr std::uint64_t modifierMask = 0x1E0000;

    std::uint16_t keyCode = 0;
    std::uint64_t modifierRawValue = 0;
    QString keyLabel;

    friend bool operator==(const KeyShortcut &, const KeyShortcut &) = default;
    // Key code and modifier bits: what matching looks at (the label does not take part).
    bool sameKeys(const KeyShortcut &other) const
    {
        return keyCode == other.keyCode && modifierRawValue == other.modifierRawValue;
    }

    // The one way the application spells a combination: Qt's modifier names in Qt's order
    // (⌘ is Ctrl, ⌥ Alt, ⇧ Shift, ⌃ Meta), joined with "+", then the key label.
    static QString displayText(std::uint64_t modifiers, const QString &key);
    // The name of one modifier bit in that form.
    static QString modifierName(std::uint64_t bit);
    static QString spokenText(std::uint16_t keyCode, std::uint64_t modifiers, const QString &key);
    static QString spokenKeyName(std::uint16_t keyCode, const QString &key);
    // The label of a pressed key: the special-key glyph, else the typed character upper-cased,
    // else "?".
    static QString label(std::uint16_t keyCode, const QString &characters);
    static std::optional<QString> specialKeyLabel(std::uint16_t keyCode);

    // A key event as key code (keypad Enter read as Return) and the four modifier bits; none
    // for a key outside the key table.
    static std::optional<std::pair<std::uint16_t, std::uint64_t>> keysOf(const QKeyEvent &event);
    // The matching rule every consumer applies.
    bool matches(const QKeyEvent &event) const;
    bool matches(std::uint16_t keyCode, std::uint64_t modifiers) const;
};

enum class EditorShortcutAction {
    organize,
    deleteLine,
    insertCheckbox,
    toggleCheckState,
    moveChecklistUp,
    moveChecklistDown,
    copyChecklistItem,
    cutChecklistItem,
};

namespace EditorShortcutActions {
inline constexpr std::array<EditorShortcutAction, 8> allCases = {
    EditorShortcutAction::organize,          EditorShortcutAction::deleteLine,
    EditorShortcutAction::insertCheckbox,    EditorShortcutAction::toggleCheckState,
    EditorShortcutAction::moveChecklistUp,   EditorShortcutAction::moveChecklistDown,
    EditorShortcutAction::copyChecklistItem, EditorShortcutAction::cutChecklistItem,
};
QString rawValue(EditorShortcutAction action);
std::optional<EditorShortcutAction> fromRawValue(const QString &raw);
QString title(EditorShortcutAction action);
QString shortTitle(EditorShortcutAction action);
KeyShortcut defaultShortcut(EditorShortcutAction action);
} // namespace EditorShortcutActions

// The user's bindings of the editor's eight rebindable commands (overrides only).
class EditorShortcuts : public QObject
{
    Q_OBJECT
public:
    static inline const QString defaultsKey = QStringLiteral("Wembi.editorShortcuts.v1");
    static inline const QString rulesNote = QStringLiteral(
        "%1·%2·%3 중 하나를 넣은 조합을 쓸 수 있어요. 화살표·기능키는 %4만 더해도 돼요. 녹음 중 Esc를 누르면 "
        "취소되고, 다른 동작이 쓰는 조합은 받지 않아요.");

    explicit EditorShortcuts(std::shared_ptr<UserDefaults> defaults, QObject *parent = nullptr);
    static EditorShortcuts &shared();

    const std::map<EditorShortcutAction, KeyShortcut> &bindings() const { return m_bindings; }
    KeyShortcut shortcut(EditorShortcutAction action) const;
    // The first other action whose binding has the same key code and modifier bits.
    std::optional<EditorShortcutAction> conflictingAction(const KeyShortcut &shortcut,
                                                          EditorShortcutAction excluding) const;
    // The conflicting action (nothing changed), or none after storing.
    std::optional<EditorShortcutAction> setShortcut(const KeyShortcut &shortcut, EditorShortcutAction action);
    void resetShortcut(EditorShortcutAction action);
    void save();

    // The rules note in the application's key spelling.
    static QString rulesNoteText();
    // Decodes the stored form; none when any member is malformed.
    static std::optional<std::map<QString, KeyShortcut>> decode(const QByteArray &data);

signals:
    void bindingsChanged();

private:
    std::shared_ptr<UserDefaults> m_defaults;
    std::map<EditorShortcutAction, KeyShortcut> m_bindings;
};

} // namespace vossel
