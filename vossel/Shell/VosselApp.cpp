#include "vossel/Shell/VosselApp.h"

#include "vossel/App/AppModel.h"
#include "vossel/App/Services/MemoEditingNeighbours.h"
#include "vossel/Inbox/InboxCanvasController.h"
#include "vossel/Inbox/InboxModelBinding.h"
#include "vossel/Inbox/InboxEnabledState.h"
#include "vossel/Inbox/InboxOnlyMode.h"
#include "vossel/Library/LibraryView.h"
#include "vossel/Shell/LibraryWindow.h"
#include "vossel/Shell/ShellCommands.h"
#include "vossel/Shell/StickyWindowCoordinator.h"
#include "vossel/Shell/VosselAppDelegate.h"
#include "vossel/Shell/VosselURLReceiver.h"
#include "vossel/Shell/VosselSceneWindowPresentation.h"
#include "vossel/Updates/AppUpdateEngineBridge.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSystemTrayIcon>

namespace vossel {

namespace {
// The model opens, refreshes and closes memo windows through the window coordinator.
class CoordinatorStickyWindows final : public StickyWindowService
{
public:
    CoordinatorStickyWindows(StickyWindowCoordinator &coordinator, ShellModelHooks &hooks)
        : m_coordinator(coordinator), m_hooks(hooks)
    {
    }
    void refreshWindow(const Note &note) override { m_coordinator.refreshWindow(note); }
    void openWindow(const QUuid &noteID) override { m_coordinator.openWindow(noteID, m_hooks); }
    void closeWindow(const QUuid &noteID) override { m_coordinator.closeWindow(noteID); }

private:
    StickyWindowCoordinator &m_coordinator;
    ShellModelHooks &m_hooks;
};

QIcon trayIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x3b, 0x6e, 0x57));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(4, 2, 24, 28), 4, 4);
    painter.setPen(QPen(Qt::white, 2));
    for (int y : {10, 16, 22})
        painter.drawLine(9, y, 23, y);
    return QIcon(pixmap);
}
} // namespace

VosselApp::VosselApp(AppModel *model, ShellModelHooks hooks, const Environment &environment,
                     const QStringList &arguments, StickyWindowCoordinator &coordinator, QObject *parent)
    : QObject(parent), m_model(model), m_hooks(std::move(hooks)), m_coordinator(coordinator)
{
    // New memos asked for in a window open in one.
    if (auto inner = m_hooks.nextNoteSlot) {
        m_hooks.nextNoteSlot = [this, inner](bool openInWindow) {
            const auto id = inner(false);
            if (id && openInWindow)
                m_coordinator.openWindow(*id, m_hooks);
            return id;
        };
    }
    if (!m_hooks.newMemoFromCommand) {
        // The destination setting decides between a card and a window.
        m_hooks.newMemoFromCommand = [this] {
            const auto preferences = ShellModelHooks::call(m_hooks.preferences, std::shared_ptr<UserDefaults>());
            const bool window = preferences
                                && preferences->stringValue(QStringLiteral("Wembi.canvas.newMemoDestination"))
                                       == QStringLiteral("window");
            ShellModelHooks::call(m_hooks.nextNoteSlot, std::optional<QUuid>(), window);
        };
    }

    if (m_model)
        m_model->stickyWindows = std::make_shared<CoordinatorStickyWindows>(m_coordinator, m_hooks);
    m_delegate = std::make_unique<VosselAppDelegate>(environment, arguments, m_coordinator);
    m_delegate->showModalAlert = [this](const QString &message, const QString &information, const QString &button) {
        QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::NoButton,
                        QApplication::activeWindow());
        box.setObjectName(QStringLiteral("quit-guard"));
        box.setInformativeText(information);
        box.addButton(button, QMessageBox::AcceptRole);
        box.exec();
    };
    m_delegate->beep = [] { QApplication::beep(); };
    InboxCanvasController::shared().requestTermination = [this] { requestTermination(); };
    if (m_model)
        bindInboxToModel(InboxCanvasController::shared(), *m_model);
    m_delegate->applicationWillFinishLaunching();

    m_library = std::make_unique<LibraryWindow>();
    new VosselSceneWindowPresentation(m_library.get(), true);
    if (m_model)
        m_library->setCentralWidget(new LibraryView(*m_model, m_library.get()));
    m_library->didAppear = [this] { libraryDidAppear(); };
    // Closing the main window puts the minimap away, as the delegate's close observer does.
    m_library->willClose = [this] {
        if (m_delegate->model())
            ShellModelHooks::run(m_hooks.hideMinimap);
    };
    setMainWindowOpener([this] { openLibraryWindow(); });
    m_urlReceiver = std::make_unique<VosselURLReceiver>(m_hooks, m_coordinator, [this] { openLibraryWindow(); });
    m_urlReceiver->alertParent = [this] { return static_cast<QWidget *>(m_library.get()); };
    buildMenus();
    buildTray();
    // Paste that no view of the library window takes ends here.
    auto *paste = new QAction(m_library.get());
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WindowShortcut);
    connect(paste, &QAction::triggered, this, [this] { m_delegate->paste(QApplication::clipboard()->mimeData()); });
    m_library->addAction(paste);

    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        app->setQuitOnLastWindowClosed(false);
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                m_delegate->applicationDidBecomeActive(QApplication::activeWindow());
            else if (state == Qt::ApplicationInactive)
                m_delegate->applicationDidResignActive();
        });
    }
    connect(&InboxEnabledState::shared(), &InboxEnabledState::isOnChanged, this, [this] {
        rebuildTrayMenu();
        rebuildApplicationMenu();
    });
}

