#pragma once

#include "VosselCore/Base/RawEnum.h"
#include "VosselCore/Base/UUID.h"

#include <QRectF>
#include <QUuid>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vossel {

enum class CanvasOffscreenDirection { left, top, right, bottom };

template<>
inline constexpr auto rawValueTable<CanvasOffscreenDirection> = std::to_array<RawCase<CanvasOffscreenDirection>>({
    {CanvasOffscreenDirection::left, u"left"},
    {CanvasOffscreenDirection::top, u"top"},
    {CanvasOffscreenDirection::right, u"right"},
    {CanvasOffscreenDirection::bottom, u"bottom"},
});

struct CanvasOffscreenCard
{
    QUuid id;
    QRectF rect;
    QString idText; // the upper-case id, the last tie-break
};

// The card an edge indicator points at: the nearest card beyond one side of the view.
struct CanvasOffscreenTarget
{
    CanvasOffscreenDirection direction = CanvasOffscreenDirection::left;
    QUuid noteID;
    QRectF rect;
    friend bool operator==(const CanvasOffscreenTarget &, const CanvasOffscreenTarget &) = default;
};

namespace CanvasOffscreenTargetMetrics {
// One pass over every frame: at most one target per side, in the order left, top, right, bottom.
std::vector<CanvasOffscreenTarget> targets(const std::unordered_map<QUuid, QRectF> &frames, const QRectF &visibleRect);
// Origin, size and far edges finite, and not empty.
bool isUsable(const QRectF &rect);
} // namespace CanvasOffscreenTargetMetrics

// The edge-indicator targets per visible rect, cached; after the first query for new
// frames, a per-side axis index answers further rects with bisections.
class CanvasOffscreenTargetCache
{
public:
    void update(const std::unordered_map<QUuid, QRectF> &frames, std::int64_t frameRevision);
    const std::vector<CanvasOffscreenTarget> &targets(const std::unordered_map<QUuid, QRectF> &frames,
                                                      std::int64_t frameRevision, const QRectF &visibleRect);

    std::int64_t computationCount = 0;
    std::int64_t indexBuildCount = 0;
    std::int64_t candidateCheckCount = 0;

private:
    struct CrossGroup
    {
        double coordinate = 0;
        std::vector<CanvasOffscreenCard> cards;
    };
    struct EdgeGroup
    {
        double coordinate = 0;
        std::vector<CrossGroup> crossGroups;
    };
    struct AxisIndex
    {
        std::vector<EdgeGroup> groups;
    };

    void adopt(const std::unordered_map<QUuid, QRectF> &frames, std::int64_t revision);
    void buildIndex();
    std::optional<CanvasOffscreenTarget> query(CanvasOffscreenDirection side, const QRectF &v);

    std::optional<std::int64_t> m_frameRevision;
    std::unordered_map<QUuid, QRectF> m_frames;
    bool m_indexIsCurrent = false;
    AxisIndex m_axes[4];
    std::optional<QRectF> m_visibleRect;
    std::vector<CanvasOffscreenTarget> m_cached;
};

} // namespace vossel
