#include "vossel/CanvasGeometry/CanvasBoardIDs.h"

#include "vossel/App/AppModelSideData.h"

namespace vossel::CanvasBoardIDs {

namespace {
std::optional<QUuid> &inboxSlot()
{
    static std::optional<QUuid> id;
    return id;
}
} // namespace

std::optional<QUuid> inboxCanvasID()
{
    return inboxSlot();
}

void setInboxCanvasID(std::optional<QUuid> id)
{
    inboxSlot() = id;
}

bool isScheduleCanvas(const QUuid &canvasID)
{
    return AppModelSideData::scheduleCanvasRegistry().count(canvasID) > 0;
}

} // namespace vossel::CanvasBoardIDs
