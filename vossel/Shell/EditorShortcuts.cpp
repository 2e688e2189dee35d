#include "vossel/Shell/EditorShortcuts.h"

#include "vossel/Shell/VirtualKeyTable.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <cmath>

namespace vossel {

namespace {
struct SpecialKey
{
    std::uint16_t keyCode;
    const char16_t *label;
};
constexpr SpecialKey specialKeys[] = {
    {36, u"↩"},  {48, u"⇥"},  {49, u"␣"},   {51, u"⌫"},   {117, u"⌦"},  {53, u"⎋"},  {123, u"←"},
    {124, u"→"}, {125, u"↓"}, {126, u"↑"},  {115, u"↖"},  {119, u"↘"},  {116, u"⇞"}, {121, u"⇟"},
    {122, u"F1"}, {120, u"F2"}, {99, u"F3"}, {118, u"F4"}, {96, u"F5"},  {97, u"F6"}, {98, u"F7"},
    {100, u"F8"}, {101, u"F9"}, {109, u"F10"}, {103, u"F11"}, {111, u"F12"},
};

// Qt's modifier order (Meta, Ctrl, Alt, Shift), so texts read as the menus show keys.
constexpr std::uint64_t displayOrder[] = {KeyShortcut::controlBit, KeyShortcut::commandBit, KeyShortcut::optionBit,
                                          KeyShortcut::shiftBit};
} // namespace

QString KeyShortcut::modifierName(std::uint64_t bit)
{
    switch (bit) {
    case controlBit:
        return QStringLiteral("Meta");
    case commandBit:
        return QStringLiteral("Ctrl");
    case optionBit:
        return QStringLiteral("Alt");
    case shiftBit:
        return QStringLiteral("Shift");
    default:
        return QString();
    }
}

QString KeyShortcut::displayText(std::uint64_t modifiers, const QString &key)
{
    // Stored labels keep the other platform's key glyphs; the desktop names those keys.
    static const std::pair<const char16_t *, const char16_t *> keyNames[] = {
        {u"↩", u"Enter"}, {u"⌫", u"Backspace"}, {u"⌦", u"Delete"},
        {u"⇥", u"Tab"},   {u"⎋", u"Esc"},       {u"␣", u"Space"},
    };
    QString text;
    for (std::uint64_t bit : displayOrder)
        if (modifiers & bit)
            text += modifierName(bit) + u'+';
    for (const auto &[glyph, name] : keyNames)
        if (key == QString::fromUtf16(glyph))
            return text + QString::fromUtf16(name);
    return text + key;
}

QString KeyShortcut::spokenText(std::uint16_t keyCode, std::uint64_t modifiers, const QString &key)
{
    QStringList words;
    for (std::uint64_t bit : displayOrder) {
        if (!(modifiers & bit))
            continue;
        switch (bit) {
        case controlBit:
            words << QStringLiteral("메타");
            break;
        case commandBit:
            words << QStringLiteral("컨트롤");
            break;
        case optionBit:
            words << QStringLiteral("알트");
            break;
        default:
            words << QStringLiteral("시프트");
        }
    }
    words << spokenKeyName(keyCode, key);
    return words.join(u' ');
}

QString KeyShortcut::spokenKeyName(std::uint16_t keyCode, const QString &key)
{
    switch (keyCode) {
    case 36:
        return QStringLiteral("엔터");
    case 53:
        return QStringLiteral("이스케이프");
    case 123:
        return QStringLiteral("왼쪽 화살표");
    case 124:
        return QStringLiteral("오른쪽 화살표");
    case 125:
        return QStringLiteral("아래쪽 화살표");
    case 126:
        return QStringLiteral("위쪽 화살표");
    default:
        return key;
    }
}

std::optional<QString> KeyShortcut::specialKeyLabel(std::uint16_t keyCode)
{
    for (const SpecialKey &k : specialKeys)
        if (k.keyCode == keyCode)
            return QString::fromUtf16(k.label);
    return std::nullopt;
}

QString KeyShortcut::label(std::uint16_t keyCode, const QString &characters)
{
    if (const auto special = specialKeyLabel(VirtualKeyTable::normalizedKeyCode(keyCode)))
        return *special;
    const QString upper = characters.toUpper();
    return upper.isEmpty() ? QStringLiteral("?") : upper;
}

std::optional<std::pair<std::uint16_t, std::uint64_t>> KeyShortcut::keysOf(const QKeyEvent &event)
{
    const auto entry = VirtualKeyTable::byQtKey(event.key());
    if (!entry)
        return std::nullopt;
    std::uint64_t bits = 0;
    const auto mods = event.modifiers();
    if (mods & Qt::ShiftModifier)
        bits |= shiftBit;
    if (mods & Qt::MetaModifier)
        bits |= controlBit;
    if (mods & Qt::AltModifier)
        bits |= optionBit;
    if (mods & Qt::ControlModifier)
        bits |= commandBit;
    return std::make_pair(VirtualKeyTable::normalizedKeyCode(entry->keyCode), bits);
}

bool KeyShortcut::matches(std::uint16_t code, std::uint64_t modifiers) const
{
    return VirtualKeyTable::normalizedKeyCode(code) == keyCode && (modifiers & modifierMask) == modifierRawValue;
}

bool KeyShortcut::matches(const QKeyEvent &event) const
{
    const auto keys = keysOf(event);
    return keys && matches(keys->first, keys->second);
}

namespace EditorShortcutActions {

QString rawValue(EditorShortcutAction action)
{
    switch (action) {
    case EditorShortcutAction::organize:
        return QStringLiteral("organize");
    case EditorShortcutAction::deleteLine:
        return QStringLiteral("deleteLine");
    case EditorShortcutAction::insertCheckbox:
        return QStringLiteral("insertCheckbox");
    case EditorShortcutAction::toggleCheckState:
        return QStringLiteral("toggleCheckState");
    case EditorShortcutAction::moveChecklistUp:
        return QStringLiteral("moveChecklistUp");
    case EditorShortcutAction::moveChecklistDown:
        return QStringLiteral("moveChecklistDown");
    case EditorShortcutAction::copyChecklistItem:
        return QStringLiteral("copyChecklistItem");
    case EditorShortcutAction::cutChecklistItem:
        return QStringLiteral("cutChecklistItem");
    }
    return QString();
}

std::optional<EditorShortcutAction> fromRawValue(const QString &raw)
{
    for (EditorShortcutAction a : allCases)
        if (rawValue(a) == raw)
            return a;
    return std::nullopt;
}

QString title(EditorShortcutAction action)
{
    switch (action) {
    case EditorShortcutAction::organize:
        return QStringLiteral("AI와 대화하기 열기");
    case EditorShortcutAction::deleteLine:
        return QStringLiteral("한 줄 삭제");
    case EditorShortcutAction::insertCheckbox:
        return QStringLiteral("해야할 일 체크박스");
    case EditorShortcutAction::toggleCheckState:
        return QStringLiteral("해야할 일 체크·체크 해제");
    case EditorShortcutAction::moveChecklistUp:
        return QStringLiteral("해야할 일 위로 이동");
    case EditorShortcutAction::moveChecklistDown:
        return QStringLiteral("해야할 일 아래로 이동");
    case EditorShortcutAction::copyChecklistItem:
        return QStringLiteral("해야할 일 복사");
    case EditorShortcutAction::cutChecklistItem:
        return QStringLiteral("해야할 일 잘라내기");
    }
    return QString();
}

QString shortTitle(EditorShortcutAction action)
{
    switch (action) {
    case EditorShortcutAction::insertCheckbox:
        return QStringLiteral("체크박스 넣기 · 빼기");
    case EditorShortcutAction::toggleCheckState:
        return QStringLiteral("체크 · 체크 해제");
    case EditorShortcutAction::moveChecklistUp:
        return QStringLiteral("위로 옮기기");
    case EditorShortcutAction::moveChecklistDown:
        return QStringLiteral("아래로 옮기기");
    case EditorShortcutAction::copyChecklistItem:
        return QStringLiteral("글만 복사");
    case EditorShortcutAction::cutChecklistItem:
        return QStringLiteral("잘라내기");
    default:
        return title(action);
    }
}

KeyShortcut defaultShortcut(EditorShortcutAction action)
{
    using K = KeyShortcut;
    switch (action) {
    case EditorShortcutAction::organize:
        return {36, K::commandBit, QStringLiteral("↩")};
    case EditorShortcutAction::deleteLine:
        return {2, K::commandBit, QStringLiteral("D")};
    case EditorShortcutAction::insertCheckbox:
        return {34, K::commandBit, QStringLiteral("I")};
    case EditorShortcutAction::toggleCheckState:
        return {34, K::controlBit | K::shiftBit, QStringLiteral("I")};
    case EditorShortcutAction::moveChecklistUp:
        return {126, K::controlBit | K::shiftBit, QStringLiteral("↑")};
    case EditorShortcutAction::moveChecklistDown:
        return {125, K::controlBit | K::shiftBit, QStringLiteral("↓")};
    case EditorShortcutAction::copyChecklistItem:
        return {8, K::shiftBit | K::commandBit, QStringLiteral("C")};
    case EditorShortcutAction::cutChecklistItem:
        return {7, K::shiftBit | K::commandBit, QStringLiteral("X")};
    }
    return {};
}

} // namespace EditorShortcutActions

EditorShortcuts::EditorShortcuts(std::shared_ptr<UserDefaults> defaults, QObject *parent)
    : QObject(parent), m_defaults(std::move(defaults))
{
    const auto data = m_defaults ? m_defaults->dataValue(defaultsKey) : std::nullopt;
    if (!data)
        return;
    const auto decoded = decode(*data);
    if (!decoded)
        return;
    for (const auto &[name, shortcut] : *decoded)
        if (const auto action = EditorShortcutActions::fromRawValue(name))
            m_bindings[*action] = shortcut;
}

EditorShortcuts &EditorShortcuts::shared()
{
    static EditorShortcuts *shortcuts = new EditorShortcuts(UserDefaults::standard());
    return *shortcuts;
}

std::optional<std::map<QString, KeyShortcut>> EditorShortcuts::decode(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const auto integral = [](const QJsonValue &v, double max) -> std::optional<double> {
        if (!v.isDouble())
            return std::nullopt;
        const double d = v.toDouble();
        if (!std::isfinite(d) || d < 0 || d > max || std::floor(d) != d)
            return std::nullopt;
        return d;
    };
    std::map<QString, KeyShortcut> result;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isObject())
            return std::nullopt;
        const QJsonObject member = it.value().toObject();
        const auto code = integral(member.value(u"keyCode"), 65535);
        const auto modifiers = integral(member.value(u"modifierRawValue"), 9007199254740992.0);
        const QJsonValue label = member.value(u"keyLabel");
        if (!code || !modifiers || !label.isString())
            return std::nullopt;
        result[it.key()] = {std::uint16_t(*code), std::uint64_t(*modifiers), label.toString()};
    }
    return result;
}

