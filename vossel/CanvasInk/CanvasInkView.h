#pragma once

#include "VosselCore/Ink/CanvasInk.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QUuid>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace vossel {

// One canvas's ink as a painted layer of the canvas document, below the cards: the stored
// strokes, each cached once as a path with padded bounds, and the stroke being drawn.
// It never takes pointer input; the drawing session drives the draft. All coordinates are
// document points, so zoom scales ink with the cards.
class CanvasInkView
{
public:
    struct Entry
    {
        QRectF bounds;
        QPainterPath path;
        CanvasInkStyle style;
    };

    std::optional<QUuid> owner;
    std::vector<QUuid> strokeIDs;
    std::vector<Entry> paths;
    std::vector<CanvasInkPoint> draft;
    CanvasInkStyle draftStyle;
    std::vector<CanvasInkStroke> shownStrokes;

    // Marks a document rectangle for repainting.
    std::function<void(const QRectF &)> setNeedsDisplay;
    // The document's visible rectangle, repainted whole on a rebuild.
    std::function<QRectF()> visibleRect;
    // Seconds since 1970, the order of a finished stroke.
    std::function<double()> now;

    void display(const std::vector<CanvasInkStroke> &strokes, const QUuid &owner);
    void beginDraft(QPointF point, const CanvasInkStyle &style);
    void extendDraft(QPointF point);
    std::optional<CanvasInkStroke> finishDraft();

    // Strokes the cached paths meeting `dirty`, then the draft.
    void draw(QPainter &painter, const QRectF &dirty, const QColor &accent) const;

    static Entry inkPath(const std::vector<CanvasInkPoint> &points, const CanvasInkStyle &style);
    static QColor strokeColor(const CanvasInkStyle &style, const QColor &accent);
    static double lineWidth(const CanvasInkStyle &style) { return widthFactor(style.tool) * style.width; }

private:
    void markNeedsDisplay(const QRectF &rect) const;
    static void strokeEntry(QPainter &painter, const Entry &entry, const QColor &accent);
};

} // namespace vossel
