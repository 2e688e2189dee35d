#pragma once

#include "vossel/Shell/EditorShortcuts.h"

#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace vossel {

// Records one key combination from the keyboard: while installed it takes every key press
// of the application, so no other command fires.
class ShortcutKeyMonitor : public QObject
{
    Q_OBJECT
public:
    using OnShortcut = std::function<void(std::uint16_t keyCode, std::uint64_t modifiers, const QString &label)>;
    ~ShortcutKeyMonitor() override;
    void start(OnShortcut onShortcut, std::function<void()> onCancel);
    void stop();
    bool isRecording() const { return m_installed; }
    std::function<void()> beep;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OnShortcut m_onShortcut;
    std::function<void()> m_onCancel;
    bool m_installed = false;
};

// One editor command's binding in the settings: its title, a reset button when overridden,
// and a capsule that records a new combination.
class ShortcutSettingsRow : public QWidget
{
    Q_OBJECT
public:
    static inline const QString recordingText = QStringLiteral("키를 누르세요… (Esc 취소)");
    static inline const QString capsuleHelp = QStringLiteral("클릭한 뒤 새 단축키를 누르세요");

    ShortcutSettingsRow(EditorShortcutAction action, EditorShortcuts &shortcuts, QWidget *parent = nullptr);

    bool isRecording() const { return m_recording; }
    const std::optional<EditorShortcutAction> &conflict() const { return m_conflict; }
    QPushButton *capsule() const { return m_capsule; }
    ShortcutKeyMonitor &monitor() { return m_monitor; }
    void setRecording(bool recording);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void refresh();

    EditorShortcutAction m_action;
    EditorShortcuts &m_shortcuts;
    ShortcutKeyMonitor m_monitor;
    bool m_recording = false;
    std::optional<EditorShortcutAction> m_conflict;
    QPushButton *m_reset;
    QPushButton *m_capsule;
    QLabel *m_conflictLine;
};

} // namespace vossel
