#include "vossel/CanvasInteractions/CanvasDragRules.h"

#include <algorithm>
#include <cmath>

namespace vossel::CanvasDragRules {

QRectF archiveArea(const QRectF &viewBounds)
{
    return QRectF(viewBounds.right() - archiveAreaInset - archiveAreaSide, viewBounds.top() + archiveAreaInset,
                  archiveAreaSide, archiveAreaSide);
}

bool canMerge(const std::optional<Note> &dragged, const std::optional<Note> &target, bool draggedHasVideo,
              bool targetHasVideo)
{
    if (!dragged || dragged->secureCard || dragged->pdf || dragged->file)
        return false;
    if (!target || target->archivedAt || target->secureCard || target->aiOrigin || target->file)
        return false;
    return !draggedHasVideo && !targetHasVideo;
}

std::optional<QUuid> tabTarget(const QUuid &candidate, const QUuid &shownCanvasID,
                               const std::vector<MemoCanvas> &canvases)
{
    if (candidate == shownCanvasID)
        return std::nullopt;
    for (const MemoCanvas &canvas : canvases)
        if (canvas.id == candidate && !canvas.deletedAt)
            return candidate;
    return std::nullopt;
}

QPointF foreignLandingOrigin(QPointF pointer, double cardWidth)
{
    auto place = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 100000.0) : 24.0; };
    return {place(pointer.x() - std::min(0.2 * cardWidth, 40.0)), place(pointer.y() - 14)};
}

} // namespace vossel::CanvasDragRules
