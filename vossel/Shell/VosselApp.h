#pragma once

#include "VosselCore/Database/FilePaths.h"
#include "vossel/Shell/CalendarExportBinding.h"
#include "vossel/Shell/ShellModelHooks.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class QMenu;
class QSystemTrayIcon;
class QMenuBar;
class QMessageBox;

namespace vossel {

class AppModel;
class LibraryWindow;
class StickyWindowCoordinator;
class VosselAppDelegate;
class VosselURLReceiver;

// The application: its construction, the library window and its menus, the tray menu, and
// the one path by which the application is asked to terminate.
class VosselApp : public QObject
{
    Q_OBJECT
public:
    // `model` may be none (tests drive the shell with hooks alone).
    VosselApp(AppModel *model, ShellModelHooks hooks, const Environment &environment, const QStringList &arguments,
              StickyWindowCoordinator &coordinator, QObject *parent = nullptr);
    ~VosselApp() override;

    ShellModelHooks &hooks() { return m_hooks; }
    // The calendar exporter, once the calendar export exists; bound at the library window's
    // first appearance.
    CalendarExportSink *calendarExport = nullptr;
    std::function<std::vector<NoteScheduleEvent>()> storedScheduleEvents;
    CalendarExportBinding &calendarExportBinding() { return m_calendarBinding; }
    VosselAppDelegate &delegate() { return *m_delegate; }
    LibraryWindow &libraryWindow() { return *m_library; }
    QMenu &trayMenu() { return *m_trayMenu; }
    QMenuBar *menuBar() const;
    StickyWindowCoordinator &coordinator() { return m_coordinator; }

    // Opens (or brings back) the library window, leaving inbox-only mode.
    void openLibraryWindow();
    // Shows the library window at start, unless a login launch starts in inbox-only mode.
    void start();
    // The library window's first appearance: hands the model to the delegate.
    void libraryDidAppear();
    // Asks to terminate: the delegate's answer decides; "now" ends the event loop.
    void requestTermination();
    // A second launch asked to reopen the application.
    void reopen();
    // A URL the system (or a later launch) handed over.
    void openURL(const QString &urlText);
    // The URL of the last shared video link that could not be stored (its alert is up).
    VosselURLReceiver &urlReceiver() { return *m_urlReceiver; }
    // Rebuilds the tray menu from the model's state.
    void rebuildTrayMenu();
    void rebuildApplicationMenu();

    // The all-tips window ("all-tips") and the settings window, made on first request.
    QWidget &allTipsWindow();
    QWidget &settingsWindow();
    void openSettings();

    // Whether the active window is a memo window.
    static bool keyWindowIsMemoWindow();

    // The alert shown once at start when the preferences file exists but could not be read.
    static inline const QString preferencesReadErrorMessage = QStringLiteral("설정 파일을 읽지 못했어요.");
    static inline const QString preferencesReadErrorInformation =
        QStringLiteral("설정 파일은 그대로 두었어요. 파일을 다시 읽을 수 있을 때까지 설정은 바뀌지 않고, "
                       "이 실행 동안의 변경은 파일에 저장되지 않아요.");

signals:
    void terminationApproved();

private:
    void buildMenus();
    void buildTray();
    // Tells the user, over the library window, that the preferences file could not be read.
    void showPreferencesReadError();

    AppModel *m_model;
    ShellModelHooks m_hooks;
    StickyWindowCoordinator &m_coordinator;
    std::unique_ptr<VosselAppDelegate> m_delegate;
    std::unique_ptr<LibraryWindow> m_library;
    std::unique_ptr<QMenu> m_trayMenu;
    QSystemTrayIcon *m_tray = nullptr;
    QMenu *m_applicationMenu = nullptr;
    bool m_terminating = false;
    std::unique_ptr<VosselURLReceiver> m_urlReceiver;
    CalendarExportBinding m_calendarBinding;
    std::unique_ptr<QWidget> m_allTips;
    std::unique_ptr<QWidget> m_settings;
};

} // namespace vossel
