#include "vossel/Shell/ShortcutSettingsRow.h"

#include "theme/Skin/VosselTheme.h"
#include "vossel/Shell/VirtualKeyTable.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace vossel {

ShortcutKeyMonitor::~ShortcutKeyMonitor()
{
    stop();
}

void ShortcutKeyMonitor::start(OnShortcut onShortcut, std::function<void()> onCancel)
{
    stop();
    m_onShortcut = std::move(onShortcut);
    m_onCancel = std::move(onCancel);
    qApp->installEventFilter(this);
    m_installed = true;
}

void ShortcutKeyMonitor::stop()
{
    if (!m_installed)
        return;
    qApp->removeEventFilter(this);
    m_installed = false;
}

bool ShortcutKeyMonitor::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_installed)
        return false;
    // Shortcut overrides are swallowed too, so no menu command fires while recording.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape) {
        if (auto cancel = m_onCancel)
            cancel();
        return true;
    }
    const auto keys = KeyShortcut::keysOf(*key);
    bool acceptable = false;
    if (keys) {
        const bool special = KeyShortcut::specialKeyLabel(keys->first).has_value();
        acceptable = special ? keys->second != 0
                             : (keys->second & (KeyShortcut::controlBit | KeyShortcut::optionBit | KeyShortcut::commandBit));
    }
    if (!acceptable) {
        if (beep)
            beep();
        else
            QApplication::beep();
        return true;
    }
    const QString label = KeyShortcut::label(keys->first, QKeySequence(key->key()).toString());
    if (auto record = m_onShortcut)
        record(keys->first, keys->second, label);
    return true;
}

ShortcutSettingsRow::ShortcutSettingsRow(EditorShortcutAction action, EditorShortcuts &shortcuts, QWidget *parent)
    : QWidget(parent), m_action(action), m_shortcuts(shortcuts)
{
    const QString raw = EditorShortcutActions::rawValue(action);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto *line = new QHBoxLayout;
    auto *title = new QLabel(EditorShortcutActions::shortTitle(action), this);
    QFont titleFont = title->font();
    titleFont.setPixelSize(12);
    title->setFont(titleFont);
    line->addWidget(title);
    line->addStretch();
    m_reset = new QPushButton(QStringLiteral("기본값"), this);
    m_reset->setObjectName(QStringLiteral("shortcut-reset-") + raw);
    m_reset->setFlat(true);
    QFont small = m_reset->font();
    small.setPixelSize(10);
    m_reset->setFont(small);
    m_reset->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(VosselTheme::muted().name()));
    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_shortcuts.resetShortcut(m_action);
        m_conflict.reset();
        refresh();
    });
    line->addWidget(m_reset);
    m_capsule = new QPushButton(this);
    m_capsule->setObjectName(QStringLiteral("shortcut-") + raw);
    m_capsule->setToolTip(capsuleHelp);
    m_capsule->setAccessibleDescription(capsuleHelp);
    m_capsule->setFocusPolicy(Qt::NoFocus);
    connect(m_capsule, &QPushButton::clicked, this, [this] {
        m_conflict.reset();
        setRecording(!m_recording);
    });
    line->addWidget(m_capsule);
    column->addLayout(line);
    m_conflictLine = new QLabel(this);
    m_conflictLine->setFont(small);
    m_conflictLine->setStyleSheet(QStringLiteral("color: red;"));
    column->addWidget(m_conflictLine);
    connect(&m_shortcuts, &EditorShortcuts::bindingsChanged, this, [this] { refresh(); });
    refresh();
}

void ShortcutSettingsRow::setRecording(bool recording)
{
    if (m_recording == recording)
        return;
    m_recording = recording;
    if (recording) {
        m_monitor.start(
            [this](std::uint16_t code, std::uint64_t modifiers, const QString &label) {
                m_conflict = m_shortcuts.setShortcut({code, modifiers, label}, m_action);
                setRecording(false);
            },
            [this] { setRecording(false); });
    } else {
        m_monitor.stop();
    }
    refresh();
}

void ShortcutSettingsRow::hideEvent(QHideEvent *event)
{
    setRecording(false);
    QWidget::hideEvent(event);
}

void ShortcutSettingsRow::refresh()
{
    const KeyShortcut current = m_shortcuts.shortcut(m_action);
    m_reset->setVisible(m_shortcuts.bindings().count(m_action) > 0);
    m_capsule->setText(m_recording ? recordingText : KeyShortcut::displayText(current.modifierRawValue, current.keyLabel));
    QFont mono(QStringLiteral("monospace"));
    mono.setPixelSize(11);
    mono.setWeight(QFont::Medium);
    m_capsule->setFont(mono);
    QColor ink = VosselTheme::ink();
    ink.setAlphaF(0.8f);
    m_capsule->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 0.75px solid %3; "
                                            "border-radius: 5px; padding: 2px 7px; }")
                                 .arg(m_recording ? VosselTheme::accent().name() : ink.name(QColor::HexArgb),
                                      VosselTheme::sidebar().name(),
                                      m_recording ? VosselTheme::accent().name() : VosselTheme::line().name()));
    m_capsule->setAccessibleName(EditorShortcutActions::title(m_action) + u' '
                                 + KeyShortcut::spokenText(current.keyCode, current.modifierRawValue, current.keyLabel));
    if (m_conflict) {
        m_conflictLine->setText(QStringLiteral("‘") + EditorShortcutActions::title(*m_conflict)
                                + QStringLiteral("’이(가) 이미 이 단축키를 쓰고 있어요."));
        m_conflictLine->show();
    } else {
        m_conflictLine->hide();
    }
}

} // namespace vossel
