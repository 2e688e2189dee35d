#include "vossel/App/AppModel.h"

#include "VosselCore/Base/UUID.h"

namespace vossel {

void AppModelFeature::sendContentChangeNotice()
{
    contentNotificationPending = true;
    if (contentNotificationDepth != 0)
        return;
    contentNotificationPending = false;
    model().refreshDailyState();
    objectWillChange.send();
}

void AppModelFeature::beginContentBatch()
{
    ++contentNotificationDepth;
}

void AppModelFeature::endContentBatch()
{
    Q_ASSERT(contentNotificationDepth > 0);
    if (contentNotificationDepth > 0)
        --contentNotificationDepth;
    if (contentNotificationDepth == 0 && contentNotificationPending) {
        contentNotificationPending = false;
        model().refreshDailyState();
        objectWillChange.send();
    }
}

void AppModelFeature::publishOwedContentChange()
{
    if (contentNotificationDepth != 0 || !contentNotificationPending)
        return;
    contentNotificationPending = false;
    model().refreshDailyState();
    objectWillChange.send();
}

void AppModelFeature::endContentBatchKeepingChangeOwed()
{
    Q_ASSERT(contentNotificationDepth > 0);
    if (contentNotificationDepth > 0)
        --contentNotificationDepth;
}

AppModelNotifications::AppModelNotifications() = default;
AppModelNotifications::~AppModelNotifications() = default;

void AppModelNotifications::refreshDailyState()
{
    if (!dailyStateIsWatched || model().isTerminating)
        return;
    ++dailyStateRestartCount;
    // A burst of changes starts one computation 0.4 s after the last.
    model().scheduleDailyStateRefresh();
}

void AppModelNotifications::resetDailyStateWork()
{
    dailyStateGeneration = newUUID();
    dailyStateWork.cancel();
    dailyStateKey.reset();
}

} // namespace vossel
