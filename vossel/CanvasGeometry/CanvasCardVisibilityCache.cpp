#include "vossel/CanvasGeometry/CanvasCardVisibilityCache.h"

#include "vossel/CanvasGeometry/CanvasRect.h"

#include <cmath>

namespace vossel {

using namespace CanvasRect;

namespace {

// ⌊v ÷ 512⌋ as an integer, none when it cannot be represented.
std::optional<std::int64_t> cellOf(double v)
{
    const double c = std::floor(v / CanvasCardVisibilityCache::cellSize);
    if (!std::isfinite(c) || c < -9.0e18 || c > 9.0e18)
        return std::nullopt;
    return std::int64_t(c);
}

bool usable(const QRectF &r)
{
    return isFinite(r) && std::isfinite(maxX(r)) && std::isfinite(maxY(r)) && !isEmpty(r);
}

} // namespace

void CanvasCardVisibilityCache::rebuild(const std::unordered_map<QUuid, QRectF> &frames, std::int64_t revision)
{
    m_cells.clear();
    m_entries.clear();
    m_validIDs.clear();
    m_cellBounds.reset();
    m_maximumHalfWidth = 0;
    m_maximumHalfHeight = 0;
    for (const auto &[id, raw] : frames) {
        if (!usable(raw))
            continue;
        const QRectF frame = standardized(raw);
        const auto cx = cellOf(midX(frame));
        const auto cy = cellOf(midY(frame));
        if (!std::isfinite(midX(frame)) || !std::isfinite(midY(frame)) || !cx || !cy)
            continue;
        m_cells[{*cx, *cy}].push_back({id, frame});
        m_validIDs.insert(id);
        if (!m_cellBounds)
            m_cellBounds = Bounds{*cx, *cx, *cy, *cy};
        m_cellBounds->minX = std::min(m_cellBounds->minX, *cx);
        m_cellBounds->maxX = std::max(m_cellBounds->maxX, *cx);
        m_cellBounds->minY = std::min(m_cellBounds->minY, *cy);
        m_cellBounds->maxY = std::max(m_cellBounds->maxY, *cy);
        m_maximumHalfWidth = std::max(m_maximumHalfWidth, width(frame) / 2);
        m_maximumHalfHeight = std::max(m_maximumHalfHeight, height(frame) / 2);
    }
    for (const auto &[cell, entries] : m_cells)
        m_entries.insert(m_entries.end(), entries.begin(), entries.end());
    m_dense.clear();
    m_denseWidth = 0;
    if (m_cellBounds) {
        const double w = double(m_cellBounds->maxX - m_cellBounds->minX + 1);
        const double h = double(m_cellBounds->maxY - m_cellBounds->minY + 1);
        if (w * h <= 4.0 * double(m_entries.size()) + 64) {
            m_denseWidth = std::int64_t(w);
            m_dense.resize(std::size_t(w * h));
            for (const auto &[cell, entries] : m_cells)
                m_dense[std::size_t((cell.second - m_cellBounds->minY) * m_denseWidth + (cell.first - m_cellBounds->minX))] =
                    entries;
        }
    }
    m_geometryRevision = revision;
    ++indexBuildCount;
}

std::set<QUuid> CanvasCardVisibilityCache::cardIDs(const std::unordered_map<QUuid, QRectF> &frames,
                                                   std::int64_t revision, const std::set<QUuid> &alwaysWanted,
                                                   const QRectF &viewport, double zoom)
{
    std::vector<QUuid> hits;
    collectCardIDs(frames, revision, viewport, zoom, hits);
    std::set<QUuid> result;
    for (const auto &id : alwaysWanted)
        if (m_validIDs.count(id))
            result.insert(id);
    // Sorted first: building the set from a sorted range costs far less than one by one.
    std::sort(hits.begin(), hits.end());
    for (const auto &id : hits)
        result.insert(result.end(), id);
    return result;
}

void CanvasCardVisibilityCache::collectCardIDs(const std::unordered_map<QUuid, QRectF> &frames, std::int64_t revision,
                                               const QRectF &viewport, double zoom, std::vector<QUuid> &hits)
{
    hits.clear();
    if (m_geometryRevision != revision)
        rebuild(frames, revision);
    if (!usable(viewport) || m_entries.empty())
        return;
    const double z = std::isfinite(zoom) ? std::clamp(zoom, 0.3, 1.0) : 1.0;
    const QRectF r = grown(standardized(viewport), screenMargin / z);
    if (!isFinite(r))
        return;
    const QRectF g(minX(r) - m_maximumHalfWidth, minY(r) - m_maximumHalfHeight, width(r) + 2 * m_maximumHalfWidth,
                   height(r) + 2 * m_maximumHalfHeight);
    auto test = [&](const std::vector<Entry> &entries) {
        for (const auto &e : entries) {
            ++candidateCheckCount;
            if (intersects(e.frame, r))
                hits.push_back(e.id);
        }
    };
    const auto x0 = cellOf(minX(g)), x1 = cellOf(maxX(g)), y0 = cellOf(minY(g)), y1 = cellOf(maxY(g));
    if (!x0 || !x1 || !y0 || !y1)
        return test(m_entries);
    const std::int64_t cx0 = std::max(*x0, m_cellBounds->minX), cx1 = std::min(*x1, m_cellBounds->maxX);
    const std::int64_t cy0 = std::max(*y0, m_cellBounds->minY), cy1 = std::min(*y1, m_cellBounds->maxY);
    if (cx0 > cx1 || cy0 > cy1)
        return;
    const double n = double(cx1 - cx0 + 1) * double(cy1 - cy0 + 1);
    const double o = double(m_cells.size());
    const bool walk = (2 * o > 63 && n <= 2 * o) || (2 * o <= 63 && n <= 64);
    if (!walk)
        return test(m_entries);
    for (std::int64_t y = cy0; y <= cy1; ++y) {
        for (std::int64_t x = cx0; x <= cx1; ++x) {
            if (m_denseWidth > 0)
                test(m_dense[std::size_t((y - m_cellBounds->minY) * m_denseWidth + (x - m_cellBounds->minX))]);
            else if (const auto it = m_cells.find({x, y}); it != m_cells.end())
                test(it->second);
        }
    }
}

} // namespace vossel
