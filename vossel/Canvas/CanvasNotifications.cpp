#include "vossel/Canvas/CanvasNotifications.h"

namespace vossel {

CanvasNotifications &CanvasNotifications::center()
{
    static CanvasNotifications *const instance = new CanvasNotifications;
    return *instance;
}

} // namespace vossel
