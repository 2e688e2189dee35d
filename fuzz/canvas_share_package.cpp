// Feeds arbitrary bytes to the canvas file reader: it must refuse or read, never fault,
// and whatever it reads must already be within the limits and encode again.

#include "VosselCore/Sync/CanvasSharePackage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using vossel::CanvasSharePackage;
    // The records must come back unchanged; the name is trimmed before it is cut, so a
    // second cut may trim again, and a date that is not a number equals nothing.
    const auto sameRecords = [](const CanvasSharePackage &a, const CanvasSharePackage &b) {
        return a.cards == b.cards && a.books == b.books && a.shelves == b.shelves && a.links == b.links;
    };
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        const CanvasSharePackage package = CanvasSharePackage::decode(bytes);
        if (package.cards.empty() || !sameRecords(package.withinLimits(), package))
            std::abort();
        if (!sameRecords(CanvasSharePackage::decode(package.encoded()), package))
            std::abort();
    } catch (const vossel::CanvasShareError &) {
    }
    return 0;
}