KeyShortcut EditorShortcuts::shortcut(EditorShortcutAction action) const
{
    const auto found = m_bindings.find(action);
    return found != m_bindings.end() ? found->second : EditorShortcutActions::defaultShortcut(action);
}

std::optional<EditorShortcutAction> EditorShortcuts::conflictingAction(const KeyShortcut &candidate,
                                                                       EditorShortcutAction excluding) const
{
    // Matching ignores the label, so a combination recorded under another keyboard layout
    // would fire both actions: compare what matching compares.
    for (EditorShortcutAction other : EditorShortcutActions::allCases)
        if (other != excluding && shortcut(other).sameKeys(candidate))
            return other;
    return std::nullopt;
}

std::optional<EditorShortcutAction> EditorShortcuts::setShortcut(const KeyShortcut &candidate,
                                                                 EditorShortcutAction action)
{
    if (const auto conflict = conflictingAction(candidate, action))
        return conflict;
    if (EditorShortcutActions::defaultShortcut(action).sameKeys(candidate))
        m_bindings.erase(action);
    else
        m_bindings[action] = candidate;
    emit bindingsChanged();
    save();
    return std::nullopt;
}

void EditorShortcuts::resetShortcut(EditorShortcutAction action)
{
    m_bindings.erase(action);
    emit bindingsChanged();
    save();
}

void EditorShortcuts::save()
{
    if (!m_defaults)
        return;
    if (m_bindings.empty()) {
        m_defaults->removeValue(defaultsKey);
        return;
    }
    QJsonObject object;
    for (const auto &[action, shortcut] : m_bindings) {
        QJsonObject member;
        member.insert(u"keyCode", int(shortcut.keyCode));
        member.insert(u"modifierRawValue", double(shortcut.modifierRawValue));
        member.insert(u"keyLabel", shortcut.keyLabel);
        object.insert(EditorShortcutActions::rawValue(action), member);
    }
    m_defaults->setData(defaultsKey, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString EditorShortcuts::rulesNoteText()
{
    return rulesNote.arg(KeyShortcut::modifierName(KeyShortcut::commandBit),
                         KeyShortcut::modifierName(KeyShortcut::controlBit),
                         KeyShortcut::modifierName(KeyShortcut::optionBit),
                         KeyShortcut::modifierName(KeyShortcut::shiftBit));
}

} // namespace vossel
