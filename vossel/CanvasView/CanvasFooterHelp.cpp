#include "vossel/CanvasView/CanvasFooterHelp.h"

#include "VosselCore/Base/UUID.h"

namespace vossel {

void CanvasFooterHelp::update(const std::optional<Item> &item)
{
    if (!item && !key)
        return;
    if (item && key == item->key)
        return;
    key = item ? std::optional(item->key) : std::nullopt;
    if (!onChange)
        return;
    if (!item) {
        onChange(std::nullopt, std::nullopt);
        return;
    }
    onChange(item->text, parseUUID(item->key.left(36)));
}

} // namespace vossel
