#include "vossel/CanvasGeometry/CanvasOffscreenTargetCache.h"

#include "vossel/CanvasGeometry/CanvasRect.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vossel {

using namespace CanvasRect;

namespace {

constexpr CanvasOffscreenDirection sides[4] = {CanvasOffscreenDirection::left, CanvasOffscreenDirection::top,
                                               CanvasOffscreenDirection::right, CanvasOffscreenDirection::bottom};

// The card's edge key and cross key for a side.
double edgeKey(CanvasOffscreenDirection side, const QRectF &c)
{
    switch (side) {
    case CanvasOffscreenDirection::left: return maxX(c);
    case CanvasOffscreenDirection::top: return maxY(c);
    case CanvasOffscreenDirection::right: return minX(c);
    case CanvasOffscreenDirection::bottom: return minY(c);
    }
    return 0;
}

double crossKey(CanvasOffscreenDirection side, const QRectF &c)
{
    return side == CanvasOffscreenDirection::left || side == CanvasOffscreenDirection::right ? midY(c) : midX(c);
}

double queryEdge(CanvasOffscreenDirection side, const QRectF &v)
{
    switch (side) {
    case CanvasOffscreenDirection::left: return minX(v);
    case CanvasOffscreenDirection::top: return minY(v);
    case CanvasOffscreenDirection::right: return maxX(v);
    case CanvasOffscreenDirection::bottom: return maxY(v);
    }
    return 0;
}

bool isBeyond(CanvasOffscreenDirection side, const QRectF &c, const QRectF &v)
{
    switch (side) {
    case CanvasOffscreenDirection::left: return maxX(c) <= minX(v);
    case CanvasOffscreenDirection::top: return maxY(c) <= minY(v);
    case CanvasOffscreenDirection::right: return minX(c) >= maxX(v);
    case CanvasOffscreenDirection::bottom: return minY(c) >= maxY(v);
    }
    return false;
}

double edgeDistance(CanvasOffscreenDirection side, const QRectF &c, const QRectF &v)
{
    switch (side) {
    case CanvasOffscreenDirection::left: return minX(v) - maxX(c);
    case CanvasOffscreenDirection::top: return minY(v) - maxY(c);
    case CanvasOffscreenDirection::right: return minX(c) - maxX(v);
    case CanvasOffscreenDirection::bottom: return minY(c) - maxY(v);
    }
    return 0;
}

} // namespace

bool CanvasOffscreenTargetMetrics::isUsable(const QRectF &r)
{
    return isFinite(r) && std::isfinite(maxX(r)) && std::isfinite(maxY(r)) && !isEmpty(r);
}

std::vector<CanvasOffscreenTarget> CanvasOffscreenTargetMetrics::targets(const std::unordered_map<QUuid, QRectF> &frames,
                                                                         const QRectF &v)
{
    struct Best
    {
        QUuid id;
        QRectF rect;
        QString idText;
        double edge;
        double cross;
    };
    std::optional<Best> best[4];
    for (const auto &[id, rect] : frames) {
        if (!isUsable(rect))
            continue;
        QString text;
        for (int s = 0; s < 4; ++s) {
            const auto side = sides[s];
            if (!isBeyond(side, rect, v))
                continue;
            if (text.isEmpty())
                text = uuidText(id);
            const double edge = edgeDistance(side, rect, v);
            const double cross = std::abs(crossKey(side, rect) - crossKey(side, v));
            auto &b = best[s];
            if (!b || edge < b->edge || (edge == b->edge && (cross < b->cross || (cross == b->cross && text < b->idText))))
                b = Best{id, rect, text, edge, cross};
        }
    }
    std::vector<CanvasOffscreenTarget> out;
    for (int s = 0; s < 4; ++s)
        if (best[s])
            out.push_back({sides[s], best[s]->id, best[s]->rect});
    return out;
}

void CanvasOffscreenTargetCache::adopt(const std::unordered_map<QUuid, QRectF> &frames, std::int64_t revision)
{
    m_frames = frames;
    m_frameRevision = revision;
    m_indexIsCurrent = false;
    m_visibleRect.reset();
}

void CanvasOffscreenTargetCache::update(const std::unordered_map<QUuid, QRectF> &frames, std::int64_t frameRevision)
{
    if (m_frameRevision == frameRevision)
        return;
    adopt(frames, frameRevision);
}