VosselApp::~VosselApp()
{
    InboxCanvasController::shared().requestTermination = nullptr;
    setMainWindowOpener(nullptr);
    if (m_tray)
        m_tray->hide();
}

QMenuBar *VosselApp::menuBar() const
{
    return m_library->menuBar();
}

bool VosselApp::keyWindowIsMemoWindow()
{
    return qobject_cast<StickyNoteWindow *>(QApplication::activeWindow()) != nullptr;
}

void VosselApp::start()
{
    if (m_delegate->launchedForInbox())
        libraryDidAppear(); // the window stays hidden; inbox-only mode follows
    else
        openLibraryWindow();
    showPreferencesReadError();
}

void VosselApp::showPreferencesReadError()
{
    const auto preferences = ShellModelHooks::call(m_hooks.preferences, std::shared_ptr<UserDefaults>());
    const auto *file = dynamic_cast<const FileUserDefaults *>(preferences.get());
    const std::optional<QString> error = file ? file->readError() : std::nullopt;
    if (!error)
        return;
    auto *alert = new QMessageBox(QMessageBox::Warning, QString(), preferencesReadErrorMessage, QMessageBox::NoButton,
                                  m_library.get());
    alert->setObjectName(QStringLiteral("preferences-unreadable"));
    alert->setInformativeText(preferencesReadErrorInformation + QStringLiteral("\n\n") + file->path()
                              + QStringLiteral(": ") + *error);
    alert->addButton(QStringLiteral("확인"), QMessageBox::AcceptRole);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    if (m_library->isVisible())
        alert->setWindowModality(Qt::WindowModal);
    alert->open();
}

void VosselApp::openLibraryWindow()
{
    InboxOnlyMode::shared().exit();
    if (m_library->isMinimized())
        m_library->showNormal();
    m_library->show();
    m_library->raise();
    m_library->activateWindow();
}

QWidget &VosselApp::allTipsWindow()
{
    if (!m_allTips)
        m_allTips = std::make_unique<SceneWindow>(QStringLiteral("all-tips"), QStringLiteral("모든 팁"), QSize(560, 720));
    return *m_allTips;
}

QWidget &VosselApp::settingsWindow()
{
    if (!m_settings)
        m_settings = std::make_unique<SceneWindow>(QStringLiteral("settings"), QStringLiteral("설정"), QSize(640, 560));
    return *m_settings;
}

void VosselApp::openSettings()
{
    InboxOnlyMode::shared().exit();
    QWidget &window = settingsWindow();
    window.show();
    window.raise();
    window.activateWindow();
}

void VosselApp::libraryDidAppear()
{
    m_delegate->setModel(&m_hooks);
    // Launch task: the saved AI connection comes back once per process (the model keeps it so).
    ShellModelHooks::run(m_hooks.restoreAIConnectionIfNeeded);
    if (calendarExport)
        m_calendarBinding.bind(m_hooks, *calendarExport, storedScheduleEvents);
    rebuildTrayMenu();
}

void VosselApp::reopen()
{
    if (m_delegate->applicationShouldHandleReopen())
        openLibraryWindow();
}

void VosselApp::requestTermination()
{
    if (m_terminating)
        return;
    if (m_delegate->terminationReply() != VosselAppDelegate::TerminateReply::now) {
        rebuildTrayMenu();
        return;
    }
    m_terminating = true;
    m_delegate->applicationWillTerminate();
    emit terminationApproved();
    QCoreApplication::quit();
}

