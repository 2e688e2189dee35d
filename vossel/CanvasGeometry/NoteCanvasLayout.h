#pragma once

#include <QPointF>
#include <QSizeF>
#include <algorithm>
#include <vector>

namespace vossel {

// The canvas document's size rule: per axis the larger of the minimum size and, over all
// cards, position + size + 24. Cards are placed at their position, top-left anchored.
struct NoteCanvasLayout
{
    QSizeF minimumSize;

    struct Card
    {
        QPointF position; // the card's top-left corner in the document
        QSizeF size;
    };

    QSizeF sizeThatFits(const std::vector<Card> &cards) const
    {
        double w = minimumSize.width();
        double h = minimumSize.height();
        for (const auto &c : cards) {
            w = std::max(w, c.position.x() + c.size.width() + 24);
            h = std::max(h, c.position.y() + c.size.height() + 24);
        }
        return {w, h};
    }
    // Where a card goes inside bounds that start at `origin`.
    static QPointF placement(QPointF origin, const Card &card) { return origin + card.position; }
};

} // namespace vossel
