#pragma once

#include <QUuid>
#include <optional>

namespace vossel {

// Process-wide canvas ids that card sizing reads without an application model at hand.
namespace CanvasBoardIDs {

// The inbox canvas once the application model has found or made it. Main thread.
std::optional<QUuid> inboxCanvasID();
void setInboxCanvasID(std::optional<QUuid> id);
// A memo or canvas id lies on the inbox when it equals the inbox id, both taken as
// optionals: no inbox id and no canvas id count as equal.
inline bool isInbox(const std::optional<QUuid> &canvasID) { return canvasID == inboxCanvasID(); }

// Membership in the day-schedule canvases the application model mirrors; any thread.
bool isScheduleCanvas(const QUuid &canvasID);

} // namespace CanvasBoardIDs
} // namespace vossel