void VosselApp::openURL(const QString &urlText)
{
    m_urlReceiver->open(urlText);
}

void VosselApp::rebuildApplicationMenu()
{
    if (!m_applicationMenu)
        return;
    m_applicationMenu->clear();
    QMenu *menu = m_applicationMenu;
    auto *update = menu->addAction(ShellCommands::checkForUpdatesTitle, this, [] { AppUpdates::shared().checkForUpdates(); });
    update->setObjectName(QStringLiteral("check-for-updates"));
    update->setEnabled(AppUpdates::shared().canCheckForUpdates());
    connect(&AppUpdates::shared(), &AppUpdates::canCheckForUpdatesChanged, update, &QAction::setEnabled);
    menu->addSeparator();
    auto *settings = menu->addAction(QStringLiteral("설정…"), this, [this] { openSettings(); });
    settings->setObjectName(QStringLiteral("settings"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    settings->setShortcutContext(Qt::ApplicationShortcut);
    menu->addSeparator();
    const bool inboxOn = InboxEnabledState::shared().isOn();
    auto *toggle = menu->addAction(InboxOnlyMode::inboxToggleTitle(inboxOn), this,
                                   [this] { ShellCommands::toggleInbox(m_hooks); });
    toggle->setObjectName(QStringLiteral("toggle-inbox"));
    toggle->setShortcut(ShellCommands::inboxToggleKey);
    toggle->setShortcutContext(Qt::ApplicationShortcut);
    menu->addSeparator();
    auto *quit = menu->addAction(ShellCommands::quitTitle, this, [this] { requestTermination(); });
    quit->setObjectName(QStringLiteral("quit"));
    quit->setShortcut(ShellCommands::quitKey);
    quit->setShortcutContext(Qt::ApplicationShortcut);
    if (inboxOn) {
        auto *fullQuit = menu->addAction(InboxOnlyMode::fullQuitTitle(), this,
                                         [this] { ShellCommands::quitCompletely([this] { requestTermination(); }); });
        fullQuit->setObjectName(QStringLiteral("full-quit"));
        fullQuit->setShortcut(ShellCommands::fullQuitKey);
        fullQuit->setShortcutContext(Qt::ApplicationShortcut);
    }
}

void VosselApp::buildMenus()
{
    QMenuBar *bar = m_library->menuBar();
    const auto global = [](QAction *action, const QKeySequence &key) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::ApplicationShortcut);
    };

    m_applicationMenu = bar->addMenu(QStringLiteral("vossel"));
    m_applicationMenu->setObjectName(QStringLiteral("menu-application"));
    rebuildApplicationMenu();

    QMenu *file = bar->addMenu(QStringLiteral("파일"));
    file->setObjectName(QStringLiteral("menu-file"));
    auto *newMemo = file->addAction(ShellCommands::newMemoTitle, this,
                                    [this] {
                                        ShellCommands::newMemoCommand(m_hooks, QApplication::activeWindow() == m_library.get(),
                                                                      keyWindowIsMemoWindow());
                                    });
    newMemo->setObjectName(QStringLiteral("new-memo"));
    global(newMemo, ShellCommands::newMemoKey);
    auto *import = file->addAction(ShellCommands::importCanvasTitle, this,
                                   [this] { ShellModelHooks::run(m_hooks.importCanvasFromFile); });
    import->setObjectName(QStringLiteral("import-canvas"));
    connect(file, &QMenu::aboutToShow, this, [this, newMemo, import] {
        const bool open = ShellModelHooks::call(m_hooks.store, false);
        newMemo->setEnabled(open);
        import->setEnabled(open);
    });
    newMemo->setEnabled(ShellModelHooks::call(m_hooks.store, false));
    import->setEnabled(newMemo->isEnabled());

    QMenu *view = bar->addMenu(QStringLiteral("보기"));
    view->setObjectName(QStringLiteral("menu-view"));
    view->addAction(ShellCommands::openIndexTitle, this, [this] { ShellModelHooks::run(m_hooks.openArchiveIndexWindow); })
        ->setObjectName(QStringLiteral("open-index"));
    QMenu *tabs = view->addMenu(ShellCommands::goToTabTitle);
    tabs->setObjectName(QStringLiteral("menu-tabs"));
    for (int n = 1; n <= 10; ++n) {
        auto *tab = tabs->addAction(ShellCommands::tabTitle(n), this,
                                    [this, n] { ShellModelHooks::run(m_hooks.selectCanvasTab, ShellCommands::tabDigit(n)); });
        tab->setObjectName(QStringLiteral("tab-%1").arg(n));
        global(tab, ShellCommands::tabKey(n));
    }

    QMenu *window = bar->addMenu(QStringLiteral("윈도우"));
    window->setObjectName(QStringLiteral("menu-window"));
    window->addAction(ShellCommands::libraryWindowTitle, this, [this] { openLibraryWindow(); })
        ->setObjectName(QStringLiteral("window-library"));
    window->addAction(ShellCommands::inboxWindowTitle, this, [this] { ShellCommands::openInbox(m_hooks); })
        ->setObjectName(QStringLiteral("window-inbox"));

    QMenu *games = bar->addMenu(ShellCommands::gamesMenuTitle);
    games->setObjectName(QStringLiteral("menu-games"));
    for (const ShellCommands::Game &game : ShellCommands::games()) {
        auto *action = games->addAction(game.title, this,
                                        [this, index = game.index] { ShellModelHooks::run(m_hooks.startTypingGame, index); });
        action->setObjectName(QStringLiteral("game-%1").arg(game.index + 1));
        global(action, game.key);
    }
}

