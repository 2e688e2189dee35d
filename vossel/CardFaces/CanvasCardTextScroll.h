#pragma once

#include "vossel/CanvasGeometry/CanvasTextPreviewLayout.h"

#include <functional>
#include <QRectF>
#include <QUuid>

class QPainter;
class QWheelEvent;

namespace vossel {

// How far a card's overflowing text is scrolled inside the card, kept per memo for the
// life of the process so that rebuilding the card keeps the position. The canvas offers
// each wheel event to the card under the pointer first; the text scrolls until it reaches
// an end, then the canvas scrolls. Main thread.
class CanvasCardTextScroll
{
public:
    static constexpr qsizetype registryLimit = 400;
    static constexpr double lineStep = 14;

    // One wheel step as the card reads it.
    struct Wheel
    {
        double deltaY = 0;
        bool hasPreciseDeltas = true;
        bool isMomentum = false;
    };
    static Wheel wheel(const QWheelEvent &event);

    double offset() const { return m_offset; }
    void setOffset(double offset);
    // The largest useful offset of the card as last shown; 0 while off screen or fitting.
    double maximumOffset = 0;

    // The memo's object, made on first request; past 400 objects, only those of cards
    // showing overflowing text (and the new one) are kept.
    static CanvasCardTextScroll &scroll(const QUuid &noteID);
    // Whether the memo's card took the event (the canvas then does not scroll).
    static bool handleScrollWheel(const Wheel &wheel, const QUuid &noteID);
    static qsizetype registrySize();
    static void clearRegistry();

    // Told each new offset (the card redraws its text).
    std::function<void(double)> onOffsetChange;

private:
    double m_offset = 0;
};

// A card's preview scrolled under its clip: the text, a fade while more text follows, and
// a slim indicator in the card's right margin.
struct CanvasScrollingPreview
{
    CanvasTextPreviewLayout layout;
    QUuid noteID;
    double textWidth = 0;
    double visibleHeight = 0;

    static inline const QString accessibilityHint = QStringLiteral("카드 안에서 스크롤해 나머지 글을 봐요");
    static constexpr double fadeHeight = 18;
    static constexpr double indicatorWidth = 3;
    static constexpr double indicatorMinimumHeight = 16;
    static constexpr double indicatorInset = 12.5;

    double maximumOffset() const;
    double shownOffset(double offset) const;
    bool showsFade(double offset) const;
    // The indicator in the preview's coordinates (its top left at the text's top left).
    QRectF indicatorRect(double offset) const;
    // The card shows the preview (maximum set) or stops showing it (maximum 0); a smaller
    // maximum lowers a larger stored offset.
    void didAppear(CanvasCardTextScroll &scroll) const;
    void maximumDidChange(CanvasCardTextScroll &scroll) const;
    static void didDisappear(CanvasCardTextScroll &scroll) { scroll.maximumOffset = 0; }
    // Draws it with its top left at `origin`.
    void paint(QPainter &painter, const QPointF &origin, double offset, double scale) const;
};

} // namespace vossel
