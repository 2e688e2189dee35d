#pragma once

#include <QUuid>

namespace vossel {

// Inline-edit requests are acted on once per process: every canvas screen sees the same
// request, but only the first to mark it opens the editor.
namespace CanvasInlineEditRequests {

// True when `requestID` was new and is now marked handled; the set is never emptied.
bool markHandled(const QUuid &requestID);
bool isHandled(const QUuid &requestID);

} // namespace CanvasInlineEditRequests
} // namespace vossel
