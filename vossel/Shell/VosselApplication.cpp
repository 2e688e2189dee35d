#include "vossel/Shell/VosselApplication.h"

#include "VosselCore/Store/NoteStore.h"
#include "vossel/App/AppModel.h"
#include "vossel/Inbox/InboxOnlyMode.h"
#include "vossel/Platform/SingleInstance.h"
#include "vossel/Shell/ShellModelHooks.h"
#include "vossel/Shell/StickyWindowCoordinator.h"
#include "vossel/Shell/UnixSignalQuit.h"
#include "vossel/Shell/VosselApp.h"
#include "vossel/Shell/VosselTelemetry.h"
#include "vossel/Updates/AppUpdateEngineBridge.h"
#include "platform/Defaults/UserDefaults.h"
#include "theme/Skin/VosselSkin.h"

#include <QApplication>

namespace vossel {

int VosselApplication::run(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vossel"));
    QApplication::setOrganizationName(QStringLiteral("vossel"));
    QApplication::setApplicationDisplayName(QStringLiteral("vossel"));
    QApplication::setApplicationVersion(QStringLiteral(VOSSEL_VERSION));

    const Environment environment = FilePaths::processEnvironment();

    // A second launch hands its URLs (or a reopen) to the running one and ends.
    const QStringList urls = SingleInstance::urlsFromArguments(QApplication::arguments());
    if (SingleInstance::forwardToRunningInstance(urls))
        return 0;
    SingleInstance instance;
    instance.listen();

    // The skin of this run, chosen once: windows and menus read it when they are built.
    VosselSkin::activate(*UserDefaults::standard());

    // Usage events: nothing is collected unless the environment and the user's switch allow
    // it and a package is configured.
    VosselTelemetry::shared().start();
    VosselTelemetry::shared().log(VosselEvent::appLaunched);
    AppUpdates::shared().scheduleProbe();

    // The one application model of the process: opens the library before the first window.
    AppModel model(AppModelParameters::forApplication());
    VosselApp shell(&model, bindShellModelHooks(model), environment, QApplication::arguments(),
                    StickyWindowCoordinator::shared());

    shell.storedScheduleEvents = [&model] {
        return model.store ? model.store->scheduleEvents() : std::vector<NoteScheduleEvent>();
    };

    // A logout or `kill` ends the session: the quit goes through the guard without the inbox
    // fallback.
    UnixSignalQuit signalQuit([&shell] {
        InboxOnlyMode::shared().systemIsEnding = true;
        shell.requestTermination();
    });

    QObject::connect(&instance, &SingleInstance::received, &shell, [&shell](const QStringList &received) {
        if (received.isEmpty())
            shell.reopen();
        for (const QString &url : received)
            shell.openURL(url);
    });

    shell.start();
    for (const QString &url : urls)
        shell.openURL(url);
    return app.exec();
}

} // namespace vossel
