#include "vossel/Shell/VosselApplication.h"

#include "vossel/App/AppModel.h"
#include "vossel/Inbox/InboxOnlyMode.h"
#include "vossel/Shell/ShellModelHooks.h"
#include "vossel/Shell/StickyWindowCoordinator.h"
#include "vossel/Shell/UnixSignalQuit.h"
#include "vossel/Shell/VosselApp.h"

#include <QApplication>

namespace vossel {

int VosselApplication::run(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vossel"));
    QApplication::setOrganizationName(QStringLiteral("vossel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vossel"));

    const Environment environment = FilePaths::processEnvironment();

    // The one application model of the process: opens the library before the first window.
    AppModel model(AppModelParameters::forApplication());
    VosselApp shell(&model, bindShellModelHooks(model), environment, QApplication::arguments(),
                    StickyWindowCoordinator::shared());

    // A logout or `kill` ends the session: the quit goes through the guard without the inbox
    // fallback.
    UnixSignalQuit signalQuit([&shell] {
        InboxOnlyMode::shared().systemIsEnding = true;
        shell.requestTermination();
    });

    shell.start();
    return app.exec();
}

} // namespace vossel
