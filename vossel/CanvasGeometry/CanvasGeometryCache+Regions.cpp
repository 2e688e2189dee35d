#include "vossel/CanvasGeometry/CanvasGeometryCache.h"
#include "theme/Skin/NoteColorTheme.h"
#include "vossel/CanvasGeometry/CanvasRect.h"
#include "vossel/CanvasGeometry/CardOriginClamp.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

#include <cmath>

namespace vossel {

using namespace CanvasRect;

const std::vector<CanvasCardRegion> &CanvasGeometryCache::regions(const CanvasGeometrySnapshot &snapshot,
                                                                  const CanvasRegionInputs &inputs)
{
    RegionKey key{snapshot.revision, inputs};
    if (m_regionKey && *m_regionKey == key)
        return m_cachedRegions;
    auto find = [&](const std::optional<QUuid> &id) -> const CanvasGeometrySnapshot::Card * {
        if (!id)
            return nullptr;
        for (const auto &card : snapshot.cards)
            if (card.id == *id)
                return &card;
        return nullptr;
    };
    std::vector<const CanvasGeometrySnapshot::Card *> ordered;
    ordered.reserve(snapshot.cards.size());
    if (auto dragged = find(inputs.draggingID))
        ordered.push_back(dragged);
    if (inputs.selectedID != inputs.draggingID)
        if (auto selected = find(inputs.selectedID))
            ordered.push_back(selected);
    for (const auto &card : snapshot.cards)
        if (card.id != inputs.draggingID && card.id != inputs.selectedID)
            ordered.push_back(&card);
    std::vector<CanvasCardRegion> table;
    table.reserve(ordered.size());
    for (const auto *card : ordered)
        if (auto r = region(*card, snapshot, inputs))
            table.push_back(std::move(*r));
    m_cachedRegions = std::move(table);
    m_regionKey = key;
    ++regionBuildCount;
    return m_cachedRegions;
}

const std::unordered_map<QUuid, int> &CanvasGeometryCache::regionOrder(const std::vector<CanvasCardRegion> &table)
{
    const bool isCached = &table == &m_cachedRegions;
    if (isCached && m_regionOrderBuild == regionBuildCount)
        return m_regionOrder;
    std::unordered_map<QUuid, int> order;
    order.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        order.emplace(table[i].id, int(i));
    if (!isCached) {
        m_foreignRegionOrder = std::move(order);
        return m_foreignRegionOrder;
    }
    m_regionOrder = std::move(order);
    m_regionOrderBuild = regionBuildCount;
    return m_regionOrder;
}

std::optional<CanvasCardRegion> CanvasGeometryCache::region(const CanvasGeometrySnapshot::Card &card,
                                                            const CanvasGeometrySnapshot &snapshot,
                                                            const CanvasRegionInputs &in) const
{
    const auto found = snapshot.frames.find(card.id);
    if (found == snapshot.frames.end())
        return std::nullopt;
    const QRectF f = found->second;
    const double x0 = minX(f), y0 = minY(f), x1 = maxX(f), y1 = maxY(f), w = width(f), h = height(f);
    CanvasCardRegion r;
    r.id = card.id;
    r.frame = f;

    if (card.isSecureCard) {
        if (!in.unlockedSecureIDs.count(card.id))
            r.openFrame = QRectF(x0, y0 + 37, w, std::max(h - 71, 0.0));
        r.secureKeyFrame = QRectF(x1 - 62, y0 + 4, 28, 28);
        r.secureSettingsFrame = QRectF(x1 - 34, y0 + 4, 28, 28);
        if (in.lockedCardIDs.count(card.id))
            r.positionPinFrame = QRectF(x1 - 84, y0 + 7, 22, 22);
        r.isResizable = in.canWrite && in.resizes;
        return r;
    }

    const bool video = card.isVideo;
    const bool showsAI = !video && in.canWrite && !card.isAIReply && !card.isInbox && !card.withoutAIReply;
    const bool plainFooter = video ? !card.isAIReply : !(card.hasDietSummary || card.isAIReply);
    const double dietHeight = card.hasDietSummary ? 44 : 0;
    const bool inlineEdited = in.inlineEditingID == card.id;

    if (plainFooter)
        r.openWindowFrame = QRectF(x1 - 34, y0 + 4, 28, 28);
    if (!video && plainFooter && in.canWrite && !card.isInbox)
        r.calendarDragFrame = QRectF(x0 + NoteCanvasMetrics::footerCalendarCenter(showsAI, w) - 14, y1 - 32, 28, 32);

    std::optional<QRectF> mediaDelete;
    if (video) {
        const auto layout = NoteCanvasMetrics::mediaFooterLayout(card.isImage, !card.isVideoFile, w, h - 33, 33);
        const QPointF o(x0, y0);
        r.footerActions[CanvasCardFooterAction::connections] = layout.connections.translated(o);
        r.footerActions[CanvasCardFooterAction::tags] = layout.tags.translated(o);
        r.footerActions[CanvasCardFooterAction::loop] = layout.loop.translated(o);
        if (layout.openYouTube)
            r.footerActions[CanvasCardFooterAction::openYouTube] = layout.openYouTube->translated(o);
        if (layout.gallery)
            r.footerActions[CanvasCardFooterAction::gallery] = layout.gallery->translated(o);
        mediaDelete = layout.deleteButton.translated(o);
        r.footerFrame = QRectF(x0, y1 - 33, w, 33);
    } else if (card.isAIReply) {
        // An AI reply has no footer.
    } else if (card.hasDietSummary) {
        if (card.isPDF)
            r.footerActions[CanvasCardFooterAction::openPDF] = QRectF(x0, y0 + 37, w, 78);
        if (in.canEditDietMeals && in.canWrite)
            r.footerActions[CanvasCardFooterAction::dietMeal] = QRectF(x0, y1 - 44, w, 44);
    } else {
        if (!card.isInbox) {
            r.footerActions[CanvasCardFooterAction::connections] = QRectF(x0 + 8, y1 - 32, 56, 32);
            r.footerActions[CanvasCardFooterAction::tags] =
                QRectF(x0 + NoteCanvasMetrics::footerTagsCenter(showsAI, true, w) - 14, y1 - 32, 28, 32);
        }
        if (showsAI)
            r.footerActions[CanvasCardFooterAction::ai] =
                QRectF(x0 + NoteCanvasMetrics::footerAICenter(!card.isInbox, w) - 14, y1 - 32, 28, 32);
        if (card.isPDF)
            r.footerActions[CanvasCardFooterAction::openPDF] = QRectF(x0, y0 + 37, w, 78);
        r.footerFrame = QRectF(x0, y1 - 32, w, 32);
    }

    if (!inlineEdited) {
        if (card.isImage || video) {
            const double c = card.mediaCaptionHeight;
            if (c > 0)
                r.openFrame = QRectF(x0, y1 - 33 - c, w, c);
        } else if (h > 69) {
            const double p = card.isPDF ? 78 : 0;
            const double fh = plainFooter ? 33 : 0;
            r.openFrame = QRectF(x0, y0 + 37 + p, w, h - 37 - dietHeight - p - fh);
        }
    }

    if (in.canWrite) {
        if (video)
            r.deleteFrame = mediaDelete;
        else if (plainFooter)
            r.deleteFrame = QRectF(x1 - 34, y1 - 32, 28, 32);
        else
            r.deleteFrame = QRectF(x1 - 34, y0 + 4, 28, 28);
    }

    if (video) {
        r.interactiveMediaFrame = QRectF(x0, y0 + 37, w, std::round(w * 203 / 360));
        if (!in.disabledMediaIDs.count(card.id))
            r.mediaFrame = r.interactiveMediaFrame;
    }

    r.isResizable = in.canWrite && in.resizes && (video ? !card.isInbox : !card.isImage) && !inlineEdited;
    r.isHeightResizable = in.canWrite && in.resizes && !video && !card.isImage;
    r.keepsAspect = video;
    return r;
}

std::optional<CanvasGeometrySnapshot> CanvasGeometryCache::moveCard(const QUuid &id, QPointF position)
{
    if (!m_input || !m_base || m_projected)
        return std::nullopt;
    const Input &input = *m_input;
    if ((input.resize && input.resize->id == id) || (input.inlineEditorGeometry && input.inlineEditorGeometry->id == id)
        || input.secureCardSizes.count(id))
        return std::nullopt;
    std::size_t cardIndex = m_base->cards.size();
    for (std::size_t i = 0; i < m_base->cards.size(); ++i)
        if (m_base->cards[i].id == id) {
            cardIndex = i;
            break;
        }
    const auto oldFrame = m_base->frames.find(id);
    const auto sized = m_sizes.find(id);
    if (cardIndex == m_base->cards.size() || oldFrame == m_base->frames.end() || sized == m_sizes.end())
        return std::nullopt;
    const auto displayed = m_displayedIndices.find(id);
    if (displayed == m_displayedIndices.end() || displayed->second >= m_displayedNotes.size())
        return std::nullopt;
    Note &note = m_displayedNotes[displayed->second];
    const auto &card = m_base->cards[cardIndex];
    if (card.isSecureCard || note.secureCard)
        return std::nullopt;

    QSizeF size = sized->second.size;
    const double cap = cardHeightCap(position.y(), input.boardSize.height(), input.maximumCardHeight, note.canvasHeight);
    if (!card.isImage && !card.isVideo) {
        if (cap < size.height()) {
            if (!card.isCapped)
                return std::nullopt;
            size.setHeight(cap);
        } else if (card.isCapped) {
            return std::nullopt;
        }
    } else if (card.isCapped) {
        return std::nullopt;
    }
    if (size.width() != oldFrame->second.width() || size.height() != oldFrame->second.height())
        return std::nullopt;

    const QPointF origin = clampedCardOrigin(position, size, input.boardSize);
    const QRectF frame(origin, size);
    CanvasGeometrySnapshot next = *m_base;
    next.positions[id] = NoteCanvasPosition{position.x(), position.y()};
    next.frames[id] = frame;
    if (next.rects.size() == next.cards.size()) {
        next.rects[cardIndex] = frame;
    } else {
        next.rects.clear();
        for (const auto &c : next.cards)
            if (auto f = next.frames.find(c.id); f != next.frames.end())
                next.rects.push_back(f->second);
    }
    next.revision = ++m_revision;
    next.frameRevision = ++m_frameRevision;
    m_base = std::move(next);
    m_lastDrag.reset();
    m_minimapKey.reset();
    m_cappedRevision.reset();

    note.canvasPosition = NoteCanvasPosition{position.x(), position.y()};
    m_admittedIDs.reset();
    m_admittedNotes.clear();

    if (m_regionKey) {
        auto it = std::find_if(m_cachedRegions.begin(), m_cachedRegions.end(),
                               [&](const CanvasCardRegion &r) { return r.id == id; });
        if (it != m_cachedRegions.end()) {
            *it = it->moved(origin);
            m_regionKey->revision = m_revision;
        } else {
            m_regionKey.reset();
        }
    }
    ++regionBuildCount;
    return *m_base;
}

} // namespace vossel

