#pragma once

#include "vossel/App/AppModelFeature.h"

#include <QStringList>
#include <QUuid>
#include <optional>

namespace vossel {

// The day-state work that every content change notice restarts. The day state itself
// arrives with the Today panel; here are the generation and the restart rules.
class AppModelNotifications : public virtual AppModelFeature
{
public:
    // Identity of the current day-state computation; results of older generations are
    // dropped.
    QUuid dailyStateGeneration;
    bool dailyStateIsWatched = false;
    bool dailyStateHasLoaded = false;
    std::optional<int> dailyStateKey;
    // The running day-state computation, when one runs.
    Cancellable dailyStateWork;
    int dailyStateRestartCount = 0;

    // Tag flows of the Today panel: raised when one is dismissed, and whether some paths
    // are hidden.
    Published<quint64> tagFlowDismissalRevision{&objectWillChange, 0};
    Published<bool> hasHiddenTagFlowPaths{&objectWillChange, false};
    std::optional<QStringList> hiddenTagFlowPathKeys;

    // Restarts the day-state computation while it is watched and the application is not
    // terminating; otherwise nothing.
    void refreshDailyState();
    // A new generation, the running computation cancelled, no key: the next computation
    // starts from scratch and a running one can no longer publish.
    void resetDailyStateWork();

protected:
    AppModelNotifications();
    ~AppModelNotifications();
};

} // namespace vossel
