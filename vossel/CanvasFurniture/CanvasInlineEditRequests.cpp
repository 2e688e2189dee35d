#include "vossel/CanvasFurniture/CanvasInlineEditRequests.h"

#include "VosselCore/Base/UUID.h"

#include <unordered_set>

namespace vossel::CanvasInlineEditRequests {

namespace {
std::unordered_set<QUuid> &handledInlineEditRequestIDs()
{
    static std::unordered_set<QUuid> ids;
    return ids;
}
} // namespace

bool markHandled(const QUuid &requestID) { return handledInlineEditRequestIDs().insert(requestID).second; }

bool isHandled(const QUuid &requestID) { return handledInlineEditRequestIDs().count(requestID) > 0; }

} // namespace vossel::CanvasInlineEditRequests