namespace vossel {

const std::vector<CanvasMinimapMarker> &CanvasGeometryCache::minimapMarkers(const CanvasGeometrySnapshot &snapshot,
                                                                            const std::optional<QUuid> &selectedID)
{
    MinimapKey key{snapshot.revision, selectedID, VosselSkin::active()};
    if (m_minimapKey && *m_minimapKey == key)
        return m_cachedMinimapMarkers;
    std::vector<CanvasMinimapMarker> markers;
    markers.reserve(snapshot.cards.size());
    for (const auto &card : snapshot.cards)
        if (auto marker = minimapMarker(card, snapshot.frames, selectedID))
            markers.push_back(std::move(*marker));
    m_cachedMinimapMarkers = std::move(markers);
    m_minimapKey = std::move(key);
    ++minimapBuildCount;
    return m_cachedMinimapMarkers;
}

std::optional<CanvasMinimapMarker> CanvasGeometryCache::minimapMarker(const CanvasGeometrySnapshot::Card &card,
                                                                      const std::unordered_map<QUuid, QRectF> &frames,
                                                                      const std::optional<QUuid> &selectedID)
{
    const auto it = frames.find(card.id);
    if (it == frames.end())
        return std::nullopt;
    return CanvasMinimapMarker{card.id, it->second, fill(card.color), selectedID == card.id};
}

} // namespace vossel
