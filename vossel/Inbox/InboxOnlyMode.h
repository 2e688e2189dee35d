#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace vossel {

// The windowless mode in which the application keeps running with only the inbox (and the
// tray icon) after a quit, and where a login launch starts. Main thread only.
class InboxOnlyMode : public QObject
{
    Q_OBJECT
public:
    // The command line flag the autostart entry passes.
    static inline const QString launchedAtLoginArgument = QStringLiteral("--launched-at-login");

    static InboxOnlyMode &shared();

    bool isActive() const { return m_isActive; }
    // Set by a caller just around a termination request that must end the application.
    bool quitsCompletely = false;
    // The session is ending (logout, shutdown); never cleared again.
    bool systemIsEnding = false;
    // The windows hidden on entering, in the order hidden, each once.
    const QList<QPointer<QWidget>> &hiddenWindows() const { return m_hiddenWindows; }

    // Once: watches the session manager's shutdown announcement.
    void install();
    // Hides every visible titled top-level window and marks the mode active.
    void enter();
    // Leaves the mode and shows the hidden windows again; true when the mode was not active
    // or at least one window came back.
    bool exit();

    // Whether this process was started by the autostart entry.
    static bool launchedAtLogin(const QStringList &arguments);
    // Whether the pending quit request comes from the session ending.
    bool isSystemQuit() const { return systemIsEnding; }

    // The login item: an XDG autostart entry running the program with the login flag.
    // Whether it is known to be on; none until first asked.
    static inline std::optional<bool> cachedLaunchAtLogin;
    // The autostart entry's path under the XDG config folder.
    static QString autostartPath();
    static bool launchAtLoginEnabled();
    // Writes or removes the entry; the failure's description, none on success.
    static std::optional<QString> setLaunchAtLogin(bool enabled);

    // The texts of the inbox's commands.
    static QString fullQuitTitle();
    static QString inboxToggleTitle(bool isOn);

    // The top-level windows the mode considers; tests may replace it.
    std::function<QList<QWidget *>()> topLevelWindows;

signals:
    void activeChanged(bool active);

private:
    InboxOnlyMode();
    static bool isTitled(const QWidget *window);

    bool m_isActive = false;
    bool m_installed = false;
    QList<QPointer<QWidget>> m_hiddenWindows;
};

} // namespace vossel
