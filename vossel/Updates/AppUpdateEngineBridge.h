#pragma once

#include "vossel/Updates/AppUpdateCenter.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace vossel {

// An update the framework found: display version, build, description (HTML), critical flag.
struct FoundUpdate
{
    QString displayVersion;
    QString version;
    std::optional<QString> description;
    bool isCritical = false;
};

// The software-update framework as the application drives it. No framework ships with this
// build (no feed key), so no engine is ever started; the bridge's rules run against any.
class AppUpdateEngine
{
public:
    virtual ~AppUpdateEngine() = default;
    virtual bool canCheckForUpdates() const = 0;
    virtual bool sessionInProgress() const = 0;
    virtual void checkForUpdates() = 0; // user-initiated, with the framework's dialogs
    virtual void checkForUpdateInformation() = 0; // silent
};

AppUpdateOffer offerFromFoundUpdate(const FoundUpdate &update);

// The framework's delegate and dialog decisions: found updates become offers; an install
// chosen in the application's prompt goes through without the framework's dialogs.
class AppUpdateEngineBridge
{
public:
    enum class FoundUpdateReply { install, dismiss, standardDialog };

    explicit AppUpdateEngineBridge(AppUpdateCenter &center) : m_center(center) {}

    AppUpdateEngine *engine = nullptr;
    // Runs a function later on the main queue (1.5 s after a user-initiated cycle).
    std::function<void(int milliseconds, std::function<void()>)> runLater;
    // Marks the coming quit as complete (the updater relaunches the application).
    std::function<void()> setQuitsCompletely;

    const std::optional<QString> &approvedBuild() const { return m_approvedBuild; }
    bool installsApproved() const { return m_installsApproved; }

    void install(const AppUpdateOffer &offer);
    bool approve(const FoundUpdate &update);

    void didFindValidUpdate(const FoundUpdate &update);
    void didNotFindUpdate();
    void willInstallUpdate();
    void willRelaunchApplication();
    void didFinishUpdateCycle(bool userInitiated);

    bool suppressesCheckProgress() const { return m_approvedBuild.has_value(); }
    FoundUpdateReply foundUpdateReply(const FoundUpdate &update, bool userInitiated, bool downloaded);
    bool installsReadyUpdateSilently() const { return m_installsApproved; }

private:
    AppUpdateCenter &m_center;
    std::optional<QString> m_approvedBuild;
    bool m_installsApproved = false;
};

// One per process: the centre, and the engine when one is configured.
class AppUpdates : public QObject
{
    Q_OBJECT
public:
    static AppUpdates &shared();
    AppUpdateCenter &center() { return *m_center; }
    bool canCheckForUpdates() const { return m_canCheckForUpdates; }
    // Once per run, 6 s after start-up: a silent check when an engine runs.
    void scheduleProbe();
    void checkForUpdates();

signals:
    void canCheckForUpdatesChanged(bool);

private:
    AppUpdates();
    std::unique_ptr<AppUpdateCenter> m_center;
    std::unique_ptr<AppUpdateEngineBridge> m_bridge;
    AppUpdateEngine *m_engine = nullptr;
    bool m_canCheckForUpdates = false;
    bool m_probeScheduled = false;
};

} // namespace vossel
