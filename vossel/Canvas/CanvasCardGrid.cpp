#include "vossel/Canvas/CanvasCardGrid.h"

#include <algorithm>
#include <cmath>

namespace vossel {

namespace {
// A card spanning more cells than this is kept aside and tested on every query.
constexpr std::int64_t maximumCellsPerCard = 64;
} // namespace

bool CanvasCardGrid::cells(const QRectF &rect, Range &range)
{
    const double values[] = {rect.left(), rect.right(), rect.top(), rect.bottom()};
    for (double v : values)
        if (!std::isfinite(v) || std::abs(v) > 1.0e9)
            return false;
    range = {std::int64_t(std::floor(rect.left() / cellSize)), std::int64_t(std::floor(rect.right() / cellSize)),
             std::int64_t(std::floor(rect.top() / cellSize)), std::int64_t(std::floor(rect.bottom() / cellSize))};
    return true;
}

void CanvasCardGrid::clear()
{
    m_cells.clear();
    m_loose.clear();
}

void CanvasCardGrid::reset(const std::vector<QRectF> &frames)
{
    clear();
    for (std::size_t i = 0; i < frames.size(); ++i)
        insert(i, frames[i]);
    ++buildCount;
}

void CanvasCardGrid::insert(std::size_t index, const QRectF &frame)
{
    Range r;
    if (!cells(frame, r) || (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > maximumCellsPerCard) {
        m_loose.insert(std::lower_bound(m_loose.begin(), m_loose.end(), index), index);
        return;
    }
    for (std::int64_t y = r.y0; y <= r.y1; ++y)
        for (std::int64_t x = r.x0; x <= r.x1; ++x) {
            auto &cell = m_cells[key(x, y)];
            cell.insert(std::lower_bound(cell.begin(), cell.end(), index), index);
        }
}

void CanvasCardGrid::erase(std::size_t index, const QRectF &frame)
{
    auto remove = [index](std::vector<std::size_t> &list) {
        const auto it = std::lower_bound(list.begin(), list.end(), index);
        if (it != list.end() && *it == index)
            list.erase(it);
    };
    Range r;
    if (!cells(frame, r) || (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > maximumCellsPerCard) {
        remove(m_loose);
        return;
    }
    for (std::int64_t y = r.y0; y <= r.y1; ++y)
        for (std::int64_t x = r.x0; x <= r.x1; ++x)
            if (const auto it = m_cells.find(key(x, y)); it != m_cells.end()) {
                remove(it->second);
                if (it->second.empty())
                    m_cells.erase(it);
            }
}

void CanvasCardGrid::move(std::size_t index, const QRectF &oldFrame, const QRectF &newFrame)
{
    erase(index, oldFrame);
    insert(index, newFrame);
}

void CanvasCardGrid::query(const QRectF &rect, const std::vector<QRectF> &frames, std::vector<std::size_t> &out) const
{
    out.clear();
    auto test = [&](std::size_t i) {
        if (i < frames.size() && frames[i].intersects(rect))
            out.push_back(i);
    };
    for (std::size_t i : m_loose)
        test(i);
    Range r;
    if (!cells(rect, r)) {
        out.clear();
        for (std::size_t i = 0; i < frames.size(); ++i)
            test(i);
        return;
    }
    const double span = double(r.x1 - r.x0 + 1) * double(r.y1 - r.y0 + 1);
    if (span > double(m_cells.size())) {
        // Fewer occupied cells than asked for: walk the occupied ones.
        for (const auto &[k, list] : m_cells) {
            const auto x = std::int64_t(std::int32_t(std::uint32_t(k >> 32)));
            const auto y = std::int64_t(std::int32_t(std::uint32_t(k)));
            if (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1)
                for (std::size_t i : list)
                    test(i);
        }
    } else {
        for (std::int64_t y = r.y0; y <= r.y1; ++y)
            for (std::int64_t x = r.x0; x <= r.x1; ++x)
                if (const auto it = m_cells.find(key(x, y)); it != m_cells.end())
                    for (std::size_t i : it->second)
                        test(i);
    }
    // A card spanning several cells is found once per cell.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace vossel
