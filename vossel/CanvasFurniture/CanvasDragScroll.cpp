#include "vossel/CanvasFurniture/CanvasDragScroll.h"

#include <algorithm>
#include <optional>

namespace vossel::CanvasDragScroll {

namespace {

struct SideTerms
{
    int side;
    double cardReach;    // how far the card reaches past the margin line (document units)
    double pointerDepth; // how deep the pointer is in the margin (document units)
};

double speed(const SideTerms &terms, const Cleared &cleared, double zoom, double p)
{
    std::optional<double> term;
    if (cleared.card.contains(terms.side))
        term = terms.cardReach;
    if (cleared.pointer.contains(terms.side) && terms.pointerDepth > 0) {
        const double pointerTerm = 5 * std::min(p, terms.pointerDepth);
        term = term ? std::max(*term, pointerTerm) : pointerTerm;
    }
    if (!term)
        return 0;
    const double overshoot = zoom * *term;
    if (!(overshoot > 0))
        return 0;
    return std::min(60 + 6 * overshoot, maximumSpeed);
}

} // namespace

QPointF velocity(const QRectF &card, QPointF pointer, const QRectF &visible, double zoom, Cleared &cleared)
{
    if (!(zoom > 0) || visible.isEmpty() || card.isEmpty())
        return {0, 0};
    const double m = cardMargin / zoom;
    const double p = pointerMargin / zoom;

    if (card.left() >= visible.left() + m)
        cleared.card.insert(Edges::left);
    if (card.right() <= visible.right() - m)
        cleared.card.insert(Edges::right);
    if (card.top() >= visible.top() + m)
        cleared.card.insert(Edges::top);
    if (card.bottom() <= visible.bottom() - m)
        cleared.card.insert(Edges::bottom);
    if (pointer.x() >= visible.left() + p)
        cleared.pointer.insert(Edges::left);
    if (pointer.x() <= visible.right() - p)
        cleared.pointer.insert(Edges::right);
    if (pointer.y() >= visible.top() + p)
        cleared.pointer.insert(Edges::top);
    if (pointer.y() <= visible.bottom() - p)
        cleared.pointer.insert(Edges::bottom);

    const SideTerms left{Edges::left, visible.left() + m - card.left(), visible.left() + p - pointer.x()};
    const SideTerms right{Edges::right, card.right() - (visible.right() - m), pointer.x() - (visible.right() - p)};
    const SideTerms top{Edges::top, visible.top() + m - card.top(), visible.top() + p - pointer.y()};
    const SideTerms bottom{Edges::bottom, card.bottom() - (visible.bottom() - m), pointer.y() - (visible.bottom() - p)};

    return {speed(right, cleared, zoom, p) - speed(left, cleared, zoom, p),
            speed(bottom, cleared, zoom, p) - speed(top, cleared, zoom, p)};
}

} // namespace vossel::CanvasDragScroll
