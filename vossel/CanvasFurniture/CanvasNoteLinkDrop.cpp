#include "vossel/CanvasFurniture/CanvasNoteLinkDrop.h"

#include <cmath>

namespace vossel {

std::optional<QUuid> CanvasNoteLinkDrop::source(const QMimeData *data)
{
    if (!data || !data->hasFormat(pasteboardType))
        return std::nullopt;
    return parseUUID(QString::fromUtf8(data->data(pasteboardType)));
}

QMimeData *CanvasNoteLinkDrop::makeMimeData(const QUuid &source)
{
    auto *data = new QMimeData;
    data->setData(pasteboardType, uuidText(source).toUtf8());
    return data;
}

std::optional<CanvasNoteLinkDropTarget> CanvasNoteLinkDrop::dropTarget(const std::optional<QUuid> &source,
                                                                      QPointF point) const
{
    if (!source || !onLinkNotes || !regions || !std::isfinite(point.x()) || !std::isfinite(point.y()))
        return std::nullopt;
    if (!holdsMemo || !holdsMemo(*source))
        return std::nullopt;
    for (const CanvasCardRegion &region : regions()) {
        if (!region.frame.contains(point))
            continue;
        if (region.id == *source)
            return std::nullopt;
        return CanvasNoteLinkDropTarget::card(region.id);
    }
    if (onCreateLinkedNote && bounds && bounds().contains(point))
        return CanvasNoteLinkDropTarget::newCard();
    return std::nullopt;
}

bool CanvasNoteLinkDrop::updateTarget(const QMimeData *data, QPointF point)
{
    m_target = dropTarget(source(data), point);
    return m_target.has_value();
}

bool CanvasNoteLinkDrop::performLink(const QMimeData *data, QPointF point)
{
    const auto from = source(data);
    const auto target = dropTarget(from, point);
    m_target.reset();
    if (!target)
        return false;
    if (target->isNewCard())
        return onCreateLinkedNote ? onCreateLinkedNote(*from, point) : false;
    const QUuid id = *target->cardID();
    if (id == *from || !onLinkNotes)
        return false;
    return onLinkNotes(*from, id);
}

} // namespace vossel
