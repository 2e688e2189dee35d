#include "vossel/Resources/MusicResources.h"

#include <QtCore/qglobal.h>
#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initMusicResources()
{
    Q_INIT_RESOURCE(music);
}

namespace vossel {

void registerMusicResources()
{
    static std::once_flag once;
    std::call_once(once, initMusicResources);
}

} // namespace vossel
