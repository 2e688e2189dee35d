#pragma once

#include "VosselCore/Database/FilePaths.h"
#include "vossel/Shell/GlobalNewNoteShortcut.h"
#include "vossel/Shell/ShellModelHooks.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QMimeData;

namespace vossel {

class StickyWindowCoordinator;

// What the application decides at the edges of its life: the global new-memo hot key, the
// login launch into inbox-only mode, activation, the quit guard that keeps unsaved memos
// safe, the inbox fallback at quit, and the last stop of Paste.
class VosselAppDelegate : public QObject
{
    Q_OBJECT
public:
    enum class TerminateReply { now, cancel };

    static inline const QString hotKeyFailureText = QStringLiteral(
        "%1 전역 단축키를 등록하지 못했어요. 다른 앱의 단축키 설정을 확인한 뒤 다시 시도해 주세요.");
    static inline const QString quitGuardMessage = QStringLiteral("저장하지 못한 메모가 있어요");
    static inline const QString quitGuardInformation = QStringLiteral(
        "메모를 보호하기 위해 vossel을 계속 열어 둡니다. 저장 위치를 확인하고 메모의 ‘다시 저장’을 클릭해 주세요.");
    static inline const QString quitGuardButton = QStringLiteral("계속 편집");
    // ⇧⌘N: the N key with command and shift.
    static constexpr std::uint32_t hotKeyCode = 45;
    static constexpr std::uint32_t hotKeyModifiers = 0x300;

    // The hot-key failure text, spelling the combination as the application shows keys.
    static QString globalShortcutFailureText();

    VosselAppDelegate(const Environment &environment, const QStringList &arguments,
                      StickyWindowCoordinator &windowCoordinator, QObject *parent = nullptr);
    ~VosselAppDelegate() override;

    // The system calls of the hot key; tests replace them before the model arrives.
    GlobalNewNoteShortcut::RegistrationFunctions hotKeyFunctions = GlobalNewNoteShortcut::RegistrationFunctions::system();
    // Shows a modal alert (message, information, one button) and returns when it is dismissed.
    std::function<void(const QString &, const QString &, const QString &)> showModalAlert;
    // Closes the secure card windows; false cancels the quit.
    std::function<bool()> closeSecureCardWindows;
    std::function<void()> beep;
    // Stops the memo windows' music at the end.
    std::function<void()> stopMusic;

    bool globalShortcutEnabled() const { return m_globalShortcutEnabled; }
    bool launchedForInbox() const { return m_launchedForInbox; }
    ShellModelHooks *model() const { return m_model; }
    GlobalNewNoteShortcut *globalNewNoteShortcut() const { return m_shortcut.get(); }

    void setModel(ShellModelHooks *model);
    void applicationWillFinishLaunching();
    void registerGlobalShortcut();
    void newMemoFromHotKey();
    bool applicationShouldTerminateAfterLastWindowClosed() const { return false; }
    bool applicationShouldHandleReopen();
    TerminateReply terminationReply();
    bool saveEditedMemosBeforeQuit();
    void applicationWillTerminate();
    void applicationDidBecomeActive(QWidget *activeWindow);
    void applicationDidResignActive();
    // Paste that no view took: true when something was pasted; beeps otherwise.
    bool paste(const QMimeData *data);
    bool pasteIntoLibrary(const QMimeData *data);

    // A single web link in the text (http or https with a host, no white space inside).
    static std::optional<QUrl> linkURL(const QString &text);

signals:
    // The model entered inbox-only mode asynchronously after a login launch (for tests).
    void enteredInboxOnlyMode();

private:
    void modelDidChange(ShellModelHooks *old);
    GlobalNewNoteShortcut &shortcut();

    StickyWindowCoordinator &m_coordinator;
    ShellModelHooks *m_model = nullptr;
    bool m_globalShortcutEnabled;
    bool m_launchedForInbox = false;
    QStringList m_arguments;
    std::unique_ptr<GlobalNewNoteShortcut> m_shortcut;
};

} // namespace vossel