void VosselApp::buildTray()
{
    m_trayMenu = std::make_unique<QMenu>();
    m_trayMenu->setObjectName(QStringLiteral("tray-menu"));
    connect(m_trayMenu.get(), &QMenu::aboutToShow, this, [this] { rebuildTrayMenu(); });
    rebuildTrayMenu();
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon(trayIcon(), this);
        m_tray->setToolTip(QStringLiteral("vossel"));
        m_tray->setContextMenu(m_trayMenu.get());
        m_tray->show();
    }
}

void VosselApp::rebuildTrayMenu()
{
    if (!m_trayMenu)
        return;
    QMenu *menu = m_trayMenu.get();
    menu->clear();
    ShellCommands::TrayInputs inputs;
    inputs.storeOpen = ShellModelHooks::call(m_hooks.store, false);
    inputs.globalShortcutError = ShellModelHooks::call(m_hooks.globalShortcutError, std::optional<QString>());
    inputs.inboxOn = InboxEnabledState::shared().isOn();
    inputs.suggestionNotes = ShellModelHooks::call(m_hooks.suggestionNotes, std::vector<Note>());
    inputs.libraryHasNotes = !ShellModelHooks::call(m_hooks.notes, std::vector<Note>()).empty();
    using R = ShellCommands::TrayItem::Role;
    using K = ShellCommands::TrayItem::Kind;
    for (const ShellCommands::TrayItem &item : ShellCommands::trayItems(inputs)) {
        if (item.kind == K::separator) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(item.title);
        action->setShortcut(item.key);
        action->setEnabled(item.enabled);
        if (item.kind == K::caption) {
            QFont font = action->font();
            font.setPixelSize(11);
            action->setFont(font);
            continue;
        }
        const auto showLibrary = [this](LibraryDestination destination) {
            InboxOnlyMode::shared().exit();
            ShellModelHooks::run(m_hooks.showLibrary, destination);
            openLibraryWindow();
        };
        switch (item.role) {
        case R::newMemo:
            connect(action, &QAction::triggered, this,
                    [this] { ShellModelHooks::call(m_hooks.nextNoteSlot, std::optional<QUuid>(), true); });
            break;
        case R::retryShortcut:
            connect(action, &QAction::triggered, this, [this] {
                m_delegate->registerGlobalShortcut();
                rebuildTrayMenu();
            });
            break;
        case R::openCanvas:
            connect(action, &QAction::triggered, this, [showLibrary] { showLibrary(LibraryDestination::canvas); });
            break;
        case R::openArchive:
            connect(action, &QAction::triggered, this, [showLibrary] { showLibrary(LibraryDestination::archive); });
            break;
        case R::recentMemo:
            connect(action, &QAction::triggered, this, [this, id = *item.noteID] { m_coordinator.openWindow(id, m_hooks); });
            break;
        case R::settings:
            connect(action, &QAction::triggered, this, [this] { openSettings(); });
            break;
        case R::toggleInbox:
            connect(action, &QAction::triggered, this, [this] { ShellCommands::toggleInbox(m_hooks); });
            break;
        case R::quit:
            connect(action, &QAction::triggered, this, [this] { requestTermination(); });
            break;
        case R::fullQuit:
            connect(action, &QAction::triggered, this,
                    [this] { ShellCommands::quitCompletely([this] { requestTermination(); }); });
            break;
        default:
            break;
        }
    }
}

} // namespace vossel
