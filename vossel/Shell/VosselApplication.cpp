#include "vossel/Shell/VosselApplication.h"

#include "vossel/App/AppModel.h"
#include "vossel/Shell/UnixSignalQuit.h"
#include "platform/Defaults/UserDefaults.h"
#include "theme/Skin/VosselSkin.h"

#include <QApplication>
#include <QMainWindow>

namespace vossel {

int VosselApplication::run(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vossel"));
    QApplication::setOrganizationName(QStringLiteral("vossel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vossel"));

    // The skin of this run, chosen once: windows and menus read it when they are built.
    VosselSkin::activate(*UserDefaults::standard());

    UnixSignalQuit signalQuit;

    // The one application model of the process: opens the library before the first window.
    AppModel model(AppModelParameters::forApplication());

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vossel"));
    window.resize(1320, 850);
    window.show();
    return app.exec();
}

} // namespace vossel
