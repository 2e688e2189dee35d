#pragma once

#include <QScrollBar>

namespace vossel {

// A vertical scroller for bodies inside cards: no track, only a thin rounded bar that
// floats `wallInset` points from the right edge.
class CardWallScroller : public QScrollBar
{
public:
    explicit CardWallScroller(QWidget *parent = nullptr);

    double wallInset = 0;

    // The bar for a knob rectangle in a scroller of the given width.
    static QRectF barRect(const QRectF &knob, double width, double wallInset);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vossel
