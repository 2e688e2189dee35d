#pragma once

#include "VosselCore/Base/UUID.h"

#include <QRectF>
#include <QUuid>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace vossel {

// Which cards meet the visible rect widened by 256 screen points: a grid of 512-point
// cells over the card frames, each card in the cell of its centre, rebuilt only when the
// caller's revision changes; a plain scan when the grid would not pay.
class CanvasCardVisibilityCache
{
public:
    static constexpr double cellSize = 512;
    static constexpr double screenMargin = 256;

    std::set<QUuid> cardIDs(const std::unordered_map<QUuid, QRectF> &frames, std::int64_t revision,
                            const std::set<QUuid> &alwaysWanted, const QRectF &viewport, double zoom);
    // The same query for callers that ask every frame: the ids of the viewport's cards in
    // grid order, into a list the caller keeps (no set is built; always-wanted ids are not added).
    void collectCardIDs(const std::unordered_map<QUuid, QRectF> &frames, std::int64_t revision, const QRectF &viewport,
                        double zoom, std::vector<QUuid> &out);
    void rebuild(const std::unordered_map<QUuid, QRectF> &frames, std::int64_t revision);

    std::int64_t indexBuildCount = 0;
    std::int64_t candidateCheckCount = 0;

private:
    struct Entry
    {
        QUuid id;
        QRectF frame;
    };
    struct CellHash
    {
        std::size_t operator()(const std::pair<std::int64_t, std::int64_t> &c) const noexcept
        {
            return std::hash<std::int64_t>()(c.first * 1000003 ^ c.second);
        }
    };
    struct Bounds
    {
        std::int64_t minX, maxX, minY, maxY;
    };

    std::optional<std::int64_t> m_geometryRevision;
    std::unordered_map<std::pair<std::int64_t, std::int64_t>, std::vector<Entry>, CellHash> m_cells;
    std::vector<Entry> m_entries;
    std::set<QUuid> m_validIDs;
    std::optional<Bounds> m_cellBounds;
    // The occupied range as a dense table (row by row) when it is not much larger than the
    // number of cards: a cell is then an index, not a hash lookup.
    std::vector<std::vector<Entry>> m_dense;
    std::int64_t m_denseWidth = 0;
    double m_maximumHalfWidth = 0;
    double m_maximumHalfHeight = 0;
};

} // namespace vossel
