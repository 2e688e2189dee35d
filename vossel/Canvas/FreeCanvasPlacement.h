#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <map>
#include <set>
#include <vector>

namespace vossel {

// Where items go on a free canvas without overlapping: the search for a free point near a
// preferred one, and the cascade that pushes items right of a widened shelf aside.
namespace FreeCanvasPlacement {

// Items keep this many points between each other and from the top and left edges.
inline constexpr double gap = 24;
// An item fits when its rectangle grown by this much on every side meets no other
// rectangle: items 24 points apart fit, items 23.5 points apart do not.
inline constexpr double fitInset = 23.5;
// The push cascade takes at most this many rectangles from its queue.
inline constexpr int pushLimit = 4000;

// Whether two rectangles share an area (touching edges do not).
bool overlaps(const QRectF &a, const QRectF &b);

// The point nearest to `preferred` (raised to the margin) at which an item of `size` keeps
// the gap to every rectangle of `avoid`. Candidates are the preferred point, the margin and
// the edges of the rectangles plus the gap; they are tried by distance, then by the rank of
// their x and y among the candidate values ordered by distance on their own axis. When none
// fits the item goes below everything. Always answers a point.
QPointF freePosition(const std::vector<QRectF> &avoid, QSizeF size, QPointF preferred);

// One item of the push cascade: a memo card or a shelf, by its key.
template<typename Key>
struct PlacedItem
{
    Key key;
    QRectF frame;
};

// Pushes right, in a cascade, the items that the widened frame now covers: each covered
// item right of a pushing rectangle moves so that its left edge is the gap past the pusher's
// right edge, and pushes on in turn. Pinned items never move. Answers the new frame of
// every moved item (a later move replaces an earlier one).
template<typename Key>
std::map<Key, QRectF> pushAside(const QRectF &widened, std::vector<PlacedItem<Key>> items, const std::set<Key> &pinned)
{
    std::map<Key, QRectF> moved;
    std::vector<QRectF> queue{widened};
    std::size_t head = 0;
    int taken = 0;
    while (head < queue.size() && taken < pushLimit) {
        const QRectF pusher = queue[head++];
        ++taken;
        const QRectF reach = pusher.adjusted(-fitInset, -fitInset, fitInset, fitInset);
        for (auto &item : items) {
            if (item.frame == pusher || item.frame.left() <= pusher.left() || !overlaps(item.frame, reach)
                || pinned.contains(item.key))
                continue;
            const double shift = pusher.right() + gap - item.frame.left();
            if (shift <= 0)
                continue;
            item.frame.translate(shift, 0);
            moved[item.key] = item.frame;
            queue.push_back(item.frame);
        }
    }
    return moved;
}

// A coordinate of a computed position held to the canvas: 0 … 100000, not finite → 24.
double clampedCoordinate(double value);

} // namespace FreeCanvasPlacement
} // namespace vossel
