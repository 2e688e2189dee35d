#include "vossel/Updates/AppUpdateEngineBridge.h"

#include <QCoreApplication>
#include <QTimer>

namespace vossel {

AppUpdateOffer offerFromFoundUpdate(const FoundUpdate &update)
{
    return {update.displayVersion, update.version, AppUpdateReleaseNotes::sections(update.description),
            AppUpdateReleaseNotes::notice(update.description), update.isCritical};
}

void AppUpdateEngineBridge::install(const AppUpdateOffer &offer)
{
    m_approvedBuild = offer.build;
    if (engine && engine->canCheckForUpdates()) {
        engine->checkForUpdates();
        return;
    }
    m_approvedBuild.reset();
    m_center.installDidEnd();
}

bool AppUpdateEngineBridge::approve(const FoundUpdate &update)
{
    if (!m_approvedBuild || update.version != *m_approvedBuild)
        return false;
    m_approvedBuild.reset();
    m_installsApproved = true;
    return true;
}

void AppUpdateEngineBridge::didFindValidUpdate(const FoundUpdate &update)
{
    m_center.receiveFoundUpdate(offerFromFoundUpdate(update));
}

void AppUpdateEngineBridge::didNotFindUpdate()
{
    m_center.clearOffer();
}

void AppUpdateEngineBridge::willInstallUpdate()
{
    m_center.isRelaunching = true;
}

void AppUpdateEngineBridge::willRelaunchApplication()
{
    m_center.isRelaunching = true;
    if (setQuitsCompletely)
        setQuitsCompletely();
}

void AppUpdateEngineBridge::didFinishUpdateCycle(bool userInitiated)
{
    if (!userInitiated)
        return;
    m_approvedBuild.reset();
    m_installsApproved = false;
    AppUpdateCenter *center = &m_center;
    if (runLater)
        runLater(1500, [center] { center->installDidEnd(); });
    else
        center->installDidEnd();
}

AppUpdateEngineBridge::FoundUpdateReply AppUpdateEngineBridge::foundUpdateReply(const FoundUpdate &update,
                                                                                bool userInitiated, bool downloaded)
{
    if (approve(update))
        return FoundUpdateReply::install;
    if (!userInitiated && !downloaded)
        return FoundUpdateReply::dismiss;
    return FoundUpdateReply::standardDialog;
}

AppUpdates::AppUpdates()
{
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral("?");
    m_center = std::make_unique<AppUpdateCenter>(version, QStringLiteral("0"));
    // No feed key ships with this build: the updater is never started, the menu command stays
    // disabled and no offer is made. The installed notes still load.
    m_center->installedNotesLoader = [version] {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vossel/ReleaseNotes");
        return AppUpdateReleaseNotes::installedNotesHTML(version, QStringLiteral("ko"), folder);
    };
}

AppUpdates &AppUpdates::shared()
{
    static AppUpdates *updates = new AppUpdates;
    return *updates;
}

void AppUpdates::scheduleProbe()
{
    if (m_probeScheduled)
        return;
    m_probeScheduled = true;
    QTimer::singleShot(6000, this, [this] {
        if (m_engine && m_engine->canCheckForUpdates() && !m_engine->sessionInProgress())
            m_engine->checkForUpdateInformation();
    });
}

void AppUpdates::checkForUpdates()
{
    if (m_engine)
        m_engine->checkForUpdates();
}

} // namespace vossel