const std::vector<CanvasOffscreenTarget> &CanvasOffscreenTargetCache::targets(
    const std::unordered_map<QUuid, QRectF> &frames, std::int64_t frameRevision, const QRectF &visibleRect)
{
    if (!m_frameRevision || frameRevision > *m_frameRevision)
        adopt(frames, frameRevision);
    if (m_visibleRect && exactlyEqual(*m_visibleRect, visibleRect))
        return m_cached;
    std::vector<CanvasOffscreenTarget> result;
    if (CanvasOffscreenTargetMetrics::isUsable(visibleRect)) {
        if (!m_indexIsCurrent && !m_visibleRect) {
            result = CanvasOffscreenTargetMetrics::targets(m_frames, visibleRect);
        } else {
            if (!m_indexIsCurrent)
                buildIndex();
            for (auto side : sides)
                if (auto t = query(side, visibleRect))
                    result.push_back(*t);
        }
    }
    m_cached = std::move(result);
    m_visibleRect = visibleRect;
    ++computationCount;
    return m_cached;
}

void CanvasOffscreenTargetCache::buildIndex()
{
    std::vector<CanvasOffscreenCard> cards;
    cards.reserve(m_frames.size());
    for (const auto &[id, rect] : m_frames)
        if (CanvasOffscreenTargetMetrics::isUsable(rect))
            cards.push_back({id, rect, uuidText(id)});
    for (int s = 0; s < 4; ++s) {
        std::map<double, std::map<double, std::vector<CanvasOffscreenCard>>> grouped;
        for (const auto &card : cards)
            grouped[edgeKey(sides[s], card.rect)][crossKey(sides[s], card.rect)].push_back(card);
        AxisIndex axis;
        axis.groups.reserve(grouped.size());
        for (auto &[edge, crosses] : grouped) {
            EdgeGroup group{edge, {}};
            group.crossGroups.reserve(crosses.size());
            for (auto &[cross, members] : crosses) {
                std::sort(members.begin(), members.end(),
                          [](const CanvasOffscreenCard &a, const CanvasOffscreenCard &b) { return a.idText < b.idText; });
                group.crossGroups.push_back({cross, std::move(members)});
            }
            axis.groups.push_back(std::move(group));
        }
        m_axes[s] = std::move(axis);
    }
    m_indexIsCurrent = true;
    ++indexBuildCount;
}

std::optional<CanvasOffscreenTarget> CanvasOffscreenTargetCache::query(CanvasOffscreenDirection side, const QRectF &v)
{
    const auto &groups = m_axes[int(side)].groups;
    const double edge = queryEdge(side, v);
    const EdgeGroup *group = nullptr;
    if (side == CanvasOffscreenDirection::left || side == CanvasOffscreenDirection::top) {
        auto it = std::upper_bound(groups.begin(), groups.end(), edge,
                                   [](double e, const EdgeGroup &g) { return e < g.coordinate; });
        if (it != groups.begin())
            group = &*std::prev(it);
    } else {
        auto it = std::lower_bound(groups.begin(), groups.end(), edge,
                                   [](const EdgeGroup &g, double e) { return g.coordinate < e; });
        if (it != groups.end())
            group = &*it;
    }
    if (!group)
        return std::nullopt;
    const double cross = crossKey(side, v);
    const auto &crosses = group->crossGroups;
    const auto l = std::size_t(std::lower_bound(crosses.begin(), crosses.end(), cross,
                                                [](const CrossGroup &c, double q) { return c.coordinate < q; })
                               - crosses.begin());
    const CrossGroup *chosen = nullptr;
    for (std::size_t i : {l - 1, l}) {
        if (i >= crosses.size()) // l - 1 wraps when l is 0
            continue;
        ++candidateCheckCount;
        const CrossGroup &c = crosses[i];
        if (!chosen) {
            chosen = &c;
            continue;
        }
        const double dc = std::abs(c.coordinate - cross);
        const double dChosen = std::abs(chosen->coordinate - cross);
        if (dc < dChosen || (dc == dChosen && c.cards.front().idText < chosen->cards.front().idText))
            chosen = &c;
    }
    if (!chosen)
        return std::nullopt;
    const auto &card = chosen->cards.front();
    return CanvasOffscreenTarget{side, card.id, card.rect};
}

} // namespace vossel
