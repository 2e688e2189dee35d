#pragma once

#include <QRectF>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vossel {

// Which cards meet a rectangle, answered from a grid of 512-point cells so that the cost
// follows the cards near the rectangle, not the canvas size. Cards are numbered by their
// place in the canvas's card order; one card can move without rebuilding the grid.
class CanvasCardGrid
{
public:
    static constexpr double cellSize = 512;

    void clear();
    void reset(const std::vector<QRectF> &frames);
    // The card numbered `index` now lies at `frame`.
    void move(std::size_t index, const QRectF &oldFrame, const QRectF &newFrame);
    // The numbers of the cards whose frames meet `rect`, ascending (card order).
    void query(const QRectF &rect, const std::vector<QRectF> &frames, std::vector<std::size_t> &out) const;

    std::int64_t buildCount = 0;

private:
    struct Range
    {
        std::int64_t x0, x1, y0, y1;
    };
    static bool cells(const QRectF &rect, Range &range);
    static std::uint64_t key(std::int64_t x, std::int64_t y)
    {
        return (std::uint64_t(std::uint32_t(std::int32_t(x))) << 32) | std::uint32_t(std::int32_t(y));
    }
    void insert(std::size_t index, const QRectF &frame);
    void erase(std::size_t index, const QRectF &frame);

    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_cells;
    // Cards whose frames do not fit the grid (not finite, enormous): always tested.
    std::vector<std::size_t> m_loose;
};

} // namespace vossel
